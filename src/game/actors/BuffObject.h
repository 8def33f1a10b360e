#pragma once
// A small indicator over a character (the fire mark): fades in and out, growing from its authored
// size, and pulses when hit.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class FaderGroup;
class Image;
}  // namespace eng

namespace game {

class BuffObject : public eng::Component {
public:
    eng::Ref<eng::Image> image;
    float fadeDuration = 1.f;
    float hitScaleMultiplier = 1.2f;
    float hitDuration = 0.1f;
    eng::FaderGroup* canvasGroup = nullptr;
    bool isShow = false;
    float _startAlpha = 0.f;
    float _startScale = 1.f;
    eng::Vec3 _originalScale{1.f};
    eng::Vec3 _targetScale{1.2f};

    void Show();
    void Hide();
    // A pulse, only while the indicator is on.
    void Hit();
    eng::Routine FadeTo(float targetAlpha, float duration);
    eng::Routine HitEffect();

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(BuffObject, (eng::Component), (image, fadeDuration, hitScaleMultiplier, hitDuration),
                         (), ())
};

}  // namespace game
