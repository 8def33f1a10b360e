#pragma once
// The whole game in a headless scene on a temporary settings file, driven through its console.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/store/TempFolder.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameRegistry.h"

namespace test {

using nlohmann::json;

constexpr double kDt = 1.0 / 60.0;

// One run of the game: the boot owns the store the scene saves to, so it goes last.
struct GameRun {
    game::GameBoot boot;
    eng::Console console;
    eng::Scene scene;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::Random::Seed(7);
    }
    void TearDown() override { run.reset(); }

    // `withInput`: the input system goes in before the boot adds the interface's pointer routing, as
    // the program does, so the routing sees each frame's presses.
    void Start(bool withInput = false) {
        run.reset();
        run = std::make_unique<GameRun>();
        run->console.SetOutput([](std::string_view) {});
        if (withInput) run->scene.AddSystem(std::make_unique<eng::InputSystem>())->AddSource(&input);
        game::BootOptions options;
        options.content = content;
        options.store = dir / "settings.db";
        options.language = "en";
        options.clockOffsetSeconds = clockOffsetSeconds;
        ASSERT_TRUE(run->boot.Build(run->scene, run->console, options));
        Wait(0.1);
    }
    // A start whose keys, pointer and wheel come from the console's input commands, as a script's do.
    void StartWithInput() {
        ASSERT_NO_FATAL_FAILURE(Start(true));
        // The fixed commands first and the game's over them, as the program registers them.
        eng::RegisterCoreCommands(run->console, input);
        game::RegisterGameConsole(run->console, run->scene);
        Wait(0.2);
    }
    void Do(const std::string& line) {
        const auto result = run->console.Execute(line);
        ASSERT_FALSE(result.failed()) << line << ": " << result.text;
    }
    void Wait(double seconds) {
        for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) run->scene.Step(kDt);
    }
    json State() {
        const auto result = run->console.State();
        EXPECT_FALSE(result.failed()) << result.text;
        return json::parse(result.text);
    }
    json Live() { return State()["live"]; }
    int TrainingState() { return State()["save"]["playerData"]["trainingState"]; }

    TempFolder dir;                   // its own per run: test processes run side by side
    double clockOffsetSeconds = 0.0;  // for the next Start
    std::filesystem::path content = GREENPLOT_CONTENT_DIR;  // for the next Start
    std::unique_ptr<GameRun> run;
    eng::ScriptedInputSource input;
};

}  // namespace test
