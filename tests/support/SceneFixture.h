#pragma once
// What every game test sets up the same way: the save store on a settings file in a folder of its
// own (test processes run side by side, so no two share one), a scene with the systems a test asks
// for, the objects many tests need (save document, interface root, message line, sounds on the null
// device, pages, wallet) and frame stepping. The folder fixtures add their own subsystem on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/economy/ValueSystem.h"
#include "game/persistence/Saves.h"
#include "game/ui/Message.h"
#include "game/ui/Page.h"
#include "game/ui/PageManager.h"

namespace test {

class SceneFixture : public ::testing::Test {
protected:
    struct Systems {
        bool physics = false;
        bool audio = false;  // on the null device; `null` records what it played
        bool input = false;
        bool ui = false;
    };

    void SetUp() override { ASSERT_TRUE(store.Open(dir / "settings.db")); }
    void TearDown() override {
        scene.reset();
        store.Close();
    }

    // A new scene in place of the last one (which is closed first), with `systems`.
    eng::Scene& NewScene(Systems systems) {
        scene.reset();
        null = nullptr;
        scene = std::make_unique<eng::Scene>();
        game::Session::Of(*scene).store = &store;
        game::Session::Of(*scene).clock = gameClock;
        game::Session::Of(*scene).texts = texts;
        if (systems.physics) scene->AddSystem(std::make_unique<eng::PhysicsWorld>());
        if (systems.audio) {
            auto backend = std::make_unique<eng::NullAudioBackend>();
            null = backend.get();
            scene->AddSystem(std::make_unique<eng::AudioSystem>(std::move(backend)));
        }
        if (systems.input) scene->AddSystem(std::make_unique<eng::InputSystem>());
        if (systems.ui) eng::UiSystem::Of(*scene);
        return *scene;
    }

    // --- common objects; call inside scene->Load so they start together with the rest
    game::Saves* AddSaves(eng::GameObject* on = nullptr) {
        return (on ? on : scene->CreateObject("Saves"))->AddComponent<game::Saves>();
    }
    eng::GameObject* AddHud() {
        eng::GameObject* hud = scene->CreateObject("HUD");
        hud->AddComponent<eng::Canvas>();
        return hud;
    }
    // The message line; its text on the same object or on a child "Text".
    game::Message* AddMessageLine(eng::GameObject& hud, bool textOnChild) {
        eng::GameObject* object = scene->CreateObject("Message", &hud);
        auto* message = object->AddComponent<game::Message>();
        eng::GameObject* text = textOnChild ? scene->CreateObject("Text", object) : object;
        message->messageText = text->AddComponent<eng::Label>();
        return message;
    }
    // The interface sounds with short tones, played on the scene's audio.
    game::UISound* AddSounds() {
        eng::GameObject* object = scene->CreateObject("UISound");
        auto* sound = object->AddComponent<game::UISound>();
        sound->_audioSource = object->AddComponent<eng::AudioSource>();
        sound->_errorSound = {eng::test::ToneClip("error", 0.05)};
        sound->_buySound = {eng::test::ToneClip("buy", 0.05)};
        sound->_dingSound = eng::test::ToneClip("ding", 0.05);
        sound->_getMoneySound = eng::test::ToneClip("money", 0.05);
        sound->_textWriteSound = {eng::test::ToneClip("write", 0.05)};
        return sound;
    }
    // A page manager with one closed page per name, under `parent`.
    game::PageManager* AddPages(eng::GameObject& parent, const std::vector<std::string>& names) {
        auto* manager = scene->CreateObject("PageManager")->AddComponent<game::PageManager>();
        for (const std::string& name : names) {
            eng::GameObject* object = scene->CreateObject(name, &parent);
            auto* page = object->AddComponent<game::Page>();
            page->pageName = name;
            object->SetActive(false);
            manager->pages.emplace_back(page);
        }
        return manager;
    }
    game::ValueSystem* AddWallet(eng::GameObject* balanceParent = nullptr) {
        auto* wallet = scene->CreateObject("Wallet")->AddComponent<game::ValueSystem>();
        if (balanceParent) {
            wallet->_balanceView_coin =
                scene->CreateObject("Balance", balanceParent)->AddComponent<eng::Label>();
        }
        return wallet;
    }

    // --- time
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) scene->Step(dt);
    }
    // Frames of `dt` until `seconds` have passed (rounded to whole frames).
    void Seconds(double seconds, double dt) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }

    // The save document as written to the store (null when nothing was written).
    nlohmann::json Stored() {
        // Saves reach the file on the store writer's thread.
        if (auto* saves = game::Session::Of(*scene).Get<game::Saves>()) saves->WaitForSaves();
        const auto text = store.GetString(game::Saves::PlayerDataKey);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    TempFolder dir;
    eng::SettingsStore store;
    // The clock each new scene starts from: what the device's clock is from one start to the next.
    game::GameClock gameClock;
    // The texts each new scene starts with, as start-up would load them (none unless a test says).
    game::TextTable texts;
    std::unique_ptr<eng::Scene> scene;
    eng::NullAudioBackend* null = nullptr;
};

}  // namespace test
