#pragma once
// World constants of the scene (one per scene): gravity and the time scales the pause restores.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class WorldCharacteristic : public eng::Component {
public:
    float WORLD_GRAVITY = 9.81f;
    // The normal time scale; nothing reads it.
    float WORLD_TIMESCALE_DEFAULT = 1.f;
    // The time scale the game resumes at after a pause.
    float WORLD_TIMESCALE_CURRENT = 1.f;

    BOOST_DESCRIBE_CLASS(WorldCharacteristic, (eng::Component),
                         (WORLD_GRAVITY, WORLD_TIMESCALE_DEFAULT, WORLD_TIMESCALE_CURRENT), (), ())
};

}  // namespace game
