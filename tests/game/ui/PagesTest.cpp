/*
 * Checks how buttons, pauses and pages act on one another: a button calls the pause or the page
 * manager, a pause stops time and may open a page, and an open page hides the objects on its list.
 * The fixtures build on each other, from three pages to a pause manager and then to buttons. The
 * managers meet through the session, and the pauses share the engine's static time scale, which a
 * resume sets again. The last test stands apart and checks only the geometry of moving a card off
 * the buttons.
 */
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/Session.h"
#include "game/ui/KeepClearOfPages.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"
#include "game/ui/ShellButton.h"
#include "game/ui/ShellFixture.h"
#include "game/world/WorldCharacteristic.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PagesTest : public test::ShellFixture {
protected:
    PagesTest() {
        controls = Object("Controls");
        joystick = Object("Joystick");
        eng::GameObject* managers = scene.CreateObject("Managers");
        manager = managers->AddComponent<PageManager>();
        settings = AddPage("Settings", {controls});
        adPause = AddPage("AdPause", {controls, joystick});
        shop = AddPage("Shop", {joystick});
    }

    // The object is made inactive before Page is added, so a page starts closed. The objects in
    // hides are switched off when the page opens and on when it closes. In the fixture the lists
    // overlap: controls belongs to Settings and AdPause, the joystick to AdPause and Shop.
    Page* AddPage(const std::string& name, std::vector<eng::GameObject*> hides) {
        eng::GameObject* object = Object(name + "Page", nullptr, false);
        Page* page = object->AddComponent<Page>();
        page->pageName = name;
        for (eng::GameObject* o : hides) page->_closeAndOpenObject.emplace_back(o);
        manager->pages.emplace_back(page);
        return page;
    }

    PageManager* manager = nullptr;
    eng::GameObject* controls = nullptr;
    eng::GameObject* joystick = nullptr;
    Page* settings = nullptr;
    Page* adPause = nullptr;
    Page* shop = nullptr;
};

