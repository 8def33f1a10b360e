/*
 * Ties each component type of the field interaction to the string the registry knows it by.
 */
#include "game/interaction/InteractionComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/LayerMaskCodec.h"
#include "game/interaction/FollowCursor3DWithOffset.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/InputsManager.h"
#include "game/interaction/Interaction.h"
#include "game/interaction/InteractionManager.h"
#include "game/interaction/VegetableRadiusInput.h"

namespace game {

void RegisterInteractionComponents(eng::ComponentRegistry& registry) {
    // The string is separate from the class name: renaming a class can leave it alone, while
    // changing the string breaks scene data that still uses the old one.
    registry.Register<Interaction>("Interaction");
    registry.Register<InputsManager>("InputsManager");
    registry.Register<FollowCursor3DWithOffset>("FollowCursor3DWithOffset");
    registry.Register<FollowWorld>("FollowWorld");
    registry.Register<InteractionManager>("InteractionManager");
    registry.Register<VegetableRadiusInput>("VegetableRadiusInput");
}

}  // namespace game
