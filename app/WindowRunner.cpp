#include "app/WindowRunner.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "app/Screenshot.h"
#include "engine/input/Input.h"

namespace app {

namespace {
// A long stall (a breakpoint, a dragged window) must not turn into one giant game step.
constexpr double kMaxFrameSeconds = 0.25;
// Without vsync, do not spin faster than this.
constexpr double kMinFrameSeconds = 1.0 / 120.0;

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
    if (app_.inputSystem_ && sdlInput_) app_.inputSystem_->RemoveSource(sdlInput_.get());
    // The window's screenshot goes with the window.
    app_.console().Register("screenshot", "screenshot FILE",
                            [](const eng::CommandArgs&) { return eng::CommandResult::NotAvailable(); });
}

bool WindowRunner::Open() {
    std::string error;
    window_ = Window::Open("Greenplot", 1280, 720, error);
    if (!window_) {
        std::fprintf(stderr, "greenplot: %s\n", error.c_str());
        return false;
    }
    SDL_StopTextInput();  // only the open console panel takes text
    const glm::ivec2 size = window_->size();
    eng::Input::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    return true;
}

void WindowRunner::Draw() {
    const glm::ivec2 px = window_->drawableSize();
    glViewport(0, 0, px.x, px.y);
    glClearColor(kSky[0] / 255.f, kSky[1] / 255.f, kSky[2] / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool WindowRunner::PanelEvent(const SDL_Event& event) {
    eng::ConsoleBuffer& panel = app_.console().buffer();
    if (!panel.open()) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            for (const char* c = event.text.text; *c; ++c) {
                if (*c != '`') panel.input += *c;
            }
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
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
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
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
        // Draw the current state into the back buffer and read that: the front buffer is not
        // reliably readable.
        Draw();
        const glm::ivec2 px = window_->drawableSize();
        std::string error;
        if (!Screenshot::Save(std::string(a[0]), px.x, px.y, error)) return eng::CommandResult::Error(error);
        return eng::CommandResult::Ok();
    });

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    for (;;) {
        if (!PumpEvents()) return 0;
        if (script) {
            script->BeginFrame();
            if (script->finished()) return script->exitCode();
        }
        panel_->BeginFrame();
        if (panel_->quitRequested()) return 0;

        uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        if (!window_->vsync() && dt < kMinFrameSeconds) {
            SDL_Delay(static_cast<uint32_t>((kMinFrameSeconds - dt) * 1000.0));
            now = SDL_GetPerformanceCounter();
            dt = static_cast<double>(now - last) / frequency;
        }
        last = now;
        dt = std::clamp(dt, 0.0, kMaxFrameSeconds);

        app_.scene().Step(dt);
        if (script) script->AfterFrame(dt);
        panel_->AfterFrame(dt);
        Draw();
        window_->Swap();
    }
}

}  // namespace app
