/*
 * Keeps the guide line's two points current and copies them, with the scroll offset, into the
 * LineRenderer. Point 0 is recomputed at start and on each tick, while point 1 changes only
 * through SetPosition.
 */
#include "game/ui/TutorialLine.h"

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Session.h"

namespace game {

namespace {
eng::Vec3 Raised(eng::Vec3 p) {
    return p + eng::Vec3{0.f, TutorialLine::kRaise, 0.f};
}
}  // namespace

void TutorialLine::OnStart() {
    FollowPlayer();
    UpdateRenderer();
}

void TutorialLine::OnTick() {
    FollowPlayer();
    textureOffsetX_ -= kTextureScrollPerSecond * eng::Time::deltaTime();
    UpdateRenderer();
}

void TutorialLine::SetPosition(eng::Vec3 position) {
    points_[1] = Raised(position);
    UpdateRenderer();
}

void TutorialLine::FollowPlayer() {
    // `position` is a callable that may be unset, and its result may be empty; either case falls
    // through to the camera.
    if (const PlayerLink& player = Session::Of(*this).player; player.position) {
        if (const auto position = player.position()) {
            points_[0] = Raised(*position);
            return;
        }
    }
    // No character yet: start from where the camera looks at the ground.
    if (const eng::Camera* camera = eng::Camera::main) {
        const eng::Vec3 from = camera->transform().position();
        const eng::Vec3 dir = camera->transform().forward();
        // Follows the view ray down to height 0: from height 10 with dir.y -0.5 the factor is 20.
        // The threshold keeps out level and upward views, which would divide by almost zero or hit
        // behind the camera; point 0 then keeps its last value.
        if (dir.y < -1e-3f) points_[0] = Raised(from + dir * (-from.y / dir.y));
    }
}

void TutorialLine::UpdateRenderer() {
    eng::LineRenderer* line = _lineRenderer.get();
    if (!line) return;
    line->points.assign(points_.begin(), points_.end());
    line->textureOffset = textureOffsetX_;
}

}  // namespace game
