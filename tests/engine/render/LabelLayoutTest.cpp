// The one rule against overlaps of the labels over the world: the lower priority (of equals, the
// farther) gives way, fades back once clear, and an interface element placed over the world takes
// part as a world text does.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelLayout.h"
#include "engine/render/LabelPriority.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// A camera at the origin looking along +z on a 1920×1080 screen, as the interface's.
struct LabelScene {
    Scene scene;
    Camera* camera = nullptr;
    LabelScene() {
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        camera->screenSize = {1920.f, 1080.f};
        UiSystem::Of(scene);
    }
    LabelPriority* Tag(const std::string& text, Vec3 at, int priority) {
        GameObject* o = scene.CreateObject(text);
        o->transform().SetPosition(at);
        auto* world = o->AddComponent<WorldLabel>();
        world->text = text;
        world->height = 0.28f;
        world->faceCamera = true;
        auto* label = o->AddComponent<LabelPriority>();
        label->priority = priority;
        return label;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0 / 60.0);
    }
};

}  // namespace

TEST(LabelLayout, TheLowerPriorityGivesWayAndFadesBackOnceClear) {
    LabelScene s;
    LabelPriority* prompt = s.Tag("Buy plot", {0.f, 0.f, 5.f}, 30);
    LabelPriority* tag = s.Tag("Cherry", {0.1f, 0.05f, 5.f}, 10);
    s.Frames(2);
    EXPECT_FALSE(prompt->yielding());
    EXPECT_EQ(1.f, prompt->yieldAlpha());
    EXPECT_TRUE(tag->yielding());
    EXPECT_EQ(0.f, tag->yieldAlpha()) << "a label that appears covered never flashes";
    EXPECT_EQ(0.f, tag->GetComponent<WorldLabel>()->fade);

    tag->transform().SetPosition({2.5f, 0.f, 5.f});
    s.Frames(3);
    EXPECT_FALSE(tag->yielding());
    EXPECT_GT(tag->yieldAlpha(), 0.f);
    EXPECT_LT(tag->yieldAlpha(), 1.f) << "it fades back rather than popping";
    s.Frames(12);
    EXPECT_EQ(1.f, tag->GetComponent<WorldLabel>()->fade);

    // Back under the prompt it fades out over the fade time, not at once.
    tag->transform().SetPosition({0.1f, 0.05f, 5.f});
    s.Frames(3);
    EXPECT_TRUE(tag->yielding());
    EXPECT_GT(tag->yieldAlpha(), 0.f);
    s.Frames(12);
    EXPECT_EQ(0.f, tag->yieldAlpha());
}

TEST(LabelLayout, OfEqualsTheFartherGivesWayAndWhatShowsNothingTakesNoRoom) {
    LabelScene s;
    // The two project to the same point; the far one is the one behind.
    LabelPriority* near = s.Tag("Dasha", {0.f, 1.f, 5.f}, 10);
    LabelPriority* far = s.Tag("Yarrow", {0.f, 1.6f, 8.f}, 10);
    s.Frames(2);
    EXPECT_FALSE(near->yielding());
    EXPECT_TRUE(far->yielding());

    // An emptied tag (a character too near the camera) no longer covers anything.
    near->GetComponent<WorldLabel>()->text.clear();
    s.Frames(15);
    EXPECT_FALSE(far->yielding());
    EXPECT_EQ(1.f, far->yieldAlpha());
    // Of two at the same depth, the newer one stays: a seller's fresh line over the last one's.
    LabelPriority* old = s.Tag("Hi! Have a look at my seeds.", {0.f, 0.f, 4.f}, 20);
    s.Frames(2);
    LabelPriority* fresh = s.Tag("Hi! Have a look at my gadgets.", {0.f, 0.f, 4.f}, 20);
    s.Frames(2);
    EXPECT_TRUE(old->yielding());
    EXPECT_FALSE(fresh->yielding());
    // Behind the camera nothing is in the way either.
    near->GetComponent<WorldLabel>()->text = "Dasha";
    near->transform().SetPosition({0.f, -1.f, -5.f});
    s.Frames(2);
    EXPECT_FALSE(far->yielding());
}

TEST(LabelLayout, AnInterfaceElementOverTheWorldTakesPartThroughAFadeOfItsOwn) {
    LabelScene s;
    GameObject* canvas = s.scene.CreateObject("FieldUI");
    canvas->AddComponent<Canvas>();
    GameObject* prompt = s.scene.CreateObject("Prompt", canvas);
    auto* rect = prompt->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2{0.5f};
    rect->sizeDelta = {420.f, 84.f};
    auto* promptFade = prompt->AddComponent<FaderGroup>();  // driven by the prompt's own code
    auto* promptLabel = prompt->AddComponent<LabelPriority>();
    promptLabel->priority = 30;
    LabelPriority* tag = s.Tag("Ty", {0.f, 0.f, 6.f}, 10);  // right at the screen's centre
    s.Frames(2);
    EXPECT_TRUE(tag->yielding());

    // The prompt fading out by its own fade leaves the way clear.
    promptFade->SetAlpha(0.f);
    s.Frames(15);
    EXPECT_FALSE(tag->yielding());
    EXPECT_EQ(1.f, tag->yieldAlpha());

    // Ranked below the tag, the prompt gives way through its own group and lets the pointer pass.
    promptFade->SetAlpha(1.f);
    promptLabel->priority = 5;
    s.Frames(15);
    EXPECT_FALSE(tag->yielding());
    EXPECT_TRUE(promptLabel->yielding());
    EXPECT_EQ(1.f, promptFade->alpha()) << "the prompt's own fade is left alone";
    EXPECT_EQ(0.f, FaderGroup::AlphaOf(*prompt));
    EXPECT_FALSE(FaderGroup::BlocksRaycasts(*prompt));
}

TEST(WorldLabel, AStandingLineKeepsItsScreenHeightWithinItsBounds) {
    WorldLabel tag;
    tag.height = 0.28f;
    tag.minScreenHeight = 0.02f;
    tag.maxScreenHeight = 0.034f;
    constexpr float kPixelsPerUnit = 623.5f, kScreen = 720.f;
    struct Case {
        const char* name;
        float depth;
        float pixels;  // one line on screen
    };
    for (const Case c :
         {Case{"a bot walking up to the camera is capped", 4.5f, 0.034f * kScreen},
          Case{"between the bounds it shrinks with distance", 10.f, 0.28f * kPixelsPerUnit / 10.f},
          Case{"far away it stays readable", 40.f, 0.02f * kScreen}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.pixels, tag.LineHeightAt(c.depth, kPixelsPerUnit, kScreen) * kPixelsPerUnit / c.depth,
                    0.01f);
    }
    WorldLabel price;  // unbounded: the world height as authored
    price.height = 1.1f;
    EXPECT_EQ(1.1f, price.LineHeightAt(4.5f, kPixelsPerUnit, kScreen));
}
