/*
 * Registers the component classes of the sprinklers, growth boosts and garden plots, each under a
 * string equal to its class name. VegetableBase is not among them: RegisterFarmingComponents
 * registers it, so a scene that has both plots and plants needs both calls.
 */
#include "game/farming/FieldComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Camera.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/render/MaterialRefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/farming/BuyGarden.h"
#include "game/farming/DestroyAfter.h"
#include "game/farming/Garden.h"
#include "game/farming/GardenManager.h"
#include "game/farming/GroundSprite.h"
#include "game/farming/OneTimeFastGrowth.h"
#include "game/farming/Radius.h"
#include "game/farming/RaycastController.h"
#include "game/farming/Sprinkler.h"
#include "game/farming/VegetableBase.h"
#include "game/interaction/FollowCursor3DWithOffset.h"

namespace game {

void RegisterFieldComponents(eng::ComponentRegistry& registry) {
    registry.Register<Sprinkler>("Sprinkler");
    registry.Register<RaycastController>("RaycastController");
    registry.Register<Radius>("Radius");
    registry.Register<GroundSprite>("GroundSprite");
    registry.Register<OneTimeFastGrowth>("OneTimeFastGrowth");
    registry.Register<DestroyAfter>("DestroyAfter");
    // Garden leaves isUnlocked out of its described members; the flag is filled from the save
    // document by CheckInformation when the plot starts.
    registry.Register<Garden>("Garden");
    registry.Register<BuyGarden>("BuyGarden");
    registry.Register<GardenManager>("GardenManager");
}

}  // namespace game
