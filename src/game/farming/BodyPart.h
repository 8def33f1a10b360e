#pragma once
// One drawn part of a plant or fruit and the material it is drawn with. Gold and rainbow specimens
// get their parts' materials replaced; the renderer reads `material` by name.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "game/farming/MaterialRef.h"

namespace game {

class BodyPart : public eng::Component {
public:
    MaterialRef material;

    BOOST_DESCRIBE_CLASS(BodyPart, (eng::Component), (material), (), ())
};

}  // namespace game
