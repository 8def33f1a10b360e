#pragma once
// The outside services of the advertisements, the analytics and the remote configuration, as
// start-up made them from their settings; each is null where the host (or a test) gives none.
#include <string>

namespace services {
class AdMediation;
class AppServices;
class EventAnalytics;
class HouseAdNetwork;
class ParamAnalytics;
class RemoteConfig;
}  // namespace services

namespace game {

struct OutsideServices {
    services::AdMediation* ads = nullptr;
    // The local network behind `ads`, whose ad page the game draws itself.
    services::HouseAdNetwork* houseAds = nullptr;
    services::EventAnalytics* events = nullptr;
    services::ParamAnalytics* params = nullptr;
    services::AppServices* appServices = nullptr;
    services::RemoteConfig* remoteConfig = nullptr;
    // The "ad_platform" text of the ad impressions: the mediation SDK's name, from the settings.
    std::string adPlatform;
};

}  // namespace game
