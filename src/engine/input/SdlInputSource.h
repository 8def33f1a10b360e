#pragma once
// Input from an SDL window: keys by physical position (scancodes), mouse, wheel and fingers.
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

    // True when the event was input and has been posted.
    bool HandleEvent(const SDL_Event& event);
    // Applies the game's cursor lock and visibility to the window, and tracks its size.
    void BeforeFrame() override;

    static std::optional<Key> KeyFromScancode(SDL_Scancode code);

private:
    float WindowHeight() const;

    SDL_Window* window_;
    std::optional<CursorLockMode> appliedLock_;
    std::optional<bool> appliedVisible_;
};

}  // namespace eng
