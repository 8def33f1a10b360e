#pragma once
// The event analytics service: activated once with its API key, then told events by name, each with
// a JSON text the caller builds.
#include <string>
#include <string_view>

namespace services {

struct AnalyticsConfig {
    // A UUID in its 36-character form.
    std::string apiKey;
    // Whether a first activation on this device is counted as an update of an earlier install.
    bool firstActivationAsUpdate = false;
};

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    // False (and nothing activated) when the key is not a UUID or the service cannot record;
    // error() says why.
    virtual bool Activate(const AnalyticsConfig& config) = 0;
    virtual bool activated() const = 0;
    // False when the event was not recorded (not activated, or the write failed).
    virtual bool ReportEvent(std::string_view name, std::string_view json) = 0;
    virtual std::string error() const = 0;
};

}  // namespace services
