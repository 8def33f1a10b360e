// The "while you were away" card speaks only of an absence in which something happened on the field.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/farming/WhileAwayCard.h"

namespace {

using game::WhileAwayCard;

// The card reports the difference between two counts, not the totals: from {1, 0} to {2, 4} it
// says one ripened and four new fruits. Equal counts give no card, and neither does an absence
// under a minute, whatever ripened in it.
TEST(WhileAwayCardTest, ACardOnlyForNewsSayingWhatHappened) {
    eng::Scene scene;
    WhileAwayCard* card = nullptr;
    scene.Load([&] { card = scene.CreateObject("WhileAway")->AddComponent<WhileAwayCard>(); });
    // The expected texts are English, so the language is fixed here.
    game::Session::Of(scene).language = "en";
    constexpr int64_t kLeft = 1'000'000;
    constexpr int64_t kTwoHours = 2 * 3600 * 1000;
    struct Case {
        const char* name;
        // Ripe plants first, fruits second, as counted on leaving and on return.
        WhileAwayCard::FieldCount before, after;
        // In milliseconds: 2 h 5 min is 7,500,000.
        int64_t away;
        const char* said;  // nullptr: no card
    };
    const Case cases[] = {
        {"nothing planted", {0, 0}, {0, 0}, kTwoHours, nullptr},
        {"the carrots were grown already", {2, 0}, {2, 0}, kTwoHours, nullptr},
        {"harvested before leaving, then a restart", {0, 0}, {0, 0}, 30'000, nullptr},
        {"carrots ripened", {0, 0}, {3, 0}, kTwoHours, "You were away for 2 h.\nRipened: 3"},
        {"one more ripened and fruits came",
         {1, 0},
         {2, 4},
         kTwoHours + 5 * 60'000,
         "You were away for 2 h 5 min.\nRipened: 1\nNew fruits: 4"},
        {"ripe ones within a minute", {0, 0}, {1, 0}, 59'000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto said = card->Describe({kLeft, c.before}, kLeft + c.away, c.after);
        if (!c.said) {
            // The text is read only when the check fails, which is when there is one.
            EXPECT_FALSE(said.has_value()) << *said;
        } else {
            ASSERT_TRUE(said.has_value());
            EXPECT_EQ(c.said, *said);
        }
    }
}

}  // namespace
