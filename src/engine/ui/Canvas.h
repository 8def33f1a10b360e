#pragma once
// Root of an interface tree. Layout is in canvas units: a reference resolution (1920×1080 by
// default) scaled to the screen, matching width (0), height (1) or a blend of both in between.
// Canvases draw in sortingOrder, then in creation order; a canvas inside another is a plain node.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels (the scene's UiSystem; the reference resolution without one).
    Vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units.
    Vec2 size() const;
    Rect rect() const { return {{0.f, 0.f}, size()}; }

    // Screen pixels from the bottom-left to canvas units from the canvas's bottom-left, and back.
    Vec2 ScreenPointToCanvasPoint(Vec2 screenPoint) const;
    Vec2 CanvasPointToScreenPoint(Vec2 canvasPoint) const;

    // The canvas an object is drawn on: its top-most Canvas ancestor (itself included).
    static Canvas* RootOf(const GameObject& object);

    // Known to the scene's CanvasRegistry from here on.
    void OnCreate() override;
};

}  // namespace eng
