/*
 * Writes PNG files through stb_image_write, whose implementation is compiled here. Save copies the
 * current context's back buffer into memory as RGB, reorders the rows and encodes them; call it
 * after drawing and before the swap, which leaves the back buffer undefined. SaveRgba touches no
 * GL and encodes the caller's rows in the order given. Both set `error` only when they return
 * false.
 */
#include "app/Screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstring>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

bool Screenshot::Save(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    // GL pads rows to 4 bytes by default: at width 5 a 15-byte row would take 16, shifting each
    // later row and writing past the end of `pixels`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = fmt::format("reading the framebuffer failed (GL error 0x{:x})", e);
        return false;
    }
    // GL's first row is the bottom one; PNG's is the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = fmt::format("cannot write '{}'", file.string());
        return false;
    }
    return true;
}

bool Screenshot::SaveRgba(const std::filesystem::path& file, int width, int height,
                          const unsigned char* pixels, std::string& error) {
    if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels, width * 4)) {
        error = fmt::format("cannot write '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace app
