#pragma once
// The circle a sprinkler draws on the ground to show how far it reaches: a fill and a stroke,
// both sized to the radius.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {
class GroundSprite;
}  // namespace game

namespace game {

class Radius : public eng::Component {
public:
    float currentRadius = 0.f;
    eng::Ref<GroundSprite> _fill;
    eng::Ref<GroundSprite> _stroke;

    // Shows the circle at `radius`: both sprites are drawn (radius, radius) in size.
    void SetRadius(float radius);

    BOOST_DESCRIBE_CLASS(Radius, (eng::Component), (_fill, _stroke), (), ())
};

}  // namespace game
