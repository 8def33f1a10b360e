#pragma once
// The game itself, plugged into the executable: the whole farm, its content and its commands.
#include "app/IGame.h"
#include "game/boot/GameBoot.h"

namespace app {

class GreenplotGame : public IGame {
public:
    void Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) override;
    bool ok() const { return ok_; }

private:
    game::GameBoot boot_;
    bool ok_ = false;
};

}  // namespace app
