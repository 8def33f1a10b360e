// `state`: one line, one JSON object with exactly "save" and "live".
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "ConsoleFixture.h"

namespace eng::testing {
namespace {

using nlohmann::ordered_json;

// Returns the parsed state line for further checks. The EXPECT lines record a failure but let the
// function run on, so the empty check must come before `output[0]` is read; with no output the
// caller gets a null JSON value, which fails its own comparisons.
ordered_json StateOf(const RunResult& r) {
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.size(), 1u);
    if (r.output.empty()) return {};
    EXPECT_EQ(r.output[0].find('\n'), std::string::npos) << "state must be one line";
    return ordered_json::parse(r.output[0]);
}

TEST_F(ConsoleFixture, StateWithNothingRegisteredHasAnEmptySaveAndLive) {
    const ordered_json j = StateOf(Run("state\n"));
    EXPECT_EQ(j, ordered_json::parse(R"({"save":{},"live":{}})"));
}

TEST_F(ConsoleFixture, StateHoldsTheSaveDocumentAndTheLiveProviders) {
    // A pretty-printed document still comes out on one line, with its key order and number spelling.
    console.RegisterState("save", "PlayerData",
                          [] { return std::string("{\n  \"b\": 0.35,\n  \"a\": \"x y\"\n}"); });
    console.RegisterState("live", "coins", [] { return std::string("120"); });
    console.RegisterState("live", "held", [] { return std::string(R"({"itemId": 3})"); });
    // "coins" is registered twice with "held" in between. The expected object below has 125 first
    // and "held" second, and ordered_json compares members in order, so a replacement that moved
    // to the end would fail.
    console.RegisterState("live", "coins", [] { return std::string("125"); });  // replaces, keeps its place
    const RunResult r = Run("state\n");
    const ordered_json j = StateOf(r);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.begin().key(), "save");
    EXPECT_EQ((++j.begin()).key(), "live");
    EXPECT_EQ(j["live"], ordered_json::parse(R"({"coins":125,"held":{"itemId":3}})"));
    EXPECT_EQ(j["save"].begin().key(), "b");
    // Looks at the raw text because parsing would hide how 0.35 was spelled. The line breaks and
    // indents are gone, yet the space inside "x y" stays.
    EXPECT_THAT(r.output[0], ::testing::HasSubstr(R"("b":0.35,"a":"x y")"));
}

// One bad provider fails the whole command: exit code 2, no partial object in the output, and a
// single error that names the provider's key.
TEST_F(ConsoleFixture, ProviderGivingTextThatIsNotJsonFailsTheLine) {
    console.RegisterState("live", "broken", [] { return std::string("{not json"); });
    const RunResult r = Run("state\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.output.empty());
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0], ::testing::HasSubstr("broken"));
}

// Names and labels come from content as they are; bytes that are not UTF-8 must not break the line.
TEST_F(ConsoleFixture, StateStaysJsonWhenAProviderHoldsBytesThatAreNotUtf8) {
    console.RegisterState("live", "bots", [] { return std::string("[{\"nickname\":\"Ol\xff\xfe\xc3\"}]"); });
    console.RegisterState("live", "name", [] { return std::string("\"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\""); });
    const ordered_json j = StateOf(Run("state\n"));
    EXPECT_EQ(j["live"]["bots"][0]["nickname"], "Ol\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(j["live"]["name"], "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd") << "valid text is left as it is";
}

TEST_F(ConsoleFixture, UnknownStateSectionIsRefused) {
    EXPECT_FALSE(console.RegisterState("other", "x", [] { return std::string("1"); }));
}

}  // namespace
}  // namespace eng::testing
