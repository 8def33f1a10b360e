#pragma once
// A trigger volume (below the world, say) that puts any "Player"-tagged character entering it back
// at a random point of the spawn volume.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class TeleportToSpawn : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
    BOOST_DESCRIBE_CLASS(TeleportToSpawn, (eng::Component), (), (), ())
};

}  // namespace game
