#pragma once
// A mesh or material name is authored and saved as a plain string, or null for none.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Interned.h"
#include "engine/render/MaterialRef.h"
#include "engine/serial/CodecDecl.h"
#include "engine/serial/ReadResult.h"

namespace eng::serial {

template <>
struct Codec<eng::AssetName> {
    static void Write(std::string& out, const eng::AssetName& v) {
        out += nlohmann::json(v.name()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    static ReadResult Read(const nlohmann::json& v, eng::AssetName& out) {
        if (v.is_null()) {
            out.name_ = &Interned("");
            return {};
        }
        if (!v.is_string()) return ReadResult{false, "expected a name (a string) or null"};
        out.name_ = &Interned(v.get_ref<const std::string&>());
        return {};
    }
};

}  // namespace eng::serial
