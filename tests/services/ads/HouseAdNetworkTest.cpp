/*
 * Exercises the built-in ad network by simulated time: start-up, loading, showing, closing,
 * rewards, banners and settings. The fixture creates the network with fixed delays and scripted
 * random draws, and subscribes handlers that write each event down as text. Tests request
 * something, advance the clock with Run and compare the list, so the order of events is checked
 * along with their content. Many events are queued and delivered by the next Update, which is why
 * several tests end with an update of zero length.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/ads/HouseAdNetwork.h"
#include "services/ads/SdkKey.h"

namespace {

using services::AdError;
using services::AdInfo;
using services::AdReward;
using services::HouseAdNetwork;
using services::HouseAdSettings;

// One repeated letter is enough, as only the length and the characters matter to the key check.
const std::string kKey(86, 'k');
const std::string kRewarded = "rewarded-unit";
const std::string kInter = "inter-unit";

// A network with exact timings, queued draws for the fail shares, and every event written down.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    // The settings are filled here but used only in Make, so a test can still change them before
    // it calls Make or Started.
    HouseAdNetworkTest() {
        settings.initDelay = 1.0;
        settings.loadDelay = 2.0;
        // In order: the ad's length in seconds, the seconds until it may be closed, and the
        // revenue per showing.
        settings.rewarded = {10.0, 4.0, 0.02};
        settings.interstitial = {6.0, 3.0, 0.01};
        settings.creatives = {{"Grow more", "x"}, {"Water daily", "y"}};
    }
    HouseAdNetwork& Make() {
        net = std::make_unique<HouseAdNetwork>(settings, [this] {
            // With no draw queued, 0.99 lies above the fail shares used in these tests, so loads
            // and shows succeed unless a test asks otherwise.
            if (draws.empty()) return 0.99;
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
        auto note = [this](std::string what) {
            // The name is captured by value, because the handler outlives the call that made it.
            // An ad without a placement leaves a trailing space in the text, which the expected
            // strings repeat.
            return [this, what](const std::string& unit, const AdInfo& info) {
                events.push_back(what + " " + unit + " " + info.placement);
                infos.push_back(info);
            };
        };
        auto& r = net->rewarded;
        r.loaded.Add(note("rewarded.loaded"));
        r.displayed.Add(note("rewarded.displayed"));
        r.hidden.Add(note("rewarded.hidden"));
        r.clicked.Add(note("rewarded.clicked"));
        r.revenuePaid.Add(note("rewarded.revenuePaid"));
        // Failure handlers record a code or message and add nothing to infos, so indexes into
        // infos count only the events written by note.
        r.loadFailed.Add([this](const std::string& u, const AdError& e) {
            events.push_back("rewarded.loadFailed " + u + " " + std::to_string(e.code));
        });
        r.displayFailed.Add([this](const std::string& u, const AdError& e, const AdInfo&) {
            events.push_back("rewarded.displayFailed " + u + " " + e.message);
        });
        r.rewardReceived.Add([this](const std::string& u, const AdReward& reward, const AdInfo& info) {
            events.push_back("rewarded.reward " + u + " " + info.placement + " " +
                             std::to_string(reward.amount));
        });
        auto& i = net->interstitial;
        i.loaded.Add(note("inter.loaded"));
        i.displayed.Add(note("inter.displayed"));
        i.hidden.Add(note("inter.hidden"));
        i.clicked.Add(note("inter.clicked"));
        i.revenuePaid.Add(note("inter.revenuePaid"));
        i.loadFailed.Add([this](const std::string& u, const AdError& e) {
            events.push_back("inter.loadFailed " + u + " " + std::to_string(e.code));
        });
        i.displayFailed.Add([this](const std::string& u, const AdError& e, const AdInfo&) {
            events.push_back("inter.displayFailed " + u + " " + e.message);
        });
        net->sdkInitialized.Add([this] { events.push_back("ready"); });
        net->SetSdkKey(kKey);
        return *net;
    }
    // Steps in tenths of a second.
    void Run(double seconds) {
        // Counts whole steps instead of summing times; adding 0.5 rounds to the nearest, so 1.9 s
        // is 19 updates even if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) net->Update(0.1);
    }
    HouseAdNetwork& Started() {
        // Runs for exactly the start-up delay and then drops the ready event, so tests begin with
        // an initialized network and an empty list.
        Make().InitializeSdk();
        Run(1.0);
        events.clear();
        return *net;
    }

    HouseAdSettings settings;
    std::unique_ptr<HouseAdNetwork> net;
    std::deque<double> draws;
    std::vector<std::string> events;
    std::vector<AdInfo> infos;
};

TEST(SdkKeyTest, IsEightySixUrlSafeCharacters) {
    // 43 + 41 + 2 makes 86 characters and covers lower case, upper case, the hyphen and the
    // underscore.
    EXPECT_TRUE(services::IsSdkKey(std::string(43, 'a') + std::string(41, 'Z') + "-_"));
    EXPECT_FALSE(services::IsSdkKey(std::string(85, 'a')));
    EXPECT_FALSE(services::IsSdkKey(std::string(87, 'a')));
    // The length is right here and in the next case, so only the last character can be the reason
    // for refusal.
    EXPECT_FALSE(services::IsSdkKey(std::string(85, 'a') + "="));
    EXPECT_FALSE(services::IsSdkKey(std::string(85, 'a') + "/"));
}

TEST_F(HouseAdNetworkTest, StartsAfterItsDelayOnlyWithAValidKey) {
    Make();
    net->SetSdkKey("short");
    net->InitializeSdk();
    // Five seconds are well past the 1 s delay, so a refused key means no start at all, not a late
    // one.
    Run(5);
    EXPECT_FALSE(net->isInitialized());
    EXPECT_FALSE(net->error().empty());
    EXPECT_TRUE(events.empty());

    net->SetSdkKey(kKey);
    // The refusal is not final: a valid key lets the same network start, and the delay counts from
    // this call.
    net->InitializeSdk();
    Run(0.9);
    EXPECT_FALSE(net->isInitialized());
    Run(0.1);
    EXPECT_TRUE(net->isInitialized());
    net->InitializeSdk();  // a second start does nothing
    Run(2);
    EXPECT_EQ(std::vector<std::string>{"ready"}, events);
}

TEST_F(HouseAdNetworkTest, LoadsFillAfterTheDelayOrFailForTheirShare) {
    // Has to come before Started, which builds the network from the settings.
    settings.loadFailShare = 0.5;
    Started();
    // A draw below the share of 0.5 is a failure: 0.7 fills and 0.2 does not.
    draws = {0.7, 0.2};  // the first load fills, the second fails
    net->LoadRewardedAd(kRewarded);
    Run(1.9);
    EXPECT_FALSE(net->IsRewardedAdReady(kRewarded));
    Run(0.1);
    EXPECT_TRUE(net->IsRewardedAdReady(kRewarded));
    net->LoadInterstitial(kInter);
    Run(2);
    EXPECT_FALSE(net->IsInterstitialReady(kInter));
    EXPECT_EQ((std::vector<std::string>{"rewarded.loaded rewarded-unit ", "inter.loadFailed inter-unit 204"}),
              events);
}

TEST_F(HouseAdNetworkTest, ARewardedAdWatchedToTheEndGrantsItsRewardBeforeItCloses) {
    Started();
    net->LoadRewardedAd(kRewarded);
    Run(2);
    events.clear();
    net->ShowRewardedAd(kRewarded, "ResetSeedShop");
    ASSERT_TRUE(net->shownAd());
    EXPECT_EQ("Grow more", net->shownAd()->creative.title);
    EXPECT_FALSE(net->IsRewardedAdReady(kRewarded));  // used up
    // One step short of the 4 s after which the ad may be closed.
    Run(3.9);
    EXPECT_FALSE(net->CloseShownAd());  // the close countdown has not run
    // A click is accepted even while closing is not, and it does not end the ad.
    EXPECT_TRUE(net->ClickShownAd());
    // 3.9 + 6.1 makes the full 10 s, which is what earns the reward.
    Run(6.1);
    EXPECT_TRUE(net->shownAd()->watchedToEnd());
    EXPECT_TRUE(net->CloseShownAd());
    EXPECT_FALSE(net->shownAd());
    EXPECT_EQ("rewarded.clicked rewarded-unit ResetSeedShop", events.back());  // the close's come next
    // Delivers the queued events without moving the clock. The reward has to come before hidden,
    // so a listener that acts on the close already knows about it.
    net->Update(0.0);
    EXPECT_EQ((std::vector<std::string>{"rewarded.displayed rewarded-unit ResetSeedShop",
                                        "rewarded.revenuePaid rewarded-unit ResetSeedShop",
                                        "rewarded.clicked rewarded-unit ResetSeedShop",
                                        "rewarded.reward rewarded-unit ResetSeedShop 1",
                                        "rewarded.hidden rewarded-unit ResetSeedShop"}),
              events);
    // Index 0 is the load and index 1 the display; clearing events above did not clear infos.
    EXPECT_EQ("REWARDED", infos.at(1).adFormat);
    EXPECT_EQ("House", infos.at(1).networkName);
    EXPECT_EQ(kRewarded, infos.at(1).adUnitIdentifier);
    EXPECT_DOUBLE_EQ(0.02, infos.at(1).revenue);
}

TEST_F(HouseAdNetworkTest, ARewardedAdClosedEarlyGrantsNothing) {
    Started();
    net->LoadRewardedAd(kRewarded);
    Run(2);
    events.clear();
    net->ShowRewardedAd(kRewarded, "ResetGadgetShop");
    // Five seconds lie between the 4 s that allow closing and the 10 s that grant the reward. The
    // revenue is paid all the same, since it belongs to the showing.
    Run(5);
    EXPECT_TRUE(net->CloseShownAd());
    net->Update(0.0);
    EXPECT_EQ((std::vector<std::string>{"rewarded.displayed rewarded-unit ResetGadgetShop",
                                        "rewarded.revenuePaid rewarded-unit ResetGadgetShop",
                                        "rewarded.hidden rewarded-unit ResetGadgetShop"}),
              events);
}

TEST_F(HouseAdNetworkTest, ShowsThatCannotDisplayReportTheFailure) {
    settings.displayFailShare = 0.5;
    Started();
    net->ShowInterstitial(kInter);  // nothing loaded
    net->LoadInterstitial(kInter);
    Run(2);
    // Queued only after the load has finished, so that the show is what uses it; 0.1 is below the
    // share of 0.5.
    draws = {0.1};  // this show fails
    net->ShowInterstitial(kInter);
    EXPECT_FALSE(net->shownAd());
    // A failed show uses up the loaded ad as well, so another load is needed before the next
    // attempt.
    EXPECT_FALSE(net->IsInterstitialReady(kInter));
    net->LoadInterstitial(kInter);
    Run(2);
    net->ShowInterstitial(kInter);
    ASSERT_TRUE(net->shownAd());
    // No rewarded ad was loaded either, but the reported reason is the ad on screen, so that check
    // comes first.
    net->ShowRewardedAd(kRewarded, "ResetSeedShop");       // one ad at a time
    EXPECT_EQ("inter.loaded inter-unit ", events.back());  // events wait for the next update
    net->Update(0.0);
    EXPECT_EQ((std::vector<std::string>{
                  "inter.displayFailed inter-unit the ad is not ready", "inter.loaded inter-unit ",
                  "inter.displayFailed inter-unit the ad could not be displayed", "inter.loaded inter-unit ",
                  "inter.displayed inter-unit ", "inter.revenuePaid inter-unit ",
                  "rewarded.displayFailed rewarded-unit another ad is on screen"}),
              events);
}

TEST_F(HouseAdNetworkTest, WithNobodyToCloseItAnAdClosesAtItsEnd) {
    Started();
    // The 6 s ad now ends by itself, without a call to CloseShownAd.
    net->SetCloseAtEnd(true);
    net->LoadInterstitial(kInter);
    Run(2);
    net->ShowInterstitial(kInter);
    Run(5.9);
    EXPECT_TRUE(net->shownAd());
    // The tolerance allows for the rounding of 59 added tenths.
    EXPECT_NEAR(0.1, net->shownAd()->secondsLeft(), 1e-9);
    Run(0.1);
    EXPECT_FALSE(net->shownAd());
    net->Update(0.0);
    EXPECT_EQ("inter.hidden inter-unit ", events.back());
}

TEST_F(HouseAdNetworkTest, TheBannerIsPaidOncePerLoadWhenShown) {
    Started();
    int paid = 0;
    // Make subscribes to no banner events, so this test counts the payments itself.
    net->banner.revenuePaid.Add([&](const std::string&, const AdInfo&) { ++paid; });
    net->CreateBanner("banner-unit", services::BannerPosition::BottomCenter);
    // Shown before its load is finished: the request is remembered, and the payment follows once
    // the banner has loaded.
    net->ShowBanner("banner-unit");
    EXPECT_EQ(0, paid);  // not loaded yet
    Run(2);
    EXPECT_EQ(1, paid);
    // Hiding and showing again uses the same load, so the count must stay at 1.
    net->HideBanner("banner-unit");
    net->ShowBanner("banner-unit");
    EXPECT_EQ(1, paid);
    EXPECT_TRUE(net->ClickBanner("banner-unit"));
    EXPECT_EQ(services::BannerPosition::BottomCenter, net->banners().at("banner-unit").position);
    net->ShowMediationDebugger();
    EXPECT_NE(std::string::npos, net->debuggerText().find("banner banner-unit: ready, shown"));
    // The debugger text must not reveal the SDK key.
    EXPECT_EQ(std::string::npos, net->debuggerText().find(kKey));
}

TEST(HouseAdSettingsTest, ReadsTheContentAndKeepsDefaultsForBadValues) {
    std::vector<std::string> warnings;
    const auto s = HouseAdSettings::FromJson(nlohmann::json::parse(R"({
        "networkName": "Greenplot House", "loadDelay": 3, "loadFailShare": 1.5, "displayFailShare": "often",
        "rewarded": {"length": 20, "closeAfter": 30, "revenue": 0.05},
        "creatives": [{"title": "A", "body": "b"}, {"body": "no title"}]
    })"),
                                             &warnings);
    EXPECT_EQ("Greenplot House", s.networkName);
    EXPECT_DOUBLE_EQ(3.0, s.loadDelay);
    // A share of 1.5 is out of range and falls back to the default of 0; it is not cut down to 1.
    EXPECT_DOUBLE_EQ(0.0, s.loadFailShare);
    EXPECT_DOUBLE_EQ(0.0, s.displayFailShare);
    EXPECT_DOUBLE_EQ(20.0, s.rewarded.length);
    // The content asks for 30 s, more than the ad's 20 s length, so the value is lowered to that
    // length.
    EXPECT_DOUBLE_EQ(20.0, s.rewarded.closeAfter);  // closable by its end at the latest
    EXPECT_DOUBLE_EQ(0.05, s.rewarded.revenue);
    // The entry without a title is dropped, and the valid one before it is kept.
    ASSERT_EQ(1u, s.creatives.size());
    EXPECT_EQ(3u, warnings.size());
}

}  // namespace
