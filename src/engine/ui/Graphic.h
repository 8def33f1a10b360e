#pragma once
// Base of the widgets that draw something (labels, images): a colour, and whether the pointer
// stops on it.
#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace eng {

class Graphic : public Component {
public:
    bool raycastTarget = true;

    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // The colour to draw with: alpha multiplied by the fader groups above.
    Color drawColor() const;
    // Where it is drawn: its RectTransform's rectangle, or its parent's for an object without one.
    Rect screenRect() const;

private:
    Color color_ = Color::White();
};

}  // namespace eng
