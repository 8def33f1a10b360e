#pragma once
// The game window with its OpenGL 3.3 core context.
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace app {

class Window {
public:
    // Null, with a one-line reason, when there is no display or no suitable GL.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // In screen coordinates (what input reports) and in framebuffer pixels (what GL draws).
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    bool vsync() const { return vsync_; }
    void Swap();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
