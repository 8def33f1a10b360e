/*
 * Converts between keys and their names, as text settings or scripts would need, and sorts keys
 * into mouse and gamepad groups. Letters, digits and keypad keys are computed from their distance
 * to the first key of their run, and the other keys are looked up in kNamed. Both ways depend on
 * those runs being consecutive in Key, so reordering the enum can break them without a compile
 * error.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

// One row of the lookup table. A key may have several rows: KeyFromName accepts each name, KeyName
// returns the first.
struct NamedKey {
    std::string_view name;
    Key key;
};

// Names beyond the generated letters and digits, with a few spellings people type.
constexpr std::array kNamed{
    NamedKey{"Space", Key::Space},
    NamedKey{"LeftShift", Key::LeftShift},
    NamedKey{"RightShift", Key::RightShift},
    NamedKey{"LeftControl", Key::LeftControl},
    NamedKey{"Escape", Key::Escape},
    NamedKey{"Return", Key::Return},
    NamedKey{"Tab", Key::Tab},
    NamedKey{"Backspace", Key::Backspace},
    NamedKey{"Backquote", Key::Backquote},
    NamedKey{"UpArrow", Key::UpArrow},
    NamedKey{"DownArrow", Key::DownArrow},
    NamedKey{"LeftArrow", Key::LeftArrow},
    NamedKey{"RightArrow", Key::RightArrow},
    NamedKey{"F1", Key::F1},
    NamedKey{"Mouse0", Key::Mouse0},
    NamedKey{"Mouse1", Key::Mouse1},
    NamedKey{"Mouse2", Key::Mouse2},
    NamedKey{"GamepadSouth", Key::GamepadSouth},
    NamedKey{"GamepadEast", Key::GamepadEast},
    NamedKey{"GamepadWest", Key::GamepadWest},
    NamedKey{"GamepadNorth", Key::GamepadNorth},
    NamedKey{"GamepadLeftShoulder", Key::GamepadLeftShoulder},
    NamedKey{"GamepadRightShoulder", Key::GamepadRightShoulder},
    NamedKey{"GamepadLeftStick", Key::GamepadLeftStick},
    NamedKey{"GamepadRightStick", Key::GamepadRightStick},
    NamedKey{"GamepadStart", Key::GamepadStart},
    NamedKey{"GamepadDpadUp", Key::GamepadDpadUp},
    NamedKey{"GamepadDpadDown", Key::GamepadDpadDown},
    NamedKey{"GamepadDpadLeft", Key::GamepadDpadLeft},
    NamedKey{"GamepadDpadRight", Key::GamepadDpadRight},
    // aliases (after the canonical names so KeyName finds those first)
    NamedKey{"Enter", Key::Return},
    NamedKey{"Esc", Key::Escape},
    NamedKey{"Shift", Key::LeftShift},
    NamedKey{"Up", Key::UpArrow},
    NamedKey{"Down", Key::DownArrow},
    NamedKey{"Left", Key::LeftArrow},
    NamedKey{"Right", Key::RightArrow},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char other than EOF, which a
        // non-ASCII byte can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Does no range check; callers keep n inside the run that starts at first.
Key Offset(Key first, int n) {
    return static_cast<Key>(static_cast<int>(first) + n);
}

// KeyName returns views into these literals, so its results stay valid for the whole program.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::array<std::string_view, 10> kKeypadNames{"Keypad0", "Keypad1", "Keypad2", "Keypad3",
                                                        "Keypad4", "Keypad5", "Keypad6", "Keypad7",
                                                        "Keypad8", "Keypad9"};

}  // namespace

// Ignores case and returns nullopt for an unknown or empty name. "None" is unknown as well, so
// what KeyName returns for a key without a name does not convert back.
std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        // For example "w" becomes 'W', 22 places after 'A', and so Key::A + 22. A plain digit
        // means the Alpha key, not the keypad one.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return Offset(Key::A, c - 'A');
        if (c >= '0' && c <= '9') return Offset(Key::Alpha0, c - '0');
        // No name in the tables has a single character, so there is nothing left to search.
        return std::nullopt;
    }
    for (int i = 0; i < 10; ++i) {
        if (EqualsIgnoreCase(name, kKeypadNames[i])) return Offset(Key::Keypad0, i);
        if (EqualsIgnoreCase(name, "Alpha" + std::string(1, static_cast<char>('0' + i)))) {
            return Offset(Key::Alpha0, i);
        }
    }
    for (const auto& n : kNamed) {
        if (EqualsIgnoreCase(name, n.name)) return n.key;
    }
    return std::nullopt;
}

// Gives one fixed spelling per key, which KeyFromName reads back: "Enter" and "Return" both come
// out as "Return".
std::string_view KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return kLetters.substr(k - static_cast<int>(Key::A), 1);
    if (key >= Key::Alpha0 && key <= Key::Alpha9) return kDigits.substr(k - static_cast<int>(Key::Alpha0), 1);
    if (key >= Key::Keypad0 && key <= Key::Keypad9) return kKeypadNames[k - static_cast<int>(Key::Keypad0)];
    for (const auto& n : kNamed) {
        if (n.key == key) return n.name;
    }
    return "None";
}

// An out-of-range button becomes None, which Input's key queries report as not pressed, so callers
// need no check of their own.
Key MouseButtonKey(int button) {
    if (button < 0 || button > 2) return Key::None;
    return Offset(Key::Mouse0, button);
}

// Input also uses this to hold back pointer moves that follow a button change in the same frame.
bool IsMouseButton(Key key) {
    return key >= Key::Mouse0 && key <= Key::Mouse2;
}

// Covers the same span that Input::SetGamepadConnected releases, so a new gamepad button has to
// lie between these two keys.
bool IsGamepadButton(Key key) {
    return key >= Key::GamepadSouth && key <= Key::GamepadDpadRight;
}

}  // namespace eng
