#pragma once
// A character's health with its bar, and fire: the build-up grows while the character stands in
// fire and burns down after, and while it lasts the character takes a hit every `_fireDamageDelay`.
// At zero health the character dies (and is refilled at once).
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class Slider;
}  // namespace eng

namespace game {

class BuffObject;
class Entity;

class Health : public eng::Component {
public:
    static constexpr float kFireGrowth = 4.f;  // build-up per second in fire
    static constexpr float kFireDecay = 2.f;   // burnt down per second while burning

    eng::Ref<Entity> entity;
    float currentHealth = 100.f;
    float maxHealth = 100.f;
    eng::Ref<eng::Slider> _healthSlider;
    float accumulatedFireDamage = 0.f;
    float accumulatedMaxFireDamage = 100.f;
    float fireDamage = 7.5f;
    float _fireDamageDelay = 1.f;
    float _lastFireDamageDelay = 0.f;
    eng::Ref<eng::GameObject> _fireParticle;
    eng::Ref<BuffObject> _fireHealthObject;
    std::vector<eng::Ref<BuffObject>> _allBuffsObjects;
    std::vector<eng::AudioClipPtr> _hitClips;
    eng::Ref<eng::AudioSource> _audioSource;

    void AddFire();
    void FireHolder();
    void HurtDamage(float damage);
    void RefreshHealth();
    void ClearFireDamage();
    void ShowHealthBar();
    bool barShown() const;
    // Hits taken so far, lethal ones included, for whatever shows that the character was hurt.
    int hurtCount() const { return hurtCount_; }

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(Health, (eng::Component),
                         (entity, maxHealth, _healthSlider, accumulatedMaxFireDamage, fireDamage,
                          _fireDamageDelay, _fireParticle, _fireHealthObject, _allBuffsObjects, _hitClips,
                          _audioSource),
                         (), ())

private:
    eng::Routine _ShowHealthBar();
    int hurtCount_ = 0;
    void SetBar(bool visible);
    void UpdateBar();
};

}  // namespace game
