/*
 * Runs JsonLinesAnalytics on real files in a temporary folder and compares the bytes it leaves
 * with exact expected text, so key order and spacing are held fixed too. ReportEvent is accepted
 * only after a successful Activate, while LogEvent needs none; an accepted call, activation
 * included, adds one line in call order. The later tests turn to interrupted writers: opening a
 * file cuts it back to its last newline before anything is appended. The last test uses fork and
 * signals, so it needs a POSIX system.
 */
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/TempFolder.h"
#include "services/analytics/JsonLinesAnalytics.h"
#include "services/analytics/Uuid.h"

namespace {

using services::JsonLinesAnalytics;

constexpr const char* kKey = "3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c2d";

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are on disk; a file that cannot be opened reads as empty
    // text.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at newlines and drops them, so an unterminated tail also comes out as an entry. Tests
// that care about the final newline compare ReadAll instead.
std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::istringstream in(ReadAll(p));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(UuidTest, AcceptsOnlyTheDashedHexadecimalForm) {
    struct Case {
        const char* text;
        bool uuid;
    };
    // The last three rows are 36 characters long, just like a valid key, so a length check alone
    // would let them through. In the misplaced row the first dash sits at index 9 instead of 8.
    for (const Case& c : std::vector<Case>{
             {kKey, true},
             {"3F2A6C1E-9B4D-4E8F-A1C2-7D5E9F0B1C2D", true},
             {"", false},
             {"3f2a6c1e9b4d4e8fa1c27d5e9f0b1c2d", false},       // no dashes
             {"3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c2", false},    // one digit short
             {"3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c2dd", false},  // one too many
             {"3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c2g", false},   // not hexadecimal
             {"3f2a6c1e9-b4d-4e8f-a1c2-7d5e9f0b1c2d", false},   // dash misplaced
             {"{3f2a6c1e-9b4d-4e8f-a1c2-7d5e9f0b1c}", false},   // braces
         }) {
        EXPECT_EQ(c.uuid, services::IsUuid(c.text)) << c.text;
    }
}

TEST(JsonLinesAnalyticsTest, WritesOneObjectPerEventWithTheExactTextAndOrderedParameters) {
    TempFolder dir;
    const auto file = dir / "data" / "analytics.jsonl";  // the folder is made on the way
    JsonLinesAnalytics analytics(file);
    ASSERT_TRUE(analytics.Activate({kKey, false})) << analytics.error();
    ASSERT_TRUE(analytics.ReportEvent(
        "video_ads_start", R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "start"})"));
    ASSERT_TRUE(analytics.LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("House")}, {"currency", std::string("USD")}, {"value", 0.0125}}));

    // The writer is still open here, so its lines must reach the file as the calls return, not
    // when it is destroyed.
    const auto lines = Lines(file);
    ASSERT_EQ(3u, lines.size());
    // The key is masked: the file is readable by anyone with the data folder.
    EXPECT_EQ(
        R"({"service":"events","name":"activation","config":{"api_key":"********-****-****-****-********1c2d",)"
        R"("first_activation_as_update":false}})",
        lines[0]);
    // The report is stored as an escaped JSON string rather than a nested object, which is why the
    // spaces after its colons survive.
    EXPECT_EQ(
        R"({"service":"events","name":"video_ads_start","json":"{\"ad_type\": \"reward\", \"placement\": )"
        R"(\"ad_reset_seed_shop\", \"result\": \"start\"}"})",
        lines[1]);
    EXPECT_EQ(
        R"({"service":"params","name":"ad_impression","params":{"ad_platform":"House","currency":"USD",)"
        R"("value":0.0125}})",
        lines[2]);
    // A reader gets the report's text back byte for byte.
    EXPECT_EQ(R"({"ad_type": "reward", "placement": "ad_reset_seed_shop", "result": "start"})",
              nlohmann::json::parse(lines[1])["json"].get<std::string>());
    EXPECT_EQ(std::string::npos, ReadAll(file).find(kKey));
}

