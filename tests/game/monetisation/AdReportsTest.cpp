/*
 * Plays rewarded and interstitial ads against a test network and compares the analytics lines they
 * produce, in order, with the expected ones. Build() sets up the scene, Ready() prepares the ads
 * and Run() advances the time by the given seconds. NewLines() returns what was reported since its
 * last call, so a bare call drops the start-up reports before a test begins to count. The runs
 * stop a quarter of a second short of a deadline and then step onto it, which pins down both sides
 * of the limit.
 */
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"

namespace game::test {
namespace {

using LineList = std::vector<std::string>;

// The seed shop's countdown at every report, to see where the restock falls among them.
class ShopTimeAnalytics final : public services::EventAnalytics {
public:
    // Holds references, not copies: the wrapped analytics and the pointer variable must both
    // outlive this object, and a later change of the pointer is seen at the next report.
    ShopTimeAnalytics(services::EventAnalytics& inner, const Shop*& shop) : inner_(inner), shop_(shop) {}
    bool Activate(const services::AnalyticsConfig& c) override { return inner_.Activate(c); }
    bool activated() const override { return inner_.activated(); }
    bool ReportEvent(std::string_view name, std::string_view json) override {
        // The time is noted before the report is passed on, so times[i] is the countdown at the
        // moment of report i, whether or not the inner analytics accepts it. Without a shop the
        // entry is -1.
        times.push_back(shop_ ? shop_->currentTime : -1.f);
        return inner_.ReportEvent(name, json);
    }
    std::string error() const override { return inner_.error(); }
    std::vector<float> times;

private:
    services::EventAnalytics& inner_;
    const Shop*& shop_;
};

class AdReportsTest : public AdsFixture {
protected:
    // The reports of rewarded ads among `lines` (the interstitial timer reports too).
    static LineList Rewarded(const LineList& lines) {
        LineList out;
        for (const auto& l : lines) {
            // The JSON sits escaped inside a log line, hence the backslashes in the pattern. It
            // has no closing quote, so it matches both "reward" and the "rewarded" of the success
            // report.
            if (l.find(R"(\"ad_type\": \"reward)") != std::string::npos) out.push_back(l);
        }
        return out;
    }
    // Until the remote flag has switched the timer on; the next tick is its first.
    void UntilTimerOn() {
        // Waits at most 40 steps of 0.25 s, ten seconds. A failing ASSERT in a helper leaves the
        // helper and not the calling test, which then goes on and fails at its own checks.
        for (int i = 0; i < 40 && !timer->gameObject().activeInHierarchy(); ++i) Run(0.25);
        ASSERT_TRUE(timer->gameObject().activeInHierarchy());
    }
};

TEST_F(AdReportsTest, ARewardedAdWatchedToTheEndRestocksItsShopBetweenTheWatchAndTheSuccessReports) {
    struct Case {
        const char* name;
        bool seed;
        bool click;
        LineList expected;
    };
    // Reports before the end use the ad type "reward" and the success report uses "rewarded"; both
    // spellings are part of what is checked. A click changes nothing but the result of the watch
    // report.
    const Case cases[] = {
        {"seed shop, watched",
         true,
         false,
         {
             Event("video_ads_available",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "success"})"),
             Event("video_ads_start",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "start"})"),
             Impression("rewarded-unit", "REWARDED", "0.012"),
             Event("video_ads_watch",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "watched"})"),
             Event("video_ads_success", R"({"ad_type": "rewarded", "placement": "ad_reset_seed_shop"})"),
         }},
        {"seed shop, clicked",
         true,
         true,
         {
             Event("video_ads_available",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "success"})"),
             Event("video_ads_start",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "start"})"),
             Impression("rewarded-unit", "REWARDED", "0.012"),
             Event("video_ads_watch",
                   R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "clicked"})"),
             Event("video_ads_success", R"({"ad_type": "rewarded", "placement": "ad_reset_seed_shop"})"),
         }},
        {"gadget shop, watched",
         false,
         false,
         {
             Event("video_ads_available",
                   R"({"ad_type": "reward", "placement": "ad_reset_gadget_shop", "result": "success"})"),
             Event("video_ads_start",
                   R"({"ad_type": "reward", "placement": "ad_reset_gadget_shop", "result": "start"})"),
             Impression("rewarded-unit", "REWARDED", "0.012"),
             Event("video_ads_watch",
                   R"({"ad_type": "reward", "placement": "ad_reset_gadget_shop", "result": "watched"})"),
             Event("video_ads_success", R"({"ad_type": "rewarded", "placement": "ad_reset_gadget_shop"})"),
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is deleted and the read position reset before Build(), so that NewLines()
        // starts at the first line of this case and not among those of the previous one.
        std::filesystem::remove(analyticsFile());
        seen = 0;
        Build();
        // The wrapper takes a reference to a `const Shop*` variable, so it needs a variable of
        // exactly that type.
        const Shop* shopForTimes = seedShop;
        ShopTimeAnalytics times(*analytics, shopForTimes);
        // Installed before the button is pressed, so the ad's events pass through the wrapper. It
        // forwards them, so NewLines() still finds them in the file.
        Session::Of(*scene).services.events = &times;
        Ready();
        // The remote flag has shown the reset buttons; the player presses one.
        ASSERT_TRUE(seedButton->gameObject().activeSelf());
        ASSERT_TRUE(gadgetButton->gameObject().activeSelf());
        // The cast gives both branches one type, so the rest of the case can treat either shop
        // alike.
        ShopBase* shop = c.seed ? static_cast<ShopBase*>(seedShop) : gadgetShop;
        // A value far from both 0 and the full 600 keeps an ordinary restock out of the test and
        // makes the one from the ad easy to tell.
        shop->currentTime = 100.f;
        ASSERT_TRUE((c.seed ? seedButton : gadgetButton)->Click());
        Run(0.25);
        ASSERT_TRUE(network->shownAd());
        if (c.click) network->ClickShownAd();
        // 0.25 + 14.75 makes 15 s, the full length up to the reward. The restock still waits for
        // the ad to be closed.
        Run(14.75);
        EXPECT_LT(shop->currentTime, 100.f);  // not yet
        ASSERT_TRUE(network->CloseShownAd());
        Run(0.25);
        EXPECT_EQ(c.expected, NewLines());
        // The countdown may already have lost up to the 0.25 s that ran after the close, hence the
        // tolerance.
        EXPECT_NEAR(600.f, shop->currentTime, 0.25f);
        if (c.seed) {
            // The restock came after the watch report and before the success report.
            ASSERT_EQ(4u, times.times.size());
            // Four times stand against five expected lines because the impression does not come
            // through ReportEvent. The order is available, start, watch, success, so index 2 is
            // the watch report and index 3 the success report.
            EXPECT_LT(times.times[2], 100.f);
            EXPECT_FLOAT_EQ(600.f, times.times[3]);
        }
        // After an ad seen to its end the stored result is empty again, so it cannot leak into the
        // next ad.
        EXPECT_EQ("", manager->result);
    }
}

