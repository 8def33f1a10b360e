#pragma once
// Hides a character's figure while the camera is inside or right beside it: a bot that wanders up
// to the camera would otherwise fill the screen with a close-up of its shirt. Its name tag hides
// on its own (Nickname). The figure is the renderers under this object, found when it starts.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class HideNearCamera : public eng::Component {
public:
    // From the camera to the character's upright axis (feet to `height`), in metres.
    float closerThan = 1.8f;
    float height = 1.8f;

    // Whether the figure is hidden now.
    bool hidden() const { return hidden_; }

    void OnStart() override;
    void OnLateTick() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(HideNearCamera, (eng::Component), (closerThan, height), (), ())

private:
    void Show(bool shown);

    std::vector<eng::Ref<eng::MeshRenderer>> figure_;
    bool hidden_ = false;
};

}  // namespace game
