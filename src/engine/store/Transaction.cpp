#include "engine/store/Transaction.h"

#include <sqlite3.h>

namespace eng {

Transaction::Transaction(sqlite3* db) : db_(db) {
    active_ = db_ != nullptr && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::~Transaction() {
    // SQLite may already have rolled back by itself after an I/O error; only roll back what is open.
    if (active_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Transaction::Commit() {
    if (!active_) return false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    active_ = false;
    return true;
}

}  // namespace eng
