#pragma once
// Small player choices kept beside the save document in the settings store (the language, "the
// controls help was seen", when the game was last running). Start-up wires the two operations to
// the store; without them nothing is kept and every read finds nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Preferences {
    std::function<std::optional<std::string>(std::string_view key)> read;
    std::function<void(std::string_view key, std::string_view value)> write;

    std::optional<std::string> Get(std::string_view key) const { return read ? read(key) : std::nullopt; }
    void Set(std::string_view key, std::string_view value) const {
        if (write) write(key, value);
    }
};

}  // namespace game
