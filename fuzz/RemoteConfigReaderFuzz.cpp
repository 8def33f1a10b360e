// Fuzzes the remote configuration's reader from the bytes on the wire: the input is read as an HTTP
// answer (fed in two pieces split where its first byte says) and, whole, as a document. Nothing
// crashes; a refused answer hands on no body; an accepted body stays within its limit; an accepted
// document holds only scalars and never gives "no_ads" another kind than its default's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "services/http/HttpResponseParser.h"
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
    if (bytes.empty()) return 0;
    const size_t split = static_cast<uint8_t>(bytes[0]) % bytes.size();
    services::HttpResponseParser parser(services::LocalRemoteConfig::kMaxDocumentBytes);
    parser.Feed(bytes.substr(1, split));
    parser.Feed(bytes.substr(1 + split));
    parser.Close();
    if (parser.done() == parser.failed()) std::abort();
    if (parser.failed() && !parser.body().empty()) std::abort();
    if (parser.body().size() > services::LocalRemoteConfig::kMaxDocumentBytes) std::abort();
    if (parser.done()) CheckDocument(parser.body());
    return 0;
}
