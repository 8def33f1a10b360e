#pragma once
// Text drawn in the world at its object: lying flat on the ground, facing up and turned with its
// object (a plot's price), or standing up and turned to the camera (what a seller says). It shows
// the text of a Label on the same object when there is one (so game code that sets the label's text
// changes it), else its own `text`. `height` is the height of one line in world units.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class WorldLabel : public Component {
public:
    std::string text;
    float height = 0.5f;
    bool faceCamera = false;
    Vec4 color{1.f, 0.97f, 0.88f, 1.f};
    // A darker copy just behind the letters keeps them readable on any ground.
    Vec4 shadowColor{0.16f, 0.1f, 0.05f, 0.75f};

    // What is drawn now: the sibling label's text, or this component's own.
    std::string shownText() const;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(WorldLabel, (Component), (text, height, faceCamera, color, shadowColor), (), ())
};

}  // namespace eng
