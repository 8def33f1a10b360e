/*
 * Holds the opacity and input switches of a subtree and works out what the groups on an object and
 * its ancestors add up to. The static queries walk up to the root on each call and store nothing,
 * so a changed or disabled group counts from the next query on.
 */
#include "engine/ui/FaderGroup.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Scene.h"

namespace eng {

void FaderGroup::SetAlpha(float alpha) {
    alpha_ = alpha > 0.f ? (alpha < 1.f ? alpha : 1.f) : 0.f;
}

Tween FaderGroup::FadeTo(float alpha, float seconds) {
    // Ended first, or the old and new tweens would both write alpha_.
    fade_.Kill();
    // Both callbacks test this handle before touching the group.
    Ref<FaderGroup> self(this);
    fade_ = TweenSystem::Of(scene())
                .To<float>([self] { return self ? self->alpha() : 0.f; },
                           [self](const float& a) {
                               if (self) self->SetAlpha(a);
                           },
                           alpha, seconds)
                .SetTarget(this)
                .SetUnscaled();
    return fade_;
}

float FaderGroup::AlphaOf(const GameObject& object) {
    float a = 1.f;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const FaderGroup* g : o->GetComponents<FaderGroup>()) {
            // Two nested groups at 0.5 give 0.25.
            if (g->enabled()) a *= g->alpha_;
        }
    }
    return a;
}

bool FaderGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const FaderGroup* g : o->GetComponents<FaderGroup>()) {
            // One such group is enough; no group further up can switch input back on.
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool FaderGroup::BlocksRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const FaderGroup* g : o->GetComponents<FaderGroup>()) {
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace eng
