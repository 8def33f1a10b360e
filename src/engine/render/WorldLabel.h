#pragma once
// Text drawn in the world at its object: lying flat on the ground, facing up and turned with its
// object (a plot's price), or standing up and turned to the camera (what a seller says). It shows
// the text of a Label on the same object when there is one (so game code that sets the label's text
// changes it), else its own `text`. `height` is the height of one line in world units; standing text
// may keep its line between `minScreenHeight` and `maxScreenHeight` (shares of the screen's height,
// 0 for no bound), so a name tag neither fills the view up close nor vanishes far away.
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
    float minScreenHeight = 0.f;
    float maxScreenHeight = 0.f;
    // Multiplies the colours' alpha: how far the text has given way to a label above it.
    float fade = 1.f;

    // The world height of one line drawn `depth` in front of a camera that shows `pixelsPerUnit`
    // pixels per unit at depth 1 on a screen `screenHeight` pixels high.
    float LineHeightAt(float depth, float pixelsPerUnit, float screenHeight) const;

    // What is drawn now: the sibling label's text, or this component's own.
    std::string shownText() const;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(WorldLabel, (Component),
                         (text, height, faceCamera, color, shadowColor, minScreenHeight, maxScreenHeight), (),
                         ())
};

}  // namespace eng
