/*
 * Builds a small interface scene, has the renderer turn it into one ImGui frame, and judges the
 * result by the vertices in the first draw list. Painted holds the scene, its UiSystem, the canvas
 * object and the renderer. A test adds boxes with Box, calls Paint, then reads list() or Extent(),
 * which show the latest painted frame, so a change to a widget is seen only after another Paint.
 */
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/UiRenderer.h"

using namespace eng;

namespace {

// A 1280×720 screen with a 1920×1080 canvas: one canvas unit is 2/3 of a pixel.
struct Painted {
    Scene scene;
    // Member initialisers run in declaration order, so scene must stay above ui and canvas, which
    // are both made from it.
    UiSystem& ui = UiSystem::Of(scene);
    GameObject* canvas = scene.CreateObject("HUD");
    UiRenderer renderer;

    Painted() {
        canvas->AddComponent<Canvas>();
        ui.SetScreenSize({1280.f, 720.f});
        renderer.Init(false);
    }
    // With anchors and pivot all at zero, min is the offset of the box's lower-left corner from
    // the parent's, in canvas units. A null parent puts the box straight on the canvas.
    GameObject* Box(const std::string& name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.f};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return o;
    }
    PaintStats Paint() { return renderer.BuildFrame(&scene, {1280.f, 720.f}, {1.f, 1.f}, 1.0 / 60.0, {}); }
    // The interface's list; ImGui leaves out lists that drew nothing, so an empty one stands in.
    const ImDrawList& list() {
        ImDrawData* data = renderer.drawData();
        if (data && data->CmdListsCount > 0) return *data->CmdLists[0];
        // GetDrawListSharedData reads the current ImGui context, so the renderer's has to be made
        // current first.
        renderer.MakeCurrent();
        empty_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        return *empty_;
    }
    // Declared after the renderer and so destroyed before it; the list keeps a pointer to shared
    // data of an ImGui context.
    std::unique_ptr<ImDrawList> empty_;
    ImRect Extent() {
        // Starts inside out, so the first vertex added sets both corners. With no vertices it
        // stays inverted.
        ImRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const ImDrawVert& v : list().VtxBuffer) r.Add(v.pos);
        return r;
    }
};

}  // namespace

TEST(UiPainting, DrawsWidgetsWhereTheyAreLaidOutWithTheScreensYAxisDown) {
    Painted p;
    // A slot in the canvas's lower-left corner: canvas (30..180, 30..180) is pixels (20..120) from
    // the left and, counted from the top of a 720-pixel screen, 600..700.
    GameObject* slot = p.Box("Slot", {30, 30}, {150, 150});
    slot->AddComponent<Image>()->sprite = Sprite{"UI/Slot"};
    const PaintStats stats = p.Paint();
    EXPECT_EQ(1, stats.images);
    const ImRect r = p.Extent();
    // Anti-aliased edges reach a pixel and a half beyond the shapes.
    EXPECT_NEAR(20.f, r.Min.x, 2.f);
    EXPECT_NEAR(120.f, r.Max.x, 2.f);
    EXPECT_NEAR(600.f, r.Min.y, 2.f);
    EXPECT_NEAR(704.f, r.Max.y, 3.f) << "the slot's shadow reaches a few pixels below it";
}

TEST(UiPainting, HiddenAndSwitchedOffWidgetsDrawNothing) {
    struct Case {
        const char* name;
        void (*hide)(GameObject&, Label&);
    };
    const Case cases[] = {
        {"inactive object", [](GameObject& o, Label&) { o.SetActive(false); }},
        {"disabled label", [](GameObject&, Label& l) { l.SetEnabled(false); }},
        {"empty text", [](GameObject&, Label& l) { l.SetText(""); }},
        {"transparent", [](GameObject&, Label& l) { l.SetAlpha(0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that one way of hiding does not carry over into the
        // next.
        Painted p;
        GameObject* o = p.Box("Tutorial", {500, 900}, {900, 80});
        Label* label = o->AddComponent<Label>("Harvest carrots");
        p.Paint();
        // Without this check, a label that never drew at all would pass the zero below.
        ASSERT_GT(p.list().VtxBuffer.Size, 0) << "shown first";
        c.hide(*o, *label);
        p.Paint();
        EXPECT_EQ(0, p.list().VtxBuffer.Size);
    }
}

TEST(UiPainting, AButtonLooksDifferentWhenHoveredPressedOrUnusable) {
    Painted p;
    GameObject* o = p.Box("Buy", {300, 300}, {150, 80});
    o->AddComponent<Image>()->sprite = Sprite{"Icons/Buy"};
    Button* button = o->AddComponent<Button>();
    // Each call paints a new frame. Comparing positions as well as colours catches a state shown
    // by a change of shape or of tint.
    auto colours = [&p] {
        p.Paint();
        // What the player sees of the face: where each vertex is and its colour.
        std::vector<std::tuple<float, float, ImU32>> out;
        for (const ImDrawVert& v : p.list().VtxBuffer) out.emplace_back(v.pos.x, v.pos.y, v.col);
        return out;
    };
    const auto idle = colours();
    // The pointer's y counts from the bottom, unlike the vertices': 226 x 1.5 = 339 lies within
    // the button's 300 to 380.
    p.ui.PointerMove({250.f, 226.f});  // inside: canvas (375, 339) at 2/3
    const auto hovered = colours();
    EXPECT_NE(idle, hovered);
    p.ui.PointerDown({250.f, 226.f});
    const auto pressed = colours();
    EXPECT_NE(hovered, pressed);
    // The pointer is released but stays over the button, so the last comparison shows that hover
    // is suppressed while the button is not interactable.
    p.ui.PointerUp({250.f, 226.f});
    button->interactable = false;
    const auto unusable = colours();
    EXPECT_NE(idle, unusable);
    EXPECT_NE(hovered, unusable) << "an unusable button shows no hover";
}