TEST_F(AdReportsTest, ARewardedAdClosedBeforeItsEndRestocksNothingAndKeepsItsResultForTheNext) {
    Build();
    Ready();
    seedShop->currentTime = 100.f;
    rewards->ShowAdResetSeedShop();
    Run(0.25);
    network->ClickShownAd();
    // 6.25 s is past the five seconds after which the page stops counting down to its close, but
    // well short of the 15 s needed for the reward.
    Run(6);
    ASSERT_TRUE(network->CloseShownAd());
    Run(0.25);
    EXPECT_LT(seedShop->currentTime, 100.f);
    EXPECT_EQ((LineList{
                  Event("video_ads_available",
                        R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "success"})"),
                  Event("video_ads_start",
                        R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "start"})"),
                  Impression("rewarded-unit", "REWARDED", "0.012"),
              }),
              NewLines());
    // The click was recorded although neither a watch nor a success report followed, and closing
    // early does not clear it.
    EXPECT_EQ("clicked", manager->result);
}

TEST_F(AdReportsTest, AnInterstitialFollowsItsTimerWithAThreeSecondCountdown) {
    Build();
    UntilTimerOn();
    NewLines();
    Run(59.75);
    EXPECT_TRUE(NewLines().empty());
    Run(0.25);  // the first attempt, `interval` after the timer was switched on
    EXPECT_EQ(
        (LineList{Event("video_ads_available",
                        R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "success"})")}),
        NewLines());
    // The texts are read at 0, 1 and 2 s after the attempt and the ad appears at 3 s. Until then
    // the availability report is the sole line written.
    for (const char* shown : {"Ad starts in 3...", "Ad starts in 2...", "Ad starts in 1..."}) {
        EXPECT_TRUE(alert->gameObject().activeSelf());
        EXPECT_EQ(shown, alert->text());
        EXPECT_FALSE(network->shownAd());
        Run(1);
    }
    EXPECT_FALSE(alert->gameObject().activeSelf());
    ASSERT_TRUE(network->shownAd());
    Run(10.25);
    ASSERT_TRUE(network->CloseShownAd());
    Run(0.25);
    EXPECT_EQ((LineList{
                  Event("video_ads_start",
                        R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "start"})"),
                  Impression("inter-unit", "INTER", "0.006"),
                  Event("video_ads_watch",
                        R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "watched"})"),
                  Event("video_ads_success", R"({"ad_type": "interstitial", "placement": "ad_inter"})"),
              }),
              NewLines());
    // The next attempt comes `interval` after the close.
    Run(59.75);
    EXPECT_TRUE(NewLines().empty());
    // The close is handled in the 0.25 s run before the check of the lines, and the interval
    // counts from there: silent at 59.75 s, one availability report at 60 s.
    Run(0.25);
    EXPECT_EQ(1u, NewLines().size());
}

