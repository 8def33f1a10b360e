#include "game/monetisation/AdReports.h"

#include <cstdio>

namespace game {

namespace {

// A placement handed back by the SDK is outside text: a quote in it must not break the report.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string AdReportText(std::string_view adType, std::string_view placement, std::string_view result) {
    return "{\"ad_type\": \"" + Escaped(adType) + "\", \"placement\": \"" + Escaped(placement) +
           "\", \"result\": \"" + Escaped(result) + "\"}";
}

std::string AdReportText(std::string_view adType, std::string_view placement) {
    return "{\"ad_type\": \"" + Escaped(adType) + "\", \"placement\": \"" + Escaped(placement) + "\"}";
}

}  // namespace game
