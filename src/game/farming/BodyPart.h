#pragma once
// One drawn part of a plant or fruit: a mesh renderer whose material gold and rainbow specimens
// replace.
#include <boost/describe/class.hpp>

#include "engine/render/MeshRenderer.h"

namespace game {

class BodyPart : public eng::MeshRenderer {
public:
    BOOST_DESCRIBE_CLASS(BodyPart, (eng::MeshRenderer), (), (), ())
};

}  // namespace game
