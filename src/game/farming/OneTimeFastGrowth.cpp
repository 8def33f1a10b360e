#include "game/farming/OneTimeFastGrowth.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/farming/VegetableBase.h"

namespace game {

void OneTimeFastGrowth::OnStart() {
    const eng::Vec3 center = transform().position();
    for (eng::Collider* collider : eng::Physics::OverlapSphere(center, detectionRadius, _layer)) {
        eng::GameObject& object = collider->gameObject();
        auto* vegetable = object.GetComponent<VegetableBase>();
        if (!vegetable) continue;
        eng::Log::Info("Обнаружено растение: {} на расстоянии {:.1f} метров", object.name(),
                       eng::Distance(center, object.transform().position()));
        vegetable->AddFastGrowth(time);
    }
}

}  // namespace game
