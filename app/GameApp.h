#pragma once
// One run of the program: builds the scene with its input, the console with its fixed commands,
// lets the game plug itself in, and runs the headless or the window loop.
#include <memory>

#include "app/AppOptions.h"
#include "app/IGame.h"
#include "engine/console/Console.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace app {

class GameApp {
public:
    GameApp(AppOptions options, IGame& game);
    ~GameApp();

    // The process exit status.
    int Run();
    // --store names a file that cannot be used (cannot be created, a folder, not a store, read-only).
    static constexpr int kBadStoreExitCode = 2;
    // The content folder does not hold a game that loads.
    static constexpr int kBadContentExitCode = 2;

    const AppOptions& options() const { return options_; }
    eng::Scene& scene() { return *scene_; }
    eng::Console& console() { return console_; }
    eng::InputSystem& inputSystem() { return *inputSystem_; }

private:
    // False, with one line on standard error, when the game could not be built from its content.
    bool BuildScene();
    // False, with one line on standard error, when --store was given and cannot be opened.
    bool StoreUsable() const;
    // The --script (or, headless, standard input) runner; null when there is none. On failure
    // sets `exitCode`.
    std::unique_ptr<eng::ScriptRunner> OpenScript(bool blockingStdin, int& exitCode);

    AppOptions options_;
    IGame& game_;
    eng::Console console_;
    eng::ScriptedInputSource scriptedInput_;
    std::unique_ptr<eng::Scene> scene_;
    eng::InputSystem* inputSystem_ = nullptr;

    friend class WindowRunner;
};

}  // namespace app
