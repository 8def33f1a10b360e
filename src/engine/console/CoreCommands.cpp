/*
 * Fills the console's table with the fixed commands. Apart from the placeholders, a handler checks
 * its word count first, parses the words it was given, and then acts on the input or returns a
 * result that asks the script to wait or quit. Parsing comes before acting, so a bad word leaves
 * the input untouched. Waits are requests carried in the result; no handler sleeps.
 */
#include "engine/console/CoreCommands.h"

#include "engine/input/Input.h"

#include <fmt/format.h>

#include "engine/input/Key.h"

namespace eng {

namespace {

CommandResult BadNumber(std::string_view what, std::string_view text) {
    return CommandResult::Error(fmt::format("expected {}, got '{}'", what, text));
}

// `error` is written only on failure. A default CommandResult is Ok, so callers have to test the
// returned optional and not `error`.
std::optional<Key> ParseKey(std::string_view name, CommandResult& error) {
    const auto key = KeyFromName(name);
    if (!key) error = CommandResult::Error(fmt::format("unknown key '{}'", name));
    return key;
}

// Seconds that are a finite number, zero or more and at most a day, so a slip of the keyboard
// cannot leave a script waiting for ever.
std::optional<double> ParseSeconds(std::string_view text, CommandResult& error) {
    const auto s = CommandArgs::ParseNumber(text);
    // The sign is tested here because ParseNumber accepts negatives; `-1` is refused and `0`
    // passes.
    if (!s || *s < 0) {
        error = BadNumber("seconds (a number, 0 or more)", text);
        return std::nullopt;
    }
    // The limit itself is allowed: 86400 passes and 86400.5 is refused.
    if (*s > kMaxScriptSeconds) {
        error = CommandResult::Error(
            fmt::format("{} seconds is more than a day; at most {} seconds", text, kMaxScriptSeconds));
        return std::nullopt;
    }
    return s;
}

std::optional<Vec2> ParsePoint(std::string_view x, std::string_view y, CommandResult& error) {
    const auto px = CommandArgs::ParseNumber(x);
    const auto py = CommandArgs::ParseNumber(y);
    if (!px || !py) {
        error = BadNumber("pixel coordinates X Y", fmt::format("{} {}", x, y));
        return std::nullopt;
    }
    return Vec2{static_cast<float>(*px), static_cast<float>(*py)};
}

}  // namespace

void RegisterCoreCommands(Console& console, ScriptedInputSource& input) {
    console.Register("wait", "wait SECONDS", [](const CommandArgs& a) {
        if (a.size() != 1) return CommandResult::BadUsage();
        CommandResult error;
        const auto s = ParseSeconds(a[0], error);
        return s ? CommandResult::WaitSeconds(*s) : error;
    });

    console.Register("frames", "frames N", [](const CommandArgs& a) {
        if (a.size() != 1) return CommandResult::BadUsage();
        const auto n = CommandArgs::ParseInteger(a[0]);
        if (!n || *n < 0) return BadNumber("a whole number of frames, 0 or more", a[0]);
        // The limit is 86400 * 60 = 5184000 frames, itself allowed; the bound also keeps the count
        // exact when WaitFrames turns it into a double.
        if (*n > kMaxScriptFrames)
            return CommandResult::Error(fmt::format(
                "{} frames is more than a day of 60 frames a second; at most {}", a[0], kMaxScriptFrames));
        return CommandResult::WaitFrames(*n);
    });

    console.Register("key", "key down|up|tap NAME", [&input](const CommandArgs& a) {
        if (a.size() != 2) return CommandResult::BadUsage();
        CommandResult error;
        // The name is parsed before the action word, so a wrong key is reported even when the
        // action is wrong too.
        const auto key = ParseKey(a[1], error);
        if (!key) return error;
        if (a[0] == "down") {
            input.KeyDown(*key);
        } else if (a[0] == "up") {
            input.KeyUp(*key);
        } else if (a[0] == "tap") {
            input.Tap(*key);
        } else {
            return CommandResult::BadUsage();
        }
        return CommandResult::Ok();
    });

    // Blocks the script for as long as the key is held.
    console.Register("hold", "hold NAME SECONDS", [&input](const CommandArgs& a) {
        if (a.size() != 2) return CommandResult::BadUsage();
        CommandResult error;
        const auto key = ParseKey(a[0], error);
        if (!key) return error;
        // The time is parsed before the key goes down, so a bad number cannot leave it held.
        const auto s = ParseSeconds(a[1], error);
        if (!s) return error;
        input.Hold(*key, *s);
        return CommandResult::WaitSeconds(*s);
    });

    console.Register("pointer", "pointer X Y", [&input](const CommandArgs& a) {
        if (a.size() != 2) return CommandResult::BadUsage();
        CommandResult error;
        const auto at = ParsePoint(a[0], a[1], error);
        if (!at) return error;
        input.MovePointer(*at);
        return CommandResult::Ok();
    });

    console.Register("click", "click [X Y]", [&input](const CommandArgs& a) {
        if (a.size() != 0 && a.size() != 2) return CommandResult::BadUsage();
        if (a.size() == 2) {
            CommandResult error;
            const auto at = ParsePoint(a[0], a[1], error);
            if (!at) return error;
            // The move comes before the click so that the click lands on the given point; with no
            // arguments the pointer stays where it was.
            input.MovePointer(*at);
        }
        input.Click(0);
        return CommandResult::Ok();
    });

    console.Register("scroll", "scroll NOTCHES", [&input](const CommandArgs& a) {
        if (a.size() != 1) return CommandResult::BadUsage();
        // Fractions and negative notches are accepted: `scroll -1.5` passes on -1.5.
        const auto n = CommandArgs::ParseNumber(a[0]);
        if (!n) return BadNumber("a number of wheel notches", a[0]);
        input.Scroll(static_cast<float>(*n));
        return CommandResult::Ok();
    });

    // A gamepad as if one were plugged in or pulled out, for scripts on machines without one.
    console.Register("gamepad", "gamepad on|off", [](const CommandArgs& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return CommandResult::BadUsage();
        // This goes through a static call on Input, not through the scripted source the other
        // input commands capture.
        Input::SetGamepadConnected(a[0] == "on");
        return CommandResult::Ok();
    });

    console.Register("quit", "quit", [](const CommandArgs& a) {
        return a.empty() ? CommandResult::Quit() : CommandResult::BadUsage();
    });

    // Placeholders, replaced when the subsystem that can answer registers its own.
    const std::pair<const char*, const char*> later[] = {
        {"aim", "aim OBJECT"},     {"ui", "ui [CONTROL-ID]"},
        {"tp", "tp OBJECT|X Y Z"}, {"give", "give ID [AMOUNT]"},
        {"coins", "coins N"},      {"clock", "clock +SECONDS"},
        {"save", "save"},          {"screenshot", "screenshot FILE"},
    };
    // Registering a name again replaces its handler, so this has to run before the subsystems
    // register theirs, or the placeholder would take over the real command. Until then `give` with
    // any arguments answers `give: not available yet`.
    for (const auto& [name, usage] : later) {
        console.Register(name, usage, [](const CommandArgs&) { return CommandResult::NotAvailable(); });
    }
}

}  // namespace eng
