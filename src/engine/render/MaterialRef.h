#pragma once
// A material by name as content refers to it ("Materials/Gold"); the renderer looks the material up
// in the scene's material library by this name each frame, so assigning another name shows at once.
// Authored as a plain string.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"

namespace eng {

struct MaterialRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const MaterialRef&) const = default;
};

}  // namespace eng

namespace eng::serial {

template <>
struct Codec<eng::MaterialRef> {
    static void Write(std::string& out, const eng::MaterialRef& v) {
        out += nlohmann::json(v.name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    static ReadResult Read(const nlohmann::json& v, eng::MaterialRef& out) {
        if (v.is_null()) {
            out.name.clear();
            return {};
        }
        if (!v.is_string()) return ReadResult{false, "expected a material name (a string) or null"};
        out.name = v.get<std::string>();
        return {};
    }
};

}  // namespace eng::serial
