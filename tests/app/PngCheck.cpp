// usage: app_png_check FILE WIDTH HEIGHT R G B
// Exit 0 when the PNG has that size and every pixel is that colour (within 1 per channel).
#include <cstdio>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    // Seven counts the program name plus six arguments; status 2 keeps misuse apart from a failed
    // check, which is 1.
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT R G B\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image convert to RGB, so each pixel takes three bytes whatever the
    // file holds.
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    const int want[3] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    int status = 0;
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", argv[1], w, h, wantW, wantH);
        status = 1;
    }
    // Testing status here skips the scan after a size mismatch and stops it after the first bad
    // pixel, since the break below leaves only the channel loop.
    for (long i = 0; status == 0 && i < static_cast<long>(w) * h; ++i) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(pixels[i * 3 + c] - want[c]) > 1) {
                // Pixels run row by row from the top left: with w = 4, i = 6 is reported as (2,
                // 1).
                std::fprintf(stderr, "%s: pixel (%ld, %ld) is %d %d %d, expected %d %d %d\n", argv[1], i % w,
                             i / w, pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2], want[0], want[1],
                             want[2]);
                status = 1;
                break;
            }
        }
    }
    // Mismatches also come through here, so the buffer is freed either way.
    stbi_image_free(pixels);
    if (status == 0) std::printf("%s: %dx%d, all %d %d %d\n", argv[1], w, h, want[0], want[1], want[2]);
    return status;
}
