#pragma once
// The splash of the watering can: when it first becomes active it gives every plant within
// `detectionRadius` a growth boost of `time` seconds, once. Its removal belongs to its template.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace game {

class OneTimeFastGrowth : public eng::Component {
public:
    float time = 0.f;
    float detectionRadius = 5.f;
    eng::LayerMask _layer;

    void OnStart() override;

    BOOST_DESCRIBE_CLASS(OneTimeFastGrowth, (eng::Component), (time, detectionRadius, _layer), (), ())
};

}  // namespace game
