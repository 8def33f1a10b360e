#pragma once
// JSON of plain records. A record declares its fields once with Boost.Describe:
//
//   struct ItemData { int32_t itemId = 0; int32_t amount = 1; bool isNull = true; };
//   BOOST_DESCRIBE_STRUCT(ItemData, (), (itemId, amount, isNull))
//   struct SeedData : ItemData { bool isSeed = true; };
//   BOOST_DESCRIBE_STRUCT(SeedData, (ItemData), (isSeed))
//
// Writing: keys in declaration order with base fields first, no whitespace; int32/int64 as integers;
// floats in their shortest text that reads back as the same float (0.35); bools; enums as integers;
// std::string; glm::vec3 as {"x":..,"y":..,"z":..}; std::vector and std::array; nested records as
// objects; std::shared_ptr<T>/std::unique_ptr<T> of a record as the record or null.
// Reading: keys matched by name; a missing key keeps the field's default; unknown keys are skipped; a
// wrong type or malformed text is an error naming the field path — never a crash or exception.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng::serial {

struct ReadResult {
    bool ok = true;
    std::string error;  // e.g. "at 'inventory[2].amount': expected an integer"
    explicit operator bool() const { return ok; }
};

// Field types of their own (object references, templates, sprites in authored content) specialise
// Codec<T>; the serialiser uses it for any field of type T:
//   template <> struct eng::serial::Codec<MyType> {
//       static void Write(std::string& out, const MyType& v);           // appends JSON text
//       static ReadResult Read(const nlohmann::json& v, MyType& out);   // value path
//   };
// The text path (FromJson) hands such a field to Read as a parsed value.
template <class T>
struct Codec;

template <class T>
std::string ToJson(const T& record);
template <class T>
void AppendJson(std::string& out, const T& record);

template <class T>
ReadResult FromJson(std::string_view text, T& record);
// The same rules from an already parsed value (authored content).
template <class T>
ReadResult FromJsonValue(const nlohmann::json& value, T& record);

}  // namespace eng::serial

#include "engine/serial/JsonDetail.h"
