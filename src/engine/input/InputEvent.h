#pragma once
// A raw input happening, posted by an input source and applied at the start of the next frame.
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

enum class GamepadStick { LeftX, LeftY, RightX, RightY, Count };

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerMove,
        Scroll,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        GamepadAxis,
    };

    Type type = Type::KeyDown;
    Key key = Key::None;
    Vec2 position{0.f};         // pointer or touch position, pixels from the bottom-left
    std::optional<Vec2> delta;  // pointer movement; computed from the last position when absent
    float scroll = 0.f;         // wheel notches, positive away from the user
    int fingerId = 0;
    GamepadStick axis = GamepadStick::LeftX;  // GamepadAxis: which one
    float value = 0.f;                        // GamepadAxis: -1..1, up and right positive

    static InputEvent KeyDown(Key k) { return Make(Type::KeyDown, k); }
    static InputEvent KeyUp(Key k) { return Make(Type::KeyUp, k); }
    static InputEvent PointerMove(Vec2 to, std::optional<Vec2> by = std::nullopt) {
        InputEvent e = Make(Type::PointerMove);
        e.position = to;
        e.delta = by;
        return e;
    }
    static InputEvent Scroll(float notches) {
        InputEvent e = Make(Type::Scroll);
        e.scroll = notches;
        return e;
    }
    static InputEvent Stick(GamepadStick which, float v) {
        InputEvent e = Make(Type::GamepadAxis);
        e.axis = which;
        e.value = v;
        return e;
    }
    static InputEvent TouchAt(Type type, int finger, Vec2 at) {
        InputEvent e = Make(type);
        e.fingerId = finger;
        e.position = at;
        return e;
    }

private:
    static InputEvent Make(Type type, Key key = Key::None) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
};

}  // namespace eng
