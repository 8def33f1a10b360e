#pragma once
// Saves what the current GL framebuffer shows as a PNG.
#include <filesystem>
#include <string>

namespace app {

class Screenshot {
public:
    // Reads the back buffer (width x height pixels); false with the reason when it cannot write.
    static bool Save(const std::filesystem::path& file, int width, int height, std::string& error);
};

}  // namespace app
