#pragma once
// One prepared SQLite statement, finalized when it goes out of scope. Values are always bound as
// parameters, never written into the SQL text.
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Statement {
public:
    enum class Step { Row, Done, Error };

    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the SQL could not be prepared; every later call then fails.
    bool ok() const { return stmt_ != nullptr; }

    // Binds text to the 1-based parameter `index`. The text must outlive the next Run/Next call.
    bool Bind(int index, std::string_view text);

    Step Next();
    // Runs a statement that returns no rows to completion; true on success.
    bool Run();
    // Makes the statement ready to be bound and run again.
    void Reset();

    // Column `index` (0-based) of the current row, as text (empty for NULL).
    std::string ColumnText(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace eng
