/*
 * Builds the analytics, ad and remote configuration services in that order, keeps them in
 * unique_ptrs and lends raw pointers to them through OutsideServices. Settings that are missing or
 * of the wrong kind are logged and replaced by empty values, so start-up carries on. A single
 * analytics object serves as both the event and the parameter service.
 */
#include "game/monetisation/MonetisationServices.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/ContentPath.h"
#include "engine/core/Log.h"
#include "game/core/OutsideServices.h"
#include "game/monetisation/AnalyticsActivator.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/analytics/JsonLinesAnalytics.h"
#include "services/remoteconfig/LocalAppServices.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace game {

namespace {

// The result is an object even on failure, so callers can look up keys without testing its kind;
// nlohmann's value() throws on anything else.
nlohmann::json Settings(const eng::AssetLoader& assets, const char* path) {
    auto doc = assets.LoadJson(path);
    if (!doc || !doc->is_object()) {
        eng::Log::Error("services: the settings '{}' are missing or not a JSON object", path);
        return nlohmann::json::object();
    }
    return *doc;
}

// The text under `key` of the settings file `path`; a value of another kind is told and read as "".
std::string Text(const nlohmann::json& doc, const char* path, const char* key) {
    return eng::ContentCheck(std::string(path) + ".json").Text(doc, key);
}

// The content's source: an address as it stands, a content path resolved inside the content folder.
services::RemoteSource ContentSource(const eng::AssetLoader& assets, const std::string& source) {
    auto parsed = services::RemoteSource::Parse(source);
    // Only a source that parses as a file is held to the content folder; other kinds pass through
    // unchanged.
    if (parsed.kind != services::RemoteSource::Kind::File) return parsed;
    if (auto file = eng::ContentPath::Resolve(assets.root(), source, ".json")) {
        // A path that resolves inside the folder is checked again for where it leads. Either
        // refusal returns a default-constructed source.
        if (auto outside = eng::ContentPath::OutsideTarget(assets.root(), *file)) {
            eng::Log::Error(
                "services: the remote configuration '{}' is refused: it leads to '{}', outside "
                "the content folder",
                source, outside->string());
            return {};
        }
        return {parsed.kind, file->string()};
    }
    eng::Log::Error("services: the remote configuration source '{}' is not a path inside the content",
                    source);
    return {};
}

}  // namespace

// The constructor and destructor are defined here because the unique_ptr members need the complete
// service types, which the header only declares.
MonetisationServices::MonetisationServices() = default;

MonetisationServices::~MonetisationServices() = default;

// Meant to run once per object: a second call would destroy the services that an earlier `out`
// still points to.
void MonetisationServices::Start(const eng::AssetLoader& assets, services::HttpClient* http,
                                 const MonetisationOptions& options, OutsideServices& out) {
    analytics_ = std::make_unique<services::JsonLinesAnalytics>(options.analyticsFile);
    if (!analytics_->error().empty()) eng::Log::Error("analytics: {}", analytics_->error());
    out.events = analytics_.get();
    out.params = analytics_.get();
    // The result is not used, since the activator logs its own failures and the remaining services
    // do not depend on it.
    AnalyticsActivator::Activate(
        analytics_.get(), Text(Settings(assets, "Services/Analytics"), "Services/Analytics", "apiKey"));

    const nlohmann::json ads = Settings(assets, "Services/Ads");
    out.adPlatform = Text(ads, "Services/Ads", "adPlatform");
    std::vector<std::string> warnings;
    // The default covers only a missing key; a value of another kind comes back as it is and is
    // replaced below.
    nlohmann::json houseJson = ads.value("houseNetwork", nlohmann::json::object());
    if (!houseJson.is_object()) {
        eng::Log::Warning(
            "services: Services/Ads.json: houseNetwork: expected an object, found {}; the defaults "
            "are used",
            houseJson.type_name());
        houseJson = nlohmann::json::object();
    }
    auto house = services::HouseAdSettings::FromJson(houseJson, &warnings);
    for (const auto& w : warnings) eng::Log::Warning("services: Services/Ads houseNetwork.{}", w);
    // Seeded before the network is made, so even its first draw follows the given seed. The random
    // device is consulted only when there is none.
    generator_.seed(options.seed ? *options.seed : std::random_device{}());
    // The network draws numbers from 0 up to but not including 1 through a lambda that holds this,
    // so it must not draw after this object is gone.
    network_ = std::make_unique<services::HouseAdNetwork>(
        std::move(house), [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator_); });
    network_->SetCloseAtEnd(options.headless);
    out.ads = network_.get();
    out.houseAds = network_.get();

    // An option that is set wins even when its text is empty. The settings file is then not read,
    // and the source is not limited to the content folder.
    const services::RemoteSource source =
        options.remoteConfig ? services::RemoteSource::Parse(*options.remoteConfig)
                             : ContentSource(assets, Text(Settings(assets, "Services/RemoteConfig"),
                                                          "Services/RemoteConfig", "source"));
    appServices_ = std::make_unique<services::LocalAppServices>(source, http);
    remoteConfig_ = std::make_unique<services::LocalRemoteConfig>(
        source, http, [](const std::string& warning) { eng::Log::Warning("remote config: {}", warning); });
    out.appServices = appServices_.get();
    out.remoteConfig = remoteConfig_.get();
}

}  // namespace game
