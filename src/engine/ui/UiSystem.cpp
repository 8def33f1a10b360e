/*
 * Routes pointer positions and typed text to the interface objects of one scene. A press and a
 * release both begin as a move, which raycasts the point, updates the hover chain and drags
 * whatever is held, so hover is current before either is handled. What a press hit is kept until
 * the release, which goes back to that same object wherever the pointer ends up. Typed text goes
 * to the one focused field and is dropped when there is none.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextField.h"

namespace eng {

namespace {

// The nearest object, from `o` up to its canvas, with a PointerEvents handler.
PointerEvents* HandlerFrom(GameObject* o) {
    // A disabled handler is passed over and the climb goes on. The root canvas is itself checked
    // before the loop stops; a nested canvas does not stop it.
    for (; o; o = o->parent()) {
        if (auto* h = o->GetComponent<PointerEvents>(); h && h->isActiveAndEnabled()) return h;
        if (o->GetComponent<Canvas>() && Canvas::RootOf(*o) == o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool Holds(const std::vector<Ref<GameObject>>& chain, const GameObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

}  // namespace

UiSystem& UiSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<UiSystem>()) return *s;
    TweenSystem::Of(scene);  // interface fades and moves need it
    CanvasRegistry::Of(scene);
    return *scene.AddSystem(std::make_unique<UiSystem>(scene));
}

bool UiSystem::pointerOverUi() const {
    return !hovered_.empty() && hovered_.front();
}

GameObject* UiSystem::hoveredObject() const {
    return hovered_.empty() ? nullptr : hovered_.front().get();
}

Selectable* UiSystem::pressedWidget() const {
    return pressedWidget_.get();
}

TextField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    screenSize_ = glm::max(pixels, Vec2{1.f});
}

void UiSystem::SetUiScale(float scale) {
    // Infinity and NaN give 1 rather than a bound, since clamping alone would let NaN through; 3
    // becomes 2.
    uiScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.f) : 1.f;
}

void UiSystem::UpdateHover(const UiHit& hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit.object; o; o = o->parent()) {
        chain.emplace_back(o);
        if (o->GetComponent<Canvas>() && Canvas::RootOf(*o) == o->GetComponent<Canvas>()) break;
    }
    // The new chain is stored before listeners run, so they see the new hover state. Moving from
    // button A to its sibling B in panel P exits A and enters B, while P, in both chains, hears
    // nothing. Exits run from the inside out, enters from the outside in.
    const auto old = std::exchange(hovered_, chain);
    for (const auto& r : old) {
        if (r && !Holds(chain, r.get())) {
            if (auto* h = r->GetComponent<PointerEvents>(); h && h->isActiveAndEnabled()) h->onExit.Invoke();
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it && !Holds(old, it->get())) {
            if (auto* h = (*it)->GetComponent<PointerEvents>(); h && h->isActiveAndEnabled())
                h->onEnter.Invoke();
        }
    }
}

UiHit UiSystem::PointerMove(Vec2 screenPoint) {
    const UiHit hit = UiRaycast(*scene_, screenPoint);
    UpdateHover(hit);
    if (Selectable* w = pressedWidget_.get(); w && w->IsInteractable()) w->OnPointerDrag(screenPoint);
    return hit;
}

UiHit UiSystem::PointerDown(Vec2 screenPoint) {
    const UiHit hit = PointerMove(screenPoint);
    // Set even when no control was hit, so a press on a plain picture still counts as captured.
    pressed_ = Ref<GameObject>(hit.object);
    pressedWidget_ = Ref<Selectable>(hit.widget);
    if (TextField* f = focused_.get(); f && f != hit.widget) Focus(nullptr);
    if (hit.widget) hit.widget->OnPointerDown(screenPoint);
    if (auto* h = HandlerFrom(hit.object)) h->onDown.Invoke();
    return hit;
}

UiHit UiSystem::PointerUp(Vec2 screenPoint) {
    const UiHit hit = PointerMove(screenPoint);
    GameObject* pressed = pressed_.get();
    Selectable* widget = pressedWidget_.get();
    // Cleared before the release callbacks, so pointerCaptured() is already false inside them.
    pressed_.reset();
    pressedWidget_.reset();
    if (widget && widget->IsInteractable()) widget->OnPointerUp(screenPoint, hit.widget == widget);
    if (auto* h = HandlerFrom(pressed)) h->onUp.Invoke();
    return hit;
}

UiHit UiSystem::Click(Vec2 screenPoint) {
    PointerDown(screenPoint);
    return PointerUp(screenPoint);
}

void UiSystem::Focus(TextField* field) {
    TextField* old = focused_.get();
    if (old == field) return;
    // The new field is recorded before the old one ends its edit, so code run by EndEdit already
    // finds it focused.
    focused_ = Ref<TextField>(field);
    if (field) field->focused_ = true;
    if (old && old->focused_) old->EndEdit();
}

void UiSystem::TypeText(std::string_view utf8) {
    if (TextField* f = focused_.get()) f->Insert(utf8);
}

void UiSystem::Backspace() {
    if (TextField* f = focused_.get()) f->Backspace();
}

void UiSystem::Submit() {
    if (TextField* f = focused_.get()) f->EndEdit();
}

Selectable* UiSystem::navigationFocus() const {
    return navFocus_.get();
}

void UiSystem::SetNavigationFocus(Selectable* control) {
    navFocus_ = control;
}

}  // namespace eng
