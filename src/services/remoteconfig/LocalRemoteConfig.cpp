/*
 * Carries configuration values through three maps in a shared state: defaults, fetched and active.
 * Fetch reads the file at once or leaves an HTTP request to be polled, and both ways end in
 * Accept, which parses the document and stores it as fetched. Activate then copies fetched over
 * active, and reads look in active before the defaults. Defaults should be set before a fetch is
 * accepted, since they decide which values are dropped for their kind.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "services/http/HttpClient.h"

namespace services {

LocalRemoteConfig::LocalRemoteConfig(RemoteSource source, HttpClient* http, WarningSink warn)
    : source_(std::move(source)), http_(http), warn_(std::move(warn)) {}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::SetDefaults(
    std::map<std::string, RemoteValue> defaults) {
    state_->defaults = std::move(defaults);
    return AsyncResult<bool>::Succeeded(true);
}

namespace {

const char* KindName(const nlohmann::json& value) {
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    return "null";
}

const char* KindName(const RemoteValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The names match those of the JSON overload, so both halves of a warning read alike.
            if constexpr (std::is_same_v<T, bool>) return "a boolean";
            if constexpr (std::is_same_v<T, double>) return "a number";
            return "a text";
        },
        value);
}

std::optional<RemoteValue> Scalar(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Integers become doubles as well, so 3 in the document fits a default of 3.0; whole numbers
    // beyond 2^53 may be rounded.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

}  // namespace

LocalRemoteConfig::Parsed LocalRemoteConfig::ParseDocument(
    std::string_view text, const std::map<std::string, RemoteValue>& defaults) {
    Parsed out;
    if (text.size() > kMaxDocumentBytes) {
        out.error = "the configuration is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return out;
    }
    // The JSON reader stops at a NUL as if the text ended there; JSON text never holds one.
    if (text.find('\0') != std::string_view::npos) {
        out.error = "the configuration is not valid JSON (it holds a NUL byte)";
        return out;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.error = "the configuration is not valid JSON";
        return out;
    }
    if (!doc.is_object()) {
        out.error = "the configuration is not a JSON object of keys";
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        auto scalar = Scalar(value);
        const auto known = defaults.find(key);
        // Kinds are compared by variant index: with a default of true (index 0), the text "yes"
        // (index 2) is dropped with a warning, and so is a null, which has no scalar at all.
        if (known != defaults.end() && (!scalar || scalar->index() != known->second.index())) {
            out.warnings.push_back("the value of '" + key + "' is " + KindName(value) + ", not " +
                                   KindName(known->second) + "; it is ignored");
            continue;
        }
        // A key without a default is taken with whatever scalar kind it has; a list, object or
        // null there is dropped without a warning.
        if (scalar) out.values[key] = std::move(*scalar);
    }
    return out;
}

// Checks against the defaults as they stand when the answer is handled, not when the fetch began.
// A refused document returns before the state is touched, so earlier fetched values and their time
// stay in force.
void LocalRemoteConfig::Accept(State& state, std::string_view body, const WarningSink& warn,
                               AsyncResult<bool>& result) {
    Parsed parsed = ParseDocument(body, state.defaults);
    if (!parsed.error.empty()) {
        result.Fail(parsed.error);
        return;
    }
    if (warn)
        for (const auto& w : parsed.warnings) warn(w);
    state.fetched = std::move(parsed.values);
    state.hasFetched = true;
    state.lastFetch = std::chrono::steady_clock::now();
    result.Succeed(true);
}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::Fetch(double cacheExpirySeconds) {
    using Result = AsyncResult<bool>;
    // The age counts from the last accepted document, so a failed fetch never delays the next try.
    // With an expiry of 3600, a call 600 seconds after a success reports success without reading
    // anything; an expiry of 0 skips this test.
    if (cacheExpirySeconds > 0 && state_->lastFetch &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *state_->lastFetch).count() <
            cacheExpirySeconds) {
        return Result::Succeeded(true);
    }
    switch (source_.kind) {
        case RemoteSource::Kind::None:
            return Result::Failed("no remote configuration source is configured");
        case RemoteSource::Kind::File: {
            // Counted before the read, so failed attempts are included while answers from the
            // cache are not.
            ++state_->fetchCount;
            std::error_code ec;
            const auto size = std::filesystem::file_size(source_.location, ec);
            if (ec) return Result::Failed("cannot read '" + source_.location + "': " + ec.message());
            // Refuses a large file before it is loaded into memory; ParseDocument measures the
            // text again, which covers a file that grew in between.
            if (size > kMaxDocumentBytes)
                return Result::Failed("the configuration is larger than " +
                                      std::to_string(kMaxDocumentBytes) + " bytes");
            std::ifstream in(source_.location, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in) return Result::Failed("cannot read '" + source_.location + "'");
            auto result = std::make_shared<Result>();
            Accept(*state_, text.str(), warn_, *result);
            return result;
        }
        case RemoteSource::Kind::Url:
            break;
    }
    if (!http_) return Result::Failed("no HTTP client to fetch '" + source_.location + "'");
    ++state_->fetchCount;
    auto request = http_->Get(source_.location, kMaxDocumentBytes);
    // Holds the state by shared pointer and a copy of the sink rather than `this`, so a late
    // answer still has somewhere to go.
    return Result::Pending([request, state = state_, warn = warn_](Result& r) {
        if (!request->done()) return;
        const HttpResponse& response = request->response();
        if (!response.ok) {
            r.Fail(response.error.empty() ? "no answer" : response.error);
            return;
        }
        Accept(*state, response.body, warn, r);
    });
}

std::shared_ptr<AsyncResult<bool>> LocalRemoteConfig::Activate() {
    State& s = *state_;
    // Until a document has been accepted there is nothing to activate, and reads keep coming from
    // the defaults.
    if (!s.hasFetched) return AsyncResult<bool>::Succeeded(false);
    const bool changed = s.active != s.fetched;
    // Replaces the whole map, so a key gone from the new document falls back to its default.
    // Copying keeps fetched intact: a second call finds both maps equal and reports false.
    s.active = s.fetched;
    return AsyncResult<bool>::Succeeded(changed);
}

bool LocalRemoteConfig::GetBool(std::string_view key) const {
    const std::string k(key);
    // A value of another kind does not end the search: if active holds 1 for the key and the
    // default is true, the result is true.
    for (const auto* values : {&state_->active, &state_->defaults}) {
        if (auto it = values->find(k); it != values->end()) {
            if (const bool* b = std::get_if<bool>(&it->second)) return *b;
        }
    }
    return false;
}

}  // namespace services
