#pragma once
// Switches between the main camera and the two close-ups (clothing, face).
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class CameraState : public eng::Component {
public:
    eng::Ref<eng::GameObject> _mainCamera;
    eng::Ref<eng::GameObject> _clothCamera;
    eng::Ref<eng::GameObject> _faceCamera;

    // 0: clothing close-up, 1: face close-up; anything else changes nothing.
    void ChangeState(int state);
    void ClearState();

    BOOST_DESCRIBE_CLASS(CameraState, (eng::Component), (_mainCamera, _clothCamera, _faceCamera), (), ())
};

}  // namespace game
