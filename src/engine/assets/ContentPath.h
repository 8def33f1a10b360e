#pragma once
// Turns an authored content path ("GameData/Items", "Audio/Ambient1") into a file path under the
// content root, refusing anything that could point outside it: absolute paths, ".." parts, and
// links (of the file or of a folder on the way) that resolve to a place outside the folder.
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
    // Where `file` (a path under `root`) really is once every link is followed, when that is
    // outside the real location of `root`; nullopt when it stays inside (or does not exist yet).
    static std::optional<std::filesystem::path> OutsideTarget(const std::filesystem::path& root,
                                                              const std::filesystem::path& file);
};

}  // namespace eng
