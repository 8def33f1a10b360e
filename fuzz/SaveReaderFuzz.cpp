// Fuzzes the save reader: any text read as a document (whole or field by field) never crashes,
// and whatever is loaded, once bounded, writes back as a document that reads whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Json.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SavedRanges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::SavesYG strict;
    const bool whole = static_cast<bool>(eng::serial::FromJson(text, strict));
    game::SavesYG doc;
    std::vector<std::string> reset;
    const bool readable = static_cast<bool>(eng::serial::FromJsonKeepingReadable(text, doc, reset));
    // A document read whole resets nothing; one refused whole cannot be readable field by field.
    if (whole && (!readable || !reset.empty())) std::abort();
    if (!readable) return 0;
    game::save::ClampSavedNumbers(doc);
    game::SavesYG again;
    if (!eng::serial::FromJson(eng::serial::ToJson(doc), again)) std::abort();
    return 0;
}
