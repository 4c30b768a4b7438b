#pragma once
// The tables of the servers' database and their version (SQLite's user_version, or a table of its
// own on PostgreSQL). A newer database than this server knows is refused rather than misread.
#include <string>

namespace server {

class Database;

class Schema {
public:
    static constexpr int kVersion = 3;
    static bool apply(Database& db, std::string* error);
};

}  // namespace server
