#pragma once
// A flat picture lying on the ground, sized in world units (a sprinkler's circle). The renderer
// draws `sprite` at the object's placement, `size` wide and deep, tinted by `color`.
#include <boost/describe/class.hpp>

#include "engine/assets/ContentCodecs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class GroundSprite : public eng::Component {
public:
    eng::Sprite sprite;
    eng::Vec2 size{1.f, 1.f};
    eng::Vec4 color{1.f, 1.f, 1.f, 1.f};

    BOOST_DESCRIBE_CLASS(GroundSprite, (eng::Component), (sprite, size, color), (), ())
};

}  // namespace game
