/*
 * Builds small scenes in memory and asks what lies under a point, in which order canvases are
 * listed, and what clicks and drags do. Three tests share a stack of two overlapping buttons and a
 * page that starts inactive; the canvas order test works on the bare scene. Each test changes its
 * own scene step by step, so a later expectation depends on the flags, children and screen size
 * set before it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"

using namespace eng;

namespace {

// Two overlapping buttons on the HUD and a pop-up page above them, as the shop screen stacks them.
struct Stack : test::UiScene {
    // Lower spans x 100 to 300 and y 100 to 200, Upper x 150 to 350 and y 150 to 250. So (200,
    // 175) lies in both and (120, 120) in Lower alone, and moving either box breaks the points
    // used below. Members initialize in declaration order, so the objects must stay above the
    // components added to them.
    GameObject* lower = Box("Lower", {100, 100}, {200, 100});
    GameObject* upper = Box("Upper", {150, 150}, {200, 100});  // later sibling: drawn on top
    GameObject* popup = Box("Popup", {0, 0}, {1920, 1080});
    Button* lowerButton = lower->AddComponent<Button>();
    Button* upperButton = upper->AddComponent<Button>();
    FaderGroup* popupGroup = popup->AddComponent<FaderGroup>();
    Image* backdrop = popup->AddComponent<Image>();
    // The page fills the canvas and is the last sibling, so left active it would cover both
    // buttons in every test.
    Stack() { popup->SetActive(false); }
};

}  // namespace

TEST(UiRaycast, PicksTheTopMostAndRespectsActiveStateAndFaderGroups) {
    Stack s;
    EXPECT_EQ(s.upperButton, UiRaycast(s.scene, {200, 175}).widget) << "overlap goes to the later sibling";
    EXPECT_EQ(s.lowerButton, UiRaycast(s.scene, {120, 120}).widget);
    EXPECT_FALSE(UiRaycast(s.scene, {1000, 1000})) << "nothing there";

    s.upper->SetActive(false);
    EXPECT_EQ(s.lowerButton, UiRaycast(s.scene, {200, 175}).widget) << "hidden objects take no raycasts";
    s.upper->SetActive(true);

    s.upperButton->interactable = false;
    // The hit names two things: the object struck and the widget that would react. Here the first
    // is set and the second is null, so the search does not go on to Lower.
    UiHit hit = UiRaycast(s.scene, {200, 175});
    EXPECT_EQ(s.upper, hit.object) << "a disabled button still covers what is under it";
    EXPECT_EQ(nullptr, hit.widget);
    s.upperButton->interactable = true;

    // A label drawn over a button lets the pointer through to the button under it...
    s.Box("Caption", {150, 150}, {200, 100}, s.upper)->AddComponent<Label>("Buy");
    EXPECT_EQ(s.upperButton, UiRaycast(s.scene, {200, 175}).widget);
    // ...and a picture on a child of the button hits the child and bubbles up to the button.
    GameObject* icon = s.Box("Icon", {0, 0}, {50, 50}, s.upper);
    // The icon sits at the button's corner and covers 150 to 200 both ways, which is why the next
    // point is (160, 160).
    icon->AddComponent<Image>();
    hit = UiRaycast(s.scene, {160, 160});
    EXPECT_EQ(icon, hit.object);
    EXPECT_EQ(s.upperButton, hit.widget);

    s.popup->SetActive(true);
    // Only an Image and a FaderGroup are on the page, so the hit has an object but no widget to
    // bubble up to.
    hit = UiRaycast(s.scene, {200, 175});
    EXPECT_EQ(s.popup, hit.object) << "the open page's backdrop covers the HUD";
    EXPECT_EQ(nullptr, hit.widget);
    s.popupGroup->blocksRaycasts = false;
    EXPECT_EQ(s.upperButton, UiRaycast(s.scene, {200, 175}).widget) << "a group that lets raycasts through";
}

TEST(UiRaycast, CanvasesStackBySortingOrderAndScaleToTheScreen) {
    Stack s;
    GameObject* overlayObject = s.scene.CreateObject("Overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    // The cover spans 0 to 400 both ways on its own canvas, so it contains the overlap point of
    // the two buttons.
    auto* cover = s.Box("Cover", {0, 0}, {400, 400}, overlayObject)->AddComponent<Button>();
    EXPECT_EQ(cover, UiRaycast(s.scene, {200, 175}).widget) << "same order: the later canvas is on top";
    overlay->sortingOrder = -1;
    EXPECT_EQ(s.upperButton, UiRaycast(s.scene, {200, 175}).widget);

    s.ui.SetScreenSize({960, 540});
    // At half size a screen point counts double in canvas units: (100, 87.5) becomes (200, 175),
    // the overlap again.
    EXPECT_EQ(s.upperButton, UiRaycast(s.scene, {100, 87.5f}).widget) << "half-size screen, half the pixels";
}

TEST(UiTree, CanvasesKeepTheSceneOrderHoweverLateTheyCome) {
    test::UiScene s;
    GameObject* early = s.scene.CreateObject("Early");  // its canvas comes last
    GameObject* hidden = s.scene.CreateObject("Hidden");
    hidden->SetActive(false);
    // This canvas is added while its object is inactive, so it must appear in the list only once
    // the object is shown.
    auto* shownLater = hidden->AddComponent<Canvas>();
    auto* middle = s.scene.CreateObject("Middle")->AddComponent<Canvas>();
    s.scene.CreateObject("Nested", &middle->gameObject())->AddComponent<Canvas>();
    EXPECT_EQ((std::vector<Canvas*>{s.canvas, middle}), UiTree::Canvases(s.scene))
        << "an inactive canvas and one inside another are not roots";
    auto* late = early->AddComponent<Canvas>();
    hidden->SetActive(true);
    // Equal sorting orders fall back to the order of the objects in the scene: Early was created
    // before Hidden and Middle, so its canvas precedes theirs although it was added last.
    EXPECT_EQ((std::vector<Canvas*>{s.canvas, late, shownLater, middle}), UiTree::Canvases(s.scene));
    late->sortingOrder = 2;
    s.canvas->SetEnabled(false);
    // Order 2 moves the canvas of Early behind the two of order 0, and the disabled HUD canvas
    // drops out.
    EXPECT_EQ((std::vector<Canvas*>{shownLater, middle, late}), UiTree::Canvases(s.scene));
    s.scene.Destroy(&middle->gameObject());
    s.scene.Step(1.0 / 60.0);
    EXPECT_EQ((std::vector<Canvas*>{shownLater, late}), UiTree::Canvases(s.scene)) << "gone with its object";
}

TEST(UiSystem, PointerPressAndReleaseClickAndDragAsAPlayerWould) {
    Stack s;
    int lowerClicks = 0, upperClicks = 0;
    s.lowerButton->onClick.Add([&] { ++lowerClicks; });
    s.upperButton->onClick.Add([&] { ++upperClicks; });
    std::vector<std::string> events;
    auto* hover = s.lower->AddComponent<PointerEvents>();
    hover->onEnter.Add([&] { events.push_back("enter"); });
    hover->onExit.Add([&] { events.push_back("exit"); });

    s.ui.Click({200, 175});
    EXPECT_EQ(1, upperClicks);
    EXPECT_EQ(0, lowerClicks);

    s.ui.PointerDown({120, 120});
    EXPECT_TRUE(s.ui.pointerOverUi());
    s.ui.PointerUp({1000, 1000});  // dragged off before release: no click
    EXPECT_FALSE(s.ui.pointerOverUi());
    EXPECT_EQ(0, lowerClicks);
    // Exactly one pair also shows that the earlier click in the overlap never entered Lower, since
    // Upper covered it there.
    EXPECT_EQ((std::vector<std::string>{"enter", "exit"}), events);

    auto* slider = s.Box("Volume", {1000, 100}, {400, 40})->AddComponent<Slider>();
    slider->SetRange(0.f, 100.f);
    s.ui.PointerDown({1100, 120});
    // The track runs from x 1000 to 1400, so (1100 - 1000) / 400 = 0.25 of the range 0 to 100.
    EXPECT_FLOAT_EQ(25.f, slider->value());
    // x 1500 would give 125, which is clamped to 100. y 500 is far above the slider, so a pressed
    // slider keeps the drag outside its rectangle.
    s.ui.PointerMove({1500, 500});  // dragging past the end
    EXPECT_FLOAT_EQ(100.f, slider->value());
    s.ui.PointerUp({1500, 500});
    // x 1000 is the low end of the track, so a drag still active would set the value to 0.
    s.ui.PointerMove({1000, 120});
    EXPECT_FLOAT_EQ(100.f, slider->value()) << "released: moving no longer drags";
}
