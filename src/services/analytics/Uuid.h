#pragma once
#include <string>
#include <string_view>

namespace services {

// True for the usual 36-character form: hexadecimal groups of 8, 4, 4, 4 and 12 joined by "-".
bool IsUuid(std::string_view text);

// The key with every hexadecimal digit but the last four hidden, for logs and files.
std::string MaskedKey(std::string_view key);

}  // namespace services
