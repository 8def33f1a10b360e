#pragma once
// Remote configuration read from a JSON file or fetched from an http(s) address. The document is one
// JSON object of keys; only boolean, number and string values are taken (anything else is dropped),
// and a document that is not an object, or larger than kMaxDocumentBytes, fails the fetch. A value
// whose kind differs from its key's default is dropped with a warning naming the key.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "services/remoteconfig/RemoteConfig.h"
#include "services/remoteconfig/RemoteSource.h"

namespace services {

class HttpClient;

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;

    using WarningSink = std::function<void(const std::string&)>;

    // `warn` hears about values that were dropped (on the thread that polls the fetch).
    LocalRemoteConfig(RemoteSource source, HttpClient* http, WarningSink warn = {});

    std::shared_ptr<AsyncResult<bool>> SetDefaults(std::map<std::string, RemoteValue> defaults) override;
    std::shared_ptr<AsyncResult<bool>> Fetch(double cacheExpirySeconds) override;
    std::shared_ptr<AsyncResult<bool>> Activate() override;
    bool GetBool(std::string_view key) const override;

    // The values of a document, or why it is refused.
    struct Parsed {
        std::map<std::string, RemoteValue> values;
        std::string error;
        std::vector<std::string> warnings;
    };
    // `defaults` give the kind each known key must have.
    static Parsed ParseDocument(std::string_view text,
                                const std::map<std::string, RemoteValue>& defaults = {});

    // How many fetches actually read the source.
    int fetchCount() const { return state_->fetchCount; }

private:
    struct State {
        std::map<std::string, RemoteValue> defaults, fetched, active;
        bool hasFetched = false;
        std::optional<std::chrono::steady_clock::time_point> lastFetch;
        int fetchCount = 0;
    };
    static void Accept(State& state, std::string_view body, const WarningSink& warn,
                       AsyncResult<bool>& result);

    RemoteSource source_;
    HttpClient* http_;
    WarningSink warn_;
    // Shared with pending fetches, which may finish after a caller dropped interest.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace services
