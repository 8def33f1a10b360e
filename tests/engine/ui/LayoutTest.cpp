/*
 * Checks the geometry under the widgets: how a canvas scales to the screen, and how anchors,
 * pivot, offset and parent scale give a rectangle. The rectangle test builds a chain of panel, bar
 * and fill, so an error in a parent shows in its children too. Expected values are in canvas units
 * unless a check names the screen.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace eng;

namespace {

void ExpectRect(Rect expected, Rect actual, const char* what) {
    EXPECT_NEAR(expected.min.x, actual.min.x, 1e-3f) << what;
    EXPECT_NEAR(expected.min.y, actual.min.y, 1e-3f) << what;
    EXPECT_NEAR(expected.size.x, actual.size.x, 1e-3f) << what;
    EXPECT_NEAR(expected.size.y, actual.size.y, 1e-3f) << what;
}

}  // namespace

TEST(Canvas, ScreenPointsConvertToCanvasUnitsAtEveryScreenSize) {
    test::UiScene s;
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvasSize;
    };
    // Half-and-half matching of width and height, blended in log space.
    const std::vector<Case> cases = {
        {{1920, 1080}, 1.f, {1920, 1080}},
        {{960, 540}, 0.5f, {1920, 1080}},
        {{3840, 1080}, std::sqrt(2.f), {3840 / std::sqrt(2.f), 1080 / std::sqrt(2.f)}},
    };
    // The scale is the geometric mean of the width and height ratios to 1920×1080. For 3840×1080
    // that is sqrt(2 × 1), about 1.414, and dividing the screen by it gives a canvas of about
    // 2715×764.
    for (const auto& c : cases) {
        s.ui.SetScreenSize(c.screen);
        EXPECT_NEAR(c.scale, s.canvas->scaleFactor(), 1e-5f) << c.screen.x;
        EXPECT_NEAR(c.canvasSize.x, s.canvas->size().x, 1e-2f);
        EXPECT_NEAR(c.canvasSize.y, s.canvas->size().y, 1e-2f);
        const Vec2 centre = s.canvas->ScreenPointToCanvasPoint(c.screen * 0.5f);
        EXPECT_NEAR(c.canvasSize.x / 2, centre.x, 1e-2f);
        EXPECT_NEAR(c.canvasSize.y / 2, centre.y, 1e-2f);
        const Vec2 back = s.canvas->CanvasPointToScreenPoint(centre);
        EXPECT_NEAR(c.screen.x / 2, back.x, 1e-2f);
    }
    s.canvas->matchWidthOrHeight = 1.f;  // match height only
    s.ui.SetScreenSize({2560, 1080});
    EXPECT_FLOAT_EQ(1.f, s.canvas->scaleFactor());
    EXPECT_FLOAT_EQ(2560.f, s.canvas->size().x);
}

TEST(RectTransform, AnchorsPivotAndOffsetPlaceTheRectangle) {
    test::UiScene s;
    s.ui.SetScreenSize({960, 540});  // half scale: screen rects are half the canvas ones

    GameObject* panel = s.scene.CreateObject("Panel", s.canvasObject);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->Place({1.f, 1.f}, {-20.f, -20.f}, {400.f, 300.f});  // top-right corner, 20 units in
    // The pivot lands at (1920 - 20, 1080 - 20) = (1900, 1060), and the panel extends 400 left and
    // 300 down from it.
    ExpectRect({{1500, 760}, {400, 300}}, prt->canvasRect(), "top-right panel");
    ExpectRect({{750, 380}, {200, 150}}, prt->screenRect(), "screen pixels");

    GameObject* bar = s.scene.CreateObject("Bar", panel);
    auto* brt = bar->AddComponent<RectTransform>();
    brt->anchorMin = {0.f, 0.f};
    brt->anchorMax = {1.f, 0.f};  // stretched along the bottom
    brt->pivot = {0.5f, 0.f};
    brt->anchoredPosition = {0.f, 10.f};
    brt->sizeDelta = {-40.f, 30.f};  // 20 in from each side
    // Across, the size is the anchor span plus sizeDelta: 400 - 40 = 360. The vertical anchors
    // coincide, so there sizeDelta is the whole height, and the bottom edge is 760 + 10 = 770.
    ExpectRect({{1520, 770}, {360, 30}}, brt->canvasRect(), "stretched bar");

    GameObject* fill = s.scene.CreateObject("Fill", bar);
    fill->AddComponent<RectTransform>()->Stretch();
    ExpectRect(brt->canvasRect(), fill->GetComponent<RectTransform>()->canvasRect(),
               "stretch fills the parent");

    // Scaling the panel about its pivot (its top-right corner) scales the children with it.
    panel->transform().SetLocalScale(Vec3{0.5f, 0.5f, 1.f});
    ExpectRect({{1700, 910}, {200, 150}}, prt->canvasRect(), "scaled panel");
    // The bar's corner was (-380, -290) from the panel's pivot; halved, that is (-190, -145),
    // which gives (1710, 915).
    ExpectRect({{1710, 915}, {180, 15}}, brt->canvasRect(), "child of the scaled panel");

    // The point is given in screen pixels, hence the half. Converting back also undoes the panel's
    // own scale: (1700 - 1900) / 0.5 = -400.
    const Vec2 local = prt->ScreenPointToLocalPoint(Vec2{1700, 910} * 0.5f);
    EXPECT_NEAR(-400.f, local.x, 1e-3f) << "the panel's lower-left corner, in its own units from the pivot";
    EXPECT_NEAR(-300.f, local.y, 1e-3f);
}
