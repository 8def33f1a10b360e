#pragma once
// A scene with scripted input and the console's fixed commands, and a frame loop that runs a
// script the way the headless game does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/console/ScriptRunner.h"
#include "engine/console/TextScriptSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace eng::testing {

struct RunResult {
    int exitCode = -1;
    int frames = 0;
    std::vector<std::string> output;
    std::vector<std::string> errors;
};

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() {
        scene.AddSystem(std::make_unique<InputSystem>())->AddSource(&input);
        RegisterCoreCommands(console, input);
        console.SetOutput([this](std::string_view line) { output.emplace_back(line); });
    }
    ~ConsoleFixture() override { Input::Reset(); }

    // Steps frames of `dt` until the script finishes; `perFrame` runs after each frame.
    template <class F>
    RunResult Run(const std::string& script, double dt, F perFrame) {
        RunResult r;
        ScriptRunner::Options options;
        options.errors = [&r](std::string_view e) { r.errors.emplace_back(e); };
        ScriptRunner runner(console, std::make_unique<TextScriptSource>(script), options);
        output.clear();
        for (;;) {
            runner.BeginFrame();
            if (runner.finished()) break;
            scene.Step(dt);
            runner.AfterFrame(dt);
            perFrame();
            if (++r.frames > 100000) {
                ADD_FAILURE() << "script never finished";
                break;
            }
        }
        r.exitCode = runner.exitCode();
        r.output = output;
        return r;
    }
    RunResult Run(const std::string& script, double dt = 1.0 / 60.0) {
        return Run(script, dt, [] {});
    }

    Scene scene;
    ScriptedInputSource input;
    Console console;
    std::vector<std::string> output;
};

}  // namespace eng::testing
