/*
 * Build turns a configuration text or a named source into a running scene: it makes the services
 * first, puts plain pointers to them into the session, then creates the components and links them
 * by hand. Tests change `house` before Build, while `draws` may also be filled afterwards because
 * the network asks for each draw through a callback. Run moves the scene on in fixed steps, and
 * Ready is the usual way to reach loaded ads. What the game reported is then compared as text:
 * Lines and NewLines read the analytics file, Event and Impression spell out the lines expected in
 * it.
 */
#pragma once
// The ads as the game runs them, on a small scene: the remote configuration (a local file or a
// given source), the two shops, the reset buttons, the message line, the ad manager with its timer
// and reward handler, and the house-ad network with exact timings and queued draws for its fail
// shares. Both analytics services write to a file the tests read back line by line.
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/AdRevenueReporter.h"
#include "game/monetisation/HouseAdScreen.h"
#include "game/monetisation/InterstitialTimer.h"
#include "game/monetisation/RemoteConfigManager.h"
#include "game/monetisation/RewardAdManager.h"
#include "game/ui/Message.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/analytics/JsonLinesAnalytics.h"
#include "services/http/HttpClient.h"
#include "services/remoteconfig/LocalAppServices.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/SceneFixture.h"

namespace game::test {

inline const std::string kSdkKey(86, 'k');
inline constexpr const char* kApiKey = "3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c2d";

class AdsFixture : public ::test::SceneFixture {
protected:
    AdsFixture() {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        texts.Load(eng::AssetLoader(GREENPLOT_CONTENT_DIR));
        // Both delays are whole numbers of Run's quarter-second steps: 0.5 is two steps and 2.0 is
        // eight, so a load ends on a frame and not between two.
        house.initDelay = 0.5;
        house.loadDelay = 2.0;
        house.rewarded = {15.0, 5.0, 0.012};
        house.interstitial = {10.0, 5.0, 0.006};
        house.networkName = "House";
        house.creatives = {{"Grow more", "Water daily"}};
    }

