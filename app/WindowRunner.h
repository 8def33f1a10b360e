#pragma once
// The window frame loop: SDL events to input (or to the console panel while it is open), the
// script and the panel's typed commands, real frame time, drawing, `screenshot`, `frametimes`.
//
// Each frame: events, script, one scene step (game logic), then the frame: the world from the
// scene's main camera, then `drawInterface` over it. Anything that draws the interface plugs in
// through the hooks below; they see the same GL context.
//
// On the desktop the driver draws a frame on threads of its own (software GL on several), so the
// loop does not wait for it: the frame is handed over, and the next pass steps the game and works
// out its next frame on the CPU before it shows the one handed over (the swap waits for it). A pass
// that will sleep shows its frame first.
//
// The loop sleeps in between, waiting for events until the next pass is due (FramePacer): to the
// next frame deadline while the game runs; a few steps a second and no drawing while the window is
// hidden, minimised or unfocused; and while paused, pictures only after input or when
// `interfaceChanged` says the interface shows something new.
#include <functional>
#include <memory>

#include "app/Window.h"
#include "engine/console/ScriptRunner.h"
#include "engine/console/TextScriptSource.h"
#include "engine/core/FramePacer.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/GlRenderer.h"

namespace app {

class GameApp;

class WindowRunner {
public:
    explicit WindowRunner(GameApp& app);
    ~WindowRunner();

    // Opens the window and its renderer; without a display prints one line saying so and returns false.
    bool Open();
    // Runs until the window closes, `quit`, or the script ends; the exit status.
    int Run(eng::ScriptRunner* script);

    // Builds the interface's draw lists for the frame, without GL: while the driver may still be
    // drawing the frame before.
    std::function<void(glm::ivec2 pixels)> buildInterface;
    // Runs just before the world is drawn, every frame: where the interface brings its own
    // picture up to date, so that work runs ahead of the world's on software GL.
    std::function<void(glm::ivec2 pixels)> prepareInterface;
    // Draws the interface over the finished world picture, every frame, before it is shown (a
    // screenshot includes it). `pixels` is the drawable size; the GL viewport covers it.
    std::function<void(glm::ivec2 pixels)> drawInterface;
    // Sees every SDL event first (after the console key); returning true keeps it from the game.
    std::function<bool(const SDL_Event&)> eventFilter;
    // Asked after a step of a paused game: true when the interface would now look different from
    // the picture last shown (it is then drawn).
    std::function<bool()> interfaceChanged;

    Window& window() { return *window_; }
    const eng::FrameTimes& frameTimes() const { return frameTimes_; }

private:
    // False when the window was closed.
    bool PumpEvents();
    // True when the open panel took the event.
    bool PanelEvent(const SDL_Event& event);
    // The whole picture into the back buffer: world, then interface. PrepareFrame does the CPU
    // work (no GL), SubmitFrame hands the frame to the driver; DrawFrame does both.
    void DrawFrame();
    void PrepareFrame();
    void SubmitFrame();
    // Swaps in the frame handed over last, if any (waiting for the driver to finish it).
    void ShowFrame();
    // Waits for an event, at most `seconds`; an idle window does not spin a core.
    static void WaitForEvents(double seconds);
    // What the pacer needs to know of the window, the game and the commands being run.
    eng::LoopState LoopStateNow() const;

    GameApp& app_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::unique_ptr<eng::SdlInputSource> sdlInput_;
    eng::TextScriptSource* typed_ = nullptr;
    std::unique_ptr<eng::ScriptRunner> panel_;
    eng::FrameTimes frameTimes_;
    eng::FrameStats lastDrawn_;
    eng::FramePacer pacer_;
    // Followed through window events: SDL's flags do not say "focused" under every window manager.
    bool focused_ = true;
    bool visible_ = true;
    bool inputArrived_ = false;
    bool commandsRunning_ = true;
    bool frameHandedOver_ = false;  // submitted, not yet swapped in
};

}  // namespace app
