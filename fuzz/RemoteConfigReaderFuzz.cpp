// Fuzzes the remote configuration's document reader: nothing crashes, a refused document hands on no
// value, and an accepted one never gives "no_ads" another kind than its default's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "services/remoteconfig/LocalRemoteConfig.h"

namespace {

void CheckDocument(std::string_view text) {
    const auto parsed = services::LocalRemoteConfig::ParseDocument(text, {{"no_ads", true}});
    if (!parsed.error.empty() && !parsed.values.empty()) std::abort();
    if (const auto it = parsed.values.find("no_ads");
        it != parsed.values.end() && !std::holds_alternative<bool>(it->second))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckDocument(bytes);
    return 0;
}
