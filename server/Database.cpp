#include "server/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "server/Schema.h"

namespace server {

namespace {

// Switching a new file to WAL takes the file for a moment, and SQLite does not wait for a busy
// file there: a second server starting at the same time tries again for a while.
bool enterWal(sqlite3* db) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

Database::~Database() {
    close();
}

bool Database::open(const std::string& path, std::string* error) {
    close();
    if (PostgresConnection::isAddress(path)) {
        pg_ = std::make_unique<PostgresConnection>();
        std::string why;
        if (!pg_->open(path, error) || !Schema::apply(*this, &why)) {
            if (error && !why.empty()) *error = "database: " + why;
            pg_.reset();
            return false;
        }
        return true;
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        if (error)
            *error = "cannot open the database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "no memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!enterWal(db_) || !exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA foreign_keys=ON")) {
        if (error) *error = "cannot set up the database " + path + ": " + sqlite3_errmsg(db_);
        close();
        return false;
    }
    std::string why;
    if (!Schema::apply(*this, &why)) {
        if (error) *error = "database " + path + ": " + why;
        close();
        return false;
    }
    return true;
}

Statement Database::prepare(std::string_view sql) {
    if (pg_) return Statement(*this, *pg_, PostgresConnection::translate(sql));
    auto it = idle_.find(std::string(sql));
    if (it != idle_.end()) {
        sqlite3_stmt* stmt = it->second;
        idle_.erase(it);
        return Statement(*this, db_, stmt);
    }
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kv server: SQL not prepared: %s\n", db_ ? sqlite3_errmsg(db_) : "no database");
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return Statement(*this, db_, stmt);
}

void Database::giveBack(sqlite3_stmt* stmt) {
    // SQL put together at run time could fill the cache without end; such statements are few.
    if (idle_.size() >= 512 || !db_) {
        sqlite3_finalize(stmt);
        return;
    }
    idle_.emplace(sqlite3_sql(stmt), stmt);
}

void Database::close() {
    pg_.reset();
    if (!db_) return;
    for (auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
    idle_.clear();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

bool Database::exec(const char* sql) {
    if (pg_) return pg_->script(PostgresConnection::translateSchema(sql));
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "kv server: SQL failed: %s\n", message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::int64_t Database::lastInsertId() const {
    if (pg_) return pg_->lastInsertId();
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    if (pg_) return pg_->changes();
    return sqlite3_changes(db_);
}

}  // namespace server

namespace server {

int Database::schemaVersion() {
    if (!pg_) {
        Statement q = prepare("PRAGMA user_version");
        return q.step() ? static_cast<int>(q.integer(0)) : -1;
    }
    // The schema transaction waits for any other server changing the schema, then reads what that
    // one wrote: it must see past the moment it began. Any lock number will do, as long as every
    // server takes the same one.
    if (!exec("SET TRANSACTION ISOLATION LEVEL READ COMMITTED")) return -1;
    Statement lock = prepare("SELECT pg_advisory_xact_lock(7201863)");
    if (!lock.step() || !exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return -1;
    Statement q = prepare("SELECT MAX(version) FROM schema_version");
    if (!q.step()) return -1;
    return q.isNull(0) ? 0 : static_cast<int>(q.integer(0));
}

bool Database::setSchemaVersion(int version) {
    if (!pg_) return exec(("PRAGMA user_version=" + std::to_string(version)).c_str());
    return prepare("DELETE FROM schema_version").run() &&
           prepare("INSERT INTO schema_version(version) VALUES(?1)").bind(1, version).run();
}

}  // namespace server
