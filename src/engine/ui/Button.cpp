/*
 * Turns a pointer release into a click and lists the buttons a scene is showing. Both lookups
 * share one filter, so Find reaches exactly what Visible reports, including buttons that are not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace eng {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerUp(Vec2, bool inside) {
    if (inside) Click();
}

std::vector<Button::Shown> Button::Visible(Scene& scene) {
    std::vector<Shown> out;
    for (Button* b : scene.FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !Canvas::RootOf(b->gameObject())) continue;
        const Label* label = b->GetComponentInChildren<Label>();
        out.push_back({b->controlId(), label ? label->plainText() : std::string{}, b->IsInteractable(), b});
    }
    return out;
}

// Returns the first match in scene order when several buttons share an id.
Button* Button::Find(Scene& scene, std::string_view controlId) {
    for (const Shown& s : Visible(scene)) {
        if (s.controlId == controlId) return s.button;
    }
    return nullptr;
}

}  // namespace eng
