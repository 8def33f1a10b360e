#include "app/Window.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/render/SoftwareGl.h"

namespace app {

namespace {
constexpr const char* kNoDisplayHint = "run with --headless, or under xvfb-run for a virtual display";
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    // Probing for a display that is not there only prints the probes' own complaints.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = fmt::format("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); {}",
                            kNoDisplayHint);
        return nullptr;
    }
    // An X display alone: asking for X only keeps SDL from probing Wayland (and its complaints).
    if (!set("SDL_VIDEODRIVER") && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    eng::software_gl::TuneBeforeContext();  // before SDL loads the GL
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no display available ({}); {}", SDL_GetError(), kNoDisplayHint);
        return nullptr;
    }
    // With no display SDL falls back to drawing nowhere; that is only wanted when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        error = fmt::format("no display available; {}", kNoDisplayHint);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__  // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = fmt::format("no display available ({}); {}", SDL_GetError(), kNoDisplayHint);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = fmt::format(
            "cannot create an OpenGL 3.3 core context ({}); try LIBGL_ALWAYS_SOFTWARE=1 or --headless",
            SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

// SDL's video shutdown is left to the end of the process: it would unload Mesa's driver, whose
// one-time allocations the leak checker of sanitizer builds then reports as lost.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0};
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
