// A frame whose interface did not change keeps the last draw lists without building them; every
// kind of change is built at once. Checked against a renderer that builds every frame: both must
// hold the same lists, to the byte, after each change.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTween.h"
#include "engine/uidraw/UiRenderer.h"

using namespace eng;

namespace {

// A HUD with one of each widget, and a page that is closed.
struct Hud {
    // The order of these members matters: they are initialised from top to bottom, and Box uses
    // the scene and the canvas, while the children use the panel or box they are put in.
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    GameObject* canvas = scene.CreateObject("HUD");
    // Both draw the same scene. The first may keep its lists from one frame to the next, the
    // second is the one that builds them each frame and serves as the reference.
    UiRenderer kept, built;
    double time = 0.0;

    GameObject* panel = Box("Panel", {40, 40}, {800, 500});
    FaderGroup* fader = panel->AddComponent<FaderGroup>();
    Image* bar = Box("Bar", {20, 20}, {400, 40}, panel)->AddComponent<Image>();
    Label* coins = Box("Coins", {20, 100}, {400, 80}, panel)->AddComponent<Label>();
    GameObject* buy = Box("Buy", {460, 20}, {300, 100}, panel);
    Button* button = buy->AddComponent<Button>();
    Slider* volume = Box("Volume", {20, 220}, {400, 60}, panel)->AddComponent<Slider>();
    GameObject* nameBox = Box("Name", {20, 320}, {500, 80}, panel);
    TextField* name = nameBox->AddComponent<TextField>();
    Label* nameLook = Box("Text", {0, 0}, {500, 80}, nameBox)->AddComponent<Label>();
    ScreenStick* stick = Box("Stick", {1500, 100}, {300, 300})->AddComponent<ScreenStick>();
    GameObject* page = Box("Shop", {900, 300}, {700, 600});

