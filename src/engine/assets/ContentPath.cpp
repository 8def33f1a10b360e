/*
 * Joins authored paths to a root folder and tells when links lead a file out of it. Resolve judges
 * the text alone without touching the disk; OutsideTarget follows links on the file system, so it
 * complements Resolve.
 */
#include "engine/assets/ContentPath.h"

#include <algorithm>

namespace eng {

namespace fs = std::filesystem;

std::optional<fs::path> ContentPath::Resolve(const fs::path& root, std::string_view relative,
                                             std::string_view extension) {
    if (relative.empty()) return std::nullopt;
    const fs::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    fs::path out = root / rel;
    // += appends to the last part, giving "Items.json"; /= would add a new folder level.
    if (!extension.empty()) out += std::string(extension);
    return out;
}

std::optional<fs::path> ContentPath::OutsideTarget(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    if (realRoot.filename().empty()) realRoot = realRoot.parent_path();  // a trailing slash
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    // Comparing part by part keeps "/data/content2" from counting as inside "/data/content".
    const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd == realRoot.end()) return std::nullopt;
    return real;
}

}  // namespace eng
