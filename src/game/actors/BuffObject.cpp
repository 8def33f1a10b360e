/*
 * Fades and scales an indicator with routines that advance once a frame. Show and Hide activate
 * the object, stop whatever is running and start a new fade; a fade to zero ends by deactivating
 * the object, the state OnCreate also leaves it in. Hit pulses the image's own scale, apart from
 * the scale the fade drives.
 */
#include "game/actors/BuffObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
eng::Transform* ImageTransform(const eng::Ref<eng::Image>& image) {
    return image ? &image->transform() : nullptr;
}
}  // namespace

void BuffObject::OnCreate() {
    canvasGroup = GetComponent<eng::FaderGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<eng::FaderGroup>();
    canvasGroup->SetAlpha(0.f);
    // Only x is kept, so the authored scale is taken to be uniform.
    _startScale = transform().localScale().x;
    if (eng::Transform* t = ImageTransform(image)) _originalScale = t->localScale();
    _targetScale = _originalScale * hitScaleMultiplier;
    gameObject().SetActive(false);
}

void BuffObject::Show() {
    gameObject().SetActive(true);
    isShow = true;
    StopAllRoutines();
    StartRoutine(FadeTo(1.f, fadeDuration));
}

void BuffObject::Hide() {
    gameObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(FadeTo(0.f, fadeDuration));
}

void BuffObject::Hit() {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(HitEffect());
}

eng::Routine BuffObject::FadeTo(float targetAlpha, float duration) {
    // Starting from the current alpha lets a fade be reversed midway without a jump.
    _startAlpha = canvasGroup ? canvasGroup->alpha() : 0.f;
    float elapsed = 0.f;
    // A duration of zero skips the loop, and with it the division, and goes straight to the end
    // values.
    while (elapsed < duration) {
        elapsed += eng::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        if (canvasGroup) canvasGroup->SetAlpha(_startAlpha + (targetAlpha - _startAlpha) * t);
        transform().SetLocalScale(_startScale + (1.f - _startScale) * t);
        co_await eng::NextFrame{};
    }
    if (canvasGroup) canvasGroup->SetAlpha(targetAlpha);
    transform().SetLocalScale(1.f);
    if (targetAlpha == 0.f) {
        isShow = false;
        gameObject().SetActive(false);
    }
}

eng::Routine BuffObject::HitEffect() {
    eng::Transform* t = ImageTransform(image);
    if (!t) co_return;
    // Up, then back down, each taking hitDuration: 0.1 makes a pulse of about 0.2 seconds.
    for (int half = 0; half < 2; ++half) {
        const eng::Vec3 from = half == 0 ? _originalScale : _targetScale;
        const eng::Vec3 to = half == 0 ? _targetScale : _originalScale;
        float elapsed = 0.f;
        while (elapsed < hitDuration) {
            elapsed += eng::Time::deltaTime();
            t->SetLocalScale(eng::Lerp(from, to, std::clamp(elapsed / hitDuration, 0.f, 1.f)));
            co_await eng::NextFrame{};
        }
    }
    t->SetLocalScale(_originalScale);
}

}  // namespace game
