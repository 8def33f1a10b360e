#pragma once
// The words of one console line after the command name, with strict number parsing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CommandArgs {
public:
    CommandArgs(std::string command, std::vector<std::string> args);

    const std::string& command() const { return command_; }
    size_t size() const { return args_.size(); }
    bool empty() const { return args_.empty(); }
    std::string_view operator[](size_t i) const { return args_.at(i); }
    const std::vector<std::string>& all() const { return args_; }

    // A finite decimal number ("1", "-2.5", "1e3"); nothing else, no trailing text.
    static std::optional<double> ParseNumber(std::string_view text);
    // A whole number in decimal digits with an optional sign.
    static std::optional<int64_t> ParseInteger(std::string_view text);

    // Splits a line into words: blanks separate, double quotes group ("my file.png"), `#` outside
    // quotes starts a comment. False (with the reason) on an unterminated quote.
    static bool Split(std::string_view line, std::vector<std::string>& words, std::string& error);

private:
    std::string command_;
    std::vector<std::string> args_;
};

}  // namespace eng
