#pragma once
// The second analytics service: events by name with a list of named parameters, kept in order.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
};

class ParamAnalytics {
public:
    virtual ~ParamAnalytics() = default;
    // False when the event was not recorded.
    virtual bool LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) = 0;
};

}  // namespace services
