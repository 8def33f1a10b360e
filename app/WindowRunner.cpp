#include "app/WindowRunner.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "app/LaunchClock.h"
#include "app/Screenshot.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLoop.h"

namespace app {

namespace {
// The cap when the display does not say its refresh rate.
constexpr int kDefaultRefreshHz = 60;

// Removes one whole code point from the end, since cutting a single byte could leave broken UTF-8.
// For the bytes C3 A9, A9 is a continuation byte (10xxxxxx), so the loop goes on and stops after
// C3. An empty string stays empty.
void PopUtf8Char(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}
}  // namespace

WindowRunner::WindowRunner(GameApp& app) : app_(app) {}

WindowRunner::~WindowRunner() {
    // The input system holds a plain pointer to the source, so it is taken out before the source
    // is destroyed. Both can be null: the input system if the window never opened, the source if
    // Run was never reached.
    if (app_.inputSystem_ && sdlInput_) app_.inputSystem_->RemoveSource(sdlInput_.get());
    // The window's screenshot goes with the window.
    app_.console().Register("screenshot", "screenshot FILE",
                            [](const eng::CommandArgs&) { return eng::CommandResult::NotAvailable(); });
    // GL objects go while their context still exists.
    renderer_.reset();
}

bool WindowRunner::Open() {
    std::string error;
    window_ = Window::Open("Greenplot", 1280, 720, error);
    if (!window_) {
        std::fprintf(stderr, "greenplot: %s\n", error.c_str());
        return false;
    }
    renderer_ = eng::GlRenderer::Create(error);
    if (!renderer_) {
        std::fprintf(stderr, "greenplot: the renderer does not work on this OpenGL: %s\n", error.c_str());
        return false;
    }
    SDL_StopTextInput();  // only the open console panel takes text
    const glm::ivec2 size = window_->size();
    eng::Input::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_->sdl());
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : kDefaultRefreshHz;
    pacer_.SetFrameSeconds(1.0 / hz);
    const Uint32 flags = SDL_GetWindowFlags(window_->sdl());
    visible_ = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    return true;
}

void WindowRunner::DrawFrame() {
    PrepareFrame();
    SubmitFrame();
}

void WindowRunner::PrepareFrame() {
    const glm::ivec2 px = window_->drawableSize();
    const glm::ivec2 size = window_->size();
    // The projection follows the window; clicks go through the same camera in window coordinates.
    const eng::Vec2 screen{static_cast<float>(size.x), static_cast<float>(size.y)};
    eng::Input::SetScreenSize(screen);
    eng::Camera* camera = eng::Camera::main;
    if (camera) camera->screenSize = screen;
    if (buildInterface) buildInterface(px);
    renderer_->Prepare(app_.scene(), camera, px);
}

void WindowRunner::SubmitFrame() {
    const glm::ivec2 px = window_->drawableSize();
    if (prepareInterface) prepareInterface(px);
    lastDrawn_ = renderer_->Submit();
    if (drawInterface) {
        glViewport(0, 0, px.x, px.y);
        drawInterface(px);
    }
}

void WindowRunner::ShowFrame() {
    if (!frameHandedOver_) return;
    frameHandedOver_ = false;
    window_->Swap();
    LaunchClock::FirstFrameDone();
}

void WindowRunner::WaitForEvents(double seconds) {
    // Rounded up: waking a little late is harmless, waking early would only poll again. With a
    // working vsync the swap has already waited and the deadline is near or past.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

eng::LoopState WindowRunner::LoopStateNow() const {
    eng::LoopState state;
    state.visible = visible_;
    state.focused = focused_;
    state.paused = eng::Time::timeScale() <= 0.f;
    state.busy = commandsRunning_;
    return state;
}

// True means the open panel used up the event. Keys without a meaning here are swallowed too, so
// typing does not steer the game, but mouse and other events pass on.
bool WindowRunner::PanelEvent(const SDL_Event& event) {
    eng::ConsoleBuffer& panel = app_.console().buffer();
    if (!panel.open()) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            for (const char* c = event.text.text; *c; ++c) {
                // The key that opens the panel can also send its character as text, which must not
                // end up in the line.
                if (*c != '`') panel.input += *c;
            }
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                    // Only queued here; panel_ runs the line at its next BeginFrame, after the
                    // events are done.
                    if (std::string line = panel.Submit(); !line.empty()) typed_->Append(std::move(line));
                    break;
                case SDL_SCANCODE_BACKSPACE:
                    PopUtf8Char(panel.input);
                    break;
                case SDL_SCANCODE_UP:
                    panel.HistoryPrevious();
                    break;
                case SDL_SCANCODE_DOWN:
                    panel.HistoryNext();
                    break;
                case SDL_SCANCODE_ESCAPE:
                    panel.SetOpen(false);
                    SDL_StopTextInput();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

bool WindowRunner::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        inputArrived_ = true;
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    visible_ = false;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    visible_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                default:
                    break;
            }
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            eng::Input::ReleaseAll();
            app_.game_.OnFocusChanged(false);
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            app_.game_.OnFocusChanged(true);
        }
        if (eventFilter && eventFilter(event)) continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_GRAVE &&
            !event.key.repeat) {
            eng::ConsoleBuffer& panel = app_.console().buffer();
            panel.Toggle();
            if (panel.open()) {
                SDL_StartTextInput();
                eng::Input::ReleaseAll();  // the game must not see keys stuck down under the panel
            } else {
                SDL_StopTextInput();
            }
            continue;
        }
        if (PanelEvent(event)) continue;
        sdlInput_->HandleEvent(event);
    }
    return true;
}

