#pragma once
// Reads scalars out of an already parsed nlohmann::json value by the same rules as the text reader:
// the same accepted types, ranges and messages.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/ReadContext.h"

namespace eng::serial::detail {

class JsonValueReader : public ReadContext {
public:
    using Json = nlohmann::json;

    bool ReadBool(const Json& v, bool& out);
    bool ReadSigned(const Json& v, int64_t& out, int64_t min, int64_t max);
    bool ReadUnsigned(const Json& v, uint64_t& out, uint64_t max);
    bool ReadFloat(const Json& v, float& out);
    bool ReadDouble(const Json& v, double& out);
    bool ReadString(const Json& v, std::string& out);
};

}  // namespace eng::serial::detail
