/*
 * Opens a write transaction at construction and ends it by commit(), or by a rollback in the
 * destructor.
 */
#include "server/Transaction.h"

namespace server {

Transaction::Transaction(Database& db) : db_(db) {
    active_ = db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (active_) db_.exec("ROLLBACK");
}

bool Transaction::commit() {
    if (!active_) return false;
    // Cleared first, so the destructor never sends a second ROLLBACK.
    active_ = false;
    if (db_.exec("COMMIT")) return true;
    db_.exec("ROLLBACK");
    return false;
}

}  // namespace server
