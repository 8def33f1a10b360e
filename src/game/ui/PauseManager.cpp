/*
 * Pauses by setting the time scale to 0 and resumes by restoring the world's current scale. Pause
 * and PauseAd first switch pages, then go through PauseMethod, which alone sets `isPause` and the
 * scale. The advertisement pause also runs the InputCheck routine, which calls PauseAd(false) once
 * it sees input.
 */
#include "game/ui/PauseManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Session.h"
#include "game/ui/PageManager.h"

namespace game {

void PauseManager::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void PauseManager::OnDisable() {
    StopInputChecking();
}

void PauseManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void PauseManager::Pause(bool state) {
    if (state) {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName("Settings");
    } else {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->CloseAllPages();
    }
    PauseMethod(state);
}

void PauseManager::PauseAd(bool state) {
    if (state) {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName("AdPause");
        // Must be set before the routine starts, because InputCheck loops only while it is true
        // and would otherwise end at once.
        isAdPause = true;
        PauseMethod(true);
        StartInputChecking();
    } else {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->CloseAllPages();
        isAdPause = false;
        PauseMethod(false);
        StopInputChecking();
    }
}

void PauseManager::PauseWithoutInterface(bool state) {
    PauseMethod(state);
}

float PauseManager::ResumeTimeScale() const {
    const WorldCharacteristic* world = _worldCharacteristics.get();
    // Read at the moment of resuming, so a world scale changed during the pause takes effect then.
    return world ? world->WORLD_TIMESCALE_CURRENT : 1.f;
}

void PauseManager::PauseMethod(bool state) {
    isPause = state;
    eng::Time::SetTimeScale(state ? 0.f : ResumeTimeScale());
}

void PauseManager::StartInputChecking() {
    // One check at a time: a repeated PauseAd(true) keeps the routine that is already running.
    if (inputCheckCoroutine) return;
    // A routine may end inside StartRoutine; it clears the handle itself then, so keep the result only
    // while it still runs.
    checkStarting_ = true;
    const eng::RoutineHandle handle = StartRoutine(InputCheck());
    // If input was already present, InputCheck may have finished by now and cleared
    // `checkStarting_`. Storing the handle then would make an ended routine look active, and the
    // test at the top would block the next start.
    if (checkStarting_) inputCheckCoroutine = handle;
    checkStarting_ = false;
}

void PauseManager::StopInputChecking() {
    if (!inputCheckCoroutine) return;
    StopRoutine(inputCheckCoroutine);
    inputCheckCoroutine = {};
}

bool PauseManager::CheckForUnpauseInput() {
    const eng::Vec2 move{eng::Input::GetAxisRaw("Horizontal"), eng::Input::GetAxisRaw("Vertical")};
    // A held movement axis counts in every frame, Space only in the frame it goes down.
    return glm::length(move) > 0.f || eng::Input::GetKeyDown(eng::Key::Space);
}

eng::Routine PauseManager::InputCheck() {
    // Runs per frame, so it goes on with the time scale at 0.
    while (isAdPause) {
        if (CheckForUnpauseInput()) {
            // The handle is cleared before PauseAd(false), whose StopInputChecking would otherwise
            // stop this routine while it is still executing.
            RoutineEnded();
            PauseAd(false);
            co_return;
        }
        co_await eng::NextFrame{};
    }
    RoutineEnded();
}

void PauseManager::RoutineEnded() {
    inputCheckCoroutine = {};
    checkStarting_ = false;
}

}  // namespace game
