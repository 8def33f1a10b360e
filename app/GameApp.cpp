#include "app/GameApp.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "app/HeadlessRunner.h"
#include "app/InterfaceLayer.h"
#include "app/WindowRunner.h"
#include "engine/console/CoreCommands.h"
#include "engine/console/FdScriptSource.h"
#include "engine/console/FindNamed.h"
#include "engine/console/TextScriptSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageConsole.h"
#endif

namespace app {

GameApp::GameApp(AppOptions options, IGame& game) : options_(std::move(options)), game_(game) {}

GameApp::~GameApp() {
    // Objects go before the console whose commands they may have registered.
    scene_.reset();
}

bool GameApp::BuildScene() {
    if (options_.seed) {
        eng::Random::Seed(*options_.seed);
    } else {
        eng::Random::Seed(std::random_device{}());
    }
    eng::Input::SetMouseSimulatesTouch(options_.touch);

    scene_ = std::make_unique<eng::Scene>();
    inputSystem_ = scene_->AddSystem(std::make_unique<eng::InputSystem>());
    inputSystem_->AddSource(&scriptedInput_);

    eng::RegisterCoreCommands(console_, scriptedInput_);
    console_.Register("time", "time", [](const eng::CommandArgs& a) {
        if (!a.empty()) return eng::CommandResult::BadUsage();
        return eng::CommandResult::Ok(fmt::format(R"({{"frame":{},"time":{},"realTime":{}}})",
                                                  eng::Time::frameCount(), eng::Time::timeAsDouble(),
                                                  eng::Time::unscaledTimeAsDouble()));
    });
    // Where an object appears in the picture, for tests and testers that look at screenshots.
    console_.Register("screenpoint", "screenpoint OBJECT | X Y Z", [this](const eng::CommandArgs& a) {
        eng::Vec3 world{0.f};
        if (a.size() == 3) {
            for (size_t i = 0; i < 3; ++i) {
                const auto v = eng::CommandArgs::ParseNumber(a[i]);
                if (!v) return eng::CommandResult::BadUsage();
                world[static_cast<int>(i)] = static_cast<float>(*v);
            }
        } else if (a.size() == 1) {
            eng::GameObject* o = eng::FindNamed(a[0], scene_.get());
            if (!o) return eng::CommandResult::Error(fmt::format("no object '{}'", a[0]));
            world = o->transform().position();
        } else {
            return eng::CommandResult::BadUsage();
        }
        const eng::Camera* camera = eng::Camera::main;
        if (!camera) return eng::CommandResult::Error("there is no main camera");
        const eng::Vec3 p = camera->WorldToScreenPoint(world);
        // Pixels from the top-left corner, as image files count them.
        return eng::CommandResult::Ok(fmt::format(R"({{"x":{:.1f},"y":{:.1f},"inFront":{}}})", p.x,
                                                  camera->screenSize.y - p.y, p.z > 0.f ? "true" : "false"));
    });
    if (game_.Build(*scene_, console_, options_)) return true;
    std::fprintf(stderr,
                 "greenplot: the game could not be loaded from the content folder '%s'; nothing was run\n",
                 options_.content.c_str());
    return false;
}

std::unique_ptr<eng::ScriptRunner> GameApp::OpenScript(bool blockingStdin, int& exitCode) {
    std::unique_ptr<eng::ScriptSource> source;
    if (options_.script && *options_.script != "-") {
        std::string error;
        source = eng::TextScriptSource::FromFile(*options_.script, error);
        if (!source) {
            std::fprintf(stderr, "greenplot: %s\n", error.c_str());
            exitCode = eng::ScriptRunner::kFailureExitCode;
            return nullptr;
        }
    } else if (options_.script || options_.headless) {
        source = std::make_unique<eng::FdScriptSource>(STDIN_FILENO, blockingStdin);
    } else {
        return nullptr;
    }
    return std::make_unique<eng::ScriptRunner>(console_, std::move(source));
}

bool GameApp::StoreUsable() const {
    if (!options_.storeGiven) return true;
    // Opened once here and closed again: the game opens it for good when it boots. Quiet, so the
    // player reads one line and not the store's log line too.
    eng::Log::SetPrinting(false);
    eng::SettingsStore probe;
    const bool ok = probe.OpenForGame(options_.store);
    eng::Log::SetPrinting(true);
    if (probe.inUse()) {
        std::fprintf(stderr, "greenplot: --store '%s': %s; nothing was started\n", options_.store.c_str(),
                     probe.lastError().c_str());
    } else if (!ok) {
        std::fprintf(stderr, "greenplot: --store '%s' cannot be used (%s); nothing was started\n",
                     options_.store.c_str(), probe.lastError().c_str());
    }
    return ok;
}

int GameApp::Run() {
    int exitCode = 0;
    // A write beyond the file-size limit then fails as on a full disk, and the player is told,
    // instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!StoreUsable()) return kBadStoreExitCode;
    if (options_.headless) {
        eng::Input::SetScreenSize({1280.f, 720.f});  // what the window would be, so cameras and clicks agree
        if (!BuildScene()) return kBadContentExitCode;
        auto script = OpenScript(true, exitCode);
        if (!script) return exitCode;
        return HeadlessRunner::Run(*scene_, *script, options_.dt);
    }

    // The window (and its GL context) must exist before the scene: the renderer builds on it.
    // On the heap: in the browser the frames run after this call has returned to the page.
    auto window = std::make_unique<WindowRunner>(*this);
    if (!window->Open()) return 1;
    auto interface = std::make_unique<InterfaceLayer>(*this, *window);
    if (!BuildScene()) return kBadContentExitCode;
    interface->BuildIcons();
    auto script = OpenScript(false, exitCode);
    if (exitCode != 0) return exitCode;
#ifdef __EMSCRIPTEN__
    ExposeConsoleToPage(console_);
#endif
    return window->Run(script.get());
}

}  // namespace app
