#pragma once
// A picture: a sprite tinted by the colour, optionally drawn only in part (a progress bar or a
// radial timer) by fill method and fill amount.
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial };
// Horizontal: Start = from the left; vertical: from the bottom; radial: from the top, clockwise.
enum class FillOrigin { Start, End };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite sprite) : sprite(std::move(sprite)) {}

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float amount);

    // The part of the screen rectangle a horizontal or vertical fill covers; the whole rectangle
    // for the other methods (the renderer cuts the radial sector itself).
    Rect FilledScreenRect() const;

private:
    float fillAmount_ = 1.f;
};

}  // namespace eng
