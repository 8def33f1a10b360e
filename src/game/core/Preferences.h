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
    static inline std::function<std::optional<std::string>(std::string_view key)> read;
    static inline std::function<void(std::string_view key, std::string_view value)> write;

    static std::optional<std::string> Get(std::string_view key) { return read ? read(key) : std::nullopt; }
    static void Set(std::string_view key, std::string_view value) {
        if (write) write(key, value);
    }
    static void Reset() {
        read = nullptr;
        write = nullptr;
    }
};

}  // namespace game
