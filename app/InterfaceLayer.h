#pragma once
// The interface in the window: plugs into the window's hooks, draws the scene's widgets, the
// console panel and (F3) the frame-time graph over the world, and gives a focused text field the
// keyboard's text. Before the world is drawn it builds the frame and brings its layer up to date
// (only what changed is drawn again); after it, it lays the layer over the world.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/IconAtlas.h"
#include "engine/uidraw/UiRenderer.h"

namespace app {

class GameApp;
class WindowRunner;

class InterfaceLayer {
public:
    InterfaceLayer(GameApp& app, WindowRunner& window);
    ~InterfaceLayer();

    // Renders the item pictures named in content/UI/Icons.json from the scene's models and hands
    // them to the interface; the others keep their drawn pictures. Once the scene is built.
    void BuildIcons();

private:
    // The frame's draw lists (CPU), then its layer brought up to date (GL), then the layer laid over
    // the world (GL).
    void BuildForFrame(glm::ivec2 pixels);
    void Prepare();
    void Draw(glm::ivec2 pixels);
    // Builds this moment's draw lists (without drawing them).
    void Build(glm::ivec2 pixels, uint64_t now);
    // Builds the interface and says whether it differs from what was last shown; the built lists
    // are then the ones the next Draw shows.
    bool Changed();
    bool Filter(const SDL_Event& event);

    GameApp& app_;
    WindowRunner& window_;
    std::unique_ptr<eng::UiRenderer> ui_;
    eng::IconAtlas icons_;
    bool showFrameTimes_ = false;
    uint64_t lastDraw_ = 0;
    double prepareMs_ = 0.0;
    bool prebuilt_ = false;
    uint64_t shownDigest_ = 0;    // of the draw lists last shown after a check; 0: not known
    uint64_t digestedLists_ = 0;  // the renderer's count of built lists when that digest was taken
};

}  // namespace app
