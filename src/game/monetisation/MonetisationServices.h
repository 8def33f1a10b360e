#pragma once
// The outside services of the advertisements, the analytics and the remote configuration, made from
// their settings in content/Services and handed to the session (OutsideServices):
//   Services/Analytics.json     {"apiKey": UUID}
//   Services/Ads.json           {"adPlatform": text, "houseNetwork": {house-ad tuning}}
//   Services/RemoteConfig.json  {"source": content path or http(s) address; "" for none}
// The event service is activated here, before the scene loads. The services live as long as this
// object; whoever starts it keeps it for the scene's life.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace eng {
class AssetLoader;
}

namespace services {
class HouseAdNetwork;
class HttpClient;
class JsonLinesAnalytics;
class LocalAppServices;
class LocalRemoteConfig;
}  // namespace services

namespace game {

struct OutsideServices;

struct MonetisationOptions {
    // The JSON-lines file of both analytics services.
    std::filesystem::path analyticsFile;
    // A file or an http(s) address in place of the content's source ("" for none at all).
    std::optional<std::string> remoteConfig;
    // With nobody to press the close button, an ad closes by itself when it has played.
    bool headless = true;
    // Seeds the ad network's own generator (its fail shares), so a seeded run fails the same ads;
    // none seeds it at random. The game's shared generator is left alone.
    std::optional<uint32_t> seed;
};

class MonetisationServices {
public:
    MonetisationServices();
    ~MonetisationServices();

    // Makes the services and fills `out` with them.
    void Start(const eng::AssetLoader& assets, services::HttpClient* http, const MonetisationOptions& options,
               OutsideServices& out);

    services::HouseAdNetwork* network() { return network_.get(); }
    services::JsonLinesAnalytics* analytics() { return analytics_.get(); }

private:
    std::unique_ptr<services::JsonLinesAnalytics> analytics_;
    std::unique_ptr<services::HouseAdNetwork> network_;
    std::unique_ptr<services::LocalAppServices> appServices_;
    std::unique_ptr<services::LocalRemoteConfig> remoteConfig_;
    std::mt19937 generator_;
};

}  // namespace game
