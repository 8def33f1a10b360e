#include "game/interaction/InputsManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/Session.h"

namespace game {

namespace {
void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (eng::GameObject* o = object.get()) o->SetActive(shown);
    }
}
}  // namespace

void InputsManager::OnStart() {
    _authoredRun = run;
    if (!thisRealPlayer) return;
    const bool desktop = Session::Of(*this).desktop;
    SelectType(desktop);
    ShowAll(_desktopObjectActive, desktop);
    ShowAll(_mobileObjectActive, !desktop);
}

void InputsManager::OnTick() {
    InputDirectionHandler();
    JumpHandler();
    RunHandler();
    if (!Session::Of(*this).desktop) {
        // The look pad turns the camera only while a finger drags on it.
        screenClamped =
            eng::Input::GetScreenAxis("LookX") != 0.f || eng::Input::GetScreenAxis("LookY") != 0.f;
        return;
    }
    if (eng::Input::GetMouseButtonDown(1)) {
        ScreenClamped(true);
    } else if (eng::Input::GetMouseButtonUp(1)) {
        ScreenClamped(false);
    }
}

void InputsManager::SelectType(bool isDesktop) {
    if (eng::GameObject* desktop = _desktopController.get()) desktop->SetActive(isDesktop);
    if (eng::GameObject* mobile = _mobileController.get()) mobile->SetActive(!isDesktop);
}

void InputsManager::ScreenClamped(bool value) {
    screenClamped = value;
    if (!Session::Of(*this).desktop) return;
    eng::Input::SetCursorVisible(!value);
    eng::Input::SetCursorLockState(value ? eng::CursorLockMode::Locked : eng::CursorLockMode::Confined);
}

void InputsManager::Jump(bool) {
    jump = true;
}

void InputsManager::Run(bool) {}

void InputsManager::InputDirectionHandler() {
    if (Session::Of(*this).desktop) {
        inputDirection = {eng::Input::GetAxisRaw("Horizontal"), eng::Input::GetAxisRaw("Vertical")};
    } else {
        inputDirection = {eng::Input::GetScreenAxis("Horizontal"), eng::Input::GetScreenAxis("Vertical")};
    }
}

void InputsManager::JumpHandler() {
    if (eng::Input::GetKeyDown(eng::Key::Space)) jump = true;
}

void InputsManager::RunHandler() {
    // The authored value is the floor (a character set to run always runs); holding left shift, which
    // the touch run button also holds, runs while it is held (the controls help promises it).
    run = _authoredRun || eng::Input::GetKey(eng::Key::LeftShift);
}

}  // namespace game
