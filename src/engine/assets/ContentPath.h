#pragma once
// Turns an authored content path ("GameData/Items", "Audio/Ambient1") into a file path under the
// content root, refusing anything that could point outside it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

class ContentPath {
public:
    // root / relative + extension, or nullopt when `relative` is empty, absolute or has a ".." part.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view relative,
                                                        std::string_view extension = {});
};

}  // namespace eng
