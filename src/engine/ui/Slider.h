#pragma once
// A value between a minimum and a maximum (optionally whole numbers), set in code or by dragging
// along the slider's rectangle. onValueChanged runs only when the value actually changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Re-clamps the value (and notifies when that changes it). Bounds given the wrong way round swap.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // The value under a screen point along the slider's direction.
    void SetValueFromScreenPoint(Vec2 screenPoint);

    void OnPointerDown(Vec2 screenPoint) override { SetValueFromScreenPoint(screenPoint); }
    void OnPointerDrag(Vec2 screenPoint) override { SetValueFromScreenPoint(screenPoint); }

private:
    float Constrain(float v) const;
    void Apply(float v, bool notify);

    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    bool whole_ = false;
};

}  // namespace eng
