/*
 * Polls the watched character's hurt count, turns a change into a countdown, and turns the
 * countdown into the group's alpha.
 */
#include "game/actors/DamageFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/FaderGroup.h"
#include "game/actors/Health.h"

namespace game {

float DamageFlash::strength() const {
    // Also keeps the division below away from zero.
    if (fadeDuration <= 0.f) return 0.f;
    return peakAlpha * std::clamp(left_ / fadeDuration, 0.f, 1.f);
}

void DamageFlash::OnStart() {
    // Hurts counted before the start don't flash.
    if (const Health* h = health.get()) seenHurts_ = h->hurtCount();
    left_ = 0.f;
    Apply();
}

void DamageFlash::OnTick() {
    if (const Health* h = health.get(); h && h->hurtCount() != seenHurts_) {
        seenHurts_ = h->hurtCount();
        // A hit during a fade restarts it in full; several within one tick make one flash.
        left_ = fadeDuration;
    } else {
        left_ = std::max(0.f, left_ - eng::Time::deltaTime());
    }
    Apply();
}

void DamageFlash::Apply() {
    eng::FaderGroup* group = edges.get();
    if (!group) return;
    const float a = strength();
    group->SetAlpha(a);
    // Off when clear, so the interface layer has nothing to redraw between hits.
    if (group->gameObject().activeSelf() != (a > 0.f)) group->gameObject().SetActive(a > 0.f);
}

}  // namespace game