TEST_F(AdReportsTest, RewardedAdsThatAreNotReadyReportOnceAMinuteAndSaySo) {
    // The failing loads also drive the retry delay, which doubles: 2 + 4 + 8 + 16 = 30 s, so the
    // four retries checked at the end fit into the 60.75 s that the test runs.
    house.loadFailShare = 1.0;  // nothing ever fills
    Build();
    Run(0.5);
    rewards->ShowAdResetSeedShop();
    EXPECT_EQ("The ad is not ready yet, try again in a moment", message->shownText());
    // The two shops share one report limit. The seed shop's report at 0.5 s silences this request,
    // and also the seed shop's next one 59.5 s later.
    rewards->ShowAdResetGadgetShop();
    Run(59.5);
    rewards->ShowAdResetSeedShop();
    EXPECT_EQ((LineList{Event(
                  "video_ads_available",
                  R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "not_available"})")}),
              Rewarded(NewLines()));
    // This brings the time since the first report to 60.25 s, so the next request is reported
    // again, now under the gadget shop's placement.
    Run(0.75);
    rewards->ShowAdResetGadgetShop();
    EXPECT_EQ(
        (LineList{Event(
            "video_ads_available",
            R"({"ad_type": "reward", "placement": "ad_reset_gadget_shop", "result": "not_available"})")}),
        Rewarded(NewLines()));
    // Failed loads are tried again after a growing delay.
    for (const char* retry : {"retrying in 2 s", "retrying in 4 s", "retrying in 8 s", "retrying in 16 s"})
        EXPECT_TRUE(eng::Log::Contains(retry, eng::LogLevel::Error)) << retry;
}

TEST_F(AdReportsTest, InterstitialsThatAreNotReadyRetryEveryFiveSecondsAndReportOnceAMinute) {
    house.loadFailShare = 1.0;
    Build();
    UntilTimerOn();
    NewLines();
    const LineList notAvailable{
        Event("video_ads_available",
              R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "not_available"})")};
    Run(60);
    EXPECT_EQ(notAvailable, NewLines());
    // After a failed attempt the timer is set to 5 s instead of the full interval.
    EXPECT_FLOAT_EQ(5.f, timer->timer);
    Run(59.75);  // eleven retries, no report
    EXPECT_TRUE(NewLines().empty());
    // The twelfth retry falls at 12 x 5 = 60 s after the first report, and a gap of exactly a
    // minute is enough for a new one.
    Run(0.25);
    EXPECT_EQ(notAvailable, NewLines());
}

TEST_F(AdReportsTest, AnAdThatFailsToDisplayIsReportedAndTakesNothing) {
    house.displayFailShare = 1.0;
    Build();
    UntilTimerOn();
    Ready();
    NewLines();
    seedShop->currentTime = 100.f;
    rewards->ShowAdResetSeedShop();
    Run(0.25);
    // A failed display gives no impression, watch or success line. The rewarded report says "fail"
    // while the stored result and the interstitial's report say "failed", so the spellings must
    // not be merged.
    EXPECT_EQ((LineList{
                  Event("video_ads_available",
                        R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "success"})"),
                  Event("video_ads_start",
                        R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "fail"})"),
              }),
              NewLines());
    EXPECT_EQ("The ad could not be shown; the shop was not restocked", message->shownText());
    EXPECT_LT(seedShop->currentTime, 100.f);
    EXPECT_EQ("failed", manager->result);

    // The interstitial fails after its countdown, and the timer goes on to the next attempt.
    Run(60 - 3.25);
    // The flag is already set during the three-second countdown, before the display is tried. The
    // next run outlasts the rest of the countdown, and the failure must clear the flag or the
    // timer would stay stuck.
    ASSERT_TRUE(timer->isAdShowing);
    Run(3.25);
    EXPECT_EQ((LineList{
                  Event("video_ads_available",
                        R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "success"})"),
                  Event("video_ads_start",
                        R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "failed"})"),
              }),
              NewLines());
    EXPECT_FALSE(timer->isAdShowing);
    Run(60);
    EXPECT_EQ(1u, NewLines().size());  // the next attempt
}

