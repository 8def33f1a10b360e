#pragma once
// Feeds the frame's pointer (the mouse, or a finger when there is no mouse) to the scene's
// UiSystem before the ticks, so hover, press and click reach the same controls the console's
// `ui ID` presses, and the world's pointer actions can ask UiSystem::PointerOnInterface() in the
// same frame. While the cursor is locked (looking around) the pointer belongs to the camera.
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class UiInputRouter final : public SceneSystem {
public:
    // Added after the InputSystem, so it reads the frame's applied input.
    static UiInputRouter& Of(Scene& scene);

    void BeforeTick(Scene& scene) override;

private:
    Vec2 last_{-1.f};
    int finger_ = -1;  // a real touch that drives the pointer, when no mouse does
};

}  // namespace eng
