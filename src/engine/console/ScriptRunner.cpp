/*
 * Feeds script lines to the console in bursts between frames. BeginFrame runs lines until one
 * waits, the source has nothing ready or the run finishes, and AfterFrame counts the wait down, so
 * the caller must alternate the two. A waiting command only sets a counter; nothing here blocks on
 * it.
 */
#include "engine/console/ScriptRunner.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace eng {

namespace {
// Frame steps add up with rounding: `wait 1` at 1/60 s frames must end after exactly 60 of them.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

ScriptRunner::ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source)
    : ScriptRunner(console, std::move(source), Options{}) {}

ScriptRunner::ScriptRunner(Console& console, std::unique_ptr<ScriptSource> source, Options options)
    : console_(console), source_(std::move(source)), options_(std::move(options)) {}

bool ScriptRunner::waiting() const {
    return framesLeft_ > 0 || secondsLeft_ > kTimeEpsilon;
}

void ScriptRunner::Fail(std::string_view why) {
    const std::string message = fmt::format("line {}: {}", line_, why);
    if (options_.errors) {
        options_.errors(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
    if (options_.stopOnError) {
        finished_ = true;
        exitCode_ = kFailureExitCode;
    }
}

void ScriptRunner::BeginFrame() {
    if (finished_ || waiting()) return;
    // Any remainder is dropped, not credited to the next wait: `wait 0.05` with frames of 0.02 s
    // ends at about -0.01 after three frames.
    framesLeft_ = 0;
    secondsLeft_ = 0;
    std::string line;
    while (!finished_) {
        const ScriptSource::Read read = source_->Next(line);
        if (read == ScriptSource::Read::Pending) return;
        if (read == ScriptSource::Read::End) {
            finished_ = true;
            exitCode_ = 0;
            return;
        }
        // Counted before the line runs, blank lines included, so Fail reports the failing line's
        // own number.
        ++line_;
        const CommandResult result = console_.Execute(line);
        switch (result.kind) {
            case CommandResult::Kind::Ok:
                break;
            case CommandResult::Kind::Error:
                Fail(result.text);
                // Fail sets the finished flag only when stopping on errors; the loop condition
                // then decides whether another line runs.
                break;
            case CommandResult::Kind::Quit:
                finished_ = quit_ = true;
                exitCode_ = 0;
                return;
            case CommandResult::Kind::WaitFrames:
                framesLeft_ = static_cast<int64_t>(result.amount);
                if (waiting()) return;
                break;
            case CommandResult::Kind::WaitSeconds:
                secondsLeft_ = result.amount;
                if (waiting()) return;
                break;
        }
    }
}

void ScriptRunner::AfterFrame(double unscaledSeconds) {
    // The frame in which the line ran counts too: `frames 2` drops to 1 after that frame and to 0
    // after the next, and the third frame resumes the script.
    if (framesLeft_ > 0) --framesLeft_;
    if (secondsLeft_ > 0) secondsLeft_ -= unscaledSeconds;
}

}  // namespace eng
