// Scripts: line handling, failures and their exit status, waits counted in frames.
#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

#include "ConsoleFixture.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST_F(ConsoleFixture, CommentsAndBlankLinesAreSkipped) {
    int ran = 0;
    // The handler rejects arguments, so the run would fail if the words after # in "count # counts
    // once" were passed on, or if the carriage return of the last line were taken as one.
    console.Register("count", "count", [&ran](const CommandArgs& a) {
        ++ran;
        return a.empty() ? CommandResult::Ok() : CommandResult::BadUsage();
    });
    const RunResult r = Run("# a script\n\n   \t\ncount # counts once\n  # indented comment\ncount\r\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(ran, 2);
}

TEST_F(ConsoleFixture, UnknownCommandStopsTheScriptNamingItsLine) {
    const RunResult r = Run("# first\nframes 1\nbogus 1 2\nstate\n");
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0], StartsWith("line 3: "));
    EXPECT_THAT(r.errors[0], HasSubstr("bogus"));
    EXPECT_TRUE(r.output.empty()) << "nothing after the failing line runs";
}

TEST_F(ConsoleFixture, BadArgumentsFailTheLine) {
    // Covers wrong types, missing and surplus arguments, unknown keys and an open quote. The words
    // nan and inf are ones that standard number parsing accepts, so refusing them takes a check of
    // its own.
    const char* lines[] = {
        "frames x", "frames -1", "frames 1.5", "frames",      "frames 1 2",         "wait -1",
        "wait nan", "wait inf",  "wait",       "wait 1s",     "key press E",        "key tap NoSuchKey",
        "key tap",  "hold E",    "hold E -2",  "hold Nope 1", "pointer 1",          "pointer a b",
        "click 5",  "scroll x",  "quit now",   "state extra", "say \"unterminated",
    };
    for (const char* line : lines) {
        const RunResult r = Run(std::string("frames 2\n") + line + "\nstate\n");
        EXPECT_EQ(r.exitCode, 2) << line;
        ASSERT_EQ(r.errors.size(), 1u) << line;
        EXPECT_THAT(r.errors[0], StartsWith("line 2: ")) << line;
        // Two frames means the good first line ran in full and the bad one took no frame.
        EXPECT_EQ(r.frames, 2) << line;
    }
}

// A duration beyond a day is refused with the limit, so a slip of the keyboard cannot hang a script;
// a day itself is taken.
TEST_F(ConsoleFixture, DurationsAreCappedAtADay) {
    // A day is 24 * 60 * 60 = 86400 seconds, and the frame limit is that at 60 frames a second,
    // 5184000. So 5184001 is the first count refused.
    for (const char* line : {"wait 1e300", "wait 86400.5", "hold A 1e300", "hold Space 90000",
                             "frames 1000000000000000000", "frames 5184001"}) {
        const RunResult r = Run(std::string(line) + "\nstate\n");
        EXPECT_EQ(r.exitCode, 2) << line;
        ASSERT_EQ(r.errors.size(), 1u) << line;
        EXPECT_THAT(r.errors[0], HasSubstr("at most")) << line;
        EXPECT_EQ(r.frames, 0) << line;
    }
    // Execute only returns how long to wait and steps no frames. Going through Run would hit the
    // fixture's own stop at 100000 frames long before a day had passed.
    EXPECT_EQ(console.Execute("wait 86400").amount, 86400.0);
    EXPECT_EQ(console.Execute("hold A 86400").kind, CommandResult::Kind::WaitSeconds);
    EXPECT_EQ(console.Execute("frames 5184000").amount, 5184000.0);
}

TEST_F(ConsoleFixture, BadUsageShowsTheUsageLine) {
    const RunResult r = Run("key press E\n");
    ASSERT_EQ(r.errors.size(), 1u);
    // The whole text is compared: the runner's line prefix and then the usage, because press is
    // none of down, up or tap.
    EXPECT_EQ(r.errors[0], "line 1: usage: key down|up|tap NAME");
}

TEST_F(ConsoleFixture, WaitsAdvanceTheirFrames) {
    struct Case {
        const char* script;
        double dt;
        int frames;
    };
    // Waits round up to whole frames, so 0.001 takes one, but rounding error must not add another:
    // ten steps of 0.1 sum to just under 1 in doubles, and the wait still has to end after 10. A
    // wait of 0 takes no frame, and quit ends the script before the 100 frames after it.
    const Case cases[] = {
        {"wait 1\n", 1.0 / 60.0, 60},
        {"wait 0.5\nwait 0.5\n", 1.0 / 60.0, 60},
        {"wait 1\n", 0.1, 10},
        {"wait 0\n", 1.0 / 60.0, 0},
        {"wait 0.001\n", 1.0 / 60.0, 1},
        {"frames 5\n", 1.0 / 60.0, 5},
        {"frames 0\nframes 3\n", 0.5, 3},
        {"hold E 0.5\n", 1.0 / 60.0, 30},
        {"frames 2\nquit\nframes 100\n", 1.0 / 60.0, 2},
    };
    for (const auto& c : cases) {
        const RunResult r = Run(c.script, c.dt);
        EXPECT_EQ(r.exitCode, 0) << c.script;
        EXPECT_EQ(r.frames, c.frames) << c.script;
    }
}

