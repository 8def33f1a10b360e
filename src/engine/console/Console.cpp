/*
 * Runs one line of text as a command and gathers the state report. Execute splits the line, finds
 * the first word in the command table, calls its handler and turns the outcome into one
 * CommandResult; Ok output goes through Print to the sink and the panel buffer, while an error is
 * returned for the caller to show. State asks the registered providers for JSON text, checks each
 * answer and joins them by hand into one line.
 */
#include "engine/console/Console.h"

#include <cstdio>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/console/JsonText.h"

namespace eng {

// Both handlers capture this, so the console has to stay at the same address for as long as they
// can run.
Console::Console() {
    Register("state", "state",
             [this](const CommandArgs& a) { return a.empty() ? State() : CommandResult::BadUsage(); });
    Register("help", "help [COMMAND]", [this](const CommandArgs& a) { return Help(a); });
}

void Console::Register(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

bool Console::Has(std::string_view name) const {
    return commands_.find(name) != commands_.end();
}

std::string Console::Usage(std::string_view name) const {
    const auto it = commands_.find(name);
    return it == commands_.end() ? std::string{} : it->second.usage;
}

std::vector<std::string> Console::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_) names.push_back(name);
    return names;
}

bool Console::RegisterState(std::string_view section, std::string key, StateProvider provider) {
    if (section == "save") {
        save_ = {std::move(key), std::move(provider)};
        return true;
    }
    if (section == "live") {
        for (auto& entry : live_) {
            // Replacing in place keeps the key's position in the report and keeps the member names
            // unique.
            if (entry.first == key) {
                entry.second = std::move(provider);
                return true;
            }
        }
        live_.emplace_back(std::move(key), std::move(provider));
        return true;
    }
    return false;
}

CommandResult Console::Execute(std::string_view line) {
    std::vector<std::string> words;
    std::string splitError;
    if (!CommandArgs::Split(line, words, splitError)) return CommandResult::Error(splitError);
    if (words.empty()) return CommandResult::Ok();

    std::string name = std::move(words.front());
    words.erase(words.begin());
    const auto it = commands_.find(name);
    if (it == commands_.end())
        return CommandResult::Error(fmt::format("unknown command '{}' (help lists them)", name));

    // The table may change while the handler runs (a command that registers another).
    const Command command = it->second;
    CommandResult result;
    try {
        result = command.handler(CommandArgs(name, std::move(words)));
    } catch (const std::exception& e) {
        // An exception derived from std::exception becomes an ordinary failed result instead of
        // leaving Execute.
        result = CommandResult::Error(e.what());
    }
    if (result.kind == CommandResult::Kind::Error) {
        // An empty reason stands for a wrong call: `state x` gives `usage: state`, while `help
        // foo`, with no such command, gives `help: no command 'foo'`.
        result.text = result.text.empty() ? fmt::format("usage: {}", command.usage)
                                          : fmt::format("{}: {}", name, result.text);
    } else if (result.kind == CommandResult::Kind::Ok && !result.text.empty()) {
        Print(result.text);
    }
    return result;
}

CommandResult Console::State() const {
    // Returns the reason for a failure, or an empty string with the compact JSON in `out`. An
    // unset provider counts as null.
    auto read = [](const std::string& key, const StateProvider& provider, std::string& out) -> std::string {
        try {
            out = provider ? provider() : std::string("null");
        } catch (const std::exception& e) {
            return fmt::format("provider '{}' failed: {}", key, e.what());
        }
        // Content the game shows as it stands (a nickname, a label) may hold bytes that are not UTF-8;
        // the line stays JSON with those bytes marked as unreadable.
        if (!JsonText::IsValid(out)) out = JsonText::RepairUtf8(out);
        // Repair mends bytes, not syntax, so the text is checked again; the value is pasted into
        // the report unparsed, and one broken value would spoil the whole line.
        if (!JsonText::IsValid(out)) return fmt::format("provider '{}' returned text that is not JSON", key);
        out = JsonText::Compact(out);
        return {};
    };

    std::string save = "{}";
    if (save_.second) {
        if (auto why = read(save_.first, save_.second, save); !why.empty()) return CommandResult::Error(why);
    }
    std::string line = "{\"save\":" + save + ",\"live\":{";
    bool first = true;
    for (const auto& [key, provider] : live_) {
        std::string value;
        if (auto why = read(key, provider, value); !why.empty()) return CommandResult::Error(why);
        if (!first) line += ',';
        first = false;
        // Dumping the key through the JSON library quotes and escapes it.
        line += nlohmann::json(key).dump();
        line += ':';
        line += value;
    }
    line += "}}";
    return CommandResult::Ok(std::move(line));
}

CommandResult Console::Help(const CommandArgs& args) const {
    if (args.size() > 1) return CommandResult::BadUsage();
    if (args.size() == 1) {
        const auto it = commands_.find(args[0]);
        if (it == commands_.end()) return CommandResult::Error(fmt::format("no command '{}'", args[0]));
        return CommandResult::Ok(it->second.usage);
    }
    std::string text;
    for (const auto& [name, command] : commands_) {
        if (!text.empty()) text += '\n';
        text += command.usage;
    }
    return CommandResult::Ok(std::move(text));
}

void Console::Print(std::string_view text) {
    if (output_) {
        output_(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    size_t start = 0;
    // The test is <= so that text ending in a newline, or empty text, still adds its last empty
    // line: "a\n" has size 2, start becomes 2, and the buffer gets "a" and then "".
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        buffer_.AddLine(std::string(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace eng
