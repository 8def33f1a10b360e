#pragma once
// The interface in the window: plugs into the window's two hooks, draws the scene's widgets, the
// console panel and (F3) the frame-time graph over the world, and gives a focused text field the
// keyboard's text.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/uidraw/UiRenderer.h"

namespace app {

class GameApp;
class WindowRunner;

class InterfaceLayer {
public:
    InterfaceLayer(GameApp& app, WindowRunner& window);

private:
    void Draw(glm::ivec2 pixels);
    bool Filter(const SDL_Event& event);

    GameApp& app_;
    WindowRunner& window_;
    std::unique_ptr<eng::UiRenderer> ui_;
    bool showFrameTimes_ = false;
    uint64_t lastDraw_ = 0;
};

}  // namespace app
