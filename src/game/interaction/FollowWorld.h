#pragma once
// An interface element that floats over a world object (the interaction prompt): after every frame's
// ticks it moves to where `lookAt`'s position plus `offset` appears on the screen.
#include <boost/describe/class.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/FaderGroup.h"

namespace game {

class FollowWorld : public eng::Component {
public:
    eng::Ref<eng::GameObject> lookAt;
    eng::Vec3 offset{0.f};
    eng::Ref<eng::FaderGroup> canvasGroup;
    eng::Ref<eng::Camera> _camera;

    // x, y in screen pixels from the bottom-left, z the depth in front of the camera.
    eng::Vec3 position() const { return position_; }

    void OnStart() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(FollowWorld, (eng::Component), (offset), (), ())

private:
    eng::Vec3 position_{0.f};
};

}  // namespace game
