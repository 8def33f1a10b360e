/*
 * Ties each monetisation component class to the string the registry knows it by; the string is
 * separate from the class name, so renaming a class here need not disturb the data that uses it.
 */
#include "game/monetisation/MonetisationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/HouseAdScreen.h"
#include "game/monetisation/InterstitialTimer.h"
#include "game/monetisation/RemoteConfigManager.h"
#include "game/monetisation/RewardAdManager.h"

namespace game {

void RegisterMonetisationComponents(eng::ComponentRegistry& registry) {
    registry.Register<RemoteConfigManager>("RemoteConfigManager");
    registry.Register<AdManager>("AdManager");
    registry.Register<InterstitialTimer>("InterstitialTimer");
    registry.Register<RewardAdManager>("RewardAdManager");
    registry.Register<HouseAdScreen>("HouseAdScreen");
}

}  // namespace game
