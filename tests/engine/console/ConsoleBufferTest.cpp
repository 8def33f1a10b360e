/*
 * Checks the console's text buffer, covering typed input, history and the limit on kept lines,
 * first alone and then behind a Console.
 */
#include <gmock/gmock.h>

#include "engine/console/Console.h"
#include "engine/console/ConsoleBuffer.h"

namespace eng {
namespace {

TEST(ConsoleBuffer, SubmitRemembersHistoryAndBrowsingWalksIt) {
    ConsoleBuffer b;
    for (const char* typed : {"frames 1", "  ", "state", "state"}) {
        b.input = typed;
        b.Submit();
        EXPECT_TRUE(b.input.empty());
    }
    // Four submits leave two entries: the blank one is not stored and the repeated "state" is
    // stored once.
    EXPECT_THAT(b.history(), ::testing::ElementsAre("frames 1", "state"));
    b.HistoryPrevious();
    EXPECT_EQ(b.input, "state");
    b.HistoryPrevious();
    b.HistoryPrevious();  // stays at the oldest
    EXPECT_EQ(b.input, "frames 1");
    b.HistoryNext();
    EXPECT_EQ(b.input, "state");
    b.HistoryNext();
    EXPECT_EQ(b.input, "");
}

TEST(ConsoleBuffer, KeepsOnlyTheNewestLines) {
    ConsoleBuffer b(3);
    for (int i = 0; i < 5; ++i) b.AddLine(std::to_string(i));
    ASSERT_EQ(b.lines().size(), 3u);
    // Five lines with room for three push out "0" and "1".
    EXPECT_EQ(b.lines().front().text, "2");
}

TEST(ConsoleBuffer, ConsoleOutputReachesThePanel) {
    Console c;
    // The callback discards its text, yet the lines still reach the buffer.
    c.SetOutput([](std::string_view) {});
    c.Execute("help state");
    ASSERT_FALSE(c.buffer().lines().empty());
    EXPECT_EQ(c.buffer().lines().back().text, "state");
    c.buffer().Toggle();
    EXPECT_TRUE(c.buffer().open());
}

}  // namespace
}  // namespace eng
