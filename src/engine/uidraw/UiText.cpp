/*
 * Lays runs of coloured text out into lines and draws them into an ImGui draw list, with simple
 * shapes for emoji. Build cuts the runs into atoms, measures them and breaks them greedily into
 * lines; Place repeats that at smaller sizes until the block fits its box, then aligns it. Bounds
 * and Draw both go through Place, so they agree on size and position, while Measure does one
 * unwrapped layout at the authored size. The glyph check walks the text with the same decoder and
 * face choice, and reports what the fonts and the drawn shapes do not cover.
 */
#include "engine/uidraw/UiText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/uidraw/UiTheme.h"

namespace eng {

namespace {

// One code point from valid UTF-8 at `i`, advancing it.
unsigned Decode(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. For C3 A9, n is 1 and cp starts as 3; the next
    // byte adds its low six bits, giving (3 << 6) | 0x29 = 0xE9. The caller must make sure that i
    // is inside the string.
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    unsigned cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    // The size test ends a sequence cut off by the end of the text instead of reading past it.
    for (; n > 0 && i < s.size(); --n, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// The style's alpha scales the colour's own: 0.5 of 0.5 gives 0.25, stored as 64.
ImU32 ToU32(const Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.f, 1.f)});
}

// A piece of a line: a word up to and with its hyphen (or the spaces after it), or one emoji.
struct Atom {
    // Points into the run's own string, so the runs must stay alive and unchanged while the layout
    // is in use.
    std::string_view text;
    // Zero means the atom is not an emoji; otherwise this is the code point to draw.
    unsigned emoji = 0;
    ImU32 color = 0;
    ImFont* font = nullptr;
    float width = 0.f;
    bool space = false;
    bool newline = false;
};

struct Line {
    size_t first = 0, last = 0;  // atoms [first, last)
    // Leaves out trailing spaces, although their atoms are still in the range, so centred and
    // right-aligned lines are placed by their visible text.
    float width = 0.f;
};

struct Layout {
    std::vector<Atom> atoms;
    std::vector<Line> lines;
    float pixels = 0.f;
    float lineHeight = 0.f;
    ImVec2 size{0.f, 0.f};
};

Layout Build(const UiFonts& fonts, const std::vector<TextRun>& runs, const TextStyle& style, float pixels,
             float maxWidth) {
    Layout out;
    out.pixels = pixels;
    out.lineHeight = std::round(pixels * 1.18f);
    for (const TextRun& run : runs) {
        ImFont* font = fonts.Pick(run.bold ? FontFace::Display : style.face, pixels);
        // A run whose face yields no font is left out whole, its newlines included.
        if (!font) continue;
        const ImU32 color = ToU32(run.color, style.alpha);
        const std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const unsigned cp = Decode(s, i);
            if (cp == '\n') {
                out.atoms.push_back({s.substr(start, 0), 0, color, font, 0.f, false, true});
                continue;
            }
            if (cp > 0xFFFF) {
                // Everything above 0xFFFF is drawn as a shape, so its width comes from the text
                // size and not from a font.
                out.atoms.push_back({s.substr(start, i - start), cp, color, font, pixels * 1.05f});
                continue;
            }
            const bool space = cp == ' ';
            size_t end = i;
            // A hyphen inside a word ends its piece, so a compound name breaks after it before the
            // font shrinks; a leading one ("-25$") stays with what follows.
            while (end < s.size()) {
                // Decodes ahead with j and moves end only once the code point is accepted, so the
                // one that stops a piece begins the next. "well-known fact" becomes "well-",
                // "known", a space and "fact".
                size_t j = end;
                const unsigned next = Decode(s, j);
                if (next == '\n' || next > 0xFFFF || (next == ' ') != space) break;
                end = j;
                if (next == '-' || next == 0x2010) break;
            }
            i = end;
            const std::string_view piece = s.substr(start, end - start);
            const float w =
                font->CalcTextSizeA(pixels, FLT_MAX, 0.f, piece.data(), piece.data() + piece.size()).x;
            out.atoms.push_back({piece, 0, color, font, w, space});
        }
    }
    // Greedy lines; spaces at a break are dropped from the width.
    Line line;
    float pending = 0.f;  // spaces since the last word
    for (size_t k = 0; k < out.atoms.size(); ++k) {
        const Atom& a = out.atoms[k];
        if (a.newline) {
            line.last = k;
            out.lines.push_back(line);
            line = {k + 1, k + 1, 0.f};
            pending = 0.f;
            continue;
        }
        if (a.space) {
            pending += a.width;
            continue;
        }
        // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // starts a new line of width 40 and the space is dropped. The test for a width above zero
        // lets a word wider than the box stand on its own line instead of leaving an empty one
        // before it.
        if (style.wrap && line.width > 0.f && line.width + pending + a.width > maxWidth) {
            line.last = k;
            out.lines.push_back(line);
            line = {k, k, 0.f};
            pending = 0.f;
        }
        line.width += pending + a.width;
        pending = 0.f;
    }
    // The last line is added even when it has no atoms, so empty text is one line high and a
    // closing newline adds another.
    line.last = out.atoms.size();
    out.lines.push_back(line);
    for (const Line& l : out.lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

// A small drawn face for the smileys, a heart or star for those, a filled dot for the rest.
void DrawEmoji(ImDrawList& dl, unsigned cp, ImVec2 at, float px, float alpha) {
    const float r = px * 0.42f;
    // Slightly right of the middle of the text size, to centre the shape in the 1.05 advance that
    // Build gives an emoji.
    const ImVec2 c{at.x + px * 0.52f, at.y + px * 0.55f};
    const auto a = static_cast<int>(255 * std::clamp(alpha, 0.f, 1.f));
    if (cp >= 0x1F600 && cp <= 0x1F64F) {
        dl.AddCircleFilled(c, r, IM_COL32(252, 200, 50, a), 0);
        dl.AddCircle(c, r, IM_COL32(200, 130, 20, a), 0, std::max(1.f, px * 0.05f));
        dl.AddCircleFilled({c.x - r * 0.35f, c.y - r * 0.25f}, r * 0.12f, IM_COL32(80, 50, 20, a));
        dl.AddCircleFilled({c.x + r * 0.35f, c.y - r * 0.25f}, r * 0.12f, IM_COL32(80, 50, 20, a));
        // Angles run clockwise on screen because y points down, so this arc passes through the
        // bottom and makes a smile.
        dl.PathArcTo({c.x, c.y + r * 0.05f}, r * 0.55f, 0.35f, 2.79f, 12);
        dl.PathFillConvex(IM_COL32(255, 255, 255, a));
        // Filling clears ImGui's path, so the arc is built a second time for the outline.
        dl.PathArcTo({c.x, c.y + r * 0.05f}, r * 0.55f, 0.35f, 2.79f, 12);
        dl.PathStroke(IM_COL32(80, 50, 20, a), ImDrawFlags_Closed, std::max(1.f, px * 0.05f));
    } else if (cp >= 0x1F493 && cp <= 0x1F49F) {
        dl.AddCircleFilled({c.x - r * 0.4f, c.y - r * 0.2f}, r * 0.5f, IM_COL32(230, 60, 80, a));
        dl.AddCircleFilled({c.x + r * 0.4f, c.y - r * 0.2f}, r * 0.5f, IM_COL32(230, 60, 80, a));
        dl.AddTriangleFilled({c.x - r * 0.88f, c.y}, {c.x + r * 0.88f, c.y}, {c.x, c.y + r * 0.9f},
                             IM_COL32(230, 60, 80, a));
    } else {
        dl.AddCircleFilled(c, r * 0.8f, IM_COL32(120, 170, 230, a), 0);
        dl.AddCircle(c, r * 0.8f, IM_COL32(255, 255, 255, a), 0, std::max(1.f, px * 0.06f));
    }
}

// Weighs green most, as the eye does, and ignores alpha. White gives 1 and black 0; Draw casts a
// shadow only under colours above the threshold.
bool IsLight(ImU32 c) {
    const ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return 0.3f * v.x + 0.59f * v.y + 0.11f * v.z > 0.55f;
}

}  // namespace

bool UiText::DrawsEmoji(unsigned cp) {
    // These ranges must match the first two branches of DrawEmoji. Its plain dot for other code
    // points does not count as drawing them.
    return (cp >= 0x1F600 && cp <= 0x1F64F) || (cp >= 0x1F493 && cp <= 0x1F49F);
}

ImVec2 UiText::Measure(const UiFonts& fonts, const std::vector<TextRun>& runs, const TextStyle& style) {
    TextStyle s = style;
    // With wrapping off only newlines break lines, and the width passed to Build has no effect.
    s.wrap = false;
    return Build(fonts, runs, s, style.pixels, FLT_MAX).size;
}

namespace {
void AddMissing(const UiFonts& fonts, std::string_view utf8, FontFace face, std::vector<unsigned>& missing) {
    for (size_t i = 0; i < utf8.size();) {
        const unsigned cp = Decode(utf8, i);
        if (cp == '\n' || cp == '\t') continue;
        const bool ok = cp > 0xFFFF ? UiText::DrawsEmoji(cp) : fonts.HasGlyph(cp, face);
        // Each code point is listed once, in order of first appearance.
        if (!ok && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
}
}  // namespace

std::vector<unsigned> UiText::MissingGlyphs(const UiFonts& fonts, std::string_view utf8) {
    std::vector<unsigned> missing;
    AddMissing(fonts, utf8, FontFace::Text, missing);
    return missing;
}

std::vector<unsigned> UiText::MissingGlyphs(const UiFonts& fonts, const std::vector<TextRun>& runs,
                                            FontFace face) {
    std::vector<unsigned> missing;
    // Picks the face per run just as Build does, so the check asks the fonts that will draw the
    // text.
    for (const TextRun& run : runs) AddMissing(fonts, run.text, run.bold ? FontFace::Display : face, missing);
    return missing;
}

namespace {

// The laid-out block inside [min, max]: shrunk to fit, placed by the alignment.
struct Placed {
    Layout layout;
    float px = 0.f;
    float y = 0.f;       // the first line's top
    float blockX = 0.f;  // the widest line's left
    int col = 1;
};

Placed Place(const UiFonts& fonts, const std::vector<TextRun>& runs, ImVec2 min, ImVec2 max,
             const TextStyle& style) {
    Placed p;
    const float width = std::max(1.f, max.x - min.x), height = std::max(1.f, max.y - min.y);
    p.px = style.pixels;
    p.layout = Build(fonts, runs, style, p.px, width);
    // Shrink in small steps until the block fits, down to just over half size.
    while (style.shrinkToFit && p.px > style.pixels * 0.55f &&
           (p.layout.size.y > height * 1.05f + 1.f || p.layout.size.x > width * 1.02f + 1.f)) {
        p.px *= 0.92f;
        p.layout = Build(fonts, runs, style, p.px, width);
    }
    // The alignment counts along rows of three: 5 gives column 2 and row 1, which is right and
    // middle.
    p.col = static_cast<int>(style.align) % 3;          // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(style.align) / 3;  // 0 top, 1 middle, 2 bottom
    float y = min.y;
    if (row == 1) y = min.y + (height - p.layout.size.y) * 0.5f;
    if (row == 2) y = max.y - p.layout.size.y;
    // Centres the glyphs in their line: 20-pixel text in a 24-pixel line starts 2 pixels down.
    // Rounding keeps the text on whole pixels.
    p.y = std::round(y + (p.layout.lineHeight - p.px) * 0.5f);
    p.blockX = min.x;
    if (p.col == 1) p.blockX = min.x + (width - p.layout.size.x) * 0.5f;
    if (p.col == 2) p.blockX = max.x - p.layout.size.x;
    return p;
}

}  // namespace

ImRect UiText::Bounds(const UiFonts& fonts, const std::vector<TextRun>& runs, ImVec2 min, ImVec2 max,
                      const TextStyle& style) {
    const Placed p = Place(fonts, runs, min, max, style);
    // Takes back the offset Place added above the glyphs, so the box covers full line heights.
    const float top = p.y - (p.layout.lineHeight - p.px) * 0.5f;
    return {{p.blockX, top}, {p.blockX + p.layout.size.x, top + p.layout.size.y}};
}

void UiText::Draw(ImDrawList& dl, const UiFonts& fonts, const std::vector<TextRun>& runs, ImVec2 min,
                  ImVec2 max, const TextStyle& style) {
    if (runs.empty() || style.alpha <= 0.f) return;
    // Has to be limited the same way as in Place, or centred lines would drift from the block the
    // gradient is mapped to.
    const float width = std::max(1.f, max.x - min.x);
    const Placed placed = Place(fonts, runs, min, max, style);
    const Layout& layout = placed.layout;
    const float px = placed.px;
    const int col = placed.col;
    const float y = placed.y;
    const ImVec2 blockMin{min.x, y};
    const float shadowOffset = std::max(1.f, std::round(px * 0.07f));
    // Pass 0 lays down all the shadows and pass 1 the text, so a shadow cannot darken a
    // neighbouring letter. Without a shadow only pass 1 runs.
    for (int pass = style.shadow ? 0 : 1; pass < 2; ++pass) {
        // Marks where this pass's vertices begin, so the gradient leaves alone what the list
        // already held.
        const int start = dl.VtxBuffer.Size;
        float ly = y;
        for (const Line& line : layout.lines) {
            float x = min.x;
            if (col == 1) x = min.x + (width - line.width) * 0.5f;
            if (col == 2) x = max.x - line.width;
            x = std::round(x);
            bool lineStart = true;
            for (size_t k = line.first; k < line.last; ++k) {
                const Atom& a = layout.atoms[k];
                if (a.newline) continue;
                if (a.space && lineStart) continue;  // a wrapped line starts at its word
                lineStart = false;
                if (a.emoji) {
                    if (pass == 1) DrawEmoji(dl, a.emoji, {x, ly}, px, style.alpha);
                } else if (!a.space) {
                    if (pass == 0) {
                        if (IsLight(a.color)) {
                            const ImU32 shadow =
                                IM_COL32(30, 18, 8, ((a.color >> IM_COL32_A_SHIFT) & 0xFF) * 150 / 255);
                            dl.AddText(a.font, px, {x + shadowOffset * 0.6f, ly + shadowOffset}, shadow,
                                       a.text.data(), a.text.data() + a.text.size());
                        }
                    } else {
                        dl.AddText(a.font, px, {x, ly}, a.color, a.text.data(),
                                   a.text.data() + a.text.size());
                    }
                }
                // Advances in both passes and for atoms that draw nothing, which keeps shadows and
                // text in step.
                x += a.width;
            }
            ly += layout.lineHeight;
        }
        if (pass == 1 && style.gradient) {
            const ColorGradient& g = *style.gradient;
            const float bw = std::max(1.f, layout.size.x), bh = std::max(1.f, layout.size.y);
            const float bx = placed.blockX;
            for (int i = start; i < dl.VtxBuffer.Size; ++i) {
                ImDrawVert& v = dl.VtxBuffer[i];
                const float u = std::clamp((v.pos.x - bx) / bw, 0.f, 1.f);
                // Flipped so that t is 1 at the top and 0 at the bottom, while u runs from left to
                // right across the widest line.
                const float t = 1.f - std::clamp((v.pos.y - blockMin.y) / bh, 0.f, 1.f);
                const Color c = g.At(u, t);
                ImVec4 base = ImGui::ColorConvertU32ToFloat4(v.col);
                // Multiplies instead of replacing, so white text takes the gradient's colour and
                // coloured runs are tinted by it. Emoji shapes drawn in this pass are tinted as
                // well.
                v.col =
                    ImGui::ColorConvertFloat4ToU32({base.x * c.r, base.y * c.g, base.z * c.b, base.w * c.a});
            }
        }
    }
}

}  // namespace eng
