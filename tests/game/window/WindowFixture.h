#pragma once
// The whole game in a real window (SDL, OpenGL 3.3 on Mesa's software rasteriser under Xvfb) with the
// interface drawn, played with real pointer events through SDL's input path. Without a display the
// tests are skipped; CTest runs them under xvfb-run.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../boot/GameFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/SpriteArt.h"
#include "engine/uidraw/UiRenderer.h"
#include "game/core/Session.h"

namespace test {

class WindowFixture : public GameFixture {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        GameFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("Greenplot test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  kHeight, SDL_WINDOW_OPENGL);
        ASSERT_NE(nullptr, window) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(nullptr, context) << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
    }
    void TearDown() override {
        if (run) run->scene.GetSystem<eng::InputSystem>()->RemoveSource(sdl.get());
        renderer.reset();
        eng::SpriteArt::SetSource(nullptr);
        icons.reset();
        GameFixture::TearDown();
        sdl.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }

    // The game as the window starts it: input first, then the game, then the interface drawing.
    void StartWindow(const std::string& language, bool touch = false) {
        run.reset();
        renderer.reset();
        eng::SpriteArt::SetSource(nullptr);
        icons.reset();
        run = std::make_unique<GameRun>();
        run->console.SetOutput([](std::string_view) {});
        auto* input = run->scene.AddSystem(std::make_unique<eng::InputSystem>());
        sdl = std::make_unique<eng::SdlInputSource>(window);
        input->AddSource(sdl.get());
        eng::Input::SetScreenSize({float(kWidth), float(kHeight)});
        eng::Input::SetMouseSimulatesTouch(touch);
        game::BootOptions options;
        options.content = GREENPLOT_CONTENT_DIR;
        options.store = dir / "settings.db";
        options.language = language;
        options.touch = touch;
        options.clockOffsetSeconds = clockOffsetSeconds;
        ASSERT_TRUE(run->boot.Build(run->scene, run->console, options));
        renderer = std::make_unique<eng::UiRenderer>();
        ASSERT_TRUE(renderer->Init(true));
        BuildIcons();
        Frames(6);
    }

    // The item pictures rendered from the game's models, as the window gives them to the interface.
    void BuildIcons() {
        const auto list = game::Session::Of(run->scene).assets->LoadJson("UI/Icons");
        ASSERT_TRUE(list);
        auto& world = eng::RenderWorld::Of(run->scene);
        icons = std::make_unique<eng::IconAtlas>();
        std::string error;
        ASSERT_TRUE(icons->Build(eng::IconAtlas::FromList(*list, world.meshes(), world.materials()), error))
            << error;
        eng::SpriteArt::SetSource([atlas = icons.get()](std::string_view name, eng::SpriteTexture& out) {
            const eng::IconAtlas::Cell* cell = atlas->Find(name);
            if (!cell) return false;
            out.texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas->texture()));
            out.uv0 = {cell->uv0.x, cell->uv0.y};
            out.uv1 = {cell->uv1.x, cell->uv1.y};
            return true;
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            run->scene.Step(kDt);
            Draw();
        }
    }
    void Draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(135 / 255.f, 190 / 255.f, 235 / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->BuildFrame(&run->scene, {float(kWidth), float(kHeight)}, {1.f, 1.f}, kDt, {});
        renderer->RenderGl();
        SDL_GL_SwapWindow(window);
    }

    // A real click: SDL's motion, press and release at `at` (pixels from the bottom-left, as the game
    // counts them), each taken in by a frame of its own.
    void ClickAt(eng::Vec2 at) {
        const int x = int(std::lround(at.x)), y = int(std::lround(kHeight - at.y));
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window);
        sdl->HandleEvent(e);
        Frames(1);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window);
        sdl->HandleEvent(e);
        Frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        sdl->HandleEvent(e);
        Frames(1);
    }

    static eng::Rect ScreenRect(const eng::Button& b) {
        const eng::GameObject& o = b.gameObject();
        const eng::Rect r = eng::UiLayout::Of(o).canvasRect();
        const float s = eng::Canvas::RootOf(o)->scaleFactor();
        return {r.min * s, r.size * s};
    }
    static eng::Vec2 Centre(const eng::Button& b) {
        const eng::Rect r = ScreenRect(b);
        return r.min + r.size * 0.5f;
    }
    eng::Button* Shown(const std::string& id) { return eng::Button::Find(run->scene, id); }

    // Writes the frame as drawn into a PNG when GREENPLOT_SCREENSHOTS names a folder (the pictures
    // under docs/ come from here).
    void Snapshot(const std::string& name);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<eng::SdlInputSource> sdl;
    std::unique_ptr<eng::UiRenderer> renderer;
    std::unique_ptr<eng::IconAtlas> icons;
};

}  // namespace test
