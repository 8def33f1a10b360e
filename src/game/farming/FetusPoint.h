#pragma once
// A place on a fertile plant where one fruit grows, authored on the plant's view. The point is empty
// while no fruit grows there (none yet, or its object has been destroyed).
#include <boost/describe.hpp>

#include "engine/core/Object.h"
#include "game/farming/VegetableBase.h"

namespace game {

struct FetusPoint {
    // The anchor the fruit is attached to.
    eng::Ref<eng::GameObject> point;
    eng::Ref<VegetableBase> fetusBase;

    bool empty() const { return !fetusBase; }
};
BOOST_DESCRIBE_STRUCT(FetusPoint, (), (point, fetusBase))

}  // namespace game
