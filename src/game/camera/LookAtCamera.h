#pragma once
// Turns its object toward the main camera (or away from it with `normalFacing`), keeping the
// angles of the locked axes.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class LookAtCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> _camera;
    bool normalFacing = false;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(LookAtCamera, (eng::Component), (normalFacing, lockX, lockY, lockZ), (), ())
};

}  // namespace game
