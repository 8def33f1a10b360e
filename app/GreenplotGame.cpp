#include "app/GreenplotGame.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"
#include "game/ui/PauseManager.h"

namespace app {

bool GreenplotGame::Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) {
    game::BootOptions boot;
    boot.content = options.content;
    boot.store = options.store;
    boot.headless = options.headless;
    boot.touch = options.touch;
    boot.language = options.language;
    boot.clockOffsetSeconds = options.clockOffsetSeconds;
    boot.analytics = options.analytics;
    boot.remoteConfig = options.remoteConfig;
    boot.seed = options.seed;
    scene_ = &scene;
    ok_ = boot_.Build(scene, console, boot);
    if (eng::Camera::main) eng::Camera::main->screenSize = eng::Input::screenSize();
    return ok_;
}

void GreenplotGame::OnFocusChanged(bool focused) {
    game::PauseManager* pause = scene_ ? game::Session::Of(*scene_).Get<game::PauseManager>() : nullptr;
    if (!focused) {
        // Now, not at the end of a frame: an unfocused game may step no more frames for a while.
        if (game::Saves* saves = SaveKeeper()) {
            saves->SaveProgress();
            saves->FlushSaves();
        }
        // Only a game that runs is paused here, so coming back never undoes the player's own pause.
        if (pause && !pause->isPause) {
            pause->PauseWithoutInterface(true);
            pausedForFocus_ = true;
        }
    } else if (pausedForFocus_) {
        pausedForFocus_ = false;
        if (pause && pause->isPause) pause->PauseWithoutInterface(false);
    }
}

void GreenplotGame::OnQuit() {
    if (game::Saves* saves = SaveKeeper()) saves->SaveProgress();
}

game::Saves* GreenplotGame::SaveKeeper() const {
    return scene_ ? game::Session::Of(*scene_).Get<game::Saves>() : nullptr;
}

}  // namespace app
