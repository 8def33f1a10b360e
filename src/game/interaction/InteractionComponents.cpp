#include "game/interaction/InteractionComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/interaction/Interaction.h"

namespace game {

void RegisterInteractionComponents(eng::ComponentRegistry& registry) {
    registry.Register<Interaction>("Interaction");
}

}  // namespace game
