#pragma once
// A character that can burn and die: fire builds up while `onFire` (a fire source sets it), and a
// death freezes the character for two seconds before it respawns.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Player;
class PlayerState;

class Entity : public eng::Component {
public:
    static constexpr float kDyingSeconds = 2.f;

    bool isFire = false;
    bool onFire = false;
    eng::Ref<Player> player;
    eng::Ref<PlayerState> _playerState;

    // Starts dying; ignored while already dying.
    void Death();

    BOOST_DESCRIBE_CLASS(Entity, (eng::Component), (player, _playerState), (), ())

private:
    eng::Routine DeathMethod();
};

}  // namespace game
