#pragma once
// A push button: onClick listeners run on a click (a pointer press and release over it, the
// console's `ui ID`, or Click()) while it is interactable.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Scene;

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Runs the listeners when interactable; false (nothing run) otherwise.
    bool Click();

    struct Shown {
        std::string controlId;
        std::string text;  // the plain text of its first label, if any
        bool interactable;
        Button* button;
    };
    // Buttons on screen now: enabled, active in the hierarchy and on a canvas, in scene order.
    static std::vector<Shown> Visible(Scene& scene);
    // A button on screen by control id; null when none is shown.
    static Button* Find(Scene& scene, std::string_view controlId);

    void OnPointerUp(Vec2 screenPoint, bool inside) override;
};

}  // namespace eng
