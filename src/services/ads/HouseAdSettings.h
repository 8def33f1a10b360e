#pragma once
// The tuning of the house-ad network, read from the content's JSON. Every key is optional; a value of
// the wrong kind or out of range keeps the default and is named in the warnings.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

struct HouseAdCreative {
    std::string title;
    std::string body;
};

struct HouseAdFormatSettings {
    double length = 15.0;     // seconds the ad plays
    double closeAfter = 5.0;  // seconds before the close button works
    double revenue = 0.0;     // US dollars per impression
};

struct HouseAdSettings {
    std::string networkName = "House";
    double initDelay = 0.5;         // seconds from start to ready
    double loadDelay = 2.0;         // seconds a load takes
    double loadFailShare = 0.0;     // 0..1: share of loads that fail
    double displayFailShare = 0.0;  // 0..1: share of shows that fail
    HouseAdFormatSettings rewarded{15.0, 5.0, 0.012};
    HouseAdFormatSettings interstitial{10.0, 5.0, 0.006};
    HouseAdFormatSettings banner{0.0, 0.0, 0.0008};
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    std::vector<HouseAdCreative> creatives;

    static HouseAdSettings FromJson(const nlohmann::json& json, std::vector<std::string>* warnings = nullptr);
};

}  // namespace services