    Hud() {
        canvas->AddComponent<Canvas>();
        ui.SetScreenSize({1280.f, 720.f});
        // Initialised with false, as there is no GL context in these tests: they compare the draw
        // lists and do not render them.
        kept.Init(false);
        built.Init(false);
        built.SetLayered(false);
        bar->sprite = Sprite{"UI/Panel"};
        // The bar starts half full, so that a later change to 0.55 alters what is drawn.
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(0.5f);
        coins->SetText("120$");
        buy->AddComponent<Image>()->sprite = Sprite{"UI/ButtonGreen"};
        buy->AddComponent<Label>()->SetText("Buy");
        volume->SetValue(0.3f);
        name->placeholder = "Your name";
        page->AddComponent<Image>()->sprite = Sprite{"UI/Panel"};
        Box("Title", {50, 450}, {600, 100}, page)->AddComponent<Label>()->SetText("Seeds");
        // Closed once its contents are in place, so that opening it later brings in the whole page
        // in one change.
        page->SetActive(false);
    }
    GameObject* Box(const std::string& n, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(n, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.f};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return o;
    }
    // Both renderers build a frame `dt` seconds on.
    void Frame(double dt = 1.0 / 60.0) {
        // Kept for the failure messages; the renderers themselves are given the step and not the
        // total.
        time += dt;
        kept.BuildFrame(&scene, {1280.f, 720.f}, {1.f, 1.f}, dt, {});
        built.BuildFrame(&scene, {1280.f, 720.f}, {1.f, 1.f}, dt, {});
    }
    // Flattens what a renderer would draw into bytes, so that two frames can be compared with ==.
    // Without draw data the result is empty.
    static std::vector<unsigned char> Lists(const UiRenderer& r) {
        std::vector<unsigned char> out;
        const ImDrawData* data = r.drawData();
        auto add = [&out](const void* p, size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            out.insert(out.end(), b, b + n);
        };
        for (int l = 0; data && l < data->CmdListsCount; ++l) {
            const ImDrawList& list = *data->CmdLists[l];
            add(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
            add(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
            // The commands are added field by field and not as whole structs, which also hold
            // offsets and callback pointers that are not part of this comparison.
            for (const ImDrawCmd& cmd : list.CmdBuffer) {
                add(&cmd.ClipRect, sizeof cmd.ClipRect);
                add(&cmd.TextureId, sizeof cmd.TextureId);
                add(&cmd.ElemCount, sizeof cmd.ElemCount);
            }
        }
        return out;
    }
    // What a player sees from the renderer that keeps lists is what the one that builds draws.
    bool Same() { return Lists(kept) == Lists(built); }
    // In screen coordinates, which is what the pointer calls take, so a pointer put here lands on
    // the widget.
    Vec2 CentreOf(GameObject* o) { return o->GetComponent<RectTransform>()->screenRect().center(); }
};

}  // namespace

TEST(UnchangedFrame, IsNotBuiltAndEveryKindOfChangeIsShownAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Hud&)> change;
    };
    // The cases run in this order on one Hud and lean on each other: the release needs the press
    // before it, and the letter needs the focused field. The coins are switched off after the
    // cases that change their text, and nothing may use the bar after the case that destroys it,
    // because h.bar then points at a dead object.
    const std::vector<Case> cases = {
        {"a text", [](Hud& h) { h.coins->SetText("121$"); }},
        {"a text's colour",
         [](Hud& h) {
             h.coins->SetColor({1.f, 0.8f, 0.2f, 1.f});
         }},
        {"a text's size", [](Hud& h) { h.coins->fontSize = 48.f; }},
        {"a text's alignment", [](Hud& h) { h.coins->alignment = TextAlign::Left; }},
        {"a text's gradient",
         [](Hud& h) {
             h.coins->SetGradient(ColorGradient::Solid({0.9f, 0.7f, 0.f, 1.f}));
         }},
        {"a label switched off", [](Hud& h) { h.coins->SetEnabled(false); }},
        {"a bar filling", [](Hud& h) { h.bar->SetFillAmount(0.55f); }},
        {"a picture swapped", [](Hud& h) { h.bar->sprite = Sprite{"UI/Slot"}; }},
        {"a fade", [](Hud& h) { h.fader->SetAlpha(0.6f); }},
        {"moved",
         [](Hud& h) { h.bar->gameObject().GetComponent<RectTransform>()->anchoredPosition.x += 30.f; }},
        {"resized", [](Hud& h) { h.bar->gameObject().GetComponent<RectTransform>()->sizeDelta.x += 20.f; }},
        {"scaled",
         [](Hud& h) {
             h.buy->transform().SetLocalScale(Vec3{1.1f, 1.1f, 1.f});
         }},
        {"hovered", [](Hud& h) { h.ui.PointerMove(h.CentreOf(h.buy)); }},
        {"pressed", [](Hud& h) { h.ui.PointerDown(h.CentreOf(h.buy)); }},
        {"released", [](Hud& h) { h.ui.PointerUp(h.CentreOf(h.buy)); }},
        {"the pointer left",
         [](Hud& h) {
             h.ui.PointerMove({5.f, 700.f});
         }},
        {"gamepad focus", [](Hud& h) { h.ui.SetNavigationFocus(h.button); }},
        {"a button switched off", [](Hud& h) { h.button->interactable = false; }},
        {"a slider moved", [](Hud& h) { h.volume->SetValue(0.6f); }},
        {"the field's text colour",
         [](Hud& h) {
             h.nameLook->SetColor({0.f, 0.f, 0.f, 1.f});
         }},
        {"a field focused", [](Hud& h) { h.name->Focus(); }},
        {"a letter typed", [](Hud& h) { h.ui.TypeText("A"); }},
        {"the edit ended", [](Hud& h) { h.name->EndEdit(); }},
        {"the stick held",
         [](Hud& h) {
             h.ui.PointerDown(h.CentreOf(&h.stick->gameObject()) + Vec2{40.f, 0.f});
         }},
        {"the stick let go", [](Hud& h) { h.ui.PointerUp(h.CentreOf(&h.stick->gameObject())); }},
        {"a page opened", [](Hud& h) { h.page->SetActive(true); }},
        {"a new widget",
         [](Hud& h) {
             h.Box("Card", {100, 900}, {300, 100})->AddComponent<Label>()->SetText("!");
         }},
        {"a widget destroyed", [](Hud& h) { h.scene.Destroy(&h.bar->gameObject()); }},
        {"the interface scale", [](Hud& h) { h.ui.SetUiScale(1.25f); }},
        {"the screen size",
         [](Hud& h) {
             h.ui.SetScreenSize({1280.f, 800.f});
         }},
    };
    // The clock stands still here, so a caret's blink cannot pass for a change.
    Hud h;
    // The first frame has nothing to keep, so both renderers build it and start out equal.
    h.Frame(0.0);
    ASSERT_TRUE(h.Same());
    for (const Case& c : cases) {
        // This frame takes in whatever the previous case left behind. The next one, with nothing
        // changed in between, must then leave the count of built lists alone.
        h.Frame(0.0);
        const uint64_t before = h.kept.listsBuilt();
        h.Frame(0.0);
        EXPECT_EQ(before, h.kept.listsBuilt()) << "nothing changed before " << c.name << ", nothing built";
        c.change(h);
        h.scene.Step(1.0 / 60.0);  // a destroyed widget goes at the end of the frame
        // The kept renderer still holds the lists of its last frame here, because the change does
        // not reach them before the next Frame.
        const std::vector<unsigned char> was = Hud::Lists(h.kept);
        h.Frame(0.0);
        EXPECT_TRUE(h.Same()) << c.name << " is stale on screen";
        // Guards the case itself: if the change altered nothing drawn, Same() would hold even for
        // a renderer that had missed it.
        EXPECT_TRUE(was != Hud::Lists(h.kept)) << c.name << " changed nothing drawn: the case tests nothing";
    }
}

