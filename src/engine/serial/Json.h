#pragma once
// JSON of plain records. A record declares its fields once with Boost.Describe:
//
//   struct ItemData { int32_t itemId = 0; int32_t amount = 1; bool isNull = true; };
//   BOOST_DESCRIBE_STRUCT(ItemData, (), (itemId, amount, isNull))
//   struct SeedData : ItemData { bool isSeed = true; };
//   BOOST_DESCRIBE_STRUCT(SeedData, (ItemData), (isSeed))
//
// Writing: keys in declaration order with base fields first (described bases are walked recursively;
// bases that are not described, such as an engine Component, are skipped), no whitespace; integers of
// any width (int64 Unix milliseconds included) and enums as JSON integers; float and double in their
// shortest text that reads back as the same value (0.35f is 0.35); NaN and infinity as 0, since JSON
// has neither; bools; std::string escaped (control characters as \uXXXX, UTF-8 passed through);
// glm vectors and quaternions as {"x":..,"y":..,"z":..(,"w":..)}; std::vector and std::array as
// arrays; nested records as objects; std::optional<T>, std::shared_ptr<T> and std::unique_ptr<T> as
// the value or null.
// Reading: keys matched by name; a missing key keeps the field's value; unknown keys are skipped
// (whatever they hold); a key given twice in one object is read twice (the last wins) and named in
// `duplicates` when given; a std::vector is replaced by the elements read; a std::array takes as
// many elements as it has room for and keeps the rest; null resets an optional or pointer; a nested
// record given as null is an error in text (the writer never writes one) and left as it is in a
// parsed value (authored content). Integers are accepted for float fields; a fraction for an integer field, a
// value out of the field's range, a wrong type or malformed text is an error naming the field path —
// never a crash or an exception. On failure the record may be partly read: read into a fresh record
// when that matters. The document of a record must be an object (`null` is refused).
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/serial/ReadResult.h"

namespace eng::serial {

// Field types of their own (object references, templates, sprites in authored content) specialise
// Codec<T>; the serialiser uses it for any field of type T:
//   template <> struct eng::serial::Codec<MyType> {
//       static void Write(std::string& out, const MyType& v);           // appends JSON text
//       static ReadResult Read(const nlohmann::json& v, MyType& out);   // value path
//   };
// The text path (FromJson) hands such a field to Read as a parsed value. Declare the specialisation
// next to the type, so it is seen wherever a record holding the type is read or written.
template <class T>
struct Codec;

template <class T>
std::string ToJson(const T& record);
template <class T>
void AppendJson(std::string& out, const T& record);

template <class T>
ReadResult FromJson(std::string_view text, T& record, std::vector<std::string>* duplicates = nullptr);
// Field by field: a field (or list element) whose value has the wrong type or is out of range is left
// at the value a new record has (a list element is left out) and noted in `reset` as
// "path: reason"; the rest is read. Fails, as FromJson does, only when the text is not valid JSON
// or the document is not an object.
template <class T>
ReadResult FromJsonKeepingReadable(std::string_view text, T& record, std::vector<std::string>& reset,
                                   std::vector<std::string>* duplicates = nullptr);
// The same rules from an already parsed value (authored content).
template <class T>
ReadResult FromJsonValue(const nlohmann::json& value, T& record);

}  // namespace eng::serial

#include "engine/serial/JsonDetail.h"
