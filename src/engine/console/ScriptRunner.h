#pragma once
// Runs a script inside the frame loop. At the start of each frame it runs lines until one asks to
// wait (`wait`, `frames`, `hold`), the script ends, or `quit`; after each frame it counts the wait
// down by the frame's real seconds (or by one frame).
//
// A failing line prints "line N: <why>" and, when stopping on errors (scripts), ends the run with
// exit status 2. The end of the script and `quit` end it with 0. The in-window panel runs with
// stopOnError off: a failing line is reported and the next one runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/console/Console.h"
#include "engine/console/ScriptSource.h"

namespace eng {

class ScriptRunner {
public:
    struct Options {
        bool stopOnError = true;
        // Where "line N: <why>" goes; standard error when empty.
        std::function<void(std::string_view)> errors;
    };

    ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source);
    ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source, Options options);

    void BeginFrame();
    void AfterFrame(double unscaledSeconds);

    bool finished() const { return finished_; }
    // 0 after the end of the script or `quit`, 2 after a failing line; meaningful once finished.
    int exitCode() const { return exitCode_; }
    bool quitRequested() const { return quit_; }
    bool waiting() const;
    // The number of the last line read (1-based).
    int64_t lineNumber() const { return line_; }
    ScriptSource& source() { return *source_; }

    static constexpr int kFailureExitCode = 2;

private:
    void Fail(std::string_view why);

    Console& console_;
    std::unique_ptr<ScriptSource> source_;
    Options options_;
    int64_t line_ = 0;
    int64_t framesLeft_ = 0;
    double secondsLeft_ = 0;
    bool finished_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace eng
