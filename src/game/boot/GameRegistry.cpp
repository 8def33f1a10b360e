/*
 * Gathers the registration calls of the subsystems into two functions, one for component types and
 * one for console commands. Neither keeps anything itself: what they register goes into the
 * registry and the console they are handed. Among the console calls the order matters, because a
 * later registration can take the place of an earlier one.
 */
#include "game/boot/GameRegistry.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/authoring/EngineComponents.h"
#include "game/actors/ActorsComponents.h"
#include "game/actors/ActorsConsole.h"
#include "game/audio/AudioComponents.h"
#include "game/boot/DataInitialization.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/CameraConsole.h"
#include "game/core/CoreComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/EconomyConsole.h"
#include "game/farming/FarmingComponents.h"
#include "game/farming/FarmingConsole.h"
#include "game/farming/FieldComponents.h"
#include "game/farming/FieldConsole.h"
#include "game/interaction/InteractionComponents.h"
#include "game/interaction/InteractionConsole.h"
#include "game/inventory/InventoryComponents.h"
#include "game/inventory/InventoryConsole.h"
#include "game/monetisation/MonetisationComponents.h"
#include "game/monetisation/MonetisationConsole.h"
#include "game/persistence/PersistenceComponents.h"
#include "game/persistence/PersistenceConsole.h"
#include "game/ui/UiComponents.h"
#include "game/ui/UiConsole.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldConsole.h"

namespace game {

// The engine's own types go in first, then the game's, group by group. A type added to one of
// these groups is picked up without a change here; a new group needs its own call.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
    eng::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterPersistenceComponents(registry);
    // Belongs to the boot folder itself, so it is registered directly and not through a group's
    // function.
    registry.Register<DataInitialization>("DataInitialization");
    RegisterInteractionComponents(registry);
    RegisterFarmingComponents(registry);
    RegisterFieldComponents(registry);
    RegisterInventoryComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterAudioComponents(registry);
    RegisterWorldComponents(registry);
    RegisterUiComponents(registry);
    RegisterActorsComponents(registry);
    RegisterCameraComponents(registry);
    RegisterMonetisationComponents(registry);
}

// `scene` is passed on by reference, and the camera's state provider keeps that reference, so the
// scene must outlive the console's use of these commands.
void RegisterGameConsole(eng::Console& console, eng::Scene& scene) {
    RegisterDailyRewardConsole(console);
    RegisterPersistenceConsole(console);
    RegisterFarmingConsole(console);
    RegisterFieldConsole(console);
    RegisterInventoryConsole(console);
    RegisterEconomyConsole(console);
    RegisterUiConsole(console, scene);
    // Replaces the farming console's direct `use` with the one through the chooser.
    RegisterInteractionConsole(console, scene);
    RegisterActorsConsole(console, scene);
    RegisterCameraConsole(console, scene);
    RegisterWorldConsole(console, scene);
    RegisterMonetisationConsole(console, scene);
}

}  // namespace game
