#pragma once
// The interface's fonts, rasterised by FreeType into one ImGui atlas: a text face and a bold
// display face (numbers and titles) at a ladder of pixel sizes chosen for the window height, so
// text is drawn from a size at or just above the one asked for and stays crisp at every scale.
// Covers Latin with the Turkish letters, Cyrillic and the symbols the texts use.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace eng {

enum class FontFace { Text, Display, Mono };

struct FontFiles {
    std::string text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string display = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
};

class UiFonts {
public:
    // Builds into `atlas` (cleared first) for a window `height` pixels tall. False, with a log
    // line, when a face cannot be read: ImGui's own font stands in so text still shows.
    bool Build(ImFontAtlas& atlas, const FontFiles& files, float height);
    // True when the atlas was built for a height far enough from `height` to rebuild.
    bool NeedsRebuild(float height) const;

    // The font to draw `pixels`-high text of `face` with (its own size may differ slightly).
    ImFont* Pick(FontFace face, float pixels) const;
    // Whether the text face has a glyph for `codepoint` (code points past 0xFFFF are drawn by the
    // painter itself and count as present).
    bool HasGlyph(unsigned codepoint) const;
    // The same for the face a label is drawn with (bold runs and large labels use the display face).
    bool HasGlyph(unsigned codepoint, FontFace face) const;

    float builtHeight() const { return height_; }

private:
    struct Sized {
        float pixels;
        ImFont* font;
    };
    std::vector<Sized> text_, display_, mono_;
    float height_ = 0.f;
};

}  // namespace eng
