#pragma once
// The command console: a table of named commands that scripts, tests and the in-window panel run,
// and the providers behind `state`. The engine registers its fixed commands; each game subsystem
// registers (or replaces) its own. The console knows nothing of the game.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/console/CommandArgs.h"
#include "engine/console/CommandResult.h"
#include "engine/console/ConsoleBuffer.h"

namespace eng {

class Console {
public:
    using Handler = std::function<CommandResult(const CommandArgs&)>;
    // Returns JSON text: the save document for "save", any JSON value for "live".
    using StateProvider = std::function<std::string()>;
    using Output = std::function<void(std::string_view)>;

    // Registers the built-in `state` and `help`.
    Console();

    // Adds a command, or replaces the one of that name. `usage` is the line shown on a bad call,
    // e.g. "give ID [AMOUNT]".
    void Register(std::string name, std::string usage, Handler handler);
    bool Has(std::string_view name) const;
    // The usage line, empty for an unknown command.
    std::string Usage(std::string_view name) const;
    // Command names in alphabetical order.
    std::vector<std::string> Names() const;

    // `section` is "save" (one provider; the key only names it) or "live" (one member per key, in
    // registration order; a key registered again is replaced). False for another section.
    bool RegisterState(std::string_view section, std::string key, StateProvider provider);

    // Runs one line: blank and comment-only lines do nothing. Output goes to the output sink;
    // an Error's text is "<command>: <why>" (or the usage).
    CommandResult Execute(std::string_view line);
    // One line: {"save":<document or {}>,"live":{<key>:<value>,...}}. Fails when a provider
    // returns text that is not JSON.
    CommandResult State() const;

    // Command output goes to standard output (flushed) and to the panel buffer by default.
    void SetOutput(Output output) { output_ = std::move(output); }
    void Print(std::string_view text);

    ConsoleBuffer& buffer() { return buffer_; }
    const ConsoleBuffer& buffer() const { return buffer_; }

private:
    struct Command {
        std::string usage;
        Handler handler;
    };

    CommandResult Help(const CommandArgs& args) const;

    std::map<std::string, Command, std::less<>> commands_;
    std::pair<std::string, StateProvider> save_;
    std::vector<std::pair<std::string, StateProvider>> live_;
    Output output_;
    ConsoleBuffer buffer_;
};

}  // namespace eng
