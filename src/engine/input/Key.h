#pragma once
// The keys and pointer buttons the game can read, and their console names.
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Space, LeftShift, RightShift, LeftControl, Escape, Return, Tab, Backspace, Backquote,
    UpArrow, DownArrow, LeftArrow, RightArrow, F1,
    // Pointer buttons share the key table so a script can hold them like keys.
    Mouse0, Mouse1, Mouse2,
    // Gamepad buttons by position (South is A on most pads, West is X).
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadLeftStick, GamepadRightStick, GamepadStart,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "E", "e", "1", "Keypad1", "Space", "LeftShift", "UpArrow" (or "Up"), "Mouse0"...; case-insensitive.
std::optional<Key> KeyFromName(std::string_view name);
// The console name of a key ("E", "1", "Keypad1", "Space"...).
std::string_view KeyName(Key key);
// Mouse0..Mouse2 for buttons 0..2, None otherwise.
Key MouseButtonKey(int button);
bool IsMouseButton(Key key);
bool IsGamepadButton(Key key);

}  // namespace eng
