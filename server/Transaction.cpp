/*
 * Wraps BEGIN IMMEDIATE, COMMIT and ROLLBACK in an object's lifetime; active_ tells whether a
 * rollback is still owed.
 */
#include "server/Transaction.h"

namespace server {

Transaction::Transaction(Database& db) : db_(db) {
    active_ = db_.prepare("BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
    if (active_) db_.prepare("ROLLBACK").run();
}

bool Transaction::commit() {
    if (!active_) return false;
    // Cleared first so that the destructor sends no second ROLLBACK.
    active_ = false;
    if (db_.prepare("COMMIT").run()) return true;
    db_.prepare("ROLLBACK").run();
    return false;
}

}  // namespace server
