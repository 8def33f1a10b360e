#pragma once
// An interface element that floats over a world object (the interaction prompt): after every frame's
// ticks it moves to where `lookAt`'s position plus `offset` appears on the screen, kept whole on
// the screen when that point is off it, so the player always sees what E would do, and above the
// bottom `bottomInset` share of the screen (the quick slots).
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
    float bottomInset = 0.f;
    eng::Ref<eng::FaderGroup> canvasGroup;
    eng::Ref<eng::Camera> _camera;

    // x, y in screen pixels from the bottom-left, z the depth in front of the camera.
    eng::Vec3 position() const { return position_; }

    // Where an element of `size` (pixels) pivoting at `pivot` stands for the projected point
    // `screen` (z the depth), inside a screen of `screenSize`.
    static eng::Vec2 KeptOnScreen(eng::Vec3 screen, eng::Vec2 size, eng::Vec2 pivot, eng::Vec2 screenSize,
                                  float bottomInset = 0.f);

    void OnStart() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(FollowWorld, (eng::Component), (offset, bottomInset), (), ())

private:
    eng::Vec3 position_{0.f};
};

}  // namespace game
