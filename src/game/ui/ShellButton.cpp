/*
 * Turns a click on the object's Button into one page, pause or help operation chosen by the
 * `action` string. OnCreate subscribes Run to the button's click event and OnDestroy takes the
 * subscription back. Run looks the managers up in the session on each click, so a manager that is
 * absent makes its actions do nothing.
 */
#include "game/ui/ShellButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"

namespace game {

void ShellButton::OnCreate() {
    eng::Button* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("{}: a ShellButton needs a Button on its object", gameObject().path());
        return;
    }
    button_ = button;
    // The listener captures a Ref rather than `this`, so a click that arrives when the component
    // is gone finds null and runs nothing.
    eng::Ref<ShellButton> self(this);
    listener_ = button->onClick.Add([self] {
        if (ShellButton* b = self.get()) b->Run();
    });
}

void ShellButton::OnDestroy() {
    // A zero `listener_` means OnCreate found no Button, so there is nothing to remove.
    if (eng::Button* button = button_.get(); button && listener_) button->onClick.Remove(listener_);
    listener_ = 0;
}

void ShellButton::Run() {
    const Session& session = Session::Of(*this);
    if (auto* sound = session.Get<UISound>(); clickSound && sound) sound->PlayClick(true);
    auto* pages = session.Get<PageManager>();
    auto* pause = session.Get<PauseManager>();
    if (action == "OpenPage") {
        if (pages) pages->OpenPage(page.get());
    } else if (action == "ClosePage") {
        // Closing goes by the page's name, so the reference must resolve first; opening passes the
        // page itself.
        if (Page* p = page.get(); p && pages) pages->ClosePageByName(p->pageName);
    } else if (action == "CloseAllPages") {
        if (pages) pages->CloseAllPages();
    } else if (action == "Pause") {
        if (pause) pause->Pause(true);
    } else if (action == "Resume") {
        if (pause) pause->Pause(false);
    } else if (action == "PauseAd" || action == "ResumeAd") {
        if (pause) pause->PauseAd(action == "PauseAd");
    } else if (action == "ShowHelp" || action == "HideHelp") {
        if (auto* shortcuts = session.Get<KeyboardShortcuts>()) shortcuts->ShowHelp(action == "ShowHelp");
    } else {
        eng::Log::Error("{}: unknown button action '{}'", gameObject().path(), action);
    }
}

}  // namespace game
