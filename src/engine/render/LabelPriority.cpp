#include "engine/render/LabelPriority.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelLayout.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void LabelPriority::OnEnable() {
    // An interface element fades through a group of its own, so it never fights the fades others
    // drive on it (the prompt's fade in and out).
    if (!fader_ && GetComponent<RectTransform>()) fader_ = gameObject().AddComponent<FaderGroup>();
    LabelLayout::Of(scene()).Add(*this);
}

void LabelPriority::OnDisable() {
    if (auto* layout = scene().GetSystem<LabelLayout>()) layout->Remove(*this);
    shown_ = false;
}

const FaderGroup* LabelPriority::fader() const {
    return fader_.get();
}

void LabelPriority::Step(bool yield, bool wasShown, float seconds) {
    yielding_ = yield;
    const float target = yield ? 0.f : 1.f;
    if (!wasShown || fadeSeconds <= 0.f) {
        alpha_ = target;
    } else {
        const float step = seconds / fadeSeconds;
        alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    }
    if (FaderGroup* group = fader_.get()) {
        // Interaction stays with what is shown: a label that has given way lets the pointer through.
        group->SetAlpha(alpha_);
        group->blocksRaycasts = !yield;
    }
    if (auto* world = GetComponent<WorldLabel>()) world->fade = alpha_;
}

}  // namespace eng
