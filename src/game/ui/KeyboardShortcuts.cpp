#include "game/ui/KeyboardShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"

namespace game {

void KeyboardShortcuts::OnCreate() {
    instance = this;
}

void KeyboardShortcuts::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void KeyboardShortcuts::OnStart() {
    helpWaiting_ = !Session::Of(*this).preferences.Get(kHelpSeenKey);
}

bool KeyboardShortcuts::helpShown() const {
    const eng::GameObject* h = help.get();
    return h && h->activeSelf();
}

void KeyboardShortcuts::ShowHelp(bool shown) {
    eng::GameObject* h = help.get();
    if (!h) return;
    const bool was = h->activeSelf();
    helpWaiting_ = false;
    h->SetActive(shown);
    if (was && !shown) Session::Of(*this).preferences.Set(kHelpSeenKey, "1");
}

bool KeyboardShortcuts::somethingOpen() const {
    if (helpShown()) return true;
    if (PauseManager::instance && (PauseManager::instance->isAdPause || PauseManager::instance->isPause))
        return true;
    return PageManager::instance && !PageManager::instance->OpenPageNames().empty();
}

void KeyboardShortcuts::Escape() {
    if (helpShown()) {
        ShowHelp(false);
    } else if (PauseManager::instance && PauseManager::instance->isAdPause) {
        PauseManager::instance->PauseAd(false);
    } else if (PauseManager::instance && PauseManager::instance->isPause) {
        PauseManager::Pause(false);
    } else if (PageManager::instance && !PageManager::instance->OpenPageNames().empty()) {
        PageManager::CloseAllPages();
    } else {
        PauseManager::Pause(true);
    }
}

void KeyboardShortcuts::OnTick() {
    if (helpWaiting_ && (!PageManager::instance || PageManager::instance->OpenPageNames().empty()))
        ShowHelp(true);
    if (eng::Input::GetKeyDown(eng::Key::F1)) ShowHelp(!helpShown());
    if (eng::Input::GetKeyDown(eng::Key::Escape) || eng::Input::GetKeyDown(eng::Key::GamepadStart)) Escape();
    // A gamepad's east button steps back out of whatever is open, and never pauses the game itself.
    if (eng::Input::GetKeyDown(eng::Key::GamepadEast) && somethingOpen()) Escape();
}

}  // namespace game
