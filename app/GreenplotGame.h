#pragma once
// The game as the executable runs it: boots Greenplot into the scene. Losing the window's focus
// saves and pauses the game (it resumes when the focus comes back, unless the player paused it);
// quitting saves.
#include "app/IGame.h"
#include "game/boot/GameBoot.h"

namespace game {
class Saves;
}

namespace app {

class GreenplotGame : public IGame {
public:
    bool Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) override;
    void OnFocusChanged(bool focused) override;
    void OnQuit() override;
    bool ok() const { return ok_; }

private:
    // The built scene's save keeper, or null.
    game::Saves* SaveKeeper() const;

    game::GameBoot boot_;
    eng::Scene* scene_ = nullptr;
    bool ok_ = false;
    bool pausedForFocus_ = false;
};

}  // namespace app
