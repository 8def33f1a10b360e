#pragma once
// The buy trigger of a locked garden plot: using it tries to buy the plot.
#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "game/farming/Garden.h"
#include "game/interaction/Interaction.h"

namespace game {

class BuyGarden : public Interaction {
public:
    eng::Ref<Garden> garden;

    void Action() override;

    BOOST_DESCRIBE_CLASS(BuyGarden, (Interaction), (garden), (), ())
};

}  // namespace game
