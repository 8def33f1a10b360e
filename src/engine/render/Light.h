#pragma once
// The sun: a directional light shining along its object's forward (+Z) axis. The first enabled
// light of the scene lights the frame; the weather blends its colour and intensity.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Component {
public:
    Vec4 color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Light, (Component), (color, intensity), (), ())
};

}  // namespace eng
