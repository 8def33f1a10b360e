// The interface drawn through its layer gives the same picture as drawing every widget straight
// onto the world, frame after frame, while it draws again only what changed. On software GL under
// a virtual display (without one the tests skip).
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/console/ConsoleBuffer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTween.h"
#include "engine/uidraw/UiRenderer.h"

using namespace eng;

namespace {

// These are pixels of the target. The places given to Box go well past them (the counter starts at
// x 1400), so those are in the canvas's units.
constexpr int kW = 640, kH = 360;

// The suite shares one hidden window and its GL context. Each test gets a framebuffer, a scene and
// two renderers of its own, so what one test uploaded or kept in a layer does not reach the next.
class UiLayerTest : public testing::Test {
protected:
    // A failure here is not a test failure: it leaves context_ null, and SetUp then skips.
    static void SetUpTestSuite() {
        const char* display = SDL_getenv("DISPLAY");
        if (!display || !*display) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    static void TearDownTestSuite() {
        // The context goes before the window it was made for. Clearing both pointers lets the
        // suite be set up again in the same process.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }

    void SetUp() override {
        // A skipped test still runs TearDown, which therefore has to cope with fbo_ being 0.
        if (!context_) GTEST_SKIP() << "no display with OpenGL 3.3";
        SDL_GL_MakeCurrent(window_, context_);
        // The tests draw into their own framebuffer, because the pixels of a hidden window's
        // default one are not defined and could not be read back reliably.
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &rbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_);
        ASSERT_EQ(GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
        ASSERT_TRUE(layered_.Init(true));
        ASSERT_TRUE(direct_.Init(true));
        // The direct renderer is the reference: it draws the same scene onto the world without the
        // layer in between.
        direct_.SetLayered(false);

        canvas_ = scene_.CreateObject("HUD");
        canvas_->AddComponent<Canvas>();
        UiSystem::Of(scene_).SetScreenSize({kW, kH});
        panel_ = Box("Panel", {60, 60}, {700, 400});
        panel_->AddComponent<Image>()->sprite = Sprite{"UI/Panel"};
        // At alpha 0.8 the world shows through the panel, so a wrong blend through the layer
        // changes the picture.
        panel_->GetComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.8f});
        counter_ = Box("Coins", {1400, 900}, {400, 120})->AddComponent<Label>();
        counter_->SetText("123");
        title_ = Box("Title", {100, 300}, {600, 120}, panel_)->AddComponent<Label>();
        title_->SetText("Seeds <color=#FFD040>shop</color>");
    }

    void TearDown() override {
        // Zero means that SetUp skipped before making anything, and then there may be no context
        // to call GL with.
        if (fbo_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &fbo_);
            glDeleteRenderbuffers(1, &rbo_);
        }
    }

