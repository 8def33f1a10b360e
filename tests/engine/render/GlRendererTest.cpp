// The GL renderer drawing into an offscreen framebuffer on software GL (run under a virtual
// display; without one the tests skip).
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

using namespace eng;

namespace {

constexpr int kW = 160;
constexpr int kH = 90;

// Plain ints, so that differences such as day.b - 100 can go below zero instead of wrapping.
struct Rgb {
    int r, g, b;
};

class GlRendererTest : public testing::Test {
protected:
    // Opens one hidden window and one context for the whole suite. A failure at any step leaves
    // context_ null, which SetUp turns into a skip. The GL attributes must be set before the
    // window is created, since its format depends on them.
    static void SetUpTestSuite() {
        const char* display = SDL_getenv("DISPLAY");
        if (!display || !*display) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    static void TearDownTestSuite() {
        // The context goes first, while the window it was made for still exists.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }

    // The renderer and framebuffer are made anew for each test and need the context to be current
    // first. The camera stands at z = -10 looking along +Z, so a box at {0, 1, 0} is 10 ahead, in
    // the middle of the picture.
    void SetUp() override {
        if (!context_) GTEST_SKIP() << "no display with OpenGL 3.3";
        SDL_GL_MakeCurrent(window_, context_);
        std::string error;
        renderer_ = GlRenderer::Create(error);
        ASSERT_TRUE(renderer_) << error;
        // The offscreen target: colour and depth of our own size, not the window's.
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(2, rbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
        ASSERT_EQ(GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));

        camera_ = scene_.CreateObject("Camera")->AddComponent<Camera>();
        camera_->transform().SetPosition({0, 1, -10});
        auto* settings = scene_.CreateObject("Environment")->AddComponent<RenderSettings>();
        settings->fogDensity = 0.f;
        auto& materials = RenderWorld::Of(scene_).materials();
        // Unlit colours reach the picture as they are: 0.9 * 255 is about 230 and 0.1 * 255 about
        // 25, hence the bounds of 200 and 50 in the tests.
        for (auto [name, color, shading] : {std::tuple{"Red", Vec4{0.9f, 0.1f, 0.1f, 1}, Shading::Unlit},
                                            std::tuple{"Blue", Vec4{0.1f, 0.1f, 0.9f, 1}, Shading::Unlit},
                                            std::tuple{"Gold", Vec4{1, 0.8f, 0.3f, 1}, Shading::Gold}}) {
            Material m;
            m.name = name;
            m.baseColor = color;
            m.shading = shading;
            materials.Add(m);
        }
        Material sky;
        sky.name = "Materials/Sky";
        sky.shading = Shading::Sky;
        sky.SetColor("_FogColor", {0.9f, 0.9f, 0.9f, 0.f});  // no haze: the plain day and night
        // Day and horizon share one colour, so by day the sky reads the same at any height away
        // from the sun.
        sky.SetColor("_DayColor", {0.3f, 0.6f, 0.9f, 1});
        sky.SetColor("_HorizonColor", {0.3f, 0.6f, 0.9f, 1});
        sky.SetColor("_NightColor", {0.05f, 0.05f, 0.2f, 1});
        sky.SetFloat("_DayBlendFactor", 1.f);
        materials.Add(sky);
    }

    // Runs after a skip too, when renderer_ is null and fbo_ is 0, so neither step then touches
    // GL. The renderer goes while the suite's context is still alive, since its GL objects belong
    // to that context.
    void TearDown() override {
        renderer_.reset();
        if (fbo_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &fbo_);
            glDeleteRenderbuffers(2, rbo_);
        }
    }

    MeshRenderer* Box(Vec3 at, const char* material) {
        auto* r = scene_.CreateObject("Box")->AddComponent<MeshRenderer>();
        r->transform().SetPosition(at);
        r->transform().SetLocalScale(2.f);
        r->material = {material};
        return r;
    }

    // Binds the offscreen target again before each frame, so the picture lands where Pixel reads
    // it whatever was bound in between.
    FrameStats Draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        const FrameStats s = renderer_->Render(scene_, camera_, {kW, kH});
        glFinish();
        return s;
    }
    // x, y from the bottom-left, as GL counts.
    Rgb Pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    Rgb Center() { return Pixel(kW / 2, kH / 2); }

    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    GLuint fbo_ = 0;
    GLuint rbo_[2] = {};
    Scene scene_;
    Camera* camera_ = nullptr;
};

TEST_F(GlRendererTest, DrawsWhatIsInViewOverTheSky) {
    Box({0, 1, 0}, "Red");
    const FrameStats s = Draw();
    // The sky is drawn as well but does not count among the draw calls.
    EXPECT_EQ(1u, s.drawCalls);
    const Rgb c = Center();
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 50);
    // The top corner is sky: the day colour.
    const Rgb sky = Pixel(2, kH - 2);
    EXPECT_NEAR(0.3 * 255, sky.r, 12);
    EXPECT_NEAR(0.9 * 255, sky.b, 12);
}

