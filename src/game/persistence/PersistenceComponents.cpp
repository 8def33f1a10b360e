/*
 * Registers the persistence components with the engine's registry, each under a string equal to
 * its class name; renaming a class does not change its string, so the two must be kept in step by
 * hand.
 */
#include "game/persistence/PersistenceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/persistence/PlayTime.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "game/persistence/SessionData.h"

namespace game {

void RegisterPersistenceComponents(eng::ComponentRegistry& registry) {
    registry.Register<Saves>("Saves");
    registry.Register<ServerTime>("ServerTime");
    registry.Register<SessionData>("SessionData");
    registry.Register<PlayTime>("PlayTime");
}

}  // namespace game
