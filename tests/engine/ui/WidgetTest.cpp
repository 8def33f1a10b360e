/*
 * Exercises the widgets one by one on the fixture's canvas, through their own methods and, for
 * typing, through the UI system. Much of it concerns rules a caller relies on: values are clamped,
 * listeners hear changes but not repeats, and a button refuses clicks when it or an ancestor is
 * unusable. The last two tests advance the scene by fixed steps to check fading and floating text
 * over time.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "UiFixture.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

using namespace eng;

TEST(Image, FillAmountIsClampedAndCutsTheDrawnRectangle) {
    test::UiScene s;
    auto* image = s.Box("Bar", {100, 100}, {400, 50})->AddComponent<Image>(Sprite{"UI/Bar"});
    // Pairs of input and stored amount; anything out of range is clamped, and NaN becomes 0
    // instead of reaching the drawing code.
    const std::vector<std::pair<float, float>> cases = {
        {-0.5f, 0.f}, {0.25f, 0.25f}, {1.7f, 1.f}, {NAN, 0.f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_EQ(out, image->fillAmount()) << in;
    }
    image->SetFillAmount(0.25f);
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = FillOrigin::End;
    // A quarter of 400 is 100 wide, and filling from the end puts its left edge at 100 + 400 - 100
    // = 400.
    EXPECT_EQ((Rect{{400, 100}, {100, 50}}), image->FilledScreenRect()) << "filled from the right";
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = FillOrigin::Start;
    // A quarter of the 50 height is 12.5, measured from the rectangle's minimum y, with the full
    // width kept.
    EXPECT_EQ((Rect{{100, 100}, {400, 12.5f}}), image->FilledScreenRect());
}

TEST(Slider, ClampsAndNotifiesOnlyOnChange) {
    test::UiScene s;
    auto* slider = s.Box("Volume", {0, 0}, {200, 20})->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

    // Comes before any value is set and is not heard, since the current value already lies within
    // the new range.
    slider->SetRange(0.f, 10.f);
    slider->SetValue(4.f);
    slider->SetValue(4.f);   // unchanged: silent
    slider->SetValue(25.f);  // clamped to 10
    slider->SetValue(11.f);  // still 10: silent
    slider->SetValue(NAN);   // ignored
    slider->SetValueWithoutNotify(2.f);
    // Six calls set a value, yet two are heard: the move to 4 and the clamped 25. The silent
    // setter still changes the value, as the next check shows.
    EXPECT_EQ((std::vector<float>{4.f, 10.f}), heard);
    EXPECT_EQ(2.f, slider->value());

    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    // Whole-number mode rounds to the nearest, so 6.6 becomes 7 and not 6.
    EXPECT_EQ(7.f, slider->value());
    slider->SetRange(0.f, 5.f);  // shrinking the range re-clamps, and says so
    EXPECT_EQ(5.f, slider->value());
    EXPECT_EQ((std::vector<float>{4.f, 10.f, 7.f, 5.f}), heard);
    EXPECT_FLOAT_EQ(1.f, slider->normalizedValue());
}

TEST(Button, ClickRunsListenersOnlyWhenItCanBeUsed) {
    test::UiScene s;
    // The button sits on a page so that hiding the page or switching off its group tests the
    // effect of an ancestor, not of the button's own state.
    GameObject* page = s.Box("Shop", {0, 0}, {800, 600});
    auto* button = s.Box("Buy", {10, 10}, {100, 40}, page)->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    EXPECT_TRUE(button->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    page->SetActive(false);
    EXPECT_FALSE(button->Click()) << "a hidden page's button";
    page->SetActive(true);
    auto* group = page->AddComponent<FaderGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->Click()) << "a fader group that is switched off";
    group->interactable = true;
    // Of the four clicks so far the three refused ones returned false and ran no listener.
    EXPECT_EQ(1, clicks);

    // A listener that removes itself (and one added meanwhile) do not break the call in progress.
    ListenerId once = 0;
    // The id is known only after Add returns, so the listener captures the variable by reference
    // and reads it when clicked.
    once = button->onClick.Add([&] {
        ++clicks;
        button->onClick.Remove(once);
        button->onClick.Add([&] { clicks += 100; });
    });
    button->Click();
    // The count goes from 1 to 3: the first listener and the self-removing one add 1 apiece. The
    // listener added during the call waits for the next click.
    EXPECT_EQ(3, clicks);
    button->Click();
    // Now the first listener adds 1 and the late one 100: 3 + 1 + 100 = 104. The self-removing one
    // is gone.
    EXPECT_EQ(104, clicks);
    button->onClick.Clear();
    button->Click();
    EXPECT_EQ(104, clicks);
}

TEST(Button, VisibleListsTheButtonsOnScreenWithTheirIds) {
    test::UiScene s;
    GameObject* shop = s.Box("Shop", {0, 0}, {800, 600});
    GameObject* buy = s.Box("Buy", {10, 10}, {100, 40}, shop);
    buy->AddComponent<Button>();
    // The caption is a child of the button, and its text without the tags is what the listing
    // reports for that button.
    s.Box("Caption", {0, 0}, {100, 40}, buy)->AddComponent<Label>("<color=green>Buy</color> 40$");
    auto* close = s.Box("Close", {700, 500}, {40, 40}, shop)->AddComponent<Button>();
    close->SetControlId("shop.close");
    close->interactable = false;
    GameObject* settings = s.Box("Settings", {0, 0}, {800, 600});
    s.Box("Back", {0, 0}, {100, 40}, settings)->AddComponent<Button>();
    settings->SetActive(false);
    s.scene.CreateObject("World")->AddComponent<Button>();  // not on a canvas

    // Two of the four buttons qualify: Back is on a hidden page and World has no canvas above it.
    // A disabled button is still listed, with its flag saying so.
    const auto shown = Button::Visible(s.scene);
    ASSERT_EQ(2u, shown.size());
    // Without an id of its own a button is known by its path of object names, so renaming or
    // moving an object changes this id.
    EXPECT_EQ("HUD/Shop/Buy", shown[0].controlId);
    EXPECT_EQ("Buy 40$", shown[0].text);
    EXPECT_TRUE(shown[0].interactable);
    EXPECT_EQ("shop.close", shown[1].controlId);
    EXPECT_FALSE(shown[1].interactable);

    // Looking up by id works for a disabled button, but a hidden one is not found until its page
    // is active again.
    EXPECT_EQ(close, Button::Find(s.scene, "shop.close"));
    EXPECT_EQ(nullptr, Button::Find(s.scene, "HUD/Settings/Back")) << "hidden";
    settings->SetActive(true);
    EXPECT_NE(nullptr, Button::Find(s.scene, "HUD/Settings/Back"));
}

TEST(TextField, LimitsByCharacterAndReportsChangesAndEndOfEdit) {
    test::UiScene s;
    auto* name = s.Box("Name", {0, 0}, {300, 40})->AddComponent<TextField>();
    auto* other = s.Box("Other", {0, 100}, {300, 40})->AddComponent<TextField>();
    name->placeholder = "Player";
    name->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    name->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    name->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });

    EXPECT_EQ("Player", name->displayText());
    name->Focus();
    s.ui.TypeText("Ив\n");  // two Cyrillic letters; the newline is dropped
    s.ui.TypeText(
        "ан\xFF"
        "ов");
    // The limit counts characters, not bytes. Two letters are in already; the FF byte is dropped
    // and three of the next four letters fit. The bytes D0 BE are the Cyrillic "о", the fifth
    // letter.
    EXPECT_EQ("Иван\xD0\xBE", name->text()) << "cut at five letters, never inside one";
    s.ui.Backspace();
    EXPECT_EQ("Иван", name->text());
    name->SetText("Иван");  // unchanged: silent
    other->Focus();         // focus moving on ends the edit
    s.ui.TypeText("x");
    // One entry per accepted change: the first typing, the cut second typing and the backspace.
    // The "x" went to the other field.
    EXPECT_EQ((std::vector<std::string>{"Ив", "Иван\xD0\xBE", "Иван"}), changes);
    // The end of the edit is reported once, with the final text, when focus leaves.
    EXPECT_EQ((std::vector<std::string>{"Иван"}), ends);
    EXPECT_EQ("x", other->text());
    EXPECT_FALSE(name->focused());
}

TEST(FaderGroup, AlphaMultipliesDownTheTreeAndFadesOnRealTime) {
    test::UiScene s;
    GameObject* page = s.Box("Pause", {0, 0}, {800, 600});
    GameObject* card = s.Box("Card", {0, 0}, {100, 100}, page);
    auto* outer = page->AddComponent<FaderGroup>();
    card->AddComponent<FaderGroup>()->SetAlpha(0.5f);
    auto* image = card->AddComponent<Image>();
    image->SetColor(Color{1.f, 1.f, 1.f, 0.8f});
    // The image's own alpha times the card's times the page's: 0.8 * 0.5 * 1 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, image->drawColor().a);

    Time::SetTimeScale(0.f);  // paused: the fade still runs
    outer->FadeTo(0.f, 0.5f);
    // Four steps of 0.125 add up to exactly the fade's 0.5 seconds, so the end value can be
    // compared without a tolerance.
    for (int i = 0; i < 4; ++i) s.scene.Step(0.125);
    EXPECT_EQ(0.f, outer->alpha());
    EXPECT_EQ(0.f, image->drawColor().a);
    outer->SetAlpha(3.f);
    // Setting an alpha above 1 is clamped, also after a finished fade.
    EXPECT_EQ(1.f, outer->alpha());
}

TEST(FloatingText, RisesFadesAndRemovesItself) {
    test::UiScene s;
    GameObject* area = s.Box("Notices", {0, 0}, {800, 600});
    FloatingText* notice = FloatingText::Spawn(*area, {0, 0}, "Your Seed shop stock has been reset!");
    // Set before the first step, so the whole animation runs with these values; linear easing
    // makes the halfway figures easy to predict.
    notice->duration = 1.f;
    notice->rise = 100.f;
    notice->ease = Ease::Linear;
    // Turns false once the object is destroyed, whereas the raw notice pointer would dangle after
    // that.
    Ref<GameObject> object(&notice->gameObject());
    EXPECT_EQ("Your Seed shop stock has been reset!", object->GetComponent<Label>()->plainText());

    s.scene.Step(0.5);
    ASSERT_TRUE(object);
    // Half of the one-second duration gives half of the 100-unit rise and half of the opacity.
    EXPECT_FLOAT_EQ(50.f, object->GetComponent<RectTransform>()->anchoredPosition.y);
    EXPECT_FLOAT_EQ(0.5f, object->GetComponent<Label>()->drawColor().a);
    s.scene.Step(0.5);
    EXPECT_FALSE(object) << "gone at the end of the frame it finished in";
}
