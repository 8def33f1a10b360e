#include "game/ui/TutorialLine.h"

#include "engine/core/Time.h"
#include "game/core/PlayerLink.h"

namespace game {

namespace {
eng::Vec3 Raised(eng::Vec3 p) {
    return p + eng::Vec3{0.f, TutorialLine::kRaise, 0.f};
}
}  // namespace

void TutorialLine::OnStart() {
    FollowPlayer();
}

void TutorialLine::OnTick() {
    FollowPlayer();
    textureOffsetX_ -= kTextureScrollPerSecond * eng::Time::deltaTime();
}

void TutorialLine::SetPosition(eng::Vec3 position) {
    points_[1] = Raised(position);
}

void TutorialLine::FollowPlayer() {
    if (!PlayerLink::position) return;
    if (const auto position = PlayerLink::position()) points_[0] = Raised(*position);
}

}  // namespace game
