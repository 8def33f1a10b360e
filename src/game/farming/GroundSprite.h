#pragma once
// A flat shape lying on the ground, sized in world units: `size` is its radius on each axis (a
// sprinkler's circle reaches `size` from its centre). Drawn with its mesh and material; a size of
// zero draws nothing.
#include <boost/describe/class.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class GroundSprite : public eng::MeshRenderer {
public:
    eng::Sprite sprite;
    eng::Vec2 size{1.f, 1.f};
    eng::Vec4 color{1.f, 1.f, 1.f, 1.f};

    // Meshes are 1 across: twice the radius.
    eng::Vec3 drawScale() const override { return {size.x * 2.f, 1.f, size.y * 2.f}; }
    bool hasDrawScale() const override { return true; }

    BOOST_DESCRIBE_CLASS(GroundSprite, (eng::MeshRenderer), (sprite, size, color), (), ())
};

}  // namespace game
