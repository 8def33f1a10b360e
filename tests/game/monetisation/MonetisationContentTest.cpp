/*
 * Loads the shipped content files and holds them against the code that reads them: the form of
 * keys and ids, the remote configuration document, and the field names in the scene. No scene is
 * run. Each test uses its own loader, so they share no state, and an ASSERT guards each loaded
 * document before it is used.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/monetisation/MonetisationComponents.h"
#include "services/ads/HouseAdSettings.h"
#include "services/ads/SdkKey.h"
#include "services/analytics/Uuid.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/ContentTree.h"

namespace game {
namespace {

TEST(MonetisationContentTest, TheKeysAndIdsAreSettingsOfTheRightForm) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    const auto scene = loader.LoadJson("Scene/Main/95-monetisation");
    ASSERT_TRUE(scene && scene->is_array());
    const std::vector<nlohmann::json> managers = support::ComponentsOfType(*scene, "AdManager");
    ASSERT_EQ(1u, managers.size());
    // A missing key reads as an empty string here, so it ends in a failed check and not in an
    // exception.
    EXPECT_TRUE(services::IsSdkKey(managers[0].value("sdkKey", "")));
    for (const char* unit : {"rewardedAdUnitId", "interstitialAdUnitId", "bannerAdUnitId"})
        EXPECT_FALSE(managers[0].value(unit, "").empty()) << unit;

    const auto analytics = loader.LoadJson("Services/Analytics");
    ASSERT_TRUE(analytics);
    EXPECT_TRUE(services::IsUuid(analytics->value("apiKey", "")));

    const auto ads = loader.LoadJson("Services/Ads");
    ASSERT_TRUE(ads);
    EXPECT_FALSE(ads->value("adPlatform", "").empty());
    std::vector<std::string> warnings;
    const auto house = services::HouseAdSettings::FromJson((*ads)["houseNetwork"], &warnings);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_FALSE(house.creatives.empty());
    // Ads must be able to fail in play, and mostly succeed.
    EXPECT_GT(house.loadFailShare, 0.0);
    // Both bounds are strict: a share of exactly 0 or exactly 0.5 fails.
    EXPECT_LT(house.loadFailShare, 0.5);
}

TEST(MonetisationContentTest, TheGameShipsARemoteConfigurationThatRunsAds) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    const auto settings = loader.LoadJson("Services/RemoteConfig");
    ASSERT_TRUE(settings);
    // The `source` setting is used as a content path, so the shipped configuration has to be a
    // document the asset loader can find.
    const auto values = loader.LoadJson(settings->value("source", ""));
    ASSERT_TRUE(values);
    // ParseDocument takes text, so the loaded values are dumped back into a string first.
    const auto parsed = services::LocalRemoteConfig::ParseDocument(values->dump());
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_TRUE(parsed.values.count("no_ads"));
    EXPECT_EQ(services::RemoteValue(false), parsed.values.at("no_ads"));
}

TEST(MonetisationContentTest, TheSceneNamesOnlyRealFields) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    // The registry holds just what this call registers, so a component type left out of it fails
    // at the null check below.
    RegisterMonetisationComponents(registry);
    const auto scene = loader.LoadJson("Scene/Main/95-monetisation");
    ASSERT_TRUE(scene);
    for (const char* typeName :
         {"RemoteConfigManager", "AdManager", "InterstitialTimer", "RewardAdManager", "HouseAdScreen"}) {
        SCOPED_TRACE(typeName);
        const auto* type = registry.Find(typeName);
        ASSERT_NE(type, nullptr);
        const std::vector<nlohmann::json> found = support::ComponentsOfType(*scene, typeName);
        ASSERT_EQ(1u, found.size());
        // Catches a key in the scene file that the component type has no field for, such as a
        // misspelled one.
        support::ExpectOnlyRealFields(*type, found[0]);
    }
}

}  // namespace
}  // namespace game
