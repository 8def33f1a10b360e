#pragma once
// What the in-window console panel shows and edits: its open state, the output lines, the edit
// line and the history of submitted commands. Drawing is the interface's job.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace eng {

struct ConsoleLine {
    std::string text;
    bool error = false;
};

class ConsoleBuffer {
public:
    explicit ConsoleBuffer(size_t maxLines = 500, size_t maxHistory = 100);

    bool open() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void Toggle() { open_ = !open_; }

    void AddLine(std::string text, bool error = false);
    const std::deque<ConsoleLine>& lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }

    // The line being typed.
    std::string input;
    // Takes the edit line for running: echoes it, remembers it, clears it. Empty when blank.
    std::string Submit();

    // Oldest first; a command repeated right after itself is kept once.
    const std::vector<std::string>& history() const { return history_; }
    // Step through the history into the edit line (Up / Down).
    void HistoryPrevious();
    void HistoryNext();

private:
    size_t maxLines_, maxHistory_;
    bool open_ = false;
    std::deque<ConsoleLine> lines_;
    std::vector<std::string> history_;
    size_t historyCursor_ = 0;  // == history_.size() when not browsing
};

}  // namespace eng
