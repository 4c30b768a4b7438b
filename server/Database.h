#pragma once
// The servers' one SQLite file, in WAL mode. Both services share the connection; every use holds
// the lock, so a request's reads and writes are never interleaved with another's.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/FairMutex.h"
#include "server/PostgresConnection.h"
#include "server/Statement.h"

struct sqlite3;

namespace server {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) and brings the schema to the current version. False with a
    // reason in error when the file cannot be used. A postgresql:// address opens that PostgreSQL
    // database instead of a file.
    bool open(const std::string& path, std::string* error);
    // Checkpoints the write-ahead log into the main file and closes.
    void close();
    bool isOpen() const { return db_ != nullptr || pg_ != nullptr; }
    bool onPostgres() const { return pg_ != nullptr; }

    std::unique_lock<FairMutex> lock() { return std::unique_lock<FairMutex>(mutex_); }
    // Statements are compiled once and kept: the servers run the same few hundred again and again.
    Statement prepare(std::string_view sql);
    // Statements without parameters (schema, transactions).
    bool exec(const char* sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    // The schema's version (0 for a new database). Inside the schema's transaction it also keeps
    // other servers starting on the same database from changing the schema at the same time.
    int schemaVersion();
    bool setSchemaVersion(int version);

private:
    friend class Statement;
    void giveBack(sqlite3_stmt* stmt);

    sqlite3* db_ = nullptr;
    std::unique_ptr<PostgresConnection> pg_;
    // Compiled statements not in use, by their SQL text.
    std::unordered_multimap<std::string, sqlite3_stmt*> idle_;
    FairMutex mutex_;
};

}  // namespace server
