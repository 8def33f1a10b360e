#pragma once
// Input from an SDL window: keys by physical position (scancodes), mouse, wheel, fingers and the
// first gamepad through SDL's game controller API (any pad SDL knows maps to the same buttons).
// The owner pumps SDL events and hands each one to HandleEvent.
#include <optional>

#include <SDL.h>

#include "engine/input/CursorLockMode.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace eng {

class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(SDL_Window* window);
    ~SdlInputSource() override;

    // True when the event was input and has been posted.
    bool HandleEvent(const SDL_Event& event);
    // Applies the game's cursor lock and visibility to the window, and tracks its size.
    void BeforeFrame() override;

    static std::optional<Key> KeyFromScancode(SDL_Scancode code);
    static std::optional<Key> KeyFromGamepadButton(Uint8 button);

private:
    float WindowHeight() const;

    void OpenGamepad(int deviceIndex);
    void CloseGamepad();

    SDL_Window* window_;
    SDL_GameController* gamepad_ = nullptr;
    SDL_JoystickID gamepadId_ = -1;
    std::optional<CursorLockMode> appliedLock_;
    std::optional<bool> appliedVisible_;
    // Switching relative mouse mode warps the cursor, and the warp arrives as one huge motion that
    // would throw the view to its pitch limit; the first motion after a switch moves nothing.
    bool dropNextMotionDelta_ = false;
};

}  // namespace eng