    // Makes a widget under the given parent, or under the canvas when there is none, so canvas_
    // must exist first. With both anchors and the pivot at zero, the position is the widget's
    // minimum corner and sizeDelta its plain size.
    GameObject* Box(const std::string& name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = scene_.CreateObject(name, parent ? parent : canvas_);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.f};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return o;
    }

    // A world that is not one colour, so blending over it shows.
    void World(float shade) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, kW, kH);
        // glClear obeys the scissor test, so a scissor left on by the frame before would leave
        // part of the old picture standing.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.2f, 0.5f * shade, 0.3f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // The middle third, x 213 to 425, gets another colour. The shade changes both colours,
        // which lets a test move the world without touching the interface.
        glScissor(kW / 3, 0, kW / 3, kH);
        glClearColor(0.9f * shade, 0.8f, 0.1f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // Draws one whole frame, world first and interface over it, and reads it back as RGBA rows
    // from the bottom up. Each call takes the renderer one frame further, so the statistics read
    // afterwards are those of this frame.
    std::vector<unsigned char> Picture(UiRenderer& ui, float shade) {
        World(shade);
        ui.BuildFrame(&scene_, {kW, kH}, {1.f, 1.f}, 1.0 / 60.0, {&console_, false});
        ui.RenderGl();
        // Bound again so that the pixels come from the test's framebuffer, whichever one the
        // renderer left bound.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The layered picture against the direct one: the same within rounding, and not the bare world.
    void ExpectSame(const char* step, float shade = 1.f) {
        const auto layered = Picture(layered_, shade);
        const auto direct = Picture(direct_, shade);
        // The box of differing pixels starts inside out, so the first one found sets all four
        // edges.
        int worst = 0, differing = 0, x0 = kW, x1 = -1, y0 = kH, y1 = -1;
        for (size_t i = 0; i < layered.size(); ++i) {
            const int d = std::abs(static_cast<int>(layered[i]) - static_cast<int>(direct[i]));
            worst = std::max(worst, d);
            // Blending into the layer and then onto the world rounds twice, so a channel may be
            // off by up to 2 of 255.
            if (d > 2) {
                ++differing;
                // Four bytes make a pixel: byte 2564 is in pixel 641, which is x 1, y 1.
                const int px = static_cast<int>(i / 4) % kW, py = static_cast<int>(i / 4) / kW;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
        }
        EXPECT_EQ(0, differing) << step << ": worst difference " << worst << " within (" << x0 << ", " << y0
                                << ") .. (" << x1 << ", " << y1 << ") from the bottom-left";
    }

    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, rbo_ = 0;
    Scene scene_;
    GameObject* canvas_ = nullptr;
    GameObject* panel_ = nullptr;
    Label* counter_ = nullptr;
    Label* title_ = nullptr;
    ConsoleBuffer console_;
    // Declared after the scene, so they are destroyed before it. The fixture itself goes before
    // TearDownTestSuite, while the context still exists.
    UiRenderer layered_, direct_;
};

}  // namespace

TEST_F(UiLayerTest, ShowsEveryChangeAtOnceAndDrawsAgainOnlyWhatChanged) {
    ExpectSame("first frame");
    const int tiles = layered_.layerStats().tiles;
    EXPECT_EQ(tiles, layered_.layerStats().changed) << "the first frame draws the whole layer";

    // The layer holds the interface apart from the world, so a darker world alone must cause no
    // redrawing, just blending over the new background.
    ExpectSame("nothing changed, the world moved", 0.4f);
    EXPECT_EQ(0, layered_.layerStats().changed);
    EXPECT_GT(layered_.layerStats().composited, 0);
    EXPECT_LT(layered_.layerStats().composited, tiles) << "empty tiles are not blended";

    counter_->SetText("124");
    ExpectSame("the counter went up");
    EXPECT_GT(layered_.layerStats().changed, 0);
    EXPECT_LT(layered_.layerStats().changed, tiles / 10) << "only the counter's tiles are drawn again";

    panel_->GetComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.3f});
    ExpectSame("the panel fades");
    // The count is taken from a second, still frame, so that it describes the settled panel and
    // not the frame of the change.
    ExpectSame("the faded panel stays");
    const int shown = layered_.layerStats().composited;
    panel_->GetComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.f});
    ExpectSame("the panel faded out");
    ExpectSame("the panel stays faded out");
    EXPECT_LT(layered_.layerStats().composited, shown) << "what cannot be seen is not blended";
    // Going back to the same alpha has to give exactly the earlier count: tiles dropped as
    // invisible must come back.
    panel_->GetComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.3f});
    ExpectSame("the panel fades in again");
    ExpectSame("the panel stays");
    EXPECT_EQ(shown, layered_.layerStats().composited);
    panel_->SetActive(false);
    ExpectSame("the panel is gone");
    panel_->SetActive(true);
    ExpectSame("the panel is back");

    // The console reaches the renderer through BuildFrame's arguments and not through the scene,
    // so its changes have to be noticed separately.
    console_.SetOpen(true);
    console_.AddLine("coins 124");
    console_.input = "st";
    ExpectSame("the console opened");
    console_.input = "sta";
    ExpectSame("a letter typed");
    EXPECT_LT(layered_.layerStats().changed, tiles / 4);
    console_.SetOpen(false);
    ExpectSame("the console closed");
}

TEST_F(UiLayerTest, TwoChangesFarApartAndARepeatedFrameKeepThePicture) {
    ExpectSame("first frame");
    // Two changes far apart: both drawn again, nothing between them lost.
    counter_->SetText("99999");
    title_->SetText("Seeds");
    ExpectSame("two corners");
    // At least one region is asked for: the test leaves open whether the two changes are joined or
    // drawn apart.
    EXPECT_GE(layered_.layerStats().regions, 1);
    // A frame drawn twice (a screenshot draws one more) is the same picture.
    ExpectSame("drawn again");
    EXPECT_EQ(0, layered_.layerStats().changed);
}

