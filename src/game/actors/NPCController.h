#pragma once
// A bot wandering on the navigation mesh: a random nearby walkable destination for a few seconds,
// then a short rest, over and over; and its walking flags and animation from the agent's speed.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

class Player;

class NPCController : public eng::Component {
public:
    float wanderRadius = 10.f;
    float minWanderTime = 3.f;
    float maxWanderTime = 8.f;
    float minIdleTime = 1.f;
    float maxIdleTime = 4.f;
    eng::NavMeshAgent* agent = nullptr;
    Player* player = nullptr;
    bool isWandering = true;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(NPCController, (eng::Component),
                         (wanderRadius, minWanderTime, maxWanderTime, minIdleTime, maxIdleTime, isWandering),
                         (), ())

private:
    eng::Routine Wander();
};

}  // namespace game
