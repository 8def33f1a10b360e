// Built by the serial tests, never linked: a record holding a type whose codec lives in a header of
// its own must not compile where that header is missing, or the enum below would be read as a bare
// number instead of by name. WITH_CODEC includes the codec and must compile.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "engine/serial/CodecDecl.h"

enum class Season : int32_t { Spring = 0, Autumn = 1 };
BOOST_DESCRIBE_ENUM(Season, Spring, Autumn)

namespace eng::serial {
template <>
inline constexpr bool kCodecInOwnHeader<Season> = true;
}  // namespace eng::serial

struct Field {
    Season season = Season::Spring;
};
BOOST_DESCRIBE_STRUCT(Field, (), (season))

#include "engine/serial/Json.h"

#ifdef WITH_CODEC
#include <nlohmann/json.hpp>

template <>
struct eng::serial::Codec<Season> {
    static void Write(std::string& out, const Season& v) { out += std::to_string(static_cast<int32_t>(v)); }
    static ReadResult Read(const nlohmann::json& v, Season& out) {
        if (v == "Autumn") out = Season::Autumn;
        return {};
    }
};
#endif

bool ReadAndWrite(std::string& text) {
    Field field;
    const bool ok = eng::serial::FromJson(text, field).ok;
    text = eng::serial::ToJson(field);
    return ok;
}
