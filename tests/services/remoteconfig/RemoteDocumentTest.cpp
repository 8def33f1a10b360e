// The remote configuration without a server: what a document may hold, and a file as the source.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/TempFolder.h"
#include "services/http/HttpClient.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace {

using services::AsyncStatus;
using services::LocalRemoteConfig;
using services::RemoteSource;

// Gives up after 500 polls of 10 ms, about 5 seconds, and returns the status reached by then, so a
// stuck operation fails the caller's check instead of hanging the test.
template <class T>
AsyncStatus Wait(services::AsyncResult<T>& r) {
    for (int i = 0; i < 500 && !r.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return r.status();
}

class RemoteDocumentTest : public ::testing::Test {
protected:
    std::unique_ptr<services::HttpClient> http = services::MakeHttpClient(2);
};

TEST_F(RemoteDocumentTest, DocumentsAreObjectsOfScalarValues) {
    struct Case {
        std::string text;
        bool accepted;
        // How many values are kept, which can be fewer than the document has: the six-key case
        // keeps the boolean, the number and the text, and drops the object, the list and the null
        // without being refused.
        size_t keys;
    };
    // The padded document is well-formed JSON but 11 bytes over the limit, so its size alone
    // refuses it. The explicit lengths 24 and 17 keep the NUL after the 16 bytes of JSON in the
    // string; even a single NUL at the end is refused.
    for (
        const Case& c : std::vector<Case>{
            {R"({"no_ads": false})", true, 1},
            {R"({})", true, 0},
            {R"({"no_ads": true, "speed": 1.5, "title": "x", "nested": {"a": 1}, "list": [1], "none": null})",
             true, 3},
            {R"([{"no_ads": false}])", false, 0},
            {R"("no_ads")", false, 0},
            {R"({"no_ads": fal)", false, 0},
            {"", false, 0},
            {"{\"pad\": \"" + std::string(LocalRemoteConfig::kMaxDocumentBytes, 'x') + "\"}", false, 0},
            {std::string("{\"no_ads\": true}\0garbage", 24), false, 0},
            {std::string("{\"no_ads\": true}\0", 17), false, 0},
            {"{\"no_ads\": true} trailing", false, 0},
        }) {
        const auto parsed = LocalRemoteConfig::ParseDocument(c.text);
        EXPECT_EQ(c.accepted, parsed.error.empty()) << c.text.substr(0, 60) << ": " << parsed.error;
        // A refused document must hand on no values, not even those read before the error.
        EXPECT_EQ(c.keys, parsed.values.size()) << c.text.substr(0, 60);
    }
}

TEST_F(RemoteDocumentTest, AFileSourceIsReadAtEveryFetch) {
    TempFolder dir;
    const auto file = dir / "remote.json";
    std::ofstream(file) << R"({"no_ads": false})";
    LocalRemoteConfig config(RemoteSource::Parse(file.string()), http.get());
    config.SetDefaults({{"no_ads", true}});
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(0)));
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Activate()));
    EXPECT_FALSE(config.GetBool("no_ads"));
    // Replaces the content under the same path, so the second fetch has to read the file again.
    // The new value also needs its own Activate before GetBool turns from false to true.
    std::ofstream(file, std::ios::trunc) << R"({"no_ads": true})";
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(0)));
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Activate()));
    EXPECT_TRUE(config.GetBool("no_ads"));
}

}  // namespace