TEST_F(UiLayerTest, SomethingMovingIsShownEveryFrameAndKeptOnceItStops) {
    ExpectSame("first frame");
    const int tiles = layered_.layerStats().tiles;
    auto* place = counter_->gameObject().GetComponent<RectTransform>();
    // The counter goes from x 1400 to 1040 in four steps. Its old place has to be cleared as well
    // as the new one drawn, or a trail would stay. The world's shade alternates too, so a layer
    // that had taken in some of the world would show it.
    for (int step = 1; step <= 4; ++step) {
        place->anchoredPosition.x -= 90.f;
        const std::string name = "moved " + std::to_string(step) + " times";
        ExpectSame(name.c_str(), step % 2 ? 1.f : 0.5f);
        EXPECT_GT(layered_.layerStats().changed, 0) << name;
        EXPECT_LT(layered_.layerStats().changed, tiles / 5) << name;
    }
    ExpectSame("stopped");
    ExpectSame("still there, the world moved", 0.7f);
    EXPECT_EQ(0, layered_.layerStats().changed);
    title_->SetText("Seeds");
    ExpectSame("a change once it stopped");
}

TEST_F(UiLayerTest, AHoverAPageAFadeAndTheScaleShowAtOnceAndAStillFrameBuildsNothing) {
    GameObject* buy = Box("Buy", {900, 200}, {300, 120});
    buy->AddComponent<Image>()->sprite = Sprite{"UI/ButtonGreen"};
    buy->AddComponent<Button>();
    GameObject* page = Box("Page", {1100, 500}, {600, 400});
    page->AddComponent<Image>()->sprite = Sprite{"UI/Panel"};
    page->SetActive(false);
    ExpectSame("first frame");
    // This counts built draw lists, an earlier stage than the tiles: a still frame must neither
    // build lists nor redraw tiles.
    const uint64_t built = layered_.listsBuilt();
    ExpectSame("nothing changed", 0.6f);
    EXPECT_EQ(built, layered_.listsBuilt()) << "a still interface is not built again";
    EXPECT_EQ(0, layered_.layerStats().changed);

    auto& ui = UiSystem::Of(scene_);
    ui.PointerMove(buy->GetComponent<RectTransform>()->screenRect().center());
    ExpectSame("the button hovered");
    EXPECT_GT(layered_.layerStats().changed, 0);
    page->SetActive(true);
    ExpectSame("a page opened");
    ExpectSame("the page stays open");
    EXPECT_GT(layered_.layerStats().covering, 0) << "the page's middle is laid over without blending";
    // Fewer tiles are covered than composited, since others, such as those of the half-transparent
    // panel, still need blending.
    EXPECT_LT(layered_.layerStats().covering, layered_.layerStats().composited);
    UiTween::Fade(*title_, 0.f, 0.1f);
    // Eight steps of 1/60 s make about 0.13 s, so the 0.1 s fade is followed to its end and a
    // little beyond.
    for (int i = 0; i < 8; ++i) {
        scene_.Step(1.0 / 60.0);
        ExpectSame(("the title fading, step " + std::to_string(i)).c_str());
    }
    ui.SetUiScale(1.2f);
    ExpectSame("the interface scaled up");
    ui.PointerMove({1.f, 1.f});
    ExpectSame("the pointer left");
}

// The painter keeps what it uploaded and sends only what changed: a renderer that drew other
// frames before shows exactly what a new one shows.
TEST_F(UiLayerTest, ARendererThatDrewOtherFramesShowsWhatANewOneShows) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another, as nothing is undone between them. The counter's text goes
    // from three characters to five and then to one, so the uploaded vertices have to cope with
    // growing, shrinking and moving along.
    const Step steps[] = {
        {"first frame", [] {}},
        {"the counter went up", [&] { counter_->SetText("124"); }},
        {"the counter grew", [&] { counter_->SetText("12345"); }},
        {"the counter shrank", [&] { counter_->SetText("9"); }},
        {"the panel faded",
         [&] {
             panel_->GetComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.3f});
         }},
        {"the title rewritten",
         [&] {
             title_->SetText("A much longer title <color=#FFD040>in colour</color> over two lines of words");
         }},
    };
    for (const Step& step : steps) {
        step.change();
        const auto kept = Picture(direct_, 1.f);
        const auto layered = Picture(layered_, 1.f);
        // This renderer is new at each step and has nothing uploaded, so it cannot show anything
        // left from an earlier frame.
        UiRenderer first;
        ASSERT_TRUE(first.Init(true));
        first.SetLayered(false);
        const auto once = Picture(first, 1.f);
        // Both draw straight onto the world in the same way, so the pictures must match exactly,
        // with no allowance for rounding.
        EXPECT_TRUE(kept == once) << step.what << ": drawn after other frames";
        int worst = 0;  // the layer's blending rounds
        for (size_t i = 0; i < once.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<int>(layered[i]) - static_cast<int>(once[i])));
        EXPECT_LE(worst, 2) << step.what << ": through the layer";
    }
}
