/*
 * Rasterises three faces at several pixel sizes into one ImGui atlas and chooses among the results
 * when text is drawn. Build scales each ladder to the window height and fills one list per face in
 * ascending order; Pick relies on that order, and the glyph lookup goes through Pick. The fonts
 * belong to the atlas, which Build clears first, so pointers picked earlier are stale after a
 * rebuild.
 */
#include "engine/uidraw/UiFonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Latin with Latin-1 and Extended-A (the Turkish letters), basic Cyrillic with Ё/ё, punctuation,
// currency, arrows and the handful of symbols the interface draws as text.
const ImWchar kTextRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x045F, 0x2010, 0x2027, 0x2030,
    0x203A, 0x20AC, 0x20AC, 0x2190, 0x2195, 0x2212, 0x2212, 0x2300, 0x23FF,
    0x25A0, 0x25CF, 0x2600, 0x263F, 0x2660, 0x266F, 0x2700, 0x2767, 0,
};
// Titles and bold words may carry the same symbols as the text.
const ImWchar kDisplayRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x045F, 0x2010, 0x2027, 0x2030,
    0x203A, 0x20AC, 0x20AC, 0x2190, 0x2195, 0x2212, 0x2212, 0x2300, 0x23FF,
    0x25A0, 0x25CF, 0x2600, 0x263F, 0x2660, 0x266F, 0x2700, 0x2767, 0,
};
// Pairs of first and last code point, closed by a zero. ImGui keeps the pointer and reads the
// table when the atlas is built, so it must outlive that call.
const ImWchar kMonoRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x045F, 0x2500, 0x257F, 0};

// Pixel sizes at a 720-pixel-high window; scaled with the height.
constexpr float kTextLadder[] = {15.f, 20.f, 27.f, 36.f, 50.f};
// Each ladder must ascend: Pick takes the first entry that is large enough and treats the last as
// the largest.
constexpr float kDisplayLadder[] = {22.f, 30.f, 42.f, 58.f};
constexpr float kMonoLadder[] = {15.f, 19.f};

ImFont* AddFace(ImFontAtlas& atlas, const std::string& file, float pixels, const ImWchar* ranges) {
    ImFontConfig config;
    config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    config.PixelSnapH = true;
    return atlas.AddFontFromFileTTF(file.c_str(), pixels, &config, ranges);
}

}  // namespace

bool UiFonts::Build(ImFontAtlas& atlas, const FontFiles& files, float height) {
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
    text_.clear();
    display_.clear();
    mono_.clear();
    height_ = std::max(height, 1.f);
    // At 1080 pixels k is 1.5, so the 20-pixel rung becomes 30. The clamp bounds the atlas:
    // heights below 360 or above 2880 change nothing more.
    const float k = std::clamp(height_ / 720.f, 0.5f, 4.f);

    bool ok = true;
    auto face = [&](const std::string& file, const auto& ladder, const ImWchar* ranges,
                    std::vector<Sized>& out) {
        // Tested beforehand because ImGui asserts on a font file it cannot open. The other faces
        // still load.
        if (!std::filesystem::exists(file)) {
            Log::Error("interface font '{}' is missing; install fonts-dejavu-core", file);
            ok = false;
            return;
        }
        for (float px : ladder) {
            const float size = std::round(px * k);
            if (ImFont* f = AddFace(atlas, file, size, ranges)) out.push_back({size, f});
        }
    };
    face(files.text, kTextLadder, kTextRanges, text_);
    face(files.display, kDisplayLadder, kDisplayRanges, display_);
    face(files.mono, kMonoLadder, kMonoRanges, mono_);
    if (text_.empty()) {
        ImFontConfig config;
        config.SizePixels = std::round(18.f * k);
        text_.push_back({config.SizePixels, atlas.AddFontDefault(&config)});
    }
    // Clearing the atlas destroys the fonts the lists point to, so the lists are emptied with it
    // before the default font goes in.
    if (!atlas.Build()) {
        Log::Error("the interface font atlas could not be built");
        atlas.Clear();
        text_.clear();
        display_.clear();
        mono_.clear();
        ImFontConfig config;
        config.SizePixels = std::round(18.f * k);
        text_.push_back({config.SizePixels, atlas.AddFontDefault(&config)});
        atlas.Build();
        return false;
    }
    return ok;
}

// A build for 720 serves heights from about 612 to 849, so small resizes do not rasterise again.
bool UiFonts::NeedsRebuild(float height) const {
    if (height_ <= 0.f) return true;
    const float ratio = height / height_;
    return ratio < 0.85f || ratio > 1.18f;
}

ImFont* UiFonts::Pick(FontFace face, float pixels) const {
    const std::vector<Sized>* list = &text_;
    if (face == FontFace::Display && !display_.empty()) list = &display_;
    if (face == FontFace::Mono && !mono_.empty()) list = &mono_;
    if (list->empty()) return nullptr;
    // The smallest size at or above the one asked for (drawn a little smaller stays sharp); the
    // largest when none is big enough.
    for (const Sized& s : *list) {
        if (s.pixels >= pixels * 0.92f) return s.font;
    }
    return list->back().font;
}

bool UiFonts::HasGlyph(unsigned codepoint) const {
    return HasGlyph(codepoint, FontFace::Text);
}

bool UiFonts::HasGlyph(unsigned codepoint, FontFace face) const {
    if (codepoint > 0xFFFF) return true;
    // Every size of a face is built from the same ranges, so the smallest one answers for all.
    const ImFont* f = Pick(face, 1.f);
    return f && f->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

}  // namespace eng
