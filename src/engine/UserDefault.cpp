/*
 * Stores preferences as text in a single SQLite table, reached through three prepared statements.
 * The typed getters and setters convert to and from text and go through read, write and erase,
 * which open the store on first use. Opening verifies the file, moves a damaged one aside and
 * starts a new one, and falls back to a database in memory when no file can be used. Failures go
 * to stderr and not to the caller: a failed read looks like a missing key.
 */
#include "engine/UserDefault.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kMemory = ":memory:";
constexpr const char* kCorruptSuffix = ".corrupt";

bool isBroken(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 is 11 + 256, so it still
    // counts as SQLITE_CORRUPT, which is 11.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading blanks, a sign, then decimal digits; no digits read as 0, too many saturate.
int readInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // One more than the largest int, because the negative range reaches one further. Clamping
    // after each digit also keeps the long long from overflowing. For "-2147483649" the value is
    // clamped to 2147483648 and negated to the smallest int; without the minus sign it ends as
    // 2147483647.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

// The leading number of the text, as strtod and strtof read it but independent of the C locale,
// so that a value written on one device reads the same on every other.
template <typename T>
T readNumber(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isSpace(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars accepts a minus sign of its own, so without this test "--5" would be read as 5.
    if (p < end && (*p == '+' || *p == '-')) return 0;
    T value = 0;
    // Parsing stops at the first character that does not fit: "12.5kg" gives 12.5, and "abc" gives
    // 0.
    const auto [stop, ec] = std::from_chars(p, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero.
        bool tiny = false;
        // from_chars leaves the value unset when it is out of range, so the sign of the exponent
        // decides: "1e-999" becomes 0 and "1e999" becomes infinity.
        for (const char* q = p; q + 1 < stop; ++q)
            if ((*q == 'e' || *q == 'E') && q[1] == '-') tiny = true;
        value = tiny ? T(0) : std::numeric_limits<T>::infinity();
    } else if (ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

// The shortest text that reads back as exactly the same number.
template <typename T>
std::string numberText(T value) {
    // The shortest form of a double needs at most 24 characters, so the buffer has room to spare.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void renameIfPresent(const std::string& from, const std::string& to) {
    std::error_code ec;
    // With an error code passed in, a failure neither throws nor is reported; moving the side
    // files is best effort.
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault::~UserDefault() {
    close();
}

std::string UserDefault::defaultFilePath() {
    // The first usable source wins: the explicit file, the config home, the home folder from the
    // environment, then the one in the user database. A variable set to an empty string counts as
    // unset.
    if (const char* file = std::getenv("KV_PREFS_FILE"); file && *file) return file;
    // The XDG rules ignore a relative config home.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        std::string dir = config;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir + "/kv/prefs.sqlite";
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    // Without any home folder the file is placed relative to the working directory.
    if (home.empty()) return "prefs.sqlite";
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home + "/.config/kv/prefs.sqlite";
}

void UserDefault::setFilePath(const std::string& path) {
    // Switches at once: the current store is closed and the new one opened before this returns. An
    // empty path selects the default.
    open(path.empty() ? defaultFilePath() : path);
}

void UserDefault::ensureOpen() {
    // After a fall back to memory db_ is set, so the file is not tried again until setFilePath is
    // called.
    if (!db_) open(path_.empty() ? defaultFilePath() : path_);
}

void UserDefault::open(const std::string& path) {
    close();
    path_ = path;
    // Each newly opened store may report one failure again.
    failureReported_ = false;
    std::string reason;
    if (path != kMemory) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ec;
        // An error here is ignored, since a folder that could not be made shows up as a failed
        // connect just below.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    Connect result = connect(path, reason);
    // Only a damaged file is moved and retried, and only once. A file that merely cannot be
    // opened, for example for lack of permission, stays where it is.
    if (result == Connect::Broken && moveAside(reason)) result = connect(path, reason);
    if (result == Connect::Ok) return;
    std::fprintf(stderr, "preferences: cannot use %s (%s); they are kept in memory for this run only\n",
                 path.c_str(), reason.c_str());
    // path_ keeps the name of the file, so later messages still name the store that was asked for.
    connect(kMemory, reason);
}

UserDefault::Connect UserDefault::connect(const std::string& path, std::string& reason) {
    // SQLite usually returns a handle even when opening fails. It holds the error text and must
    // still be closed, so the message is copied first.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return Connect::CannotOpen;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the file for the length of one write.
    sqlite3_busy_timeout(db_, 2000);

    // The message belongs to the connection, so it has to be copied before close. The lambda also
    // sorts the failure into damaged, which open answers by moving the file, or unusable.
    auto fail = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        close();
        return isBroken(rc) ? Connect::Broken : Connect::CannotOpen;
    };
    // WAL with full syncs: a write that has returned is on disk, and a process killed in the
    // middle of one leaves the file as it was before it.
    int rc =
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // The store is small, so every page is checked once when it is opened rather than found
    // broken in the middle of a game.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // A sound database answers with the single row "ok". Otherwise the first row describes the
    // damage, and no further rows are read.
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    }
    // Finalized before any path that closes, because sqlite3_close refuses a connection with live
    // statements. The verdict was copied above, since its text goes away with the statement.
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    // A check that returned no row leaves the verdict empty and is treated as damage too.
    if (verdict != "ok") {
        // The check lists one fault a line; the report is one line.
        reason = verdict.empty() ? "integrity check failed" : verdict;
        for (char& c : reason)
            if (c == '\n') c = ' ';
        close();
        return Connect::Broken;
    }

    // An existing table is left as it is, whatever its columns; preparing the statements below is
    // what tests that they fit.
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        // The persistent flag tells SQLite that these statements are kept for the life of the
        // connection and reused for each access.
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc == SQLITE_OK) continue;
        // A database whose "prefs" table has another shape is not ours to keep using.
        reason = std::string("not a preference store: ") + sqlite3_errmsg(db_);
        // Some statements may already be prepared here; close finalizes those and passes over the
        // null ones.
        close();
        return Connect::Broken;
    }
    return Connect::Ok;
}

// Statements go before the connection that owns them. Finalizing null does nothing and all
// pointers are reset, so closing twice is harmless, and ensureOpen sees the null db_ as not open.
void UserDefault::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &erase_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool UserDefault::moveAside(std::string& reason) {
    // SQLite must let go of the file before it is renamed.
    close();
    const std::string aside = path_ + kCorruptSuffix;
    std::error_code ec;
    // The rename replaces an earlier file of the same name, so only the latest damaged store is
    // kept.
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        // Added to the first reason, so that the message printed by open tells both what was wrong
        // and why the file stayed.
        reason += "; it cannot be moved aside: " + ec.message();
        return false;
    }
    // The journal files belong to the damaged file: kept beside it under its new name, so that
    // the fresh store does not replay them.
    renameIfPresent(path_ + "-wal", aside + "-wal");
    renameIfPresent(path_ + "-journal", aside + "-journal");
    // The shared-memory file is only an index into the WAL, which SQLite rebuilds, so it is not
    // worth keeping.
    std::filesystem::remove(path_ + "-shm", ec);
    std::fprintf(stderr, "preferences: %s is damaged (%s); moved to %s, starting a fresh store\n",
                 path_.c_str(), reason.c_str(), aside.c_str());
    return true;
}

