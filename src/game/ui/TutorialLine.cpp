#include "game/ui/TutorialLine.h"

#include "engine/core/Time.h"
#if __has_include("game/actors/PlayersManager.h")
#include "game/actors/PlayersManager.h"
#define GREENPLOT_HAS_PLAYERS 1
#endif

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
#ifdef GREENPLOT_HAS_PLAYERS
    if (PlayersManager* players = PlayersManager::instance; players && players->realPlayer) {
        points_[0] = Raised(players->realPlayer->transform().position());
    }
#endif
}

}  // namespace game
