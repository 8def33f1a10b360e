#pragma once
// Easing curves of tweens. Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic curves
// overshoot in between.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress `t` (clamped to 0..1).
float ApplyEase(Ease ease, float t);
// "OutBack" -> Ease::OutBack, for authored data.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
