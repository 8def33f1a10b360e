// The authored sound and interface shell, loaded as the game loads them.
#include <gmock/gmock.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"
#include "game/boot/GameRegistry.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"

#include <filesystem>
#include <set>
#include "engine/assets/TemplateLibrary.h"
#include "engine/authoring/EngineComponents.h"
#include "engine/ui/Button.h"
#include "game/audio/AmbientController.h"
#include "game/core/Session.h"
#include "game/ui/Message.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIHelper.h"
#include "game/ui/UiComponents.h"
#include "game/world/WorldComponents.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShellSceneTest : public ::testing::Test {
protected:
    // The order matters: the components are registered before templates and scene are read, and
    // the session has its loader, texts and store before the scene's components start. The
    // registry is declared above templates, which is constructed from it.
    ShellSceneTest() : loader(GREENPLOT_CONTENT_DIR), templates(registry) {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        Session::Of(scene).assets = &loader;
        Session::Of(scene).texts.Load(loader);
        // The whole scene: the pages the shell manages live in the files of the subsystems that fill them.
        RegisterGameComponents(registry);
        templates.LoadAll(loader);
        store.Open(storeDir / "settings.db");
        Session::Of(scene).store = &store;
        auto backend = std::make_unique<eng::NullAudioBackend>();
        null = backend.get();
        scene.AddSystem(std::make_unique<eng::AudioSystem>(std::move(backend)));
        scene.AddSystem(std::make_unique<eng::AssetSystem>(loader));
        eng::UiSystem::Of(scene);
        eng::SceneLoader scenes(loader, registry, &templates);
        scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        // A fatal assertion cannot be used in a constructor, so a failed load is noted here and
        // the constructor goes on.
        EXPECT_TRUE(scenes.Load(scene, "Main"));
        scene.Step(0.02);
        // A new game opens the daily reward page first; these tests start from the bare screen.
        session().Get<PageManager>()->CloseAllPages();
    }
    // Waits for loads still under way before the members are destroyed, as the scene goes before
    // the loader does.
    ~ShellSceneTest() override { loader.WaitForAll(); }

    // Declared first and so destroyed last, after the store whose file lies in the folder.
    TempFolder storeDir;  // its own per run: test processes run side by side
    eng::SettingsStore store;
    eng::AssetLoader loader;
    eng::ComponentRegistry registry;
    eng::TemplateLibrary templates;
    eng::Scene scene;
    eng::NullAudioBackend* null = nullptr;

    Session& session() { return Session::Of(scene); }
};

TEST_F(ShellSceneTest, LoadsWithoutErrorsAndEveryManagerIsInPlace) {
    // Looks through the whole log, so an error from any stage of the constructor fails the test
    // with its text.
    for (const auto& line : eng::Log::Lines()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
    ASSERT_NE(session().Get<UISound>(), nullptr);
    EXPECT_EQ(session().Get<UISound>()->_harvestSound.size(), 1u);
    EXPECT_EQ(session().Get<UISound>()->_clickSonud->name, "Audio/UI/Click");
    EXPECT_TRUE(session().Get<UISound>()->_audioSource_PickUp);
    // Picking up has an audio source of its own, apart from the one for the other interface
    // sounds.
    EXPECT_NE(session().Get<UISound>()->_audioSource.get(),
              session().Get<UISound>()->_audioSource_PickUp.get());
    ASSERT_NE(session().Get<AmbientController>(), nullptr);
    EXPECT_TRUE(session().Get<AmbientController>()->_audioSource);
    ASSERT_NE(session().Get<PageManager>(), nullptr);
    // OpenPageByName opens every page that bears the name, so two pages with the same one would
    // appear together. The insert fails on the second of them and names it.
    std::set<std::string> names;
    for (const auto& page : session().Get<PageManager>()->pages) {
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->pageName.empty());
        EXPECT_TRUE(names.insert(page->pageName).second) << "two pages named " << page->pageName;
    }
    EXPECT_THAT(session().Get<PageManager>()->OpenPageNames(), IsEmpty());
    ASSERT_NE(session().Get<PauseManager>(), nullptr);
    ASSERT_NE(session().Get<Message>(), nullptr);
    ASSERT_NE(session().Get<NotificationManager>(), nullptr);
    // One colour for each message type; a type without an entry would be shown in white and logged
    // as an error.
    EXPECT_EQ(session().Get<NotificationManager>()->_messageColors.size(), 3u);
    ASSERT_NE(session().Get<UIHelper>(), nullptr);
    EXPECT_EQ(session().Get<UIHelper>()->GetErrorIcon().name, "Icons/Error");
    ASSERT_NE(session().Get<Tutorial>(), nullptr);
    EXPECT_EQ(session().Get<Tutorial>()->_tutorialLinePositions.size(), 3u);
}

