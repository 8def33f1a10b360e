#pragma once
// Keeps its object's horizontal position on another object's, at its own height.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class FixCameraPoint : public eng::Component {
public:
    eng::Ref<eng::GameObject> _point;
    void OnTick() override;
    BOOST_DESCRIBE_CLASS(FixCameraPoint, (eng::Component), (_point), (), ())
};

}  // namespace game
