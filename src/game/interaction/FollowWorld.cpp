/*
 * Projects the target through the main camera on each late tick, clamps the result with
 * KeptOnScreen and places the element there, skipping the placement while the projection stays the
 * same.
 */
#include "game/interaction/FollowWorld.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/ScreenPlacement.h"

namespace game {

void FollowWorld::OnStart() {
    canvasGroup = GetComponent<eng::FaderGroup>();
    _camera = eng::Camera::main;
}

void FollowWorld::OnLateTick() {
    eng::GameObject* target = lookAt.get();
    // Looked up again whenever the kept reference is empty, so a main camera that appears after
    // OnStart is still picked up.
    if (!_camera) _camera = eng::Camera::main;
    eng::Camera* camera = _camera.get();
    if (!target || !camera) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    const eng::Vec3 d = screen - position_;
    if (glm::dot(d, d) < 1e-10f) return;
    position_ = screen;
    if (auto* rect = GetComponent<eng::RectTransform>())
        PlaceOnScreenPoint(*rect, KeptOnScreen(screen, rect->screenRect().size, rect->pivot,
                                               camera->screenSize, bottomInset));
}

eng::Vec2 FollowWorld::KeptOnScreen(eng::Vec3 screen, eng::Vec2 size, eng::Vec2 pivot, eng::Vec2 screenSize,
                                    float bottomInset) {
    eng::Vec2 at{screen.x, screen.y};
    // Behind the camera the projection comes out mirrored: the point is below the view, towards the
    // side it lies on.
    if (screen.z <= 0.f) at = {screenSize.x - at.x, -screenSize.y};
    eng::Vec2 low = size * pivot;
    low.y += bottomInset * screenSize.y;
    // A 200 x 100 element with pivot (0.5, 0) and inset 0.1 on a 1000 x 800 screen keeps x in
    // 100..900 and y in 80..700.
    const eng::Vec2 high = screenSize - size * (eng::Vec2{1.f} - pivot);
    // An element larger than the room left would put high below low, which std::clamp does not
    // allow; the max makes the low edge win then.
    return {std::clamp(at.x, low.x, std::max(low.x, high.x)),
            std::clamp(at.y, low.y, std::max(low.y, high.y))};
}

}  // namespace game