TEST_F(ShellSceneTest, TheAmbientTrackStartsOnceItHasLoaded) {
    // The clip loads in the background, so each round waits for the loader and then steps the
    // scene to let the track start. The loop ends at the first play, and the limit of 100 rounds
    // makes a track that never starts a failure instead of a hang.
    for (int i = 0; i < 100 && null->Plays("Audio/Ambient1").empty(); ++i) {
        loader.WaitForAll();
        scene.Step(0.02);
    }
    ASSERT_EQ(null->Plays("Audio/Ambient1").size(), 1u);
    EXPECT_TRUE(null->Plays("Audio/Ambient1")[0].params.loop);
}

TEST_F(ShellSceneTest, ThePauseButtonOpensSettingsAndItsCloseButtonResumes) {
    eng::Button* pause = eng::Button::Find(scene, "UI/PauseButton");
    ASSERT_NE(pause, nullptr);
    pause->Click();
    EXPECT_THAT(session().Get<PageManager>()->OpenPageNames(), ElementsAre("Settings"));
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    // Find does not return a button that is hidden, so null here means that the open page has
    // switched the pause button off.
    EXPECT_EQ(eng::Button::Find(scene, "UI/PauseButton"), nullptr) << "hidden while the page is open";
    eng::Button* close = eng::Button::Find(scene, "UI/Pages/Settings/Close");
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_THAT(session().Get<PageManager>()->OpenPageNames(), IsEmpty());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    scene.Step(0.02);
    // One click for the pause button and one for the close button, which shows that sounds are
    // recorded although the first came while time was being stopped.
    EXPECT_EQ(null->Plays("Audio/UI/Click").size(), 2u);
}

TEST_F(ShellSceneTest, EveryPageTheGameOpensByNameIsInTheSceneAndOpensAlone) {
    // A name that is missing from the scene would open nothing and raise no failure in the game,
    // so each one is tried here. Closing between rounds makes sure a page is not found open from
    // the round before.
    for (const char* name :
         {"Settings", "AdPause", "Shop", "ShopGadget", "VegetableSellerInterface", "DailyReward"}) {
        session().Get<PageManager>()->OpenPageByName(name);
        EXPECT_THAT(session().Get<PageManager>()->OpenPageNames(), ElementsAre(name));
        session().Get<PageManager>()->CloseAllPages();
        EXPECT_THAT(session().Get<PageManager>()->OpenPageNames(), IsEmpty()) << name;
    }
}

TEST_F(ShellSceneTest, ANotificationCardComesFromTheTemplateAndEndsItself) {
    session().Get<NotificationManager>()->SetNotification(
        "Reward received!", session().Get<UIHelper>()->GetErrorIcon(), MessageType::Succses);
    EXPECT_THAT(session().Get<NotificationManager>()->CardTexts(), ElementsAre("Reward received!"));
    // The 300 steps cover 15 seconds, an upper limit and not the authored length: the card has to
    // end through its own animation within that time.
    for (int i = 0; i < 300; ++i) scene.Step(0.05);
    EXPECT_THAT(session().Get<NotificationManager>()->CardTexts(), IsEmpty());
}

}  // namespace
}  // namespace game
