#pragma once
// The game's diagnostic log: debug, information, warning, error. Lines go to standard error and are
// also kept (the most recent ones) so tests and the console can read what the game wrote. Debug
// lines (one per plant, per fruit, per query hit) are neither formatted nor kept unless asked for
// (SetDebug, or GREENPLOT_LOG=debug in the environment): a big farm writes thousands of them.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (debug_) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);
    static std::vector<LogLine> Lines();
    // True when a kept line of that level contains `fragment`.
    static bool Contains(std::string_view fragment, LogLevel level);
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Lines below this level are kept but not printed (tests keep standard error quiet).
    static void SetPrintLevel(LogLevel level);
    static void SetPrinting(bool on);
    static void SetDebug(bool on) { debug_ = on; }
    static bool debug() { return debug_; }
    // Debug lines on when the environment asks for them.
    static void SetDebugFromEnvironment();

private:
    static inline bool debug_ = false;
};

}  // namespace eng
