#include "engine/assets/ContentCheck.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

ContentCheck::ContentCheck(std::string file, std::string what)
    : file_(std::move(file)), what_(std::move(what)) {}

std::string ContentCheck::Where(std::string_view field) const {
    std::string out = file_ + ": ";
    if (!what_.empty()) out += what_ + ": ";
    if (!field.empty()) out += std::string(field) + ": ";
    return out;
}

void ContentCheck::Error(std::string_view field, std::string_view why) {
    ++problems_;
    Log::Error("{}{}", Where(field), why);
}

void ContentCheck::Warn(std::string_view field, std::string_view why) {
    ++problems_;
    Log::Warning("{}{}", Where(field), why);
}

// The pointer leads into `object`, so it holds only while that document lives unchanged.
const nlohmann::json* ContentCheck::Member(const nlohmann::json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// "length" inside "states[2]" becomes "states[2].length"; with no `at` the key stands alone.
std::string ContentCheck::Field(std::string_view at, std::string_view key) {
    return at.empty() ? std::string(key) : fmt::format("{}.{}", at, key);
}

const nlohmann::json& ContentCheck::Array(const nlohmann::json& object, std::string_view key,
                                          std::string_view at) {
    // Static because the result is a reference: a local empty array would be gone when the caller
    // starts to iterate.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* v = Member(object, key);
    if (!v) return empty;
    if (!v->is_array()) {
        Error(Field(at, key), fmt::format("expected an array, found {}", v->type_name()));
        return empty;
    }
    return *v;
}

std::string ContentCheck::Text(const nlohmann::json& object, std::string_view key, std::string_view at) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return {};
    if (!v->is_string()) {
        Error(Field(at, key), fmt::format("expected a string, found {}", v->type_name()));
        return {};
    }
    return v->get<std::string>();
}

// Integers count as numbers here, so 5 reads as 5.0.
float ContentCheck::Number(const nlohmann::json& object, std::string_view key, float fallback,
                           std::string_view at) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Error(Field(at, key), fmt::format("expected a number, found {}", v->type_name()));
        return fallback;
    }
    const double d = v->get<double>();
    // Checked as a double before narrowing: 1e39 is a valid double but exceeds the largest float
    // (about 3.4e38), and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Error(Field(at, key), fmt::format("{} is too large; {} is used", d, fallback));
        return fallback;
    }
    return static_cast<float>(d);
}

// Only JSON true and false pass; 0, 1 or "true" give an error and the fallback.
bool ContentCheck::Flag(const nlohmann::json& object, std::string_view key, bool fallback,
                        std::string_view at) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Error(Field(at, key), fmt::format("expected true or false, found {}", v->type_name()));
        return fallback;
    }
    return v->get<bool>();
}

}  // namespace eng
