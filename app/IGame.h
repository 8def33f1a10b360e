#pragma once
// How a game plugs into the executable: after the scene (with its engine systems) and the console
// exist, Build creates the game's objects and registers its commands and state providers. The
// window loop tells it when the window gains or loses focus and when the program is about to end.
#include "app/AppOptions.h"

namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace app {

class IGame {
public:
    virtual ~IGame() = default;
    // False (with the reason in the log) when the game cannot run: its content did not load.
    virtual bool Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) = 0;
    // The window lost (false) or regained (true) the keyboard focus.
    virtual void OnFocusChanged(bool focused) {}
    // The frame loop has ended (window closed, `quit`, end of script); the scene still exists.
    virtual void OnQuit() {}
};

}  // namespace app
