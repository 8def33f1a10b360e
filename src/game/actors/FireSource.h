#pragma once
// A fire hazard (the campfire): a trigger volume that sets `onFire` on every character standing in
// it and clears it when the character leaves.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class FireSource : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    BOOST_DESCRIBE_CLASS(FireSource, (eng::Component), (), (), ())
};

}  // namespace game
