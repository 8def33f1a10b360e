/*
 * Wraps the prepare, bind, step and reset calls of SQLite around one owned handle. A failed
 * prepare leaves that handle null, which Bind and Next turn into failures, so callers can check
 * late.
 */
#include "engine/store/Statement.h"

#include <sqlite3.h>

namespace eng {

Statement::Statement(sqlite3* db, std::string_view sql) {
    if (db == nullptr) return;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::Bind(int index, std::string_view text) {
    if (stmt_ == nullptr) return false;
    // An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text.
    return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

Statement::Step Statement::Next() {
    if (stmt_ == nullptr) return Step::Error;
    switch (sqlite3_step(stmt_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Error;
    }
}

bool Statement::Run() {
    Step s;
    while ((s = Next()) == Step::Row) {
    }
    return s == Step::Done;
}

void Statement::Reset() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    // A reset alone keeps the old bindings, whose borrowed texts may be gone by the next run.
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::ColumnText(int index) const {
    // Fetched before the byte count, since this call may convert the value; the count keeps
    // embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}

}  // namespace eng
