#pragma once
// Shows the on-screen action button only while something of interest (a plant) is within reach,
// checking twice a second into a fixed buffer; when the button goes, a held action is released.
#include <array>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/interaction/InteractionManager.h"

namespace game {

class VegetableRadiusInput : public eng::Component {
public:
    static constexpr int kBufferSize = 10;

    eng::LayerMask _vegetableLayer = eng::LayerMask::All();
    float _checkRadius = 5.f;
    float _checkInterval = 0.5f;
    float _nextCheckTime = 0.f;
    eng::Ref<eng::GameObject> _inputObject;
    eng::Ref<InteractionManager> _interactionManager;

    void Check();

    void OnCreate() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(VegetableRadiusInput, (eng::Component),
                         (_vegetableLayer, _checkRadius, _checkInterval, _inputObject), (), ())

private:
    std::array<eng::Collider*, kBufferSize> _colliderBuffer{};
};

}  // namespace game