int WindowRunner::Run(eng::ScriptRunner* script) {
    sdlInput_ = std::make_unique<eng::SdlInputSource>(window_->sdl());
    app_.inputSystem().AddSource(sdlInput_.get());

    auto typed = std::make_unique<eng::TextScriptSource>("", true);
    typed_ = typed.get();
    eng::ScriptRunner::Options panelOptions;
    panelOptions.stopOnError = false;
    panelOptions.errors = [this](std::string_view e) {
        app_.console().buffer().AddLine(std::string(e), true);
    };
    panel_ = std::make_unique<eng::ScriptRunner>(app_.console(), std::move(typed), panelOptions);

    app_.console().Register("screenshot", "screenshot FILE", [this](const eng::CommandArgs& a) {
        if (a.size() != 1) return eng::CommandResult::BadUsage();
        // Draw the picture of this moment, read it from the back buffer and show it: the file is
        // exactly the frame on screen (the front buffer is not reliably readable).
        ShowFrame();
        DrawFrame();
        const glm::ivec2 px = window_->drawableSize();
        std::string error;
        const bool saved = Screenshot::Save(std::string(a[0]), px.x, px.y, error);
        window_->Swap();
        if (!saved) return eng::CommandResult::Error(error);
        return eng::CommandResult::Ok();
    });
    app_.console().Register("frametimes", "frametimes [FRAMES]", [this](const eng::CommandArgs& a) {
        if (a.size() > 1) return eng::CommandResult::BadUsage();
        size_t last = 0;
        if (a.size() == 1) {
            const auto n = eng::CommandArgs::ParseInteger(a[0]);
            if (!n || *n < 1) return eng::CommandResult::BadUsage();
            last = static_cast<size_t>(*n);
        }
        return eng::CommandResult::Ok(frameTimes_.Json(last));
    });

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](uint64_t from, uint64_t to) {
        return static_cast<double>(to - from) / frequency;
    };
    uint64_t last = SDL_GetPerformanceCounter();
    const uint64_t origin = last;
    auto finish = [this](int code) {
        ShowFrame();  // the last frame handed over is still shown (and a first one counted)
        app_.game_.OnQuit();
        return code;
    };
    // The browser calls each frame from its own frame callback; the desktop loops here.
    return eng::platform::RunFrameLoop(
        [this, script, seconds, finish, last, origin]() mutable -> std::optional<int> {
            const uint64_t start = SDL_GetPerformanceCounter();
            if (!PumpEvents()) return finish(0);
            const eng::FramePacer::Pass pass =
                pacer_.Begin(seconds(origin, start), LoopStateNow(), inputArrived_);
            inputArrived_ = false;
            if (pass.step) {
                const int64_t linesBefore = (script ? script->lineNumber() : 0) + panel_->lineNumber();
                if (script) {
                    script->BeginFrame();
                    if (script->finished()) return finish(script->exitCode());
                }
                panel_->BeginFrame();
                if (panel_->quitRequested()) return finish(0);
                // A script that ran a line or waits on frames expects every frame; one that waits for
                // lines (standard input, the panel) lets the game sleep.
                commandsRunning_ = (script && script->waiting()) || panel_->waiting() ||
                                   (script ? script->lineNumber() : 0) + panel_->lineNumber() != linesBefore;

                const uint64_t now = SDL_GetPerformanceCounter();
                // The slow passes step with the real time they slept, so the game's clocks keep up.
                const double dt = std::clamp(seconds(last, now), 0.0, pass.maxStepSeconds);
                last = now;

                app_.scene().Step(dt);
                if (script) script->AfterFrame(dt);
                panel_->AfterFrame(dt);
                const uint64_t logicDone = SDL_GetPerformanceCounter();
                bool draw = pass.draw;
                if (!draw && pass.drawIfChanged && interfaceChanged && interfaceChanged()) {
                    draw = true;
                    pacer_.InterfaceChanged(seconds(origin, logicDone));
                }
                if (draw) {
                    const uint64_t checked = SDL_GetPerformanceCounter();
                    PrepareFrame();
                    const uint64_t prepared = SDL_GetPerformanceCounter();
                    ShowFrame();  // the one before, which the driver drew while this pass stepped
                    const uint64_t shown = SDL_GetPerformanceCounter();
                    SubmitFrame();
                    frameHandedOver_ = true;
                    const uint64_t submitted = SDL_GetPerformanceCounter();
                    frameTimes_.Add(
                        {seconds(start, logicDone), seconds(checked, prepared) + seconds(shown, submitted),
                         seconds(prepared, shown)},
                        lastDrawn_);
                }
            }
            // The browser's frame callback paces the passes there and shows each frame as it returns;
            // the desktop sleeps here until a pass is due, showing its frame first. A pass that is due
            // at once leaves it to the driver and steps on.
            if (eng::platform::FramesArePaced()) {
                ShowFrame();
            } else {
                if (pacer_.WaitSeconds(seconds(origin, SDL_GetPerformanceCounter())) > 0.0) ShowFrame();
                WaitForEvents(pacer_.WaitSeconds(seconds(origin, SDL_GetPerformanceCounter())));
            }
            return std::nullopt;
        });
}

}  // namespace app
