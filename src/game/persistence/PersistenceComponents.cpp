#include "game/persistence/PersistenceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/persistence/DailyReward.h"
#include "game/persistence/DailyRewardView.h"
#include "game/persistence/DataInitialization.h"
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
    registry.Register<DataInitialization>("DataInitialization");
    registry.Register<DailyReward>("DailyReward");
    registry.Register<DailyRewardView>("DailyRewardView");
}

}  // namespace game
