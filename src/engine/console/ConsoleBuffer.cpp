/*
 * Keeps the panel's output lines and typed commands within fixed limits. Submit and the two
 * history steps share a cursor into the history.
 */
#include "engine/console/ConsoleBuffer.h"

namespace eng {

ConsoleBuffer::ConsoleBuffer(size_t maxLines, size_t maxHistory)
    : maxLines_(maxLines ? maxLines : 1), maxHistory_(maxHistory ? maxHistory : 1) {}

void ConsoleBuffer::AddLine(std::string text, bool error) {
    lines_.push_back({std::move(text), error});
    while (lines_.size() > maxLines_) lines_.pop_front();
}

std::string ConsoleBuffer::Submit() {
    std::string line = std::move(input);
    // A moved-from string holds an unspecified value, so this clear is what empties the edit line.
    input.clear();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        historyCursor_ = history_.size();
        return {};
    }
    AddLine("> " + line);
    if (history_.empty() || history_.back() != line) history_.push_back(line);
    // One submit adds at most one entry, so one erase keeps the limit. The cursor is set
    // afterwards because the erase shifts the indexes.
    if (history_.size() > maxHistory_) history_.erase(history_.begin());
    historyCursor_ = history_.size();
    return line;
}

void ConsoleBuffer::HistoryPrevious() {
    if (history_.empty()) return;
    if (historyCursor_ > 0) --historyCursor_;
    input = history_[historyCursor_];
}

void ConsoleBuffer::HistoryNext() {
    if (historyCursor_ >= history_.size()) return;
    ++historyCursor_;
    // With two entries and the cursor at 1, this step reaches 2, the size, and blanks the edit
    // line.
    input = historyCursor_ < history_.size() ? history_[historyCursor_] : std::string{};
}

}  // namespace eng
