/*
 * Turns posted events into the input state that game code reads during a frame. Post only queues;
 * BeginFrame clears the last frame's one-frame values and then applies events in order until one
 * has to wait, and EndFrame clears those values again. Stick, key and touch state sits in one
 * shared InputState, reached through S(). On-screen axes and settings such as the cursor lock
 * bypass the queue and take effect at once. Nothing here locks, so calls have to come from one
 * thread at a time.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The finger id that the primary mouse button uses while it simulates touch.
constexpr int kSimulatedFinger = 0;

struct InputState {
    std::bitset<kKeyCount> held, down, up;
    Vec2 pointer{0.f};
    Vec2 pointerDelta{0.f};
    Vec2 postedPointer{0.f};  // where the pointer is once every posted move is applied
    float scroll = 0.f;
    std::vector<Touch> touches;
    std::deque<InputEvent> pending;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
    Vec2 screen{1280.f, 720.f};
    bool simulateTouch = false;
    // Names already logged as unknown. GetAxisRaw and the on-screen axes share the set, so a name
    // is logged once between them until Reset.
    std::set<std::string, std::less<>> unknownAxes;
    float sticks[static_cast<int>(GamepadStick::Count)] = {};
    bool gamepad = false;
    // On-screen controls: joystick x, y (held); look x, y and zoom (this frame).
    float screenAxes[5] = {};
};

// The order matches InputState::screenAxes. Entries from kFirstPerFrameScreenAxis on are cleared
// by EndFrame and are not clamped, so a new held axis belongs before that index.
constexpr std::string_view kScreenAxes[5] = {"Horizontal", "Vertical", "LookX", "LookY", "ScrollWheel"};
constexpr int kFirstPerFrameScreenAxis = 2;

int ScreenAxisIndex(std::string_view name) {
    for (int i = 0; i < 5; ++i) {
        if (kScreenAxes[i] == name) return i;
    }
    return -1;
}

InputState& S() {
    // Created on first use, so it is ready even for a call made during static initialisation.
    static InputState state;
    return state;
}

// Values are cut off, not rescaled, at the dead zone: 0.15 reads 0, 0.25 reads 0.25 and 1.3 reads
// 1.
float Stick(GamepadStick which) {
    const float v = S().sticks[static_cast<int>(which)];
    return std::abs(v) < Input::kStickDeadZone ? 0.f : std::clamp(v, -1.f, 1.f);
}

int Index(Key k) {
    return static_cast<int>(k);
}
// Has to hold before a key is used as an index into the key bitsets.
bool Valid(Key k) {
    return k > Key::None && k < Key::Count;
}

// The pointer goes stale once a touch is added to or erased from the list.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches) {
        if (t.fingerId == finger) return &t;
    }
    return nullptr;
}

// What changed in the frame being built, so a second change of the same thing waits a frame.
struct FrameChanges {
    std::bitset<kKeyCount> keys;
    bool buttons = false;
    std::set<int> fingersEnded;
    std::set<int> fingersBegan;
};

void BeginTouch(int finger, Vec2 at) {
    // A finger already down is treated as moved and keeps its phase, so an id is never listed
    // twice.
    if (Touch* t = FindTouch(finger)) {
        t->deltaPosition += at - t->position;
        t->position = at;
        return;
    }
    S().touches.push_back({finger, at, Vec2{0.f}, TouchPhase::Began});
}

void MoveTouch(int finger, Vec2 at) {
    Touch* t = FindTouch(finger);
    if (!t) return;
    // Adds up over the frame: moves from x 10 to 13 and then to 15 leave a delta of 5.
    t->deltaPosition += at - t->position;
    t->position = at;
    // Only Stationary changes, so a touch that begins and moves in one frame still reads as Began.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

// The touch stays listed with its final phase for this frame; the next BeginFrame erases it.
void EndTouch(int finger, TouchPhase phase) {
    if (Touch* t = FindTouch(finger)) t->phase = phase;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const InputEvent& e, FrameChanges& changed) {
    InputState& s = S();
    switch (e.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            if (!Valid(e.key)) return true;
            const int k = Index(e.key);
            if (changed.keys[k]) return false;
            const bool press = e.type == InputEvent::Type::KeyDown;
            // A repeated press of a held key, or a release of one not held, is used up without
            // setting a flag or counting as a change.
            if (s.held[k] == press) return true;
            s.held[k] = press;
            (press ? s.down : s.up)[k] = true;
            changed.keys[k] = true;
            if (IsMouseButton(e.key)) changed.buttons = true;
            if (e.key == Key::Mouse0 && s.simulateTouch) {
                if (press) {
                    BeginTouch(kSimulatedFinger, s.pointer);
                } else {
                    EndTouch(kSimulatedFinger, TouchPhase::Ended);
                }
            }
            return true;
        }
        case InputEvent::Type::PointerMove: {
            // A click's position is the one it was posted with, not where the pointer went next.
            if (changed.buttons) return false;
            // Post has already filled in a missing delta, so the fallback to zero is only a guard.
            const Vec2 delta = e.delta.value_or(Vec2{0.f});
            s.pointerDelta += delta;
            // While locked the movement still counts, but the position stays where it was.
            if (s.lock != CursorLockMode::Locked) s.pointer = e.position;
            if (s.simulateTouch && s.held[Index(Key::Mouse0)]) MoveTouch(kSimulatedFinger, s.pointer);
            return true;
        }
        case InputEvent::Type::Scroll:
            s.scroll += e.scroll;
            return true;
        case InputEvent::Type::GamepadAxis:
            // The range check guards the array index; a value that is NaN or infinite is stored as
            // 0.
            if (e.axis >= GamepadStick::LeftX && e.axis < GamepadStick::Count)
                s.sticks[static_cast<int>(e.axis)] = std::isfinite(e.value) ? e.value : 0.f;
            return true;
        case InputEvent::Type::TouchBegan:
            // The ended touch is still listed this frame, so a new one with the same id would
            // merge into it and be erased with it.
            if (changed.fingersEnded.count(e.fingerId)) return false;
            BeginTouch(e.fingerId, e.position);
            changed.fingersBegan.insert(e.fingerId);
            return true;
        case InputEvent::Type::TouchMoved:
            if (changed.fingersEnded.count(e.fingerId)) return false;
            MoveTouch(e.fingerId, e.position);
            return true;
        case InputEvent::Type::TouchEnded:
        case InputEvent::Type::TouchCanceled:
            // An end waits a frame after its begin, so the game sees the touch as Began before it
            // ends.
            if (changed.fingersBegan.count(e.fingerId) || changed.fingersEnded.count(e.fingerId))
                return false;
            if (FindTouch(e.fingerId)) {
                // The move comes first because EndTouch has to have the last word on the phase.
                MoveTouch(e.fingerId, e.position);
                EndTouch(e.fingerId,
                         e.type == InputEvent::Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled);
                changed.fingersEnded.insert(e.fingerId);
            }
            return true;
    }
    // An unknown type counts as applied; returning false would leave it blocking the queue for
    // good.
    return true;
}

}  // namespace

bool Input::GetKey(Key key) {
    return Valid(key) && S().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return Valid(key) && S().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return Valid(key) && S().up[Index(key)];
}
bool Input::anyKeyDown() {
    return S().down.any();
}

Vec2 Input::mousePosition() {
    const InputState& s = S();
    return s.lock == CursorLockMode::Locked ? s.screen * 0.5f : s.pointer;
}

float Input::mouseScrollDelta() {
    return S().scroll;
}

// Opposite keys cancel out, and the stick is added before clamping: D with the stick at 0.5 gives
// 1, A with the same stick gives -0.5. A pointer movement of 25 pixels reads 2.5.
float Input::GetAxisRaw(std::string_view axis) {
    auto pair = [](Key neg1, Key neg2, Key pos1, Key pos2) {
        const bool neg = GetKey(neg1) || GetKey(neg2);
        const bool pos = GetKey(pos1) || GetKey(pos2);
        return static_cast<float>(pos) - static_cast<float>(neg);
    };
    if (axis == "Horizontal")
        return std::clamp(pair(Key::A, Key::LeftArrow, Key::D, Key::RightArrow) + Stick(GamepadStick::LeftX),
                          -1.f, 1.f);
    if (axis == "Vertical")
        return std::clamp(pair(Key::S, Key::DownArrow, Key::W, Key::UpArrow) + Stick(GamepadStick::LeftY),
                          -1.f, 1.f);
    if (axis == "Gamepad Look X") return Stick(GamepadStick::RightX);
    if (axis == "Gamepad Look Y") return Stick(GamepadStick::RightY);
    if (axis == "Mouse X") return S().pointerDelta.x / kMousePixelsPerUnit;
    if (axis == "Mouse Y") return S().pointerDelta.y / kMousePixelsPerUnit;
    if (axis == "Mouse ScrollWheel") return S().scroll * kScrollUnitsPerNotch;
    if (S().unknownAxes.emplace(axis).second) Log::Error("input: no axis named '{}'", axis);
    return 0.f;
}

bool Input::gamepadConnected() {
    return S().gamepad;
}

// Sticks drop to 0 at once, while held buttons are released through the queue so that GetKeyUp
// reports them. The loop needs the gamepad keys to be consecutive in Key.
void Input::SetGamepadConnected(bool connected) {
    InputState& s = S();
    s.gamepad = connected;
    if (!connected) {
        // A pad pulled out mid-press must not leave its buttons or sticks held.
        for (float& v : s.sticks) v = 0.f;
        for (int k = static_cast<int>(Key::GamepadSouth); k <= static_cast<int>(Key::GamepadDpadRight); ++k) {
            if (s.held[k]) Post(InputEvent::KeyUp(static_cast<Key>(k)));
        }
    }
}

float Input::GetScreenAxis(std::string_view axis) {
    const int i = ScreenAxisIndex(axis);
    if (i >= 0) return S().screenAxes[i];
    if (S().unknownAxes.emplace(axis).second) Log::Error("input: no on-screen axis named '{}'", axis);
    return 0.f;
}

void Input::SetScreenAxis(std::string_view axis, float value) {
    const int i = ScreenAxisIndex(axis);
    if (i < 0) {
        if (S().unknownAxes.emplace(axis).second) Log::Error("input: no on-screen axis named '{}'", axis);
        return;
    }
    if (!std::isfinite(value)) value = 0.f;
    // The joystick reads like a stick; the look pad and zoom are movements and are not bounded.
    S().screenAxes[i] = i < kFirstPerFrameScreenAxis ? std::clamp(value, -1.f, 1.f) : value;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

// This is the live list, which BeginFrame changes; copy it to keep touches beyond the frame.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

CursorLockMode Input::cursorLockState() {
    return S().lock;
}
void Input::SetCursorLockState(CursorLockMode mode) {
    S().lock = mode;
}
bool Input::cursorVisible() {
    return S().cursorVisible;
}
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
}

Vec2 Input::screenSize() {
    return S().screen;
}
void Input::SetScreenSize(Vec2 size) {
    S().screen = size;
}

void Input::SetMouseSimulatesTouch(bool on) {
    S().simulateTouch = on;
}
bool Input::mouseSimulatesTouch() {
    return S().simulateTouch;
}

void Input::Post(const InputEvent& event) {
    InputState& s = S();
    InputEvent e = event;
    if (e.type == InputEvent::Type::PointerMove) {
        // Measured from the last posted position, not the applied one: with the pointer at x 100,
        // queued moves to 110 and 125 get deltas of 10 and 15.
        if (!e.delta) e.delta = e.position - s.postedPointer;
        s.postedPointer = e.position;
    }
    s.pending.push_back(e);
}

// Posts releases instead of clearing the state, so the game sees the usual key-up flags and
// Canceled touches. A surplus release is harmless, as Apply drops it.
void Input::ReleaseAll() {
    InputState& s = S();
    // Everything held now or pressed by a pending event.
    std::bitset<kKeyCount> pressed = s.held;
    // Collected before anything is posted, because Post appends to the queue being walked here.
    for (const auto& e : s.pending) {
        if (e.type == InputEvent::Type::KeyDown && Valid(e.key)) pressed[Index(e.key)] = true;
    }
    for (int k = 1; k < kKeyCount; ++k) {
        if (pressed[k]) Post(InputEvent::KeyUp(static_cast<Key>(k)));
    }
    for (const auto& t : s.touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            Post(InputEvent::TouchAt(InputEvent::Type::TouchCanceled, t.fingerId, t.position));
        }
    }
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.reset();
    s.up.reset();
    s.pointerDelta = Vec2{0.f};
    s.scroll = 0.f;
    // Ended touches have to go before the loop below, which would turn them back into Stationary
    // ones.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{0.f};
    }
    // Fresh for each frame. The first event that must wait also holds back those behind it, which
    // keeps the order: Space down, Space up, A down gives Space down in one frame, then Space up
    // and A down in the next.
    FrameChanges changed;
    // The first event always applies, so the queue drains by at least one event a frame.
    while (!s.pending.empty() && Apply(s.pending.front(), changed)) s.pending.pop_front();
}

// Held keys, touches, sticks and the on-screen joystick carry over to the next frame.
void Input::EndFrame() {
    InputState& s = S();
    s.down.reset();
    s.up.reset();
    s.pointerDelta = Vec2{0.f};
    s.scroll = 0.f;
    for (int i = kFirstPerFrameScreenAxis; i < 5; ++i) s.screenAxes[i] = 0.f;
}

void Input::Reset() {
    InputState& s = S();
    // Saved because the assignment below puts every field back to its default; queued events, the
    // cursor lock and the gamepad flag are lost with it.
    const Vec2 screen = s.screen;
    const bool simulate = s.simulateTouch;
    s = InputState{};
    s.screen = screen;
    s.simulateTouch = simulate;
}

}  // namespace eng
