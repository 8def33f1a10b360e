#include "game/ui/KeyboardShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"

namespace game {

void KeyboardShortcuts::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void KeyboardShortcuts::OnDestroy() {
    Session::Of(*this).Detach(*this);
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
    const Session& session = Session::Of(*this);
    if (const auto* pause = session.Get<PauseManager>(); pause && (pause->isAdPause || pause->isPause))
        return true;
    const auto* pages = session.Get<PageManager>();
    return pages && !pages->OpenPageNames().empty();
}

void KeyboardShortcuts::Escape() {
    const Session& session = Session::Of(*this);
    auto* pause = session.Get<PauseManager>();
    auto* pages = session.Get<PageManager>();
    if (helpShown()) {
        ShowHelp(false);
    } else if (pause && pause->isAdPause) {
        pause->PauseAd(false);
    } else if (pause && pause->isPause) {
        pause->Pause(false);
    } else if (pages && !pages->OpenPageNames().empty()) {
        pages->CloseAllPages();
    } else if (pause) {
        pause->Pause(true);
    }
}

void KeyboardShortcuts::OnTick() {
    const auto* pages = Session::Of(*this).Get<PageManager>();
    if (helpWaiting_ && (!pages || pages->OpenPageNames().empty())) ShowHelp(true);
    if (eng::Input::GetKeyDown(eng::Key::F1)) ShowHelp(!helpShown());
    if (eng::Input::GetKeyDown(eng::Key::Escape) || eng::Input::GetKeyDown(eng::Key::GamepadStart)) Escape();
    // A gamepad's east button steps back out of whatever is open, and never pauses the game itself.
    if (eng::Input::GetKeyDown(eng::Key::GamepadEast) && somethingOpen()) Escape();
}

}  // namespace game
