#include "game/ui/GamepadNavigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/ui/KeyboardShortcuts.h"

namespace game {

namespace {

eng::Vec2 CentreOf(const eng::Selectable& control) {
    const auto* rect = control.gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return eng::Vec2{0.f};
    return rect->screenRect().center();
}

// The controls a pointer could press now (buttons and sliders): shown, interactable and the top-most
// thing at their centre.
std::vector<eng::Selectable*> Reachable(eng::Scene& scene) {
    std::vector<eng::Selectable*> out;
    const auto consider = [&](eng::Selectable* control) {
        if (!control->isActiveAndEnabled() || !control->IsInteractable()) return;
        if (!eng::Canvas::RootOf(control->gameObject())) return;
        if (eng::UiRaycast(scene, CentreOf(*control)).widget == control) out.push_back(control);
    };
    for (eng::Button* b : scene.FindObjectsOfType<eng::Button>()) consider(b);
    for (eng::Slider* sl : scene.FindObjectsOfType<eng::Slider>()) consider(sl);
    return out;
}

bool Contains(const std::vector<eng::Selectable*>& list, const eng::Selectable* control) {
    for (const eng::Selectable* b : list) {
        if (b == control) return true;
    }
    return false;
}

}  // namespace

bool GamepadNavigator::Active() const {
    const auto* shortcuts = Session::Of(*this).Get<KeyboardShortcuts>();
    return eng::Input::gamepadConnected() && shortcuts && shortcuts->somethingOpen();
}

void GamepadNavigator::OnTick() {
    eng::UiSystem& ui = eng::UiSystem::Of(scene());
    if (!Active()) {
        if (ui.navigationFocus()) ui.SetNavigationFocus(nullptr);
        return;
    }
    const std::vector<eng::Selectable*> reachable = Reachable(scene());
    if (reachable.empty()) {
        ui.SetNavigationFocus(nullptr);
        return;
    }
    // A page that has just opened (or a focus whose button went away) starts at the button nearest the
    // middle of the screen, where a page's content sits.
    if (!Contains(reachable, ui.navigationFocus())) {
        const eng::Vec2 middle = ui.screenSize() * 0.5f;
        eng::Selectable* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (eng::Selectable* b : reachable) {
            const eng::Vec2 d = CentreOf(*b) - middle;
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = b;
            }
        }
        ui.SetNavigationFocus(best);
        // The press that opened the page is not also a press on it.
        return;
    }
    eng::Selectable* focus = ui.navigationFocus();
    if (!focus) return;
    auto* slider = dynamic_cast<eng::Slider*>(focus);
    const struct {
        eng::Key key;
        eng::Vec2 direction;
    } kMoves[] = {{eng::Key::GamepadDpadUp, {0.f, 1.f}},
                  {eng::Key::GamepadDpadDown, {0.f, -1.f}},
                  {eng::Key::GamepadDpadLeft, {-1.f, 0.f}},
                  {eng::Key::GamepadDpadRight, {1.f, 0.f}}};
    for (const auto& move : kMoves) {
        if (!eng::Input::GetKeyDown(move.key)) continue;
        // Left and right on a slider move its value a tenth of its range instead of the focus.
        if (slider && move.direction.y == 0.f) {
            slider->SetNormalizedValue(slider->normalizedValue() + sliderStep * move.direction.x);
            continue;
        }
        if (eng::Selectable* next = Neighbour(*focus, move.direction)) {
            ui.SetNavigationFocus(next);
            focus = next;
        }
    }
    if (auto* button = dynamic_cast<eng::Button*>(focus);
        button && eng::Input::GetKeyDown(eng::Key::GamepadSouth))
        button->Click();
}

eng::Selectable* GamepadNavigator::Neighbour(eng::Selectable& from, eng::Vec2 direction) const {
    const eng::Vec2 origin = CentreOf(from);
    eng::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (eng::Selectable* b : Reachable(scene())) {
        if (b == &from) continue;
        const eng::Vec2 v = CentreOf(*b) - origin;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along < 1.f) continue;
        const float sideways = std::abs(v.x * direction.y - v.y * direction.x);
        const float score = along + sidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace game
