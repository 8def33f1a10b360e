/*
 * Clamps the fill amount and shortens the screen rectangle along one axis to match.
 */
#include "engine/ui/Image.h"

namespace eng {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount > 0.f ? (amount < 1.f ? amount : 1.f) : 0.f;
}

Rect Image::FilledScreenRect() const {
    Rect r = screenRect();
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : (fillMethod == FillMethod::Vertical ? 1 : -1);
    if (axis < 0) return r;
    const float full = r.size[axis];
    r.size[axis] = full * fillAmount_;
    // Keeps the far edge in place: 200 wide at 0.25 leaves 50, moved by 150.
    if (fillOrigin == FillOrigin::End) r.min[axis] += full - r.size[axis];
    return r;
}

}  // namespace eng
