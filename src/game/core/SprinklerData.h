#pragma once
// One placed sprinkler; shared by its object and the save document, so the lifetime it counts down
// is the one the next save writes.
#include <memory>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "game/core/ItemData.h"

namespace game {

struct SprinklerData : ItemData {
    float lifeTime = 0.f;  // seconds of work left
    glm::vec3 position{0.f};
};
BOOST_DESCRIBE_STRUCT(SprinklerData, (ItemData), (lifeTime, position))

using SprinklerDataPtr = std::shared_ptr<SprinklerData>;

}  // namespace game
