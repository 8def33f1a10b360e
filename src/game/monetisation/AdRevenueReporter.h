#pragma once
// Turns every paid ad impression into an "ad_impression" event of the parameter analytics service.
#include <string>

#include "services/ads/AdMediation.h"

namespace game {

struct OutsideServices;

class AdRevenueReporter {
public:
    // Sent to the parameter service of `outside`, with its "ad_platform" text; nothing without one.
    // `adUnitId` is not used: the ad-info record names the unit.
    static void OnAdRevenuePaidEvent(const OutsideServices& outside, const std::string& adUnitId,
                                     const services::AdInfo& adInfo);
};

}  // namespace game
