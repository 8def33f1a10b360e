/*
 * Checks that sounds requested by address load first and play later, and that the ambient
 * controller picks its clip by type. Results are read from the null backend's Play events, which
 * appear only once the scene has stepped. In the manager tests Settle does that stepping,
 * alternating between waiting for the loader and running a frame. The controller tests use
 * generated clips and need no loader, so a single step is enough.
 */
#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "game/audio/AmbientController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundFixture.h"
#include "game/core/Session.h"

namespace game {
namespace {

class AudioManagerTest : public test::SoundFixture {
protected:
    AudioManagerTest() : loader(GREENPLOT_CONTENT_DIR) {
        Session::Of(scene).assets = &loader;
        scene.AddSystem(std::make_unique<eng::AssetSystem>(loader));
    }
    // Runs while the loader and the scene both still exist. The loader is destroyed next and the
    // base's scene after it, so no load may be left running by then.
    ~AudioManagerTest() override { loader.WaitForAll(); }

    // The manager with its ambient source, created as the scene would create it.
    AudioManager* MakeManager() {
        AudioManager* manager = nullptr;
        scene.Load([&] {
            eng::GameObject* object = scene.CreateObject("AudioManager");
            source = object->AddComponent<eng::AudioSource>();
            source->loop = true;
            manager = object->AddComponent<AudioManager>();
            manager->_audioSource = source;
        });
        return manager;
    }

    // Steps frames until every load has finished and been delivered.
    void Settle() {
        // A delivered load can start another, hence the loop. The limit of 500 rounds ends it even
        // if the count never reaches zero.
        for (int i = 0; i < 500 && loader.pendingCount() > 0; ++i) {
            loader.WaitForAll();
            scene.Step(0.02);
        }
        // One more frame lets the audio system act on what the last delivery started. It also runs
        // when nothing was pending.
        scene.Step(0.02);
    }

    eng::AssetLoader loader;
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioManagerTest, CreationPreloadsAndPlaysTheAmbientTrackLooping) {
    MakeManager();
    EXPECT_TRUE(null->Plays().empty()) << "the loads finish later, on the main thread";
    Settle();
    const auto plays = null->Plays("Audio/Ambient1");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[0].params.loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(eng::Log::Contains("Не удалось загрузить звук", eng::LogLevel::Error));
}

// The ambient track has to be playing before the bad request. Clearing the events and the log
// afterwards means that whatever is found later comes from that request alone.
TEST_F(AudioManagerTest, AnUnavailableAddressLogsTheLineAndStaysSilent) {
    AudioManager* manager = MakeManager();
    Settle();
    null->ClearEvents();
    eng::Log::Clear();
    manager->PlaySound("Audio/NoSuchSound");
    Settle();
    EXPECT_TRUE(eng::Log::Contains("Не удалось загрузить звук: Audio/NoSuchSound", eng::LogLevel::Error));
    EXPECT_TRUE(null->Plays().empty());
    EXPECT_EQ(source->clip->name, "Audio/Ambient1") << "the track already playing is kept";
}

// There is no Settle between creation and destruction, so the load ends with its manager gone and
// its callback must not touch it. The source went with the object, so only the backend is
// examined.
TEST_F(AudioManagerTest, AManagerDestroyedBeforeItsLoadEndsIsLeftAlone) {
    AudioManager* manager = MakeManager();
    scene.DestroyImmediate(&manager->gameObject());
    Settle();
    EXPECT_TRUE(null->Plays().empty());
}

class AmbientControllerTest : public test::SoundFixture {
protected:
    AmbientController* MakeController() {
        AmbientController* controller = nullptr;
        scene.Load([&] {
            eng::GameObject* object = scene.CreateObject("Ambient");
            // The source is not handed to the controller. The first test asserts that the
            // controller has found it on its own object.
            object->AddComponent<eng::AudioSource>()->loop = true;
            controller = object->AddComponent<AmbientController>();
            // The order must follow AmbientType, whose value is the index: Default takes 0 and
            // Chase takes 1.
            controller->_ambientClips = {Clip("default"), Clip("chase")};
        });
        return controller;
    }
};

TEST_F(AmbientControllerTest, SetAmbientPlaysTheClipOfTheTypeOnItsOwnSource) {
    AmbientController* controller = MakeController();
    ASSERT_EQ(Session::Of(scene).Get<AmbientController>(), controller);
    ASSERT_TRUE(controller->_audioSource);
    controller->SetAmbient(AmbientType::Chase);
    scene.Step(0.01);
    EXPECT_TRUE(eng::Log::Contains("Set Ambient: 1", eng::LogLevel::Info));
    EXPECT_EQ(controller->_audioSource->clip->name, "chase");
    controller->SetAmbient(AmbientType::Default);
    // Stepping after each change gives both clips a frame of their own to start in, so one Play
    // event is expected for each.
    scene.Step(0.01);
    EXPECT_EQ(null->Plays("chase").size(), 1u);
    EXPECT_EQ(null->Plays("default").size(), 1u);
    EXPECT_TRUE(null->Plays("default")[0].params.loop);
}

TEST_F(AmbientControllerTest, ATypeWithoutAClipChangesNothing) {
    AmbientController* controller = MakeController();
    // Leaves index 0 only, so Chase, with value 1, is past the end of the list.
    controller->_ambientClips.resize(1);
    controller->SetAmbient(AmbientType::Chase);
    scene.Step(0.01);
    EXPECT_TRUE(null->Plays().empty());
    EXPECT_TRUE(eng::Log::Contains("no clip for ambient type 1", eng::LogLevel::Error));
}

}  // namespace
}  // namespace game
