/*
 * Checks the path by its text alone, without asking whether the file exists.
 */
#include "engine/assets/ContentPath.h"

namespace eng {

std::optional<std::filesystem::path> ContentPath::Resolve(const std::filesystem::path& root,
                                                          std::string_view relative,
                                                          std::string_view extension) {
    if (relative.empty()) return std::nullopt;
    const std::filesystem::path rel{std::string(relative)};
    // On Windows "C:x" and "/x" are not absolute, yet joining them would discard root.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    std::filesystem::path out = root / rel;
    // Appends plain text, so "a.b" with ".json" gives "a.b.json".
    if (!extension.empty()) out += std::string(extension);
    return out;
}

}  // namespace eng
