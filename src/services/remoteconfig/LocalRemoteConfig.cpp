/*
 * Keeps three sets of values: defaults, the last fetched document and the active set. Fetch
 * obtains the text from a file or an address, ParseDocument turns it into typed values, and Accept
 * stores them as fetched. GetBool does not see them until Activate copies them into the active
 * set, so new values take effect at a moment the caller chooses.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "services/http/HttpClient.h"

namespace services {

LocalRemoteConfig::LocalRemoteConfig(RemoteSource source, HttpClient* http)
    : source_(std::move(source)), http_(http) {}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::SetDefaults(
    std::map<std::string, RemoteValue> defaults) {
    // Replaces the whole map: defaults from an earlier call are not merged in.
    state_->defaults = std::move(defaults);
    return AsyncResult<bool>::Succeeded(true);
}

LocalRemoteConfig::Parsed LocalRemoteConfig::ParseDocument(std::string_view text) {
    Parsed out;
    if (text.size() > kMaxDocumentBytes) {
        out.error = "the configuration is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return out;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.error = "the configuration is not valid JSON";
        return out;
    }
    if (!doc.is_object()) {
        out.error = "the configuration is not a JSON object of keys";
        return out;
    }
    // Integers become doubles too, so 3 is stored as 3.0. Nulls, arrays and nested objects are
    // skipped without an error, and an empty object is a valid document with no values.
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean())
            out.values[key] = value.get<bool>();
        else if (value.is_number())
            out.values[key] = value.get<double>();
        else if (value.is_string())
            out.values[key] = value.get<std::string>();
    }
    return out;
}

// A document that fails to parse returns before the state is touched, so the earlier fetched
// values and their time survive. A good one replaces the whole set, dropping keys it no longer
// has.
void LocalRemoteConfig::Accept(State& state, std::string_view body, AsyncResult<bool>& result) {
    Parsed parsed = ParseDocument(body);
    if (!parsed.error.empty()) {
        result.Fail(parsed.error);
        return;
    }
    state.fetched = std::move(parsed.values);
    state.hasFetched = true;
    state.lastFetch = std::chrono::steady_clock::now();
    result.Succeed(true);
}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::Fetch(double cacheExpirySeconds) {
    using Result = AsyncResult<bool>;
    // With an expiry of 3600 and a good fetch 600 seconds ago, this succeeds without reading the
    // source; zero or less skips the cache. Failed fetches do not set lastFetch, so they do not
    // hold back the next try.
    if (cacheExpirySeconds > 0 && state_->lastFetch &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *state_->lastFetch).count() <
            cacheExpirySeconds) {
        return Result::Succeeded(true);
    }
    switch (source_.kind) {
        case RemoteSource::Kind::None:
            return Result::Failed("no remote configuration source is configured");
        case RemoteSource::Kind::File: {
            // Counts attempts, including ones that fail below, but not answers from the cache.
            ++state_->fetchCount;
            std::error_code ec;
            const auto size = std::filesystem::file_size(source_.location, ec);
            if (ec) return Result::Failed("cannot read '" + source_.location + "': " + ec.message());
            // Checked before reading so that an oversized file is not loaded into memory;
            // ParseDocument applies the same limit to downloads.
            if (size > kMaxDocumentBytes)
                return Result::Failed("the configuration is larger than " +
                                      std::to_string(kMaxDocumentBytes) + " bytes");
            std::ifstream in(source_.location, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Catches a file that did not open. An empty file passes here and is refused by
            // ParseDocument as invalid JSON.
            if (!in) return Result::Failed("cannot read '" + source_.location + "'");
            auto result = std::make_shared<Result>();
            Accept(*state_, text.str(), *result);
            return result;
        }
        case RemoteSource::Kind::Url:
            break;
    }
    if (!http_) return Result::Failed("no HTTP client to fetch '" + source_.location + "'");
    ++state_->fetchCount;
    auto request = http_->Get(source_.location);
    // Captures state_ instead of this, so the poller does not use the LocalRemoteConfig object
    // itself. Parsing and storing happen inside the poll that first finds the request done.
    return Result::Pending([request, state = state_](Result& r) {
        if (!request->done()) return;
        const HttpResponse& response = request->response();
        if (!response.ok) {
            r.Fail(response.error.empty() ? "no answer" : response.error);
            return;
        }
        Accept(*state, response.body, r);
    });
}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::Activate() {
    State& s = *state_;
    // Without this test, activating before any fetch would overwrite the active set with nothing
    // fetched.
    if (!s.hasFetched) return AsyncResult<bool>::Succeeded(false);
    const bool changed = s.active != s.fetched;
    // Copied, not moved, so a second Activate without a new fetch compares equal and reports
    // false.
    s.active = s.fetched;
    return AsyncResult<bool>::Succeeded(changed);
}

// Looks in the active values first, then the defaults. A value of another type is passed over: an
// active string "on" with a default of true gives true. With no bool in either, the answer is
// false.
bool LocalRemoteConfig::GetBool(std::string_view key) const {
    const std::string k(key);
    for (const auto* values : {&state_->active, &state_->defaults}) {
        if (auto it = values->find(k); it != values->end()) {
            if (const bool* b = std::get_if<bool>(&it->second)) return *b;
        }
    }
    return false;
}

}  // namespace services