TEST_F(PagesTest, OpeningAPageClosesTheOthersAndHidesItsObjects) {
    ASSERT_EQ(Session::Of(scene).Get<PageManager>(), manager);
    manager->OpenPageByName("AdPause");
    EXPECT_TRUE(adPause->gameObject().activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_TRUE(manager->pageOpen);

    // The joystick is on the lists of both pages. It ends hidden, which shows that AdPause was
    // closed before Shop hid its objects; the other way round, closing AdPause would have shown it
    // again.
    manager->OpenPageByName("Shop");
    EXPECT_THAT(manager->OpenPageNames(), ElementsAre("Shop"));
    EXPECT_TRUE(controls->activeSelf()) << "shown again by closing AdPause, not hidden by Shop";
    EXPECT_FALSE(joystick->activeSelf());

    manager->ClosePageByName("Shop");
    EXPECT_THAT(manager->OpenPageNames(), IsEmpty());
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_FALSE(manager->pageOpen);
}

TEST_F(PagesTest, NameMatchingIsExactAndAnUnknownNameOpensNothing) {
    manager->OpenPageByName("Shop");
    // The first name finds Shop open and has to close it, although it opens nothing in its place.
    // The others differ from "Shop" by case, by a trailing space or by being empty, and none of
    // them counts as a match.
    for (const char* name : {"NoSuchPage", "shop", "Shop ", ""}) {
        SCOPED_TRACE(name);
        manager->OpenPageByName(name);
        EXPECT_THAT(manager->OpenPageNames(), IsEmpty());
        EXPECT_FALSE(manager->pageOpen);
        EXPECT_TRUE(controls->activeSelf());
        EXPECT_TRUE(joystick->activeSelf());
    }
}

TEST_F(PagesTest, TwoPagesOfTheSameNameBothOpen) {
    Page* second = AddPage("Shop", {controls});
    manager->OpenPageByName("Shop");
    EXPECT_TRUE(shop->isOpen());
    EXPECT_TRUE(second->isOpen());
    EXPECT_THAT(manager->OpenPageNames(), ElementsAre("Shop", "Shop"));
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
}

// Settings is already closed here, so the call leaves Shop open and yet clears the flag. pageOpen
// is therefore not a summary of the pages: isOpen and OpenPageNames tell which ones are really
// open.
TEST_F(PagesTest, ClosingByANameThatMatchesNothingStillClearsPageOpen) {
    manager->OpenPage(shop);
    EXPECT_TRUE(manager->pageOpen);
    manager->ClosePageByName("Settings");
    EXPECT_FALSE(manager->pageOpen);
    EXPECT_TRUE(shop->isOpen());
    manager->CloseAllPages();
    EXPECT_FALSE(shop->isOpen());
}

// Close does not look at whether the page was open, nor remember how its objects were before. It
// switches them on, even one that something else had hidden.
TEST_F(PagesTest, ClosingAClosedPageShowsItsObjectsAgain) {
    controls->SetActive(false);
    settings->Close();
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(PagesTest, CallersDoNothingWithoutAManager) {
    // The pages are objects of their own and outlive the manager, so they can still be checked.
    // The manager pointer dangles from here on and is not used again.
    scene.DestroyImmediate(&manager->gameObject());
    ASSERT_EQ(Session::Of(scene).Get<PageManager>(), nullptr);
    // The pause asks the session for the pages to open and finds none.
    scene.CreateObject("Pause")->AddComponent<PauseManager>()->Pause(true);
    EXPECT_FALSE(shop->isOpen());
    EXPECT_FALSE(settings->isOpen());
}

class PauseTest : public PagesTest {
protected:
    PauseTest() {
        eng::GameObject* object = scene.CreateObject("Pause");
        world = object->AddComponent<WorldCharacteristic>();
        pause = object->AddComponent<PauseManager>();
        pause->_worldCharacteristics = world;
    }
    // The event is posted first and the step then carries it to the game, so both are done on
    // return. The key stays down until Release is called.
    void Press(eng::Key key) {
        eng::Input::Post(eng::InputEvent::KeyDown(key));
        scene.Step(0.02);
    }
    void Release(eng::Key key) {
        eng::Input::Post(eng::InputEvent::KeyUp(key));
        scene.Step(0.02);
    }

    WorldCharacteristic* world = nullptr;
    PauseManager* pause = nullptr;
};

TEST_F(PauseTest, PauseOpensSettingsAndStopsTimeAndResumeClosesEveryPage) {
    pause->Pause(true);
    EXPECT_TRUE(pause->isPause);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_THAT(manager->OpenPageNames(), ElementsAre("Settings"));
    manager->OpenPage(shop);  // another page opened by reference while paused
    pause->Pause(false);
    EXPECT_FALSE(pause->isPause);
    EXPECT_THAT(manager->OpenPageNames(), IsEmpty());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(PauseTest, ResumingRestoresTheCurrentWorldTimeScaleNotTheDefault) {
    // The two scales differ so that the result tells which was used: 0.5 is the current one, and a
    // resume to 1 would mean the default was taken. Each way of pausing has to keep this rule.
    world->WORLD_TIMESCALE_DEFAULT = 1.f;
    world->WORLD_TIMESCALE_CURRENT = 0.5f;
    struct Case {
        const char* how;
        void (*pause)(PauseManager&, bool);
    };
    const Case cases[] = {
        {"Pause", [](PauseManager& p, bool s) { p.Pause(s); }},
        {"PauseAd", [](PauseManager& p, bool s) { p.PauseAd(s); }},
        {"PauseWithoutInterface", [](PauseManager& p, bool s) { p.PauseWithoutInterface(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.pause(*pause, true);
        EXPECT_EQ(eng::Time::timeScale(), 0.f);
        c.pause(*pause, false);
        EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    }
}

TEST_F(PauseTest, WithoutWorldCharacteristicsTheGameResumesAtOne) {
    pause->_worldCharacteristics = nullptr;
    pause->PauseWithoutInterface(true);
    EXPECT_THAT(manager->OpenPageNames(), IsEmpty());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    pause->PauseWithoutInterface(false);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(PauseTest, AdPauseResumesOnSpaceOrADirectionKey) {
    // The release at the end of a round matters: a key that is held would still be down in the
    // next one. The pause is entered anew for each key, which also shows that the check can be
    // started again after it has ended.
    for (eng::Key key : {eng::Key::Space, eng::Key::W, eng::Key::D, eng::Key::LeftArrow}) {
        SCOPED_TRACE(eng::KeyName(key));
        pause->PauseAd(true);
        EXPECT_THAT(manager->OpenPageNames(), ElementsAre("AdPause"));
        EXPECT_TRUE(pause->isAdPause);
        EXPECT_TRUE(pause->inputCheckCoroutine);
        Run(1.0);  // frames go on at time scale 0, without input nothing changes
        EXPECT_TRUE(pause->isAdPause);
        EXPECT_EQ(eng::Time::timeScale(), 0.f);

        Press(key);
        scene.Step(0.02);
        EXPECT_FALSE(pause->isAdPause);
        EXPECT_FALSE(pause->isPause);
        EXPECT_FALSE(pause->inputCheckCoroutine);
        EXPECT_THAT(manager->OpenPageNames(), IsEmpty());
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        Release(key);
    }
}

// Space is still down when the pause begins, as it would be for a player who is jumping or moving.
// Only the change from up to down counts, so the key must be let go and pressed again.
TEST_F(PauseTest, AHeldSpaceDoesNotResumeOnlyANewPressDoes) {
    Press(eng::Key::Space);
    pause->PauseAd(true);
    Run(0.5);
    EXPECT_TRUE(pause->isAdPause);
    Release(eng::Key::Space);
    Press(eng::Key::Space);
    EXPECT_FALSE(pause->isAdPause);
}

TEST_F(PauseTest, WithoutKeysOnlyTheInterfaceEndsTheAdPauseAndTheCheckStops) {
    pause->PauseAd(true);
    Run(0.5);
    pause->PauseAd(false);
    EXPECT_FALSE(pause->inputCheckCoroutine);
    scene.Step(0.02);
    EXPECT_EQ(scene.runningRoutineCount(), 0u);
    // A second ad pause starts a fresh check, and only one.
    pause->PauseAd(true);
    // PauseAd(true) has started a check already, so this call asks for one too many. The count of
    // 1 shows that two checks never run side by side.
    pause->StartInputChecking();
    scene.Step(0.02);
    EXPECT_EQ(scene.runningRoutineCount(), 1u);
    Press(eng::Key::Space);
    EXPECT_FALSE(pause->isAdPause);
}

// Disabling ends the check but not the pause: isAdPause stays set, and a key press no longer
// resumes the game.
TEST_F(PauseTest, DisablingTheManagerStopsTheInputCheck) {
    pause->PauseAd(true);
    pause->SetEnabled(false);
    EXPECT_FALSE(pause->inputCheckCoroutine);
    Press(eng::Key::Space);
    EXPECT_TRUE(pause->isAdPause) << "nothing watches the input any more";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class ShellButtonTest : public PauseTest {
protected:
    // The action and page are set within Load, together with the components. button points to the
    // one added last, while earlier buttons stay in the scene, so a test clicks right after
    // adding.
    ShellButton* AddShellButton(const std::string& action, Page* target = nullptr) {
        ShellButton* b = nullptr;
        scene.Load([&] {
            eng::GameObject* o = Object(action + "Button");
            button = o->AddComponent<eng::Button>();
            b = o->AddComponent<ShellButton>();
            b->action = action;
            b->page = target;
        });
        return b;
    }
    eng::Button* button = nullptr;
};

TEST_F(ShellButtonTest, ButtonsPauseResumeAndOpenPagesWithAClick) {
    sound->_clickSonud = eng::test::ToneClip("click", 0.1);
    AddShellButton("Pause");
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(pause->isPause);
    EXPECT_THAT(manager->OpenPageNames(), ElementsAre("Settings"));

    // This button is silent, so after two clicks only the one from Pause has been recorded. The
    // fixture has no click clip of its own, which is why the test supplies one first.
    AddShellButton("Resume")->clickSound = false;
    button->Click();
    EXPECT_FALSE(pause->isPause);
    scene.Step(0.02);
    EXPECT_EQ(Plays("click"), 1u);
    EXPECT_THAT(manager->OpenPageNames(), IsEmpty());

    AddShellButton("OpenPage", shop);
    button->Click();
    EXPECT_THAT(manager->OpenPageNames(), ElementsAre("Shop"));
    AddShellButton("ClosePage", shop);
    button->Click();
    EXPECT_THAT(manager->OpenPageNames(), IsEmpty());

    pause->PauseAd(true);
    AddShellButton("ResumeAd");
    button->Click();
    EXPECT_FALSE(pause->isAdPause);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(ShellButtonTest, AnUnknownActionIsLoggedAndDoesNothing) {
    AddShellButton("Explode");
    button->Click();
    EXPECT_TRUE(eng::Log::Contains("unknown button action 'Explode'", eng::LogLevel::Error));
    EXPECT_FALSE(pause->isPause);
}

TEST(KeepClearOfPages, ACardTakesTheNearestPlaceThatCoversNoButton) {
    const eng::Vec2 screen{1280.f, 720.f};
    const eng::Rect card{{440.f, 140.f}, {400.f, 60.f}};
    struct Case {
        const char* name;
        std::vector<eng::Rect> buttons;
        bool found;
        eng::Vec2 offset;
    };
    // The card spans x 440 to 840 and y 140 to 200, and this button starts at y 150. Moved by -60
    // the card spans y 80 to 140 and misses it. The column in the next case fills the full height,
    // so only a sideways move helps: -440 puts the card at x 0 to 400, left of 550.
    const eng::Rect under{{550.f, 150.f}, {70.f, 50.f}};
    const Case cases[] = {
        {"nothing under it: it stays", {{{0.f, 0.f}, {100.f, 100.f}}}, true, {0.f, 0.f}},
        {"a button under it: the nearest clear place, here below", {under}, true, {0.f, -60.f}},
        {"a column of buttons: to the side", {{{550.f, 0.f}, {70.f, 720.f}}}, true, {-440.f, 0.f}},
        {"no room anywhere: it stays", {{{0.f, 0.f}, {1280.f, 720.f}}}, false, {0.f, 0.f}},
        {"no free place: the nearest that covers the fewest, here below",
         {{{100.f, 0.f}, {70.f, 720.f}},
          {{550.f, 0.f}, {70.f, 720.f}},
          {{1000.f, 0.f}, {70.f, 720.f}},
          {{700.f, 150.f}, {70.f, 40.f}}},
         false,
         {0.f, 60.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Vec2 offset{0.f};
        // The result says whether a clear place was found, not whether the card moves. In the last
        // case the widest gap between columns is 380 and the card is 400 wide, so the result is
        // false. Yet 60 takes it to y 200 to 260, off the small button that ends at 190, and one
        // button is covered instead of two.
        EXPECT_EQ(c.found, KeepClearOfPages::ClearOffset(card, c.buttons, screen, 20.f, 8.f, offset));
        EXPECT_EQ(c.offset, offset);
    }
}

}  // namespace
}  // namespace game
