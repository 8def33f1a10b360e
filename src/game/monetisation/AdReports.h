#pragma once
// The JSON texts of the ad reports, built by plain concatenation with a space after every colon and
// comma. Values are escaped for JSON, which leaves the game's own names as they are.
#include <string>
#include <string_view>

namespace game {

// {"ad_type": "<adType>", "placement": "<placement>", "result": "<result>"}
std::string AdReportText(std::string_view adType, std::string_view placement, std::string_view result);
// {"ad_type": "<adType>", "placement": "<placement>"}
std::string AdReportText(std::string_view adType, std::string_view placement);

}  // namespace game
