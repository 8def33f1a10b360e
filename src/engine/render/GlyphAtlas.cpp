/*
 * Rasterises glyphs on demand, packs them into one square of pixels and places text as centred
 * quads. Open has to succeed before Get can add a glyph. Layout decodes its text, then asks Get
 * twice for each character of a line, first to measure and then to place it. Because those calls
 * may add glyphs, pixels() and version() can change during Layout, so compare the version after
 * it.
 */
#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace eng {

struct GlyphAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes before the library that owns it, since closing the library destroys its
        // remaining faces.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()), pixels_(static_cast<size_t>(kSize) * kSize, 0) {}
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Open(const std::string& fontFile) {
    if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) {
        Log::Error("text: FreeType did not start");
        return false;
    }
    if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face) != 0) {
        Log::Error("text: cannot read the font '{}'; world text is not drawn", fontFile);
        // ok() and Get test this pointer, so a failed load has to leave it null.
        impl_->face = nullptr;
        return false;
    }
    // Width 0 tells FreeType to use the same size as the height.
    FT_Set_Pixel_Sizes(impl_->face, 0, kPixelHeight);
    return true;
}

bool GlyphAtlas::ok() const {
    return impl_->face != nullptr;
}

const Glyph* GlyphAtlas::Get(char32_t codePoint) {
    // The cache is asked first, so known glyphs are still returned once the atlas is full.
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return &it->second;
    if (!impl_->face) return nullptr;
    if (FT_Load_Char(impl_->face, codePoint, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Starts a new shelf when the glyph and its one-pixel gap do not fit: at penX_ 1000 a width of
    // 23 gives 1024 and wraps. The shelf is as high as its tallest glyph, and the gap keeps
    // filtering from picking up neighbours.
    if (penX_ + w + 1 >= kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 >= kSize) return nullptr;  // the atlas is full
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels_[static_cast<size_t>(penY_ + y) * kSize + static_cast<size_t>(penX_ + x)] =
                bm.buffer[static_cast<size_t>(y) * static_cast<size_t>(bm.pitch) + static_cast<size_t>(x)];
        }
    }
    Glyph g;
    // bitmap_top is the height of the top edge above the baseline, so subtracting h gives the
    // bottom edge: top 30 and height 40 give -10, a descender.
    g.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // FreeType advances are in 1/64 pixel: 1664 becomes 26.
    g.advance = static_cast<float>(slot->advance.x) / 64.f;
    g.uvMin = {static_cast<float>(penX_) / kSize, static_cast<float>(penY_) / kSize};
    g.uvMax = {static_cast<float>(penX_ + w) / kSize, static_cast<float>(penY_ + h) / kSize};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    ++version_;
    // Map nodes stay put when the table grows, so returned pointers remain valid as glyphs are
    // added.
    return &glyphs_.emplace(codePoint, g).first->second;
}

std::vector<char32_t> GlyphAtlas::Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the sequence length; 0 marks a stray continuation byte or an invalid
        // lead.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, 0xC3 & 0x1f is 3, and 3 <<
        // 6 | 0x29 gives U+00E9.
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        bool good = true;
        for (int k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xc0) != 0x80) good = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // A broken sequence costs one byte, so a valid character right behind it is still decoded.
        i += good ? static_cast<size_t>(n) : 1;
        if (good) out.push_back(cp);
    }
    return out;
}

std::vector<PlacedGlyph> GlyphAtlas::Layout(std::string_view utf8) {
    std::vector<PlacedGlyph> out;
    const std::vector<char32_t> text = Decode(utf8);
    const float line = static_cast<float>(kPixelHeight) * 1.15f;
    // Split into lines and measure each, so every line can be centred.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // Running one past the end closes the last line, which has no '\n'. Empty text gives one empty
    // line and no quads.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.emplace_back(start, i);
            start = i + 1;
        }
    }
    const float total = line * static_cast<float>(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        float width = 0.f;
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            if (const Glyph* g = Get(text[i])) width += g->advance;
        }
        float pen = -width * 0.5f;
        // The baseline sits a little below the middle of its line.
        const float baseline = total * 0.5f - line * static_cast<float>(l) - line * 0.78f;
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Glyph* g = Get(text[i]);
            if (!g) continue;
            // A space has no pixels: it adds no quad but still moves the pen.
            if (g->size.x > 0.f && g->size.y > 0.f) {
                PlacedGlyph p;
                // min is the bottom-left corner with y up, while uvMin is the top-left in the
                // atlas, so min.y goes with uvMax.y.
                p.min = (Vec2{pen, baseline} + g->offset) / line;
                p.max = (Vec2{pen, baseline} + g->offset + g->size) / line;
                p.uvMin = g->uvMin;
                p.uvMax = g->uvMax;
                out.push_back(p);
            }
            pen += g->advance;
        }
    }
    return out;
}

}  // namespace eng
