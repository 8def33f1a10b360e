#pragma once
// A red glow at the screen's edges whenever the watched character is hurt (a fire hit, a fall): it
// flares to `peakAlpha` at once and fades out over `fadeDuration` seconds of game time, so a hit
// can never go unnoticed even with the health bar off to one side.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class FaderGroup;
}  // namespace eng

namespace game {

class Health;

class DamageFlash : public eng::Component {
public:
    eng::Ref<Health> health;
    // The edge pictures, faded as one.
    eng::Ref<eng::FaderGroup> edges;
    float peakAlpha = 0.85f;
    float fadeDuration = 0.6f;

    // The glow's strength now, 0 to `peakAlpha`.
    float strength() const;

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(DamageFlash, (eng::Component), (health, edges, peakAlpha, fadeDuration), (), ())

private:
    void Apply();

    int seenHurts_ = 0;
    float left_ = 0.f;  // seconds of the fade still to run
};

}  // namespace game
