#include "game/ui/GamepadNavigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/KeyboardShortcuts.h"

namespace game {

namespace {

eng::Vec2 CentreOf(const eng::Button& button) {
    const auto* rect = button.gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return eng::Vec2{0.f};
    return rect->screenRect().center();
}

// The buttons a pointer could press now: shown, interactable and the top-most thing at their centre.
std::vector<eng::Button*> Reachable(eng::Scene& scene) {
    std::vector<eng::Button*> out;
    for (const eng::Button::Shown& shown : eng::Button::Visible(scene)) {
        if (!shown.interactable) continue;
        if (eng::UiRaycast(scene, CentreOf(*shown.button)).widget == shown.button)
            out.push_back(shown.button);
    }
    return out;
}

bool Contains(const std::vector<eng::Button*>& list, const eng::Selectable* control) {
    for (const eng::Button* b : list) {
        if (b == control) return true;
    }
    return false;
}

}  // namespace

bool GamepadNavigator::Active() const {
    return eng::Input::gamepadConnected() && KeyboardShortcuts::instance &&
           KeyboardShortcuts::instance->somethingOpen();
}

void GamepadNavigator::OnTick() {
    eng::UiSystem& ui = eng::UiSystem::Of(scene());
    if (!Active()) {
        if (ui.navigationFocus()) ui.SetNavigationFocus(nullptr);
        return;
    }
    const std::vector<eng::Button*> reachable = Reachable(scene());
    if (reachable.empty()) {
        ui.SetNavigationFocus(nullptr);
        return;
    }
    // A page that has just opened (or a focus whose button went away) starts at the button nearest the
    // middle of the screen, where a page's content sits.
    if (!Contains(reachable, ui.navigationFocus())) {
        const eng::Vec2 middle = ui.screenSize() * 0.5f;
        eng::Button* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (eng::Button* b : reachable) {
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
    auto* focus = dynamic_cast<eng::Button*>(ui.navigationFocus());
    if (!focus) return;
    const struct {
        eng::Key key;
        eng::Vec2 direction;
    } kMoves[] = {{eng::Key::GamepadDpadUp, {0.f, 1.f}},
                  {eng::Key::GamepadDpadDown, {0.f, -1.f}},
                  {eng::Key::GamepadDpadLeft, {-1.f, 0.f}},
                  {eng::Key::GamepadDpadRight, {1.f, 0.f}}};
    for (const auto& move : kMoves) {
        if (!eng::Input::GetKeyDown(move.key)) continue;
        if (eng::Button* next = Neighbour(*focus, move.direction)) {
            ui.SetNavigationFocus(next);
            focus = next;
        }
    }
    if (eng::Input::GetKeyDown(eng::Key::GamepadSouth)) focus->Click();
}

eng::Button* GamepadNavigator::Neighbour(eng::Button& from, eng::Vec2 direction) const {
    const eng::Vec2 origin = CentreOf(from);
    eng::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (eng::Button* b : Reachable(scene())) {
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