TEST(JsonLinesAnalyticsTest, EventsNeedAnActivationWithAUuidKey) {
    TempFolder dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics analytics(file);
    EXPECT_FALSE(analytics.ReportEvent("video_ads_start", "{}"));
    EXPECT_FALSE(analytics.Activate({"not-a-key", false}));
    EXPECT_FALSE(analytics.activated());
    EXPECT_FALSE(analytics.ReportEvent("video_ads_start", "{}"));
    // The parameter service has no activation of its own.
    EXPECT_TRUE(analytics.LogEvent("ad_impression", {}));
    EXPECT_TRUE(analytics.Activate({kKey, false}));
    EXPECT_TRUE(analytics.ReportEvent("video_ads_start", "{}"));
    // Three lines remain from six calls: the parameter event, the activation and the last report.
    // The refused calls left nothing, or the parameter event would not come first.
    const auto lines = Lines(file);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(R"({"service":"params","name":"ad_impression","params":{}})", lines[0]);
}

TEST(JsonLinesAnalyticsTest, AppendsToEarlierRunsAndCutsOffATornLastLine) {
    TempFolder dir;
    const auto file = dir / "analytics.jsonl";
    struct Case {
        const char* before;
        const char* kept;
    };
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {"{\"name\":\"a\"}\n", "{\"name\":\"a\"}\n"},
             {"{\"name\":\"a\"}\n{\"serv", "{\"name\":\"a\"}\n"},
             {"{\"serv", ""},
         }) {
        // The temporary stream closes at the end of this statement, so the earlier run's bytes are
        // on disk before the writer opens the file. In the third row the cut falls after the first
        // newline, and the torn object behind it is gone.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
        {
            JsonLinesAnalytics analytics(file);
            ASSERT_TRUE(analytics.LogEvent("b", {}));
        }
        EXPECT_EQ(std::string(c.kept) + "{\"service\":\"params\",\"name\":\"b\",\"params\":{}}\n",
                  ReadAll(file))
            << c.before;
    }
}

TEST(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedRecordsNothingAndSaysWhy) {
    TempFolder dir;
    JsonLinesAnalytics analytics(dir.path());  // a folder, not a file
    EXPECT_FALSE(analytics.LogEvent("b", {}));
    EXPECT_FALSE(analytics.Activate({kKey, false}));
    EXPECT_NE(std::string::npos, analytics.error().find(dir.path().string()));
}

// A writer killed at any moment leaves only whole lines behind it.
TEST(JsonLinesAnalyticsTest, KilledWriterLeavesOnlyWholeLines) {
    TempFolder dir;
    const auto file = dir / "analytics.jsonl";
    // All rounds share one file, so a later child may open what an earlier kill left torn. With a
    // delay of 0 the child may die before it writes anything, so only the total over all rounds is
    // expected to be above zero.
    for (int delayUs : {0, 200, 1000, 5000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JsonLinesAnalytics analytics(file);
            const std::string big(3000, 'x');  // longer lines make a torn write likelier
            for (int i = 0;; ++i) {
                // The child never leaves this loop normally. If a write fails, _exit skips the
                // test framework's own shutdown in the forked copy, and the exit code makes
                // WIFSIGNALED false in the parent, which fails the test there.
                if (!analytics.LogEvent("e", {{"i", double(i)}, {"pad", big}})) _exit(2);
            }
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting also ensures that the child has stopped writing before the next round or the
        // final read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Every line that has its newline is whole; a torn tail goes when the file is next opened.
    const std::string text = ReadAll(file);
    const size_t whole = text.rfind('\n');
    ASSERT_NE(std::string::npos, whole);
    std::istringstream in(text.substr(0, whole + 1));
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        // With exceptions turned off, a broken line yields a discarded value, so the assertion can
        // print its start.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << line.substr(0, 80);
        EXPECT_EQ("e", json["name"]);
    }
    EXPECT_GT(count, 0);
    // No event is logged after this, so the constructor alone has to remove the torn tail, and it
    // must add nothing.
    JsonLinesAnalytics reopened(file);
    EXPECT_EQ(text.substr(0, whole + 1), ReadAll(file));
}

}  // namespace
