/*
 * Keeps recent log lines in one process-wide state and prints those that pass the printing switch
 * and level. Every access to that state takes its mutex, which is not recursive, so no function
 * here may call another while holding it.
 */
#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {

namespace {
constexpr size_t kKeptLines = 4096;

struct LogState {
    std::mutex mutex;  // the audio and HTTP threads may log too
    std::deque<LogLine> lines;
    LogLevel printLevel = LogLevel::Info;
    bool printing = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("greenplot");
};

// Built on first use, so logging works even from another static's constructor, and the named
// logger is created just once.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.printing && level >= s.printLevel) {
        switch (level) {
            case LogLevel::Debug:
            case LogLevel::Info:
                // Debug lines print through info because an spdlog logger drops debug calls at its
                // default level. The "{}" keeps braces in the text from being read as a format.
                s.logger->info("{}", text);
                break;
            case LogLevel::Warning:
                s.logger->warn("{}", text);
                break;
            case LogLevel::Error:
                s.logger->error("{}", text);
                break;
        }
    }
    s.lines.push_back({level, std::move(text)});
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A copy, so the caller can read it without the lock.
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines) {
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool Log::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines) {
        if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetPrintLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.printLevel = level;
}

void Log::SetDebugFromEnvironment() {
    const char* v = std::getenv("GREENPLOT_LOG");
    const bool on = v && std::string_view(v) == "debug";
    SetDebug(on);
    // SetDebug alone would only keep debug lines, as the starting print level is Info. Any value
    // but exactly "debug" turns them off and leaves the print level alone.
    if (on) SetPrintLevel(LogLevel::Debug);
}

void Log::SetPrinting(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.printing = on;
}

}  // namespace eng
