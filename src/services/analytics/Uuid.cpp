/*
 * Checks the shape of a key and masks it for output.
 */
#include "services/analytics/Uuid.h"

#include <cctype>

namespace services {

bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Groups of 8, 4, 4 and 4 put the dashes at 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (dash ? c != '-' : !std::isxdigit(c)) return false;
    }
    return true;
}

// Dashes stay visible: "ab-cdef12" becomes "**-**ef12". A key of four characters or fewer is
// starred completely.
std::string MaskedKey(std::string_view key) {
    std::string out(key);
    const size_t keep = out.size() > 4 ? out.size() - 4 : 0;
    for (size_t i = 0; i < keep; ++i) {
        if (out[i] != '-') out[i] = '*';
    }
    if (out.size() <= 4) out.assign(out.size(), '*');
    return out;
}

}  // namespace services