TEST(UnchangedFrame, AnimationsAndTheCaretBuildOnlyTheFramesThatMove) {
    Hud h;
    h.Frame();
    UiTween::Fade(*h.coins, 0.f, 0.5f);
    // Ten steps are about 0.17 s of a 0.5 s fade, so the colour is still moving at each of them
    // and each frame has to be built exactly once.
    for (int i = 0; i < 10; ++i) {
        h.scene.Step(1.0 / 60.0);
        const uint64_t before = h.kept.listsBuilt();
        h.Frame();
        EXPECT_EQ(before + 1, h.kept.listsBuilt()) << "a fade's step " << i;
        EXPECT_TRUE(h.Same()) << "a fade's step " << i;
    }
    // A focused field's caret blinks: the frames where it comes and goes are built, the others kept.
    h.name->Focus();
    // Showing the focus is a change of its own. It is built here, before the counting starts, so
    // that it is not taken for a blink.
    h.Frame();
    uint64_t builtFrames = 0;
    // 120 frames of 0.05 s make six seconds. With the caret coming and going once a second that is
    // twelve changes, and the bounds of 10 and 14 leave room for where in its cycle the blinking
    // starts and ends.
    for (int i = 0; i < 120; ++i) {
        const uint64_t before = h.kept.listsBuilt();
        h.Frame(0.05);
        // Adds 0 for a frame that was kept and 1 for one that was built.
        builtFrames += h.kept.listsBuilt() - before;
        EXPECT_TRUE(h.Same()) << "the caret at " << h.time << " s";
    }
    EXPECT_GE(builtFrames, 10u) << "six seconds of blinking: on and off each second";
    EXPECT_LE(builtFrames, 14u);
    h.name->EndEdit();
    // The end of the edit is built here, so the count taken next is that of a settled interface.
    h.Frame();
    const uint64_t before = h.kept.listsBuilt();
    // 1.5 seconds, longer than a full blink, so a caret still running would have to cause a build.
    for (int i = 0; i < 30; ++i) h.Frame(0.05);
    EXPECT_EQ(before, h.kept.listsBuilt()) << "without the keyboard no caret blinks";
}