    // The remote source: a file with `remoteBody`, unless `source` names another one.
    void Build(const std::string& remoteBody = R"({"no_ads": false})",
               std::optional<std::string> source = {}) {
        // Only an absent `source` writes the file. An empty string is still a given source, and
        // RemoteChainTest uses it for the case with no source configured; `remoteBody` is ignored
        // then.
        if (!source) {
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before a service can read it.
            std::ofstream(dir / "remote.json") << remoteBody;
            source = (dir / "remote.json").string();
        }
        // Draws are taken from the front, and an empty queue gives 0.99. With {0.1, 0.7} queued,
        // the calls return 0.1, 0.7 and from then on 0.99.
        network = std::make_unique<services::HouseAdNetwork>(house, [this] {
            if (draws.empty()) return 0.99;
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
        analytics = std::make_unique<services::JsonLinesAnalytics>(analyticsFile());
        // The activation becomes the first line of the analytics file, the one that Lines leaves
        // out.
        ASSERT_TRUE(analytics->Activate({kApiKey, false}));
        const auto remoteSource = services::RemoteSource::Parse(*source);
        appServices = std::make_unique<services::LocalAppServices>(remoteSource, http.get());
        remoteConfig = std::make_unique<services::LocalRemoteConfig>(remoteSource, http.get());

        NewScene({});
        // The session is filled before Load, so the components created there find their services
        // in place. These are borrowed pointers; the fixture's unique_ptr members own the
        // services.
        OutsideServices& outside = Session::Of(*scene).services;
        // One network object serves both as the general ad service and as the house-ad service, so
        // the manager and the house-ad screen work on the same state.
        outside.ads = network.get();
        outside.houseAds = network.get();
        outside.events = analytics.get();
        outside.params = analytics.get();
        outside.adPlatform = "Greenplot House Ads";
        outside.appServices = appServices.get();
        outside.remoteConfig = remoteConfig.get();
        scene->Load([&] {
            scene->CreateObject("UTF")->AddComponent<UTF>();
            message = AddMessageLine(*AddHud(), false);
            remote = scene->CreateObject("RemoteConfig")->AddComponent<RemoteConfigManager>();
            eng::GameObject* shops = scene->CreateObject("Shops");
            seedShop = shops->AddComponent<Shop>();
            seedShop->initialTime = 600.f;
            gadgetShop = shops->AddComponent<ShopGadget>();
            gadgetShop->initialTime = 600.f;
            seedButton = MakeButton("SeedReset");
            gadgetButton = MakeButton("GadgetReset");
            alert = scene->CreateObject("AdAlert")->AddComponent<eng::Label>();
            alert->gameObject().SetActive(false);

            eng::GameObject* ads = scene->CreateObject("Ads");
            eng::GameObject* timerObject = scene->CreateObject("InterstitialTimer", ads);
            // Switched off before the component is added, so the timer never starts out active.
            // RemoteChainTest expects it to be active only after a fetched flag that allows ads.
            timerObject->SetActive(false);
            timer = timerObject->AddComponent<InterstitialTimer>();
            eng::GameObject* rewardObject = scene->CreateObject("RewardAdManager", ads);
            rewardObject->SetActive(false);
            rewards = rewardObject->AddComponent<RewardAdManager>();
            rewards->_seedResetButton = &seedButton->gameObject();
            rewards->_gadgetResetButton = &gadgetButton->gameObject();
            // Added after the timer and the reward handler because its fields point to them. The
            // fields are filled while still inside the Load callback, before a test runs any
            // frames.
            manager = ads->AddComponent<AdManager>();
            manager->sdkKey = kSdkKey;
            manager->rewardedAdUnitId = "rewarded-unit";
            manager->interstitialAdUnitId = "inter-unit";
            manager->bannerAdUnitId = "banner-unit";
            manager->interstitialTimer = timer;
            manager->rewardAdManager = rewards;
            manager->_adAlert = alert;
            screen = scene->CreateObject("HouseAd")->AddComponent<HouseAdScreen>();
        });
    }

    eng::Button* MakeButton(const char* name) {
        eng::GameObject* o = scene->CreateObject(name);
        o->SetActive(false);  // hidden until the remote flag allows ads
        return o->AddComponent<eng::Button>();
    }

    // Steps of a quarter second, which add up exactly.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step: Run(3) gives 12.5 and so 12
        // steps, Run(2.6) gives 10.9 and so 10 steps, or 2.5 seconds.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) scene->Step(0.25);
    }
    // Runs until both ads have loaded (the SDK starts in 0.5 s, a load takes 2 s).
    void Ready() {
        // Start and load together take 2.5 seconds, so 3 leaves two spare frames.
        Run(3);
        ASSERT_TRUE(network->IsRewardedAdReady("rewarded-unit"));
        ASSERT_TRUE(network->IsInterstitialReady("inter-unit"));
    }

    std::filesystem::path analyticsFile() const { return dir / "analytics.jsonl"; }
    // Every line after the activation, and (with `from`) only those not read before.
    std::vector<std::string> Lines() {
        std::ifstream in(analyticsFile());
        std::vector<std::string> out;
        std::string line;
        std::getline(in, line);  // the activation
        while (std::getline(in, line)) out.push_back(line);
        return out;
    }
    // Reads the whole file again and returns what lies past the `seen` count, then moves the count
    // to the end. After three lines read and two more written, the next call returns just those
    // two. The std::min keeps the start inside the vector should the file have become shorter.
    std::vector<std::string> NewLines() {
        auto all = Lines();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())),
                                       all.end());
        seen = all.size();
        return fresh;
    }
    // Escapes quotes and backslashes only, so {"a":1} is stored as {\"a\":1}. `json` must hold no
    // line breaks or other control characters, and `name` goes in as it is.
    static std::string Event(const std::string& name, const std::string& json) {
        std::string escaped;
        for (char c : json) {
            if (c == '"' || c == '\\') escaped += '\\';
            escaped += c;
        }
        return R"({"service":"events","name":")" + name + R"(","json":")" + escaped + R"("})";
    }
    // The result is compared as text, so the order of the fields matters. `value` goes in without
    // quotes and must be spelled as the service writes the number. The platform and source names
    // repeat the ones set in Build and in the constructor.
    static std::string Impression(const std::string& unit, const std::string& format,
                                  const std::string& value) {
        return R"({"service":"params","name":"ad_impression","params":{"ad_platform":"Greenplot House Ads",)"
               R"("ad_source":"House","ad_unit_name":")" +
               unit + R"(","ad_format":")" + format + R"(","currency":"USD","value":)" + value + "}}";
    }

    services::HouseAdSettings house;
    std::deque<double> draws;
    // Declared before the two remote services, which hold its raw pointer: members are destroyed
    // in reverse order, so the client outlives them.
    std::unique_ptr<services::HttpClient> http = services::MakeHttpClient(2);
    std::unique_ptr<services::HouseAdNetwork> network;
    std::unique_ptr<services::JsonLinesAnalytics> analytics;
    std::unique_ptr<services::LocalAppServices> appServices;
    std::unique_ptr<services::LocalRemoteConfig> remoteConfig;
    // This pointer and the component pointers below refer to the scene of the latest Build; copies
    // taken before another Build must not be used after it.
    RemoteConfigManager* remote = nullptr;
    Shop* seedShop = nullptr;
    ShopGadget* gadgetShop = nullptr;
    Message* message = nullptr;
    eng::Button* seedButton = nullptr;
    eng::Button* gadgetButton = nullptr;
    eng::Label* alert = nullptr;
    InterstitialTimer* timer = nullptr;
    RewardAdManager* rewards = nullptr;
    AdManager* manager = nullptr;
    HouseAdScreen* screen = nullptr;
    // Number of lines NewLines has already handed out, not counting the activation.
    size_t seen = 0;
};

}  // namespace game::test
