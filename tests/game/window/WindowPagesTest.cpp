// Pages that must not get in the player's way, in a real window: the first start's order of pages,
// notification cards clear of close buttons and of a shop's rows, the countdown before an interstitial and a
// press that was held when the ad came up, the settings page with its word labels and interface scale.
#include "WindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/ui/NotificationManager.h"

namespace test {
namespace {

class WindowPagesTest : public WindowFixture {
protected:
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
    static eng::Rect ScreenRectOf(const eng::GameObject& o) {
        const eng::Rect r = eng::UiLayout::Of(o).canvasRect();
        const float s = eng::Canvas::RootOf(o)->scaleFactor();
        return {r.min * s, r.size * s};
    }
    // The shown notification cards, on screen.
    std::vector<eng::Rect> Cards() {
        std::vector<eng::Rect> out;
        const eng::GameObject* storage =
            game::Session::Of(run->scene).Require<game::NotificationManager>()._storage.get();
        for (const eng::GameObject* card : storage->children())
            if (card->alive() && card->activeInHierarchy()) out.push_back(ScreenRectOf(*card));
        return out;
    }
    void MouseButton(bool down, eng::Vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(kHeight - at.y);
        e.button.windowID = SDL_GetWindowID(window);
        sdl->HandleEvent(e);
        Frames(1);
    }
};

TEST_F(WindowPagesTest, TheFirstStartShowsTheDailyRewardsThenTheHelpAndCardsNeverCoverACloseButton) {
    ASSERT_NO_FATAL_FAILURE(StartWindow("en"));
    EXPECT_EQ(json::array({"DailyReward"}), Live()["pages"]);
    EXPECT_EQ(nullptr, Shown("HelpUI/ControlsHelp/Close")) << "the help waits for the daily rewards";

    ClickAt(Centre(*Shown("DailyRewardUI/Pages/DailyReward/Days/Day1")));
    game::Session::Of(run->scene)
        .Require<game::NotificationManager>()
        .SetNotification("Second card", eng::Sprite{"Icons/Gift"}, game::MessageType::Default);
    Frames(3);
    const auto cards = Cards();
    ASSERT_EQ(2u, cards.size());
    EXPECT_FALSE(Overlap(cards[0], cards[1])) << "cards stack in a column";
    const eng::Button* close = Shown("DailyRewardUI/Pages/DailyReward/Close");
    ASSERT_NE(nullptr, close);
    for (const eng::Rect& card : cards) EXPECT_FALSE(Overlap(card, ScreenRect(*close)));
    Snapshot("en-first-start");

    ClickAt(Centre(*close));
    Frames(3);
    ASSERT_NE(nullptr, Shown("HelpUI/ControlsHelp/Close")) << "the help follows once the page is closed";
    const std::string left =
        run->scene.Find("HelpUI/ControlsHelp/Panel/Left")->GetComponent<eng::Label>()->plainText();
    EXPECT_NE(std::string::npos, left.find("Right button held + mouse")) << left;
    EXPECT_EQ(std::string::npos, left.find("Mouse   look")) << "looking needs the right button";
}

TEST_F(WindowPagesTest, CardsStandClearOfAnOpenShopsButtons) {
    ASSERT_NO_FATAL_FAILURE(StartWindow("ru"));
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Frames(2);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("use SeedSeller");
    Wait(4);
    ASSERT_EQ(json::array({"Shop"}), Live()["pages"]);
    std::vector<eng::Rect> buttons;
    for (const eng::Button* b :
         run->scene.Find("EconomyUI/Pages/Shop")->GetComponentsInChildren<eng::Button>())
        buttons.push_back(ScreenRect(*b));
    ASSERT_GT(buttons.size(), 12u);
    // One card, then a second under it: wherever the column stands, it covers no button of the page.
    for (const char* text : {"Well done! The farm is yours now", "Reward received"}) {
        SCOPED_TRACE(text);
        game::Session::Of(run->scene)
            .Require<game::NotificationManager>()
            .SetNotification(text, eng::Sprite{"Icons/Star"}, game::MessageType::Succses);
        Frames(3);
        const auto cards = Cards();
        ASSERT_FALSE(cards.empty());
        for (const eng::Rect& card : cards) {
            EXPECT_GE(card.min.y, 0.f);
            EXPECT_LE(card.max().y, float(kHeight));
            for (const eng::Rect& b : buttons) EXPECT_FALSE(Overlap(card, b));
        }
    }
    Snapshot("ru-seed-shop-card");
    // A buy button beside where the column now stands is pressed where it is drawn.
    const int coins = Live()["coins"];
    ClickAt(Centre(*Shown("EconomyUI/Pages/Shop/Rows/Row0/Buy")));
    EXPECT_EQ(coins - 10, Live()["coins"]) << "the carrot seed was bought";

    // With the page closed the column is home again, at the bottom of the screen.
    ClickAt(Centre(*Shown("EconomyUI/Pages/Shop/Close")));
    Frames(2);
    const auto cards = Cards();
    ASSERT_FALSE(cards.empty());
    EXPECT_LT(cards.back().max().y, kHeight * 0.5f);
}

TEST_F(WindowPagesTest, TheCountdownComesBeforeAnAdAndAHeldPressNeverActsOnIt) {
    ASSERT_NO_FATAL_FAILURE(StartWindow("ru"));
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Frames(2);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("bots off");
    const eng::GameObject* learnMore = run->scene.Find("AdsUI/HouseAd/Page/Card/LearnMore");
    ASSERT_NE(nullptr, learnMore);
    json ads;
    eng::Vec2 there;
    // The house network needs a moment to load its first interstitial; until then the timer retries.
    // One show in twenty fails by design, so a failed show is simply waited for again.
    for (int attempt = 0; attempt < 6 && Live()["ads"]["onScreen"].is_null(); ++attempt) {
        ads = Live()["ads"];
        for (int i = 0; i < 600 && !ads["countdown"].is_string(); ++i) {
            Do("ad soon");
            Frames(2);
            ads = Live()["ads"];
        }
        ASSERT_TRUE(ads["countdown"].is_string()) << ads.dump();
        EXPECT_EQ("Реклама через 3...", ads["countdown"]);
        EXPECT_TRUE(ads["onScreen"].is_null()) << "the countdown comes first";
        if (attempt == 0) Snapshot("ru-ad-countdown");

        // A press held from before the ad, right where its own button will be, and let go over it.
        const eng::Rect r = ScreenRectOf(*learnMore);
        there = r.min + r.size * 0.5f;
        MouseButton(true, there);
        for (int i = 0;
             i < 240 && Live()["ads"]["onScreen"].is_null() && Live()["ads"]["countdown"].is_string(); ++i)
            Frames(1);
        if (Live()["ads"]["onScreen"].is_null()) {
            MouseButton(false, there);
            Frames(2);
        }
    }
    ASSERT_FALSE(Live()["ads"]["onScreen"].is_null()) << "the interstitial came";
    EXPECT_TRUE(Live()["ads"]["countdown"].is_null());
    EXPECT_FALSE(eng::UiSystem::Of(run->scene).pointerCaptured()) << "the old press was let go";
    MouseButton(false, there);
    Frames(2);
    EXPECT_EQ(0, Live()["ads"]["onScreen"]["clicks"]) << "the held press did not act on the ad";

    // A fresh press on its own button is a click the ad acknowledges.
    ClickAt(there);
    ads = Live()["ads"];
    EXPECT_EQ(1, ads["onScreen"]["clicks"]);
    const eng::Label* said = run->scene.Find("AdsUI/HouseAd/Page/Card/Clicked")->GetComponent<eng::Label>();
    EXPECT_FALSE(said->plainText().empty());
    Frames(2);
    Snapshot("ru-interstitial");
}

TEST_F(WindowPagesTest, TheSettingsPageSaysWhatEachSliderIsAndScalesTheInterfaceAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartWindow("tr"));
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Frames(2);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("ui UI/PauseButton");
    Frames(2);
    for (const char* row : {"Sensitivity", "Volume", "Music", "InterfaceScale"}) {
        const eng::GameObject* title =
            run->scene.Find(std::string("UI/Pages/Settings/Sliders/") + row + "/Title");
        ASSERT_NE(nullptr, title) << row;
        EXPECT_GT(title->GetComponent<eng::Label>()->plainText().size(), 2u)
            << row << " is labelled in words";
    }
    Snapshot("tr-settings");
    const eng::Button* resume = Shown("UI/Pages/Settings/Panel/Resume");
    ASSERT_NE(nullptr, resume);
    const float before = ScreenRect(*resume).size.x;
    eng::Slider* scale =
        run->scene.Find("UI/Pages/Settings/Sliders/InterfaceScale/Slider")->GetComponent<eng::Slider>();
    scale->SetValue(1.1f);
    Frames(2);
    EXPECT_NEAR(before * 1.1f, ScreenRect(*Shown("UI/Pages/Settings/Panel/Resume")).size.x, 1.f);
    // At the largest scale the page still fits, so the slider can always be brought back.
    const eng::Rect slider = ScreenRectOf(scale->gameObject());
    const eng::Rect close = ScreenRect(*Shown("UI/Pages/Settings/Close"));
    for (const eng::Rect& r : {slider, close}) {
        EXPECT_GE(r.min.y, 0.f);
        EXPECT_LE(r.max().y, float(kHeight));
    }
    scale->SetValue(1.f);
    Frames(2);
}

}  // namespace
}  // namespace test
