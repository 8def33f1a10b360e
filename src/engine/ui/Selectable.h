#pragma once
// Base of the controls the player operates (buttons, sliders, text fields). A control takes input
// only while it is interactable, enabled, active in the hierarchy and allowed by the fader groups
// above it. Each has a stable control id (the object's path unless authored) by which the console
// lists and operates it. Its rectangle takes pointer raycasts even without a picture.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;

    // The authored id, or the object's path ("HUD/Shop/Buy") when none was given.
    std::string controlId() const;
    void SetControlId(std::string id) { controlId_ = std::move(id); }

    // Pointer routing from the UiSystem; called only while interactable.
    virtual void OnPointerDown(Vec2 screenPoint) {}
    virtual void OnPointerDrag(Vec2 screenPoint) {}
    // `inside`: released over this control.
    virtual void OnPointerUp(Vec2 screenPoint, bool inside) {}

private:
    std::string controlId_;
};

}  // namespace eng
