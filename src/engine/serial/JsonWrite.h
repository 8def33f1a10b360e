#pragma once
// Writing plain records as JSON text; Json.h describes the form.
#include <string>

#include "engine/serial/CodecDecl.h"

namespace eng::serial {

template <class T>
std::string ToJson(const T& record);
template <class T>
void AppendJson(std::string& out, const T& record);

}  // namespace eng::serial

#include "engine/serial/JsonWriteDetail.h"
