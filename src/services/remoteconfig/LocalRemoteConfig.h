#pragma once
// Remote configuration read from a JSON file or fetched from an http(s) address. The document is one
// JSON object of keys; only boolean, number and string values are taken (anything else is dropped),
// and a document that is not an object, or larger than kMaxDocumentBytes, fails the fetch.
#include <chrono>
#include <map>
#include <optional>

#include "services/remoteconfig/RemoteConfig.h"
#include "services/remoteconfig/RemoteSource.h"

namespace services {

class HttpClient;

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;

    LocalRemoteConfig(RemoteSource source, HttpClient* http);

    std::shared_ptr<AsyncResult<bool>> SetDefaults(std::map<std::string, RemoteValue> defaults) override;
    std::shared_ptr<AsyncResult<bool>> Fetch(double cacheExpirySeconds) override;
    std::shared_ptr<AsyncResult<bool>> Activate() override;
    bool GetBool(std::string_view key) const override;

    // The values of a document, or why it is refused.
    struct Parsed {
        std::map<std::string, RemoteValue> values;
        std::string error;
    };
    static Parsed ParseDocument(std::string_view text);

    // How many fetches actually read the source.
    int fetchCount() const { return state_->fetchCount; }

private:
    struct State {
        std::map<std::string, RemoteValue> defaults, fetched, active;
        bool hasFetched = false;
        std::optional<std::chrono::steady_clock::time_point> lastFetch;
        int fetchCount = 0;
    };
    static void Accept(State& state, std::string_view body, AsyncResult<bool>& result);

    RemoteSource source_;
    HttpClient* http_;
    // Shared with pending fetches, which may finish after a caller dropped interest.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace services
