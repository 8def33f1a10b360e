#pragma once
// JSON of plain records, both directions (JsonWrite.h or JsonRead.h alone where a unit needs one). A record
// declares its fields once with Boost.Describe:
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
#include <boost/describe/class.hpp>

#include "engine/serial/JsonRead.h"
#include "engine/serial/JsonWrite.h"
