#pragma once
// A write transaction: everything a script changes lands together or not at all. Rolled back
// unless commit() is called.
#include "server/Database.h"

namespace server {

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }
    bool commit();

private:
    Database& db_;
    bool active_ = false;
};

}  // namespace server
