#pragma once
// A write transaction on an SQLite connection: begun on construction, rolled back on destruction
// unless Commit() succeeded, so an early return or a failed step never leaves half a change behind.
struct sqlite3;

namespace eng {

class Transaction {
public:
    // Begins IMMEDIATE: the write lock is taken now (waiting up to the busy timeout), so the commit
    // cannot later fail because another connection wrote in between.
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not be begun.
    bool active() const { return active_; }
    // True once every change is durable in the file; false leaves nothing changed.
    bool Commit();

private:
    sqlite3* db_;
    bool active_ = false;
};

}  // namespace eng
