#pragma once
// The interface service of a scene: the screen size the canvases scale to, the colour-gradient
// presets, and the pointer and keyboard routing to widgets (hover, press, click, slider drag,
// text-field focus). The window feeds it real input; the console feeds it the same calls.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/ColorGradientLibrary.h"
#include "engine/ui/UiRaycast.h"

namespace eng {

class Scene;
class Selectable;
class TextField;

class UiSystem final : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(&scene) {}
    // The scene's interface service, added on first use (better: add it when the scene is set up).
    static UiSystem& Of(Scene& scene);

    // Screen pixels; at least 1×1.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels);
    // The player's interface scale on top of the canvases' own fit to the screen (0.5 .. 2).
    float uiScale() const { return uiScale_; }
    void SetUiScale(float scale);

    ColorGradientLibrary& gradients() { return gradients_; }
    const ColorGradientLibrary& gradients() const { return gradients_; }

    // Pointer input in screen pixels from the bottom-left. Each returns what is under the point.
    UiHit PointerMove(Vec2 screenPoint);
    UiHit PointerDown(Vec2 screenPoint);
    UiHit PointerUp(Vec2 screenPoint);
    // A press and release at one point (a tap, or the console's click).
    UiHit Click(Vec2 screenPoint);
    // The pointer is over an interface element that takes raycasts (field actions pause there).
    bool pointerOverUi() const;
    // A press that began on the interface and is not released yet: the world must not take it,
    // even when the pointer has been dragged off the element.
    bool pointerCaptured() const { return static_cast<bool>(pressed_); }
    // What the world's pointer actions ask: over the interface, or pressing on it.
    bool PointerOnInterface() const { return pointerOverUi() || pointerCaptured(); }
    // The top-most element under the pointer, and the control being pressed (for drawing).
    GameObject* hoveredObject() const;
    Selectable* pressedWidget() const;

    // The control a gamepad's d-pad has moved to (drawn with a highlight); null while none is.
    Selectable* navigationFocus() const;
    void SetNavigationFocus(Selectable* control);

    // Keyboard text for the focused text field.
    TextField* focusedField() const;
    void Focus(TextField* field);
    void TypeText(std::string_view utf8);
    void Backspace();
    // Enter: ends the edit of the focused field.
    void Submit();

private:
    void UpdateHover(const UiHit& hit);

    Scene* scene_;
    Vec2 screenSize_{1920.f, 1080.f};
    float uiScale_ = 1.f;
    ColorGradientLibrary gradients_;
    std::vector<Ref<GameObject>> hovered_;  // the hovered object, then its parents
    Ref<GameObject> pressed_;
    Ref<Selectable> pressedWidget_;
    Ref<TextField> focused_;
    Ref<Selectable> navFocus_;
};

}  // namespace eng
