/*
 * Tests the service pointer and then the form of the key before it hands a configuration to the
 * event service, and turns each failure into a logged error and a false result.
 */
#include "game/monetisation/AnalyticsActivator.h"

#include "engine/core/Log.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/Uuid.h"

namespace game {

bool AnalyticsActivator::Activate(services::EventAnalytics* service, const std::string& apiKey) {
    eng::Log::Info("analytics: starting the event service");
    if (!service) {
        eng::Log::Error("analytics: there is no event service to start");
        return false;
    }
    // Checked before the service sees the key, so a malformed one leaves the service unactivated.
    if (!services::IsUuid(apiKey)) {
        eng::Log::Error("analytics: the API key in the settings is not a UUID; events will not be reported");
        return false;
    }
    services::AnalyticsConfig config;
    config.apiKey = apiKey;
    config.firstActivationAsUpdate = false;
    if (!service->Activate(config)) {
        eng::Log::Error("analytics: the event service did not start: {}", service->error());
        return false;
    }
    // The log gets the key through MaskedKey, not as it stands.
    eng::Log::Info("analytics: the event service is running with the key {}", services::MaskedKey(apiKey));
    return true;
}

}  // namespace game