TEST_F(GlRendererTest, ACulledObjectLeavesTheSkyAndAMaterialSwapShowsAtOnce) {
    MeshRenderer* r = Box({0, 1, -20}, "Red");  // behind the camera
    EXPECT_EQ(0u, Draw().instances);
    const Rgb empty = Center();
    // Sky red is about 0.3 * 255 = 77, far from the 230 of the red box.
    EXPECT_LT(empty.r, 120);

    r->transform().SetPosition({0, 1, 0});
    Draw();
    EXPECT_GT(Center().r, 200);
    r->material = {"Blue"};
    Draw();
    const Rgb blue = Center();
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 50);
}

TEST_F(GlRendererTest, TheSkyFollowsItsNamedValues) {
    Draw();
    const Rgb day = Pixel(2, kH - 2);
    // Night blue is about 0.2 * 255 = 51 against 230 by day, and the three night channels add up
    // to about 77, which leaves the bounds below some room.
    RenderWorld::Of(scene_).materials().Find("Materials/Sky")->SetFloat("_DayBlendFactor", 0.f);
    Draw();
    const Rgb night = Pixel(2, kH - 2);
    EXPECT_LT(night.b, day.b - 100);
    EXPECT_LT(night.r + night.g + night.b, 120);
}

TEST_F(GlRendererTest, TheSunIsADiscWhereItStandsAndHidesBehindWhatIsBeforeIt) {
    // No light in the scene: the sun stands where the default light comes from.
    const Vec3 toSun = -glm::normalize(Vec3{0.3f, -1.f, 0.5f});
    // Looking straight along toSun puts the sun in the centre pixel.
    camera_->transform().LookAt(camera_->transform().position() + toSun);
    Draw();
    const Rgb sun = Center(), beside = Pixel(kW / 2 + 20, kH / 2);
    EXPECT_GT(sun.r, 230);
    EXPECT_GT(sun.r, beside.r + 80);  // a disc, not a wash over the sky
    // The pixel above must be nearly as bright, so the disc is more than a single dot.
    EXPECT_NEAR(sun.r - beside.r, Pixel(kW / 2, kH / 2 + 1).r - beside.r, 10);

    // The box stands 5 along the same line of sight, so it covers the sun in the centre.
    Box(camera_->transform().position() + toSun * 5.f, "Blue");
    Draw();
    const Rgb hidden = Center();
    EXPECT_GT(hidden.b, 200);
    EXPECT_LT(hidden.r, 50);
}

// Gold is shaded, not flat, so the test asks only for a strong red and the order red, green, blue,
// with a clear gap before blue.
TEST_F(GlRendererTest, GoldReadsAsGold) {
    Box({0, 1, 0}, "Gold");
    Draw();
    const Rgb c = Center();
    EXPECT_GT(c.r, 150);
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b + 40);
}

// Each case draws the same box three times: without fog, with fog per pixel and with fog per
// corner. The fogless frame proves that the fog shows at all, as two pictures without any would
// match too. The fogged ones may differ by 3 of 255 per channel.
TEST_F(GlRendererTest, SmallThingsInTheFogLookAsWithTheFogPerPixel) {
    Material lit;
    lit.name = "Green";
    lit.baseColor = {0.2f, 0.8f, 0.3f, 1};
    lit.emission = {0.1f, 0.f, 0.f};
    RenderWorld::Of(scene_).materials().Add(lit);
    auto* settings = scene_.FindObjectsOfType<RenderSettings>().front();
    settings->fogColor = {0.9f, 0.9f, 1.f, 1};
    MeshRenderer* box = Box({0, 1, 0}, "Green");
    struct Case {
        const char* material;
        float z, scale;  // 10 or 40 away, 2 or 6 across: both small enough for the fog per corner
        int fogGain;     // how much brighter the fog makes it at least
    };
    for (const Case& c : {Case{"Green", 0.f, 2.f, 20}, Case{"Blue", 0.f, 2.f, 20},
                          Case{"Green", 30.f, 6.f, 80}, Case{"Blue", 30.f, 6.f, 80}}) {
        SCOPED_TRACE(std::string(c.material) + " at " + std::to_string(c.z));
        box->material = {c.material};
        box->transform().SetPosition({0, 1, c.z});
        box->transform().SetLocalScale(c.scale);
        settings->fogDensity = 0.f;
        Draw();
        const Rgb clear = Center();
        settings->fogDensity = 0.03f;
        // Between the two fogged frames only cornerFog changes, so a difference in colour comes
        // from it alone.
        renderer_->cornerFog = false;
        Draw();
        const Rgb perPixel = Center();
        renderer_->cornerFog = true;
        Draw();
        const Rgb perCorner = Center();
        EXPECT_GT(perCorner.r + perCorner.g + perCorner.b, clear.r + clear.g + clear.b + c.fogGain);
        EXPECT_NEAR(perPixel.r, perCorner.r, 3);
        EXPECT_NEAR(perPixel.g, perCorner.g, 3);
        EXPECT_NEAR(perPixel.b, perCorner.b, 3);
    }
}

