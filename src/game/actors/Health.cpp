#include "game/actors/Health.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/actors/BuffObject.h"
#include "game/actors/Entity.h"

namespace game {

void Health::OnStart() {
    currentHealth = maxHealth;
    if (eng::Slider* s = _healthSlider.get()) {
        s->SetRange(0.f, maxHealth);
        s->SetValueWithoutNotify(maxHealth);
    }
    SetBar(false);
}

void Health::OnTick() {
    // Growth comes first, so the tick that finds onFire set can also ignite the character.
    AddFire();
    FireHolder();
}

void Health::SetBar(bool visible) {
    if (eng::Slider* s = _healthSlider.get()) s->gameObject().SetActive(visible);
}

bool Health::barShown() const {
    const eng::Slider* s = _healthSlider.get();
    return s && s->gameObject().activeSelf();
}

void Health::UpdateBar() {
    if (eng::Slider* s = _healthSlider.get()) s->SetValueWithoutNotify(currentHealth);
}

void Health::AddFire() {
    const Entity* e = entity.get();
    if (!e || !e->onFire) return;
    accumulatedFireDamage =
        std::min(accumulatedFireDamage + kFireGrowth * eng::Time::deltaTime(), accumulatedMaxFireDamage);
}

void Health::FireHolder() {
    Entity* e = entity.get();
    if (!e) return;
    if (accumulatedFireDamage > 0.f) {
        if (!e->isFire) {
            e->isFire = true;
            ShowHealthBar();
            if (BuffObject* b = _fireHealthObject.get()) b->Show();
            if (eng::GameObject* flames = _fireParticle.get()) flames->SetActive(true);
        }
        // In fire the net gain is 4 - 2 = 2 per second, so below the cap 10 seconds in it leave
        // about 10 seconds of burning afterwards.
        accumulatedFireDamage -= kFireDecay * eng::Time::deltaTime();
        const float now = eng::Time::time();
        // Timed from the last hit, not from ignition, so catching fire can hurt on the same tick.
        // At 7.5 a hit, the 14th takes 100 health to zero.
        if (now > _lastFireDamageDelay + _fireDamageDelay) {
            HurtDamage(fireDamage);
            if (BuffObject* b = _fireHealthObject.get()) b->Hit();
            _lastFireDamageDelay = now;
        }
    } else if (e->isFire) {
        // The last decay step may have gone below zero; ClearFireDamage resets it.
        e->isFire = false;
        ShowHealthBar();
        ClearFireDamage();
    }
}

void Health::HurtDamage(float damage) {
    ++hurtCount_;
    currentHealth -= damage;
    UpdateBar();
    ShowHealthBar();
    if (currentHealth <= 0.f) {
        currentHealth = 0.f;
        if (Entity* e = entity.get()) e->Death();
        ClearFireDamage();
        RefreshHealth();
        return;
    }
    // The scene gives at least one hurt sound; without one the hit is silent rather than a crash.
    if (!_hitClips.empty() && _audioSource) {
        const int i = eng::Random::Range(0, static_cast<int>(_hitClips.size()));
        _audioSource->PlayOneShot(_hitClips[static_cast<size_t>(i)]);
    }
}

void Health::RefreshHealth() {
    currentHealth = maxHealth;
    UpdateBar();
}

void Health::ClearFireDamage() {
    if (BuffObject* b = _fireHealthObject.get()) b->Hide();
    if (eng::GameObject* flames = _fireParticle.get()) flames->SetActive(false);
    accumulatedFireDamage = 0.f;
}

void Health::ShowHealthBar() {
    // Stops the earlier routine, whose pending hide would otherwise cut the new showing short.
    StopAllRoutines();
    StartRoutine(_ShowHealthBar());
}

eng::Routine Health::_ShowHealthBar() {
    SetBar(true);
    while (true) {
        // Visible buffs hold the bar up, polled every 0.1 seconds; once none is shown it stays two
        // more seconds. After hiding, the loop does not show it again.
        const bool anyShown = std::any_of(_allBuffsObjects.begin(), _allBuffsObjects.end(),
                                          [](const eng::Ref<BuffObject>& b) { return b && b->isShow; });
        if (anyShown) {
            co_await eng::GameSeconds{0.1f};
            continue;
        }
        co_await eng::GameSeconds{2.f};
        SetBar(false);
        co_await eng::GameSeconds{0.1f};
    }
}

}  // namespace game
