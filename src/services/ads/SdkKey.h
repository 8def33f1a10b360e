#pragma once
#include <string_view>

namespace services {

// The mediation SDK's key: 86 characters, each a letter, a digit, "-" or "_".
bool IsSdkKey(std::string_view key);

}  // namespace services
