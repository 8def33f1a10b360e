/*
 * Copies one paid impression's ad-info record into a single analytics event, adding the host's
 * platform text and a fixed currency. It keeps no state, so calls do not depend on one another.
 */
#include "game/monetisation/AdRevenueReporter.h"

#include "engine/core/Log.h"
#include "game/core/OutsideServices.h"
#include "services/analytics/ParamAnalytics.h"

namespace game {

void AdRevenueReporter::OnAdRevenuePaidEvent(const OutsideServices& outside, const std::string& /*adUnitId*/,
                                             const services::AdInfo& adInfo) {
    services::ParamAnalytics* service = outside.params;
    if (!service) return;
    // The revenue is passed on unconverted, so adInfo.revenue has to be in US dollars already for
    // the event to be true.
    const bool ok = service->LogEvent("ad_impression", {{"ad_platform", outside.adPlatform},
                                                        {"ad_source", adInfo.networkName},
                                                        {"ad_unit_name", adInfo.adUnitIdentifier},
                                                        {"ad_format", adInfo.adFormat},
                                                        {"currency", std::string("USD")},
                                                        {"value", adInfo.revenue}});
    if (!ok) eng::Log::Error("analytics: the ad impression could not be recorded");
}

}  // namespace game
