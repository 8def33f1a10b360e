/*
 * ZoomOut and ZoomIn only choose the target and OnTick does the moving, so either may be called
 * halfway through a change and the view turns back from where it stands.
 */
#pragma once
// Eases the follow camera's field of view between its normal and its widened value.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class VirtualCamera;
}

namespace game {

class FOVController : public eng::Component {
public:
    // Closer than this, OnTick sets the target exactly, since easing by shares would only creep
    // toward it.
    static constexpr float kSnap = 0.1f;

    float _defaultFOV = 60.f;
    float _targetFOV = 65.f;
    float _transitionSpeed = 2.f;
    eng::VirtualCamera* _virtualCamera = nullptr;
    float _currentTargetFOV = 60.f;

    void ZoomOut() { _currentTargetFOV = _targetFOV; }
    void ZoomIn() { _currentTargetFOV = _defaultFOV; }
    void SetCustomFOV(float defaultFOV, float targetFOV, float speed);
    float fieldOfView() const;

    void OnCreate() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(FOVController, (eng::Component), (_defaultFOV, _targetFOV, _transitionSpeed), (), ())
};

}  // namespace game
