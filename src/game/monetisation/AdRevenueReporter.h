#pragma once
// Turns every paid ad impression into an "ad_impression" event of the parameter analytics service.
#include <string>

#include "services/ads/AdMediation.h"

namespace services {
class ParamAnalytics;
}

namespace game {

class AdRevenueReporter {
public:
    static inline services::ParamAnalytics* service = nullptr;
    // The "ad_platform" text: the name of the mediation SDK in use (configuration).
    static inline std::string adPlatform;

    // `adUnitId` is not used: the ad-info record names the unit.
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
};

}  // namespace game
