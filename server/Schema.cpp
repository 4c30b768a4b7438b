/*
 * Brings a database to the current table layout inside one write transaction. The stored version
 * number decides which of the scripts still have to run, oldest first, and the new number is
 * written just before the commit. A script that a database has already passed is not run on it
 * again, so editing an old one changes new databases only. A change of layout therefore takes a
 * further script, a further step in the chain and a higher kVersion.
 */
#include "server/Schema.h"

#include "server/Database.h"
#include "server/Transaction.h"

namespace server {

namespace {

// Version 1: accounts of the account server, then the game server's player state.
const char* const kVersion1 = R"sql(
CREATE TABLE accounts (
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,
    account TEXT NOT NULL,
    kind INTEGER NOT NULL,              -- 0 typed name and password, 1 device, 2 channel
    pw_hash TEXT,                       -- argon2id string; NULL for device accounts
    grant_until INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    UNIQUE (kind, account)              -- a device id and a typed name never meet
);
CREATE TABLE sessions (
    user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
    token_digest BLOB NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE players (
    user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
    nick_name TEXT UNIQUE,
    golds INTEGER NOT NULL,
    money INTEGER NOT NULL,
    stamina_full_at INTEGER NOT NULL,
    login_days INTEGER NOT NULL DEFAULT 0,
    last_login_day INTEGER NOT NULL DEFAULT -1,
    arena_level INTEGER NOT NULL DEFAULT 1,
    arena_result INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0,
    draws INTEGER NOT NULL DEFAULT 0,
    last_opponent INTEGER NOT NULL DEFAULT -1,
    line_last_act INTEGER NOT NULL DEFAULT 0,
    line_last_stage INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE collection (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    def_id INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (user_id, def_id)
);
CREATE TABLE squads (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    army_id INTEGER NOT NULL,
    squad INTEGER NOT NULL,             -- 0 to 4
    speed INTEGER NOT NULL,
    PRIMARY KEY (user_id, army_id, squad)
);
CREATE TABLE units (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,  -- newer unit types come first in an army
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    army_id INTEGER NOT NULL,
    unit_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    available INTEGER NOT NULL,
    built INTEGER NOT NULL,
    creature INTEGER NOT NULL,
    armour INTEGER NOT NULL,
    weapon INTEGER NOT NULL,
    shield INTEGER NOT NULL,
    special INTEGER NOT NULL,
    UNIQUE (user_id, army_id, unit_id)
);
CREATE TABLE placements (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    army_id INTEGER NOT NULL,
    squad INTEGER NOT NULL,
    cell INTEGER NOT NULL,              -- the anchor cell, 0 to 17
    unit_id INTEGER NOT NULL,
    PRIMARY KEY (user_id, army_id, squad, cell)
);
CREATE TABLE stage_progress (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    act_id INTEGER NOT NULL,
    cleared INTEGER NOT NULL,
    PRIMARY KEY (user_id, act_id)
);
CREATE TABLE fight_records (
    record_id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    act_id INTEGER NOT NULL,
    process INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    reported INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE friends (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    friend_id INTEGER NOT NULL REFERENCES players(user_id),
    PRIMARY KEY (user_id, friend_id)
);
CREATE TABLE friend_requests (
    from_id INTEGER NOT NULL REFERENCES players(user_id),
    to_id INTEGER NOT NULL REFERENCES players(user_id),
    sent_at INTEGER NOT NULL,
    PRIMARY KEY (from_id, to_id)
);
CREATE TABLE mails (
    pid INTEGER PRIMARY KEY AUTOINCREMENT,
    to_id INTEGER NOT NULL REFERENCES players(user_id),
    from_id INTEGER NOT NULL,
    from_name TEXT NOT NULL,
    send_date TEXT NOT NULL,
    content TEXT NOT NULL
);
CREATE INDEX mails_to ON mails(to_id, pid);
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES accounts(user_id),
    gold INTEGER NOT NULL DEFAULT 0,    -- diamonds the channel reported paid
    state INTEGER NOT NULL DEFAULT 0,   -- 0 waiting, 1 paid, 2 credited
    created_at INTEGER NOT NULL
);
CREATE TABLE gift_redemptions (
    user_id INTEGER NOT NULL REFERENCES players(user_id),
    code TEXT NOT NULL,
    PRIMARY KEY (user_id, code)
);
)sql";

// Version 2: one-time passwords of device logins and failed login counts.
const char* const kVersion2 = R"sql(
CREATE TABLE device_grants (
    user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
    proof_digest BLOB NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE login_failures (
    scope TEXT PRIMARY KEY,             -- "user:<id>" or "address:<ip>"
    window_start INTEGER NOT NULL,
    failures INTEGER NOT NULL
);
)sql";

// Version 3: what the server needs to fight a granted battle again before it pays for it. A
// campaign fight keeps its seed and the player's army as it stood when the fight was granted; an
// arena match keeps its seed and both armies as they were handed out.
const char* const kVersion3 = R"sql(
ALTER TABLE fight_records ADD COLUMN seed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE fight_records ADD COLUMN army TEXT NOT NULL DEFAULT '';
ALTER TABLE players ADD COLUMN match_seed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN match_army TEXT NOT NULL DEFAULT '';
ALTER TABLE players ADD COLUMN match_enemy_army TEXT NOT NULL DEFAULT '';
)sql";

}  // namespace

// A new database at version 0 runs all three scripts. One at version 1 keeps its accounts and
// players and runs the second and third; one at version 2 only gains the columns of the third.
// Those columns are NOT NULL, so they need their defaults to fill the rows that already exist. The
// error text is optional, and a null pointer just drops the reason.
bool Schema::apply(Database& db, std::string* error) {
    // The version is read inside the write transaction: two servers starting together on a new
    // file must not both see version 0 and both create the tables.
    Transaction t(db);
    // Without the write transaction the version read below could be out of date by the time the
    // tables are made.
    if (!t.active()) {
        if (error) *error = "cannot write the schema";
        return false;
    }
    int version = db.schemaVersion();
    // This has to come before the comparisons further down: a negative number is also below 1 and
    // would set off the creation of every table.
    if (version < 0) {
        if (error) *error = "not a database";
        return false;
    }
    // Nothing is left to do, and the commit merely ends the transaction; its outcome is still the
    // result of the call.
    if (version == kVersion) return t.commit();
    // A higher number would pass every step below without running a script and then be overwritten
    // with the lower kVersion, so the database would no longer show that its tables are newer.
    if (version > kVersion) {
        if (error) *error = "written by a newer server (schema " + std::to_string(version) + ")";
        return false;
    }
    // The order matters, and each step runs only if the one before it did not fail. The second
    // script's device_grants refers to the accounts table of the first, and the third adds columns
    // to fight_records and players, which the first creates.
    if ((version < 1 && !db.exec(kVersion1)) || (version < 2 && !db.exec(kVersion2)) ||
        (version < 3 && !db.exec(kVersion3))) {
        if (error) *error = "cannot create the tables";
        return false;
    }
    // The number is written in the same transaction as the tables, so the two become visible
    // together. If it were committed separately, a stop in between would leave finished tables
    // under the old number, and the next start would try to create them again.
    if (!db.setSchemaVersion(kVersion) || !t.commit()) {
        if (error) *error = "cannot record the schema version";
        return false;
    }
    return true;
}

}  // namespace server
