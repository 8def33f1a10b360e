#pragma once
// The flags every character shares (the real player and each bot): what it is doing this tick, as
// the controller, the health and the bots' wandering write them.
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Component.h"

namespace game {

BOOST_DEFINE_ENUM_CLASS(State, Default, Avatar, Climbing, Car)

class PlayerState : public eng::Component {
public:
    State currentPlayerState = State::Default;
    bool canMove = true;
    bool isRagdoll = false;
    bool isGrounded = false;
    bool isWalking = false;
    bool isRunning = false;
    bool onLadder = false;
    bool isClimbing = false;
    bool isDeath = false;
    bool isPushed = false;

    // Bound to scene controls; changes nothing.
    void NewPlayerState(State) {}

    BOOST_DESCRIBE_CLASS(PlayerState, (eng::Component), (currentPlayerState, canMove), (), ())
};

}  // namespace game