// How much of an icon cell is covered, and its mean covered colour.
struct Coverage {
    double share = 0;
    Rgb mean{0, 0, 0};
};
// Pixels with alpha under 128 count as background. If 32 of 64 pixels, or 256 bytes, are covered,
// the share is 32 * 4 / 256 = 0.5. Empty input gives share 0, and with nothing covered the mean
// stays black, which avoids dividing by zero.
Coverage Cover(const std::vector<uint8_t>& rgba) {
    Coverage c;
    long r = 0, g = 0, b = 0, n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] < 128) continue;
        r += rgba[i];
        g += rgba[i + 1];
        b += rgba[i + 2];
        ++n;
    }
    c.share = rgba.empty() ? 0 : static_cast<double>(n) * 4 / static_cast<double>(rgba.size());
    if (n) c.mean = {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    return c;
}

// An entry without a mesh gets no cell: three go in, two are counted, and asking for the third
// gives null and an empty picture.
TEST_F(GlRendererTest, IconsAreDrawnFromTheirModelsEachInItsOwnCell) {
    auto& world = RenderWorld::Of(scene_);
    const Mesh* box = world.meshes().Find("Box");
    const Mesh* ball = world.meshes().Find("Sphere");
    ASSERT_TRUE(box && ball);
    // Sets a known target and viewport first, because the end of the test checks that both are in
    // place again.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kW, kH);
    IconAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Build({{"Icons/RedBox", box, world.materials().Find("Red")},
                             {"Icons/Nothing", nullptr, nullptr},
                             {"Icons/BlueBall", ball, world.materials().Find("Blue")}},
                            error))
        << error;
    EXPECT_EQ(2u, atlas.count());
    EXPECT_EQ(nullptr, atlas.Find("Icons/Nothing"));  // the interface keeps its own picture for it
    EXPECT_TRUE(atlas.ReadCell("Icons/Nothing").empty());

    const Coverage red = Cover(atlas.ReadCell("Icons/RedBox"));
    const Coverage blue = Cover(atlas.ReadCell("Icons/BlueBall"));
    for (const Coverage& c : {red, blue}) {
        EXPECT_GT(c.share, 0.3);   // the model fills its cell...
        EXPECT_LT(c.share, 0.95);  // ...on a transparent background
    }
    EXPECT_GT(red.mean.r, red.mean.b + 100);
    EXPECT_GT(blue.mean.b, blue.mean.r + 100);
    const std::vector<uint8_t> corner = atlas.ReadCell("Icons/BlueBall");
    // Byte 3 is the alpha of the cell's first pixel, in a corner the round ball does not reach.
    EXPECT_EQ(0, corner[3]);

    const IconAtlas::Cell* a = atlas.Find("Icons/RedBox");
    const IconAtlas::Cell* b = atlas.Find("Icons/BlueBall");
    ASSERT_TRUE(a && b);
    // Folds x and y into one number, which differs for different cells as long as y stays below
    // 10000.
    EXPECT_NE(a->x * 10000 + a->y, b->x * 10000 + b->y);
    for (const IconAtlas::Cell* c : {a, b}) {
        EXPECT_GT(c->uv0.y, c->uv1.y);  // drawn y down from a texture counted bottom up
        // A cell's width in texture coordinates is its size in pixels divided by the atlas width.
        EXPECT_NEAR(static_cast<float>(IconAtlas::kCell) / atlas.size().x, c->uv1.x - c->uv0.x, 1e-6f);
    }

    // The window's target and viewport come back, so the next frame draws as before.
    GLint bound = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(static_cast<GLint>(fbo_), bound);
    EXPECT_EQ(kW, viewport[2]);
    Box({0, 1, 0}, "Red");
    Draw();
    EXPECT_GT(Center().r, 200);
}

}  // namespace
