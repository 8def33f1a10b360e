#pragma once
// The stand-in until the game is linked: an empty scene with a camera.
#include "app/IGame.h"

namespace app {

class DefaultGame : public IGame {
public:
    void Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) override;
};

}  // namespace app
