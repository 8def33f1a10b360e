#pragma once
// Removes its object `delay` seconds of game time after it first becomes active: short-lived
// effects such as the watering splash take themselves away.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class DestroyAfter : public eng::Component {
public:
    float delay = 1.f;

    void OnStart() override;

    BOOST_DESCRIBE_CLASS(DestroyAfter, (eng::Component), (delay), (), ())
};

}  // namespace game
