#include "services/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "services/analytics/Uuid.h"

namespace services {

namespace {

// An indent of -1 puts the object on one line, and newlines inside strings are escaped, so
// AnalyticsFile does not refuse the result.
std::string Line(const nlohmann::ordered_json& object) {
    // Replacement characters instead of an exception for text that is not UTF-8.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& path) {
    if (!file_.Open(path)) error_ = file_.error();
}

bool JsonLinesAnalytics::Activate(const AnalyticsConfig& config) {
    // A repeated call writes no second activation line and ignores the new config.
    if (activated_) return true;
    if (!IsUuid(config.apiKey)) {
        error_ = "the analytics API key is not a UUID";
        return false;
    }
    nlohmann::ordered_json line;
    line["service"] = "events";
    line["name"] = "activation";
    line["config"] = {{"api_key", MaskedKey(config.apiKey)},
                      {"first_activation_as_update", config.firstActivationAsUpdate}};
    if (!file_.Append(Line(line))) {
        error_ = file_.error();
        return false;
    }
    // Set only after the line is written, so a failed activation can be tried again.
    activated_ = true;
    return true;
}

bool JsonLinesAnalytics::ReportEvent(std::string_view name, std::string_view json) {
    if (!activated_) {
        error_ = "the event service is not activated";
        return false;
    }
    nlohmann::ordered_json line;
    line["service"] = "events";
    line["name"] = std::string(name);
    // Stored as a string, not parsed, so malformed text from the caller cannot break the outer
    // object.
    line["json"] = std::string(json);
    if (!file_.Append(Line(line))) {
        error_ = file_.error();
        return false;
    }
    return true;
}

bool JsonLinesAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // The name is copied before the parameters: in the WebAssembly build (emscripten 3.1.6, -O3) the
    // text it points to was found garbled once they had been copied, for the paid impression's line.
    nlohmann::ordered_json line;
    line["service"] = "params";
    line["name"] = std::string(name);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    line["params"] = std::move(values);
    if (!file_.Append(Line(line))) {
        error_ = file_.error();
        return false;
    }
    return true;
}

std::string JsonLinesAnalytics::error() const {
    return error_;
}

}  // namespace services