TEST_F(ConsoleFixture, WaitCountsUnscaledTime) {
    // At scale 0 a wait that counted scaled time would never end. The scale is static, so it is
    // put back before the check.
    Time::SetTimeScale(0.f);
    const RunResult r = Run("wait 1\n");
    Time::SetTimeScale(1.f);
    EXPECT_EQ(r.frames, 60);
}

TEST_F(ConsoleFixture, HoldKeepsTheKeyDownForItsFramesThenTheScriptGoesOn) {
    // Gets one sample after each stepped frame, so the index is the frame number. The hold fills
    // 0.25 * 60 = 15 of them, 0 to 14, and the key tap adds no frame of its own, which leaves two
    // for the last line.
    std::vector<bool> held;
    const RunResult r = Run("hold Space 0.25\nkey tap E\nframes 2\n", 1.0 / 60.0,
                            [&held] { held.push_back(Input::GetKey(Key::Space)); });
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(held.size(), 17u);  // 15 held, then the release frame and one more
    EXPECT_EQ(std::count(held.begin(), held.end(), true), 15);
    EXPECT_TRUE(held[14]);
    EXPECT_FALSE(held[15]);
}

TEST_F(ConsoleFixture, CommandsOfLaterSubsystemsAreNotAvailableUntilRegistered) {
    for (const char* line :
         {"aim Tree", "ui", "tp 1 2 3", "give 3 10", "coins 5", "clock +60", "save", "screenshot a.png"}) {
        const RunResult r = Run(std::string(line) + "\n");
        EXPECT_EQ(r.exitCode, 2) << line;
        ASSERT_EQ(r.errors.size(), 1u) << line;
        // These names get a message of their own while nothing is registered for them, and the
        // script still stops with status 2.
        EXPECT_THAT(r.errors[0], HasSubstr("not available yet")) << line;
    }
    std::vector<std::string> given;
    console.Register("give", "give ID [AMOUNT]", [&given](const CommandArgs& a) {
        // The arguments arrive without the command's name, as the check for "3" and "10" shows.
        // Registering the command is all it takes for the line refused above to run.
        given = a.all();
        return CommandResult::Ok();
    });
    const RunResult r = Run("give 3 10\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(given, ElementsAre("3", "10"));
}

TEST_F(ConsoleFixture, CommandThatReportsFailureEndsTheRun) {
    console.Register("fail", "fail",
                     [](const CommandArgs&) { return CommandResult::Error("the farm is closed"); });
    // An exception from a handler is caught and reported just like a returned error, with line
    // number, command name and message, so it ends the script and not the program.
    console.Register("throws", "throws",
                     [](const CommandArgs&) -> CommandResult { throw std::runtime_error("boom"); });
    RunResult r = Run("frames 1\nfail\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.errors, ElementsAre("line 2: fail: the farm is closed"));
    r = Run("throws\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.errors, ElementsAre("line 1: throws: boom"));
}

TEST_F(ConsoleFixture, PanelRunnerReportsFailuresAndGoesOn) {
    // The second argument keeps the source open when it has no lines, so the runner waits for more
    // and does not finish.
    auto source = std::make_unique<TextScriptSource>("", true);
    // Taken before the source is moved into the runner, which owns it afterwards; the pointer is
    // good only as long as the runner lives.
    TextScriptSource* typed = source.get();
    std::vector<std::string> errors;
    ScriptRunner::Options options;
    options.stopOnError = false;
    options.errors = [&errors](std::string_view e) { errors.emplace_back(e); };
    ScriptRunner runner(console, std::move(source), options);

    typed->Append("bogus");
    typed->Append("state");
    // Both waiting lines run in this one call. The unknown command adds an error without stopping
    // the runner, and state then prints its single line through the fixture's output.
    runner.BeginFrame();
    EXPECT_FALSE(runner.finished());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(output.size(), 1u);
    runner.BeginFrame();  // nothing typed: still open
    EXPECT_FALSE(runner.finished());
    typed->Append("quit");
    runner.BeginFrame();
    EXPECT_TRUE(runner.finished());
    // Tells an asked-for quit apart from a script that merely ended.
    EXPECT_TRUE(runner.quitRequested());
}

}  // namespace
}  // namespace eng::testing
