#include "game/ui/ShellButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Session.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"
#include "game/world/UISound.h"

namespace game {

void ShellButton::OnCreate() {
    eng::Button* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("{}: a ShellButton needs a Button on its object", gameObject().path());
        return;
    }
    button_ = button;
    eng::Ref<ShellButton> self(this);
    listener_ = button->onClick.Add([self] {
        if (ShellButton* b = self.get()) b->Run();
    });
}

void ShellButton::OnDestroy() {
    if (eng::Button* button = button_.get(); button && listener_) button->onClick.Remove(listener_);
    listener_ = 0;
}

void ShellButton::Run() {
    if (auto* sound = Session::Of(*this).Get<UISound>(); clickSound && sound) sound->PlayClick(true);
    if (action == "OpenPage") {
        PageManager::OpenPage(page.get());
    } else if (action == "ClosePage") {
        if (Page* p = page.get()) PageManager::ClosePageByName(p->pageName);
    } else if (action == "CloseAllPages") {
        PageManager::CloseAllPages();
    } else if (action == "Pause") {
        PauseManager::Pause(true);
    } else if (action == "Resume") {
        PauseManager::Pause(false);
    } else if (action == "PauseAd" || action == "ResumeAd") {
        if (PauseManager::instance) PauseManager::instance->PauseAd(action == "PauseAd");
    } else if (action == "ShowHelp" || action == "HideHelp") {
        if (KeyboardShortcuts::instance) KeyboardShortcuts::instance->ShowHelp(action == "ShowHelp");
    } else {
        eng::Log::Error("{}: unknown button action '{}'", gameObject().path(), action);
    }
}

}  // namespace game
