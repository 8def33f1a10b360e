#pragma once
// The window frame loop: SDL events to input (or to the console panel while it is open), the
// script and the panel's typed commands, real frame time, drawing, `screenshot`.
#include <memory>

#include "app/Window.h"
#include "engine/console/ScriptRunner.h"
#include "engine/console/TextScriptSource.h"
#include "engine/input/SdlInputSource.h"

namespace app {

class GameApp;

class WindowRunner {
public:
    explicit WindowRunner(GameApp& app);
    ~WindowRunner();

    // Opens the window; without a display prints one line saying so and returns false.
    bool Open();
    // Runs until the window closes, `quit`, or the script ends; the exit status.
    int Run(eng::ScriptRunner* script);

    // The clear colour while there is nothing else to draw.
    static constexpr unsigned char kSky[3] = {135, 190, 235};

private:
    // False when the window was closed.
    bool PumpEvents();
    // True when the open panel took the event.
    bool PanelEvent(const SDL_Event& event);
    void Draw();

    GameApp& app_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<eng::SdlInputSource> sdlInput_;
    eng::TextScriptSource* typed_ = nullptr;
    std::unique_ptr<eng::ScriptRunner> panel_;
};

}  // namespace app
