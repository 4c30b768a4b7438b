#pragma once
// The servers' storage on a PostgreSQL database (a postgresql:// address), reached through libpq.
// It speaks the SQL the scripts write for SQLite: "?N" parameters become "$N", a write transaction
// is a repeatable-read one, and the schema's SQLite column types are read as PostgreSQL's. The caller
// holds the database lock, as for SQLite.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {

class PostgresConnection {
public:
    struct Param {
        bool null = true;
        bool binary = false;
        unsigned int type = 0;  // the PostgreSQL type of the value
        std::string value;
    };
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;

    static bool isAddress(std::string_view path);

    ~PostgresConnection();
    bool open(const std::string& address, std::string* error);

    // Runs one statement with its parameters; null on a failure of the connection. A lost
    // connection is opened again before the statement, outside a transaction.
    Result run(const std::string& sql, const std::vector<Param>& params);
    // Runs statements without parameters (the schema); false on failure.
    bool script(const std::string& sql);
    std::int64_t lastInsertId();
    int changes() const { return changes_; }
    void setChanges(int n) { changes_ = n; }
    const char* lastError() const;

    // "?N" parameters as "$N", outside quoted texts; BEGIN IMMEDIATE as a repeatable-read BEGIN.
    static std::string translate(std::string_view sql);
    // The schema's SQLite column types as PostgreSQL's.
    static std::string translateSchema(std::string_view sql);

private:
    void reconnectIfLost();

    pg_conn* conn_ = nullptr;
    int changes_ = 0;
    bool inTransaction_ = false;
};

}  // namespace server
