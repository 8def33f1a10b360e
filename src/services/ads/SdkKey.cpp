/*
 * Tests the length, then each character; the unsigned cast keeps std::isalnum defined for negative
 * char values.
 */
#include "services/ads/SdkKey.h"

#include <cctype>

namespace services {

bool IsSdkKey(std::string_view key) {
    if (key.size() != 86) return false;
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace services
