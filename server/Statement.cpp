/*
 * Runs one SQL statement on either SQLite or PostgreSQL behind the same calls. When pg_ is set,
 * bound values gather in params_ and the SQL is sent at the first step(); otherwise each call goes
 * straight to the SQLite statement. Errors are not thrown: a failed bind or step sets failed_,
 * which makes later steps return false until reset(). Columns are read from the row that the last
 * successful step() reached.
 */
#include "server/Statement.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include "server/Database.h"

namespace server {

Statement::Statement(Database& owner, sqlite3* db, sqlite3_stmt* stmt) : owner_(owner), db_(db), stmt_(stmt) {
    failed_ = stmt_ == nullptr;
}

Statement::Statement(Database& owner, PostgresConnection& pg, std::string sql)
    : owner_(owner), pg_(&pg), pgSql_(std::move(sql)), db_(nullptr) {}

// The SQLite statement returns to the owner's cache, so it must hold no open cursor and no old
// values; sqlite3_reset alone would keep the bindings.
Statement::~Statement() {
    if (result_) PQclear(result_);
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    owner_.giveBack(stmt_);
}

// Values may be bound in any order: the list grows to the highest index, and a skipped index keeps
// the same default Param that bindNull() stores.
void Statement::param(int index, PostgresConnection::Param p) {
    if (index < 1 || index > 999) {
        failed_ = true;
        return;
    }
    if (params_.size() < static_cast<std::size_t>(index)) params_.resize(static_cast<std::size_t>(index));
    params_[static_cast<std::size_t>(index) - 1] = std::move(p);
}

Statement& Statement::bind(int index, std::int64_t value) {
    // A number is sent as int8; a text's type is left for the server to read from its use.
    if (pg_) param(index, {false, false, 20, std::to_string(value)});
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // PostgreSQL's texts end at a zero byte: such a text would be stored or matched cut short.
    if (pg_ && text.find('\0') != std::string_view::npos) failed_ = true;
    if (pg_) param(index, {false, false, 0, std::string(text)});
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may end
    // before step().
    if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bindBlob(int index, const void* data, std::size_t size) {
    // 17 is PostgreSQL's bytea type; the explicit size keeps zero bytes inside the data.
    if (pg_) param(index, {false, true, 17, std::string(static_cast<const char*>(data), size)});
    if (stmt_ && sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (pg_) param(index, {});
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
    return *this;
}

// The first call runs the SQL and keeps the whole result; later calls only move row_ on from -1.
// With two rows, row_ becomes 0, 1 and then 2, where the answer is false.
bool Statement::stepPostgres() {
    if (failed_) return false;
    if (!executed_) {
        executed_ = true;
        PostgresConnection::Result r = pg_->run(pgSql_, params_);
        // From here the raw pointer is owned by this object and freed with PQclear in reset() or
        // the destructor.
        result_ = r.release();
        ExecStatusType status = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK) {
            pg_->setChanges(std::atoi(PQcmdTuples(result_)));
            return false;
        }
        if (status != PGRES_TUPLES_OK) {
            const char* state = result_ ? PQresultErrorField(result_, PG_DIAG_SQLSTATE) : nullptr;
            // SQLSTATE class 23 is an integrity violation, such as 23505 for a duplicate key.
            // Callers can ask for it through constraintFailed(), so it is not logged.
            constraint_ = state && state[0] == '2' && state[1] == '3';
            failed_ = true;
            if (!constraint_) std::fprintf(stderr, "kv server: SQL failed: %s", pg_->lastError());
            return false;
        }
    }
    return result_ && ++row_ < PQntuples(result_);
}

bool Statement::step() {
    if (pg_) return stepPostgres();
    if (!stmt_ || failed_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19, which is
        // SQLITE_CONSTRAINT.
        constraint_ = (rc & 0xff) == SQLITE_CONSTRAINT;
        if (constraint_) {
            failed_ = true;
            return false;
        }
        std::fprintf(stderr, "kv server: SQL failed: %s\n", sqlite3_errmsg(db_));
        failed_ = true;
    }
    return false;
}

bool Statement::run() {
    step();
    return !failed_;
}

// Bound values are dropped too, so all parameters must be bound again before the next step.
void Statement::reset() {
    if (pg_) {
        if (result_) PQclear(result_);
        result_ = nullptr;
        params_.clear();
        executed_ = false;
        row_ = -1;
        failed_ = constraint_ = false;
        return;
    }
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    failed_ = false;
    constraint_ = false;
}

// Gives 0 for SQL NULL as well; isNull() tells the two apart.
std::int64_t Statement::integer(int column) const {
    if (pg_) return result_ && row_ >= 0 ? std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10) : 0;
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string Statement::text(int column) const {
    if (pg_) {
        if (!result_ || row_ < 0) return {};
        const char* value = PQgetvalue(result_, row_, column);
        if (PQftype(result_, column) != 17)
            return std::string(value, static_cast<std::size_t>(PQgetlength(result_, row_, column)));
        std::size_t size = 0;
        // The server sends bytea as escaped text; libpq decodes it into a buffer of its own, which
        // PQfreemem must release.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &size);
        std::string out(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
        PQfreemem(bytes);
        return out;
    }
    if (!stmt_) return {};
    // The text is fetched before its size, because fetching may convert the value and change its
    // byte count.
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

bool Statement::isNull(int column) const {
    if (pg_) return !result_ || row_ < 0 || PQgetisnull(result_, row_, column);
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace server
