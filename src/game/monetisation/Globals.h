#pragma once
// The advertisements, remote configuration and analytics back to start-up: no services,
// no keys.
#include "game/monetisation/AdManager.h"
#include "game/monetisation/AdRevenueReporter.h"
#include "game/monetisation/AnalyticsActivator.h"
#include "game/monetisation/HouseAdScreen.h"
#include "game/monetisation/RemoteConfigManager.h"

namespace game {

inline void ResetMonetisationGlobals() {
    AdManager::sdk = nullptr;
    AdManager::analytics = nullptr;
    AdRevenueReporter::service = nullptr;
    AdRevenueReporter::adPlatform.clear();
    AnalyticsActivator::service = nullptr;
    AnalyticsActivator::apiKey.clear();
    HouseAdScreen::network = nullptr;
    RemoteConfigManager::appServices = nullptr;
    RemoteConfigManager::remoteConfig = nullptr;
}

}  // namespace game
