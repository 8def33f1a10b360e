#pragma once
// Saves what the current GL framebuffer shows as a PNG.
#include <filesystem>
#include <string>

namespace app {

class Screenshot {
public:
    // Reads the back buffer (width x height pixels); false with the reason when it cannot write.
    static bool Save(const std::filesystem::path& file, int width, int height, std::string& error);
    // Writes RGBA pixels, top row first, as they stand (transparency kept).
    static bool SaveRgba(const std::filesystem::path& file, int width, int height,
                         const unsigned char* pixels, std::string& error);
};

}  // namespace app
