#pragma once
// What a console command answers: done (with optional output), failed (with the reason), or a
// request that the script wait some frames or seconds before its next line, or end the run.
#include <cstdint>
#include <string>

namespace eng {

struct CommandResult {
    enum class Kind { Ok, Error, WaitFrames, WaitSeconds, Quit };

    Kind kind = Kind::Ok;
    std::string text;   // output for Ok, the reason for Error (empty: show the command's usage)
    double amount = 0;  // frames or seconds to wait

    static CommandResult Ok(std::string output = {}) { return {Kind::Ok, std::move(output)}; }
    static CommandResult Error(std::string why) { return {Kind::Error, std::move(why)}; }
    // A failure whose reason is the command's usage line.
    static CommandResult BadUsage() { return {Kind::Error, {}}; }
    static CommandResult WaitFrames(int64_t frames) {
        return {Kind::WaitFrames, {}, static_cast<double>(frames)};
    }
    static CommandResult WaitSeconds(double seconds) { return {Kind::WaitSeconds, {}, seconds}; }
    static CommandResult Quit() { return {Kind::Quit, {}}; }
    // The answer of a command whose subsystem has not registered it.
    static CommandResult NotAvailable() { return Error("not available yet"); }

    bool failed() const { return kind == Kind::Error; }
};

}  // namespace eng
