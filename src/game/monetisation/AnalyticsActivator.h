#pragma once
// Brings the event analytics service up once, when the application starts and before the first scene
// loads. The API key is configuration (content/Services/Analytics.json), checked to be a UUID.
#include <string>

namespace services {
class EventAnalytics;
}

namespace game {

class AnalyticsActivator {
public:
    // True when `service` is activated with `apiKey`; no service, a key that is not a UUID or a
    // service that cannot record is one error line, and the game plays on without event reports.
    static bool Activate(services::EventAnalytics* service, const std::string& apiKey);
};

}  // namespace game
