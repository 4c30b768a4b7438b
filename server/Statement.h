#pragma once
// One prepared SQL statement. Values are only ever bound, never written into the SQL text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/PostgresConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Database;

class Statement {
public:
    // A statement of the database's cache (or a failed one when stmt is null); given back to the
    // cache, reset, when it ends.
    Statement(Database& owner, sqlite3* db, sqlite3_stmt* stmt);
    // A statement on PostgreSQL, its SQL already in PostgreSQL's form; run at the first step.
    Statement(Database& owner, PostgresConnection& pg, std::string sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Parameters count from 1, as in the SQL text (?1, ?2 ...).
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bindBlob(int index, const void* data, std::size_t size);
    Statement& bindNull(int index);

    // True while a row is there; false at the end and on errors (see failed()).
    bool step();
    // Runs a statement that returns no rows; true on success.
    bool run();
    bool failed() const { return failed_ || (!pg_ && !stmt_); }
    // The last failure was a broken constraint (a unique name already taken), not a storage fault.
    bool constraintFailed() const { return constraint_; }
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    void param(int index, PostgresConnection::Param p);
    bool stepPostgres();

    Database& owner_;
    PostgresConnection* pg_ = nullptr;
    std::string pgSql_;
    std::vector<PostgresConnection::Param> params_;
    pg_result* result_ = nullptr;
    int row_ = -1;
    bool executed_ = false;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    bool constraint_ = false;
};

}  // namespace server
