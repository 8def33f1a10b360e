#pragma once
// A scene with the save store on a temporary settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace test {

class PersistenceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        ASSERT_TRUE(store.Open(dir / "settings.db"));
    }
    void TearDown() override {
        scene.reset();
        store.Close();
    }

    // A new scene holding the save store, as a start of the game does.
    game::Saves& Start() {
        scene.reset();
        scene = std::make_unique<eng::Scene>();
        game::Session::Of(*scene).store = &store;
        game::Session::Of(*scene).messageLine = messageLine;
        game::Session::Of(*scene).texts = texts;
        game::Saves* saves = nullptr;
        scene->Load([&] { saves = scene->CreateObject("Saves")->AddComponent<game::Saves>(); });
        return *saves;
    }
    nlohmann::json Stored() {
        if (game::Saves* saves = scene ? game::Session::Of(*scene).Get<game::Saves>() : nullptr)
            saves->WaitForSaves();  // saves reach the file on their own thread
        return nlohmann::json::parse(*store.GetString("PlayerData"));
    }

    TempFolder dir;
    // What each new scene's message line does (nothing unless a test says).
    game::MessageLine messageLine;  // its own per run: test processes run side by side
    // The texts each new scene starts with (none unless a test says).
    game::TextTable texts;
    eng::SettingsStore store;
    std::unique_ptr<eng::Scene> scene;
};

}  // namespace test
