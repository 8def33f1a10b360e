/*
 * Combines a widget's own colour and layout rectangle with what its ancestors impose, the fader
 * alpha and the root canvas's scale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/UiLayout.h"

namespace eng {

Color Graphic::drawColor() const {
    Color c = color_;
    c.a *= FaderGroup::AlphaOf(gameObject());
    return c;
}

Rect Graphic::screenRect() const {
    const Rect r = UiLayout::Of(gameObject()).canvasRect();
    const Canvas* canvas = Canvas::RootOf(gameObject());
    // Without a canvas, one unit counts as one pixel.
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    return {r.min * s, r.size * s};
}

}  // namespace eng
