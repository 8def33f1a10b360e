#pragma once
// Letters for text in the world: glyphs of one font rendered by FreeType into a single-channel
// atlas as they are first needed, so any script the font covers (Latin, Cyrillic, Turkish) works.
// The GL renderer uploads the atlas when it changed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Glyph {
    // In pixels of the atlas font size: the quad relative to the pen on the baseline, y up.
    Vec2 offset{0.f};
    Vec2 size{0.f};
    float advance = 0.f;
    // In the atlas, 0 ... 1, v down.
    Vec2 uvMin{0.f};
    Vec2 uvMax{0.f};
};

// One letter placed in a line of text, in units of the line height, centred on the origin.
struct PlacedGlyph {
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec2 uvMin{0.f};
    Vec2 uvMax{0.f};
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kPixelHeight = 48;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False (with a log line) when the font cannot be read; text then draws nothing.
    bool Open(const std::string& fontFile);
    bool ok() const;

    // The glyph of a code point, rendered on first use; null when the font has none and no room is left.
    const Glyph* Get(char32_t codePoint);
    // Lays out UTF-8 text (lines split at '\n'), centred; invalid bytes are skipped.
    std::vector<PlacedGlyph> Layout(std::string_view utf8);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Increased whenever new glyphs were added.
    unsigned version() const { return version_; }

    static std::vector<char32_t> Decode(std::string_view utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    unsigned version_ = 0;
};

}  // namespace eng
