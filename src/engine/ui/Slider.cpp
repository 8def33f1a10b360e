/*
 * Holds a slider's value inside its range and turns pointer positions into values. The setters all
 * end in Apply, which constrains the number, stops if nothing changed, stores it and then
 * notifies. A press or drag becomes a fraction of the rectangle first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

namespace eng {

float Slider::Constrain(float v) const {
    // With whole numbers in 0.5 to 3.5, an input of 3.5 rounds to 4, so the second clamp brings it
    // back to 3.
    v = std::clamp(v, min_, max_);
    // Whole numbers stay inside the range; a range holding none keeps the plain clamp.
    if (whole_ && std::ceil(min_) <= std::floor(max_))
        v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    return v;
}

void Slider::Apply(float v, bool notify) {
    // NaN would pass through the clamp and compare unequal to any stored value, so it is refused
    // here.
    if (std::isnan(v)) return;
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Apply(value_, true);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::SetValueFromScreenPoint(Vec2 screenPoint) {
    const Rect r = UiLayout::Of(gameObject()).canvasRect();
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (!canvas) return;
    const Vec2 p = canvas->ScreenPointToCanvasPoint(screenPoint);
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    if (r.size[axis] <= 0.f) return;
    float t = (p[axis] - r.min[axis]) / r.size[axis];
    // The fraction was measured from the left or bottom edge; for the reversed directions 0.25
    // becomes 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

}  // namespace eng
