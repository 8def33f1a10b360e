/*
 * Runs the real start-up against the shipped settings, then checks the pointers it filled in and
 * the text its analytics left in a temporary file. Start must come first, since both the
 * activation and the revenue report depend on the services it makes.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"
#include "game/core/OutsideServices.h"
#include "game/monetisation/AdRevenueReporter.h"
#include "game/monetisation/MonetisationServices.h"
#include "services/analytics/EventAnalytics.h"

namespace game {
namespace {

// What start-up hands the session: every service, the event service already running, and the
// ad platform's name as the settings give it; the key never lands in the analytics file whole.
TEST(MonetisationServicesTest, StartUpHandsTheSessionEveryServiceFromTheSettings) {
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    const eng::AssetLoader assets(GREENPLOT_CONTENT_DIR);
    TempFolder dir;
    MonetisationOptions options;
    options.analyticsFile = dir / "analytics.jsonl";
    options.seed = 1;
    OutsideServices outside;
    MonetisationServices monetisation;
    monetisation.Start(assets, nullptr, options, outside);

    ASSERT_NE(outside.ads, nullptr);
    // The pointers have different types, so they are compared as plain addresses: one network has
    // to stand behind both.
    EXPECT_EQ(static_cast<const void*>(outside.ads), static_cast<const void*>(outside.houseAds));
    ASSERT_NE(outside.events, nullptr);
    EXPECT_TRUE(outside.events->activated());
    EXPECT_NE(outside.params, nullptr);
    EXPECT_NE(outside.appServices, nullptr);
    EXPECT_NE(outside.remoteConfig, nullptr);
    EXPECT_EQ(outside.adPlatform, assets.LoadJson("Services/Ads")->at("adPlatform").get<std::string>());

    // Reports one paid ad so that the file gets a line carrying the platform's name, which is
    // looked for below.
    AdRevenueReporter::OnAdRevenuePaidEvent(outside, "unused", {"inter-unit", "INTER", "House", "", 0.25});
    // The services are still alive here, so the lines must reach the file without waiting for a
    // shutdown.
    std::ifstream in(options.analyticsFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string key = assets.LoadJson("Services/Analytics")->at("apiKey").get<std::string>();
    EXPECT_EQ(text.str().find(key), std::string::npos);
    // The last raw string is a single closing quote, so the name has to match to its end and not
    // just at its start.
    EXPECT_NE(text.str().find(R"("ad_platform":")" + outside.adPlatform + R"(")"), std::string::npos)
        << text.str();
}

}  // namespace
}  // namespace game
