#pragma once
// What the game reads of keys, pointer, wheel and touches during a frame.
//
// Input sources post events at any time; Input::BeginFrame (called by InputSystem before the
// frame's ticks) applies them, so every component of a frame sees the same state. A key or button
// changes at most once per frame: a press and release posted together are seen as a press in one
// frame and a release in the next, so GetKeyDown / GetKeyUp are each true for exactly one frame.
// EndFrame clears the one-frame flags, movement and wheel.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

class Input {
public:
    // --- read by the game
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
    static bool anyKeyDown();

    // Pixels from the bottom-left corner of the window; the window centre while the cursor is locked.
    static Vec2 mousePosition();
    // Wheel notches this frame.
    static float mouseScrollDelta();

    // Unsmoothed axes: "Horizontal" (A/D, arrows: -1, 0, 1, plus the gamepad's left stick, clamped to
    // -1..1), "Vertical" (S/W, arrows, left stick up), "Mouse X" / "Mouse Y" (pointer movement this
    // frame, one unit per kMousePixelsPerUnit pixels), "Mouse ScrollWheel" (kScrollUnitsPerNotch per
    // wheel notch), "Gamepad Look X" / "Gamepad Look Y" (the right stick, -1..1). Sticks read 0 inside
    // kStickDeadZone. Unknown names read 0 (logged once).
    static float GetAxisRaw(std::string_view axis);
    static constexpr float kMousePixelsPerUnit = 10.f;
    static constexpr float kScrollUnitsPerNotch = 0.1f;
    static constexpr float kStickDeadZone = 0.2f;
    // Whether a gamepad is connected (its sticks and buttons then count).
    static bool gamepadConnected();
    static void SetGamepadConnected(bool connected);

    // The on-screen controls of the touch mode: "Horizontal" and "Vertical" (the joystick, -1..1,
    // held until the control changes them), "LookX" / "LookY" (the look pad's movement this frame)
    // and "ScrollWheel" (the zoom control this frame). The controls write them, the game reads them;
    // the per-frame ones clear after each frame. Other names are refused (logged once).
    static float GetScreenAxis(std::string_view axis);
    static void SetScreenAxis(std::string_view axis, float value);

    static int touchCount();
    // The touch at `index` in [0, touchCount()); out of range gives a Canceled touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static CursorLockMode cursorLockState();
    static void SetCursorLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    // The window (or headless screen) size in pixels; the locked cursor sits at its centre.
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 size);

    // In the touch mode on a desktop (or from a script) the primary button also acts as finger 0.
    static void SetMouseSimulatesTouch(bool on);
    static bool mouseSimulatesTouch();

    // --- fed by input sources
    static void Post(const InputEvent& event);
    // Releases every held key and button and ends every touch (focus lost).
    static void ReleaseAll();

    // --- frame hooks (InputSystem)
    static void BeginFrame();
    static void EndFrame();
    // Forget everything (a new scene or test starts here); keeps screen size and touch simulation.
    static void Reset();
};

}  // namespace eng
