#pragma once
// Reading plain records from JSON text or from a parsed value; Json.h describes the rules.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/serial/CodecDecl.h"
#include "engine/serial/ReadResult.h"

namespace eng::serial {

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

#include "engine/serial/JsonReadDetail.h"
