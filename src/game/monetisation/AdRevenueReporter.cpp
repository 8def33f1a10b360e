/*
 * Forwards the network, unit, format and revenue of a paid ad to parameter analytics, and does
 * nothing while no service is set.
 */
#include "game/monetisation/AdRevenueReporter.h"

#include "engine/core/Log.h"
#include "services/analytics/ParamAnalytics.h"

namespace game {

void AdRevenueReporter::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                             const services::AdInfo& adInfo) {
    if (!service) return;
    // The revenue is passed on unconverted and labelled USD. A refused event is logged and
    // dropped, with no second attempt.
    const bool ok = service->LogEvent("ad_impression", {{"ad_platform", adPlatform},
                                                        {"ad_source", adInfo.networkName},
                                                        {"ad_unit_name", adInfo.adUnitIdentifier},
                                                        {"ad_format", adInfo.adFormat},
                                                        {"currency", std::string("USD")},
                                                        {"value", adInfo.revenue}});
    if (!ok) eng::Log::Error("analytics: the ad impression could not be recorded");
}

}  // namespace game