TEST_F(AdReportsTest, WithNoAdsTheTimerStaysOffAndTheResetButtonsHidden) {
    Build(R"({"no_ads": true})");
    // 200 s is more than three full intervals, so a timer that had started would have left
    // reports.
    Run(200);
    EXPECT_FALSE(timer->gameObject().activeInHierarchy());
    EXPECT_FALSE(seedButton->gameObject().activeSelf());
    EXPECT_FALSE(gadgetButton->gameObject().activeSelf());
    EXPECT_TRUE(Lines().empty());
    // Confirms that the flag has arrived as true; without this check the silence could just mean
    // that no remote value was read.
    EXPECT_EQ(std::optional<bool>(true), remote->noAds());
}

TEST_F(AdReportsTest, APlacementTheGameDoesNotKnowIsReportedByItsOwnName) {
    Build();
    Ready();
    NewLines();
    network->ShowRewardedAd("rewarded-unit", "Event \"Harvest\"");
    Run(0.25);
    EXPECT_EQ(Event("video_ads_start",
                    R"({"ad_type": "reward", "placement": "Event \"Harvest\"", "result": "start"})"),
              NewLines().at(0));
}

TEST_F(AdReportsTest, TheAdPageCountsDownToItsCloseAndToTheReward) {
    Build();
    Ready();
    rewards->ShowAdResetSeedShop();
    Run(0.25);
    // The page counts in two stages over 15 s: first the five seconds until it can be closed, then
    // at 5 s the remaining ten until the reward. At 15 s the text is empty.
    EXPECT_EQ("Close in 5", screen->CountdownText());
    Run(4.75);
    EXPECT_EQ("Reward in 10", screen->CountdownText());
    Run(10);
    EXPECT_EQ("", screen->CountdownText());
}

}  // namespace
}  // namespace game::test
