#pragma once
// Lays out and draws a label's coloured runs inside a rectangle: word wrap, the nine alignments,
// shrinking to fit when the text would overflow, a four-corner gradient over the block, a soft
// shadow under light text. Characters past the font's 16-bit range (emoji) are drawn as small
// pictures of their own, so they never come out as boxes.
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/ui/ColorGradient.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextRun.h"
#include "engine/uidraw/UiFonts.h"

namespace eng {

struct TextStyle {
    float pixels = 20.f;
    TextAlign align = TextAlign::Center;
    FontFace face = FontFace::Text;
    bool wrap = true;
    bool shrinkToFit = true;
    bool shadow = true;
    const ColorGradient* gradient = nullptr;
    float alpha = 1.f;  // multiplies every run (fader groups)
};

class UiText {
public:
    // `min`/`max` in ImGui pixels (y down).
    static void Draw(ImDrawList& dl, const UiFonts& fonts, const std::vector<TextRun>& runs, ImVec2 min,
                     ImVec2 max, const TextStyle& style);
    // Where Draw would put the block (after shrinking), for a backdrop behind it.
    static ImRect Bounds(const UiFonts& fonts, const std::vector<TextRun>& runs, ImVec2 min, ImVec2 max,
                         const TextStyle& style);
    // The size the runs take at `style.pixels` without wrapping.
    static ImVec2 Measure(const UiFonts& fonts, const std::vector<TextRun>& runs, const TextStyle& style);
    // Code points of `utf8` that neither the fonts nor the emoji pictures can show.
    static std::vector<unsigned> MissingGlyphs(const UiFonts& fonts, std::string_view utf8);
    // The same for runs drawn as Draw would draw them: bold runs in the display face, the others in
    // `face`. Anything that would come out as a "?" or a stand-in dot counts as missing.
    static std::vector<unsigned> MissingGlyphs(const UiFonts& fonts, const std::vector<TextRun>& runs,
                                               FontFace face);
    // The face a label of `fontSize` canvas units is drawn with: large ones in the display face.
    static FontFace LabelFace(float fontSize) {
        return fontSize >= 44.f ? FontFace::Display : FontFace::Text;
    }
    // Whether a code point past 0xFFFF has a picture of its own (the others get a plain dot).
    static bool DrawsEmoji(unsigned codepoint);
};

}  // namespace eng
