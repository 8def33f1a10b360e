#pragma once
// Both analytics services on one file of JSON lines, one object per event:
//   {"service":"events","name":"video_ads_start","json":"{\"ad_type\": \"reward\", ...}"}
//   {"service":"params","name":"ad_impression","params":{"ad_platform":"...","value":0.012}}
// and, once, the activation: {"service":"events","name":"activation","config":{...}} with the API key
// masked, since the file is readable by anyone who has the data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "services/analytics/AnalyticsFile.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/ParamAnalytics.h"

namespace services {

class JsonLinesAnalytics : public EventAnalytics, public ParamAnalytics {
public:
    // Opens `path` for appending; a file that cannot be opened leaves both services recording
    // nothing (every call returns false and error() says why).
    explicit JsonLinesAnalytics(const std::filesystem::path& path);

    bool Activate(const AnalyticsConfig& config) override;
    bool activated() const override { return activated_; }
    bool ReportEvent(std::string_view name, std::string_view json) override;
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;
    std::string error() const override;

    const std::filesystem::path& path() const { return file_.path(); }

private:
    AnalyticsFile file_;
    bool activated_ = false;
    std::string error_;
};

}  // namespace services
