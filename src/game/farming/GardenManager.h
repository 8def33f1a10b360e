#pragma once
// The scene's garden plots, for refreshing them all at once from an interface event.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/farming/Garden.h"

namespace game {

class GardenManager : public eng::Component {
public:
    std::vector<eng::Ref<Garden>> gardens;

    // CheckInformation on every plot.
    void UpdateGardens();

    BOOST_DESCRIBE_CLASS(GardenManager, (eng::Component), (gardens), (), ())
};

}  // namespace game