void UserDefault::reportFailure(const char* what, int rc) {
    if (failureReported_) return;
    failureReported_ = true;
    // The text comes from the code and not from the connection, because SQLITE_TOOBIG may be
    // returned by execute without SQLite having been called.
    std::fprintf(stderr, "preferences: cannot %s in %s: %s\n", what, path_.c_str(), sqlite3_errstr(rc));
}

// Runs one statement and returns the raw step result: SQLITE_ROW for a key that was found,
// SQLITE_DONE for a finished write or delete or a key that is absent, and anything else for a
// failure.
int UserDefault::execute(sqlite3_stmt* stmt, const std::string& key, const std::string* value,
                         std::string* found) {
    constexpr std::size_t kMaxBytes = 1'000'000'000;  // SQLite's own limit on one text
    // This limit also keeps the casts to int below in range.
    if (key.size() > kMaxBytes || (value && value->size() > kMaxBytes)) return SQLITE_TOOBIG;
    sqlite3_reset(stmt);
    // The length is passed explicitly, so zero bytes inside a key or value do not cut it short.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && found) {
        // Copied out before the reset, which invalidates the pointer. A value of length zero comes
        // back as a null pointer and becomes an empty string.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        found->assign(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)) : 0);
    }
    // Resetting right away ends the read that a select would otherwise keep open on the file.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

bool UserDefault::read(const std::string& key, std::string& value) {
    ensureOpen();
    const int rc = execute(select_, key, nullptr, &value);
    // An absent key ends in SQLITE_DONE and returns false silently; other results are reported as
    // well.
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) reportFailure("read", rc);
    return false;
}

void UserDefault::write(const std::string& key, const std::string& value) {
    ensureOpen();
    const int rc = execute(upsert_, key, &value, nullptr);
    if (rc != SQLITE_DONE) reportFailure("write", rc);
}

void UserDefault::erase(const std::string& key) {
    ensureOpen();
    const int rc = execute(erase_, key, nullptr, nullptr);
    if (rc != SQLITE_DONE) reportFailure("delete", rc);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string value;
    return read(key, value) ? value : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, value);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string value;
    // The default stands in only for a key that cannot be read. Stored text without leading digits
    // gives 0, and "3.7" gives 3.
    return read(key, value) ? readInteger(value) : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, std::to_string(value));
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string value;
    if (!read(key, value)) return defaultValue;
    if (value == "true") return true;
    if (value == "false") return false;
    // Other texts count as numbers: "1" and "-2" are true, "0" and "yes" are false.
    return readInteger(value) != 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, value ? "true" : "false");
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::string value;
    // Parsed as float directly, matching the type it was written with, so the value comes back
    // exactly.
    return read(key, value) ? readNumber<float>(value) : defaultValue;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    write(key, numberText(value));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string value;
    return read(key, value) ? readNumber<double>(value) : defaultValue;
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    write(key, numberText(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // Deleting a key that is not there also ends in SQLITE_DONE, so it is not reported.
    erase(key);
}

bool UserDefault::hasKey(const std::string& key) {
    std::string value;
    // Fetches the value and drops it; a failed read also answers false.
    return read(key, value);
}

}  // namespace engine
