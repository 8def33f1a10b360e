#include "engine/ui/UiInputRouter.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace eng {

UiInputRouter& UiInputRouter::Of(Scene& scene) {
    if (auto* r = scene.GetSystem<UiInputRouter>()) return *r;
    return *scene.AddSystem(std::make_unique<UiInputRouter>());
}

void UiInputRouter::BeforeTick(Scene& scene) {
    UiSystem& ui = UiSystem::Of(scene);
    ui.SetScreenSize(Input::screenSize());
    if (Input::cursorLockState() == CursorLockMode::Locked) {
        // Nothing under a hidden cursor is hovered; a press held since before the lock ends here.
        if (ui.pointerCaptured()) ui.PointerUp(last_);
        if (ui.hoveredObject()) ui.PointerMove({-1.f, -1.f});
        last_ = Vec2{-1.f};
        return;
    }

    // The mouse (which in touch mode is also finger 0) drives the pointer; real touches do when
    // the mouse is not pressed, one finger at a time.
    const bool mouseDown = Input::GetMouseButtonDown(0);
    const bool mouseUp = Input::GetMouseButtonUp(0);
    if (mouseDown || mouseUp || Input::GetMouseButton(0) || !Input::mouseSimulatesTouch()) {
        const Vec2 p = Input::mousePosition();
        if (p != last_) ui.PointerMove(p);
        last_ = p;
        if (mouseDown) ui.PointerDown(p);
        if (mouseUp) ui.PointerUp(p);
        if (mouseDown || mouseUp || Input::GetMouseButton(0)) return;
    }
    for (const Touch& t : Input::touches()) {
        if (Input::mouseSimulatesTouch() && t.fingerId == 0) continue;  // that is the mouse
        if (finger_ < 0 && t.phase == TouchPhase::Began) {
            finger_ = t.fingerId;
            last_ = t.position;
            ui.PointerDown(t.position);
        } else if (t.fingerId == finger_) {
            last_ = t.position;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                ui.PointerUp(t.position);
                finger_ = -1;
            } else if (t.phase == TouchPhase::Moved) {
                ui.PointerMove(t.position);
            }
        }
    }
}

}  // namespace eng
