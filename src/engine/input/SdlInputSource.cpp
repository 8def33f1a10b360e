/*
 * Turns SDL events into engine input: the owner passes events to HandleEvent, which maps
 * scancodes, buttons and coordinates to the game's terms and posts them to the static Input class.
 * BeforeFrame runs the other way, reading the cursor lock and visibility the game asked for and
 * applying them to SDL, besides reporting the window size. One gamepad at a time is held open, and
 * its instance id decides which controller events count. A change of lock mode in BeforeFrame also
 * affects the next mouse motion handled, through dropNextMotionDelta_.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    // Failure here costs only the gamepad: gamepad_ stays null, the controller button and axis
    // branches ignore their events, and keyboard, mouse and touch still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("input: no gamepad support ({})", SDL_GetError());
        return;
    }
    // The loop ends at the first pad that opens; one that fails leaves gamepad_ null, so the next
    // device gets its turn.
    for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) {
        if (SDL_IsGameController(i)) OpenGamepad(i);
    }
}

// Closing the pad also tells Input that it is gone.
SdlInputSource::~SdlInputSource() {
    CloseGamepad();
}

void SdlInputSource::OpenGamepad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("input: the gamepad could not be opened ({})", SDL_GetError());
        return;
    }
    gamepad_ = pad;
    // The device index is only good for opening. Button, axis and removal events carry the
    // instance id, so that is what gets stored for comparison.
    gamepadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    Input::SetGamepadConnected(true);
    Log::Info("input: gamepad '{}'", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

// Does nothing without an open pad, so the destructor may call it after a removal event already
// has. Pointer and id are reset together because the handlers test both.
void SdlInputSource::CloseGamepad() {
    if (!gamepad_) return;
    SDL_GameControllerClose(gamepad_);
    gamepad_ = nullptr;
    gamepadId_ = -1;
    Input::SetGamepadConnected(false);
}

// Buttons without a Key, such as Back and Guide, give nullopt, and HandleEvent then reports the
// event as not handled.
std::optional<Key> SdlInputSource::KeyFromGamepadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Key::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Key::GamepadRightStick;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::GamepadDpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<Key> SdlInputSource::KeyFromScancode(SDL_Scancode code) {
    // Relies on both enums keeping each run contiguous and in the same order: scancode C is 2 past
    // A, and Key::A + 2 is Key::C. Reordering the letters or digits in Key would break this.
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset(Key::A, code - SDL_SCANCODE_A);
    // SDL orders the top row 1..9 then 0, the keypad 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset(Key::Alpha1, code - SDL_SCANCODE_1);
    // Zero needs its own case because Key puts it before 1: Alpha1 + 9 would land on Keypad0.
    if (code == SDL_SCANCODE_0) return Key::Alpha0;
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return offset(Key::Keypad1, code - SDL_SCANCODE_KP_1);
    if (code == SDL_SCANCODE_KP_0) return Key::Keypad0;
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        // Both Enter keys become Return, so the game cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_F1:
            return Key::F1;
        default:
            return std::nullopt;
    }
}

float SdlInputSource::WindowHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return static_cast<float>(h);
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
    // Read anew for each event, so a resized window is taken into account at once. With a height
    // of 600, an SDL y of 100 becomes 500.
    const float height = WindowHeight();
    // SDL counts from the top-left; the game counts from the bottom-left.
    auto toScreen = [height](float x, float y) { return Vec2{x, height - y}; };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed but still counts as handled, so a held key posts a single
            // KeyDown.
            if (event.key.repeat) return true;
            const auto key = KeyFromScancode(event.key.keysym.scancode);
            if (!key) return false;
            Input::Post(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
            {
                Vec2 delta{static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)};
                // Only the movement is dropped; the position is still posted. Touch-made motions
                // return earlier and so do not use up the flag.
                if (dropNextMotionDelta_) delta = Vec2{0.f};
                dropNextMotionDelta_ = false;
                Input::Post(InputEvent::PointerMove(
                    toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), delta));
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse buttons out of touches; without this a finger would post both a
            // touch and Mouse0.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = -1;
            // SDL numbers the middle button 2 and the right one 3, while the game has right as 1
            // and middle as 2, so the number cannot just be shifted.
            if (event.button.button == SDL_BUTTON_LEFT) button = 0;
            if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return false;
            const Key key = MouseButtonKey(button);
            Input::Post(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::KeyDown(key)
                                                          : InputEvent::KeyUp(key));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it keeps one scroll direction
            // for the game whatever the system setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::Post(InputEvent::Scroll(notches));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            if (window_) SDL_GetWindowSize(window_, &w, &h);
            // SDL gives finger positions as fractions of the window from the top-left. In an 800
            // by 600 window, (0.25, 0.25) becomes (200, 450).
            const Vec2 at{event.tfinger.x * static_cast<float>(w),
                          (1.f - event.tfinger.y) * static_cast<float>(h)};
            const auto type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchBegan
                              : event.type == SDL_FINGERUP ? InputEvent::Type::TouchEnded
                                                           : InputEvent::Type::TouchMoved;
            Input::Post(InputEvent::TouchAt(type, static_cast<int>(event.tfinger.fingerId), at));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, unlike in the other controller events. SDL also
            // announces pads that were present at start-up, so the check keeps the one opened by
            // the constructor from being opened again.
            if (!gamepad_) OpenGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad_ && event.cdevice.which == gamepadId_) CloseGamepad();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Events from other pads are consumed without being posted.
            if (!gamepad_ || event.cbutton.which != gamepadId_) return true;
            const auto key = KeyFromGamepadButton(event.cbutton.button);
            if (!key) return false;
            Input::Post(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown(*key)
                                                               : InputEvent::KeyUp(*key));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!gamepad_ || event.caxis.which != gamepadId_) return true;
            // SDL's sticks run -32768..32767 with down positive; the game's up is positive.
            const float v = std::max(static_cast<float>(event.caxis.value) / 32767.f, -1.f);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::Post(InputEvent::Stick(GamepadStick::LeftX, v));
                    return true;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    Input::Post(InputEvent::Stick(GamepadStick::LeftY, -v));
                    return true;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::Post(InputEvent::Stick(GamepadStick::RightX, v));
                    return true;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::Post(InputEvent::Stick(GamepadStick::RightY, -v));
                    return true;
                default:
                    return false;
            }
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus never reach us.
                Input::ReleaseAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void SdlInputSource::BeforeFrame() {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // A zero size is skipped, so Input keeps the last usable one.
    if (w > 0 && h > 0) Input::SetScreenSize(Vec2{static_cast<float>(w), static_cast<float>(h)});

    const CursorLockMode lock = Input::cursorLockState();
    // SDL is called only on a change. appliedLock_ starts empty and differs from any mode, so the
    // first frame always applies one and drops the next motion's delta too.
    if (appliedLock_ != lock) {
        SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        dropNextMotionDelta_ = true;
        // Confined keeps a normal cursor inside the window by grabbing; Locked uses relative mode
        // instead, so the grab is released for it.
        if (window_) SDL_SetWindowGrab(window_, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        appliedLock_ = lock;
    }
    const bool visible = Input::cursorVisible();
    // Also empty at first, so the initial visibility is always applied.
    if (appliedVisible_ != visible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

}  // namespace eng
