#pragma once
// How a game plugs into the executable: after the scene (with its engine systems) and the console
// exist, Build creates the game's objects and registers its commands and state providers.
#include "app/AppOptions.h"

namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace app {

class IGame {
public:
    virtual ~IGame() = default;
    virtual void Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) = 0;
};

}  // namespace app
