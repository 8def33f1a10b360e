#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/console/ConsoleBuffer.h"
#include "engine/uidraw/UiRenderer.h"
#include "engine/uidraw/UiText.h"

using namespace eng;

namespace {

// A renderer without GL gives a real FreeType atlas and an ImGui frame to draw into.
struct Fonts {
    UiRenderer renderer;
    Fonts() {
        // False asks for a renderer without GL, and the empty frame is built before the tests use
        // the fonts.
        renderer.Init(false);
        renderer.BuildFrame(nullptr, {1280.f, 720.f}, {1.f, 1.f}, 1.0 / 60.0, {});
        // ImGui's functions work on the current context, and the gradient test calls them
        // directly.
        renderer.MakeCurrent();
    }
    const UiFonts& fonts() const { return renderer.fonts(); }
};

std::vector<TextRun> Runs(const std::string& text) {
    return {{text, Color::White()}};
}

}  // namespace

TEST(UiText, TheFontsCarryEveryLetterOfTheThreeLanguages) {
    Fonts f;
    for (const char* text : {"Семена моркови — ёжик, Ё", "Tohum dükkanı: İıŞşĞğÇçÖöÜü",
                             "Your Seed shop stock: 1250$ ×2", "+25😁"}) {
        EXPECT_TRUE(UiText::MissingGlyphs(f.fonts(), text).empty()) << text;
    }
    const auto missing = UiText::MissingGlyphs(f.fonts(), "種 and 種 and ק");
    // The repeated 7A2E is listed once, and the Latin words between the missing letters are not
    // listed.
    EXPECT_EQ((std::vector<unsigned>{0x7A2E, 0x5E7}), missing)
        << "each missing letter once, in reading order";
}

TEST(UiText, AlignmentPlacesTheBlockInsideTheRectangle) {
    Fonts f;
    struct Case {
        TextAlign align;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    // The rectangle is 400 by 200, much larger than the text, so the columns and rows give clearly
    // different positions.
    const ImVec2 a{100.f, 100.f}, b{500.f, 300.f};
    for (const Case c :
         {Case{TextAlign::TopLeft, 0, 0}, Case{TextAlign::Center, 1, 1}, Case{TextAlign::BottomRight, 2, 2},
          Case{TextAlign::Left, 0, 1}, Case{TextAlign::Top, 1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextStyle style;
        style.pixels = 24.f;
        style.align = c.align;
        const ImRect r = UiText::Bounds(f.fonts(), Runs("Harvest carrots"), a, b, style);
        // Expected left edges, indexed by column. A block 100 wide would start at 100, 250 or 400.
        const float xs[] = {a.x, (a.x + b.x - r.GetWidth()) * 0.5f, b.x - r.GetWidth()};
        const float ys[] = {a.y, (a.y + b.y - r.GetHeight()) * 0.5f, b.y - r.GetHeight()};
        EXPECT_NEAR(xs[c.column], r.Min.x, 1.f);
        EXPECT_NEAR(ys[c.row], r.Min.y, 1.f);
        // Guards against an empty result, which could otherwise match the expected positions.
        EXPECT_GT(r.GetWidth(), 50.f);
    }
}

TEST(UiText, LongTextWrapsAtWordsAndShrinksOnlyWhenItWouldOverflow) {
    Fonts f;
    TextStyle style;
    style.pixels = 24.f;
    const auto text = Runs("Your Gadgets shop stock has been reset!");
    // The size on one line at full size, the yardstick for the three layouts below.
    const ImVec2 one = UiText::Measure(f.fonts(), text, style);

    // Wide enough: one line at full size.
    ImRect r = UiText::Bounds(f.fonts(), text, {0, 0}, {one.x + 10.f, 200.f}, style);
    EXPECT_NEAR(one.y, r.GetHeight(), 0.5f);
    // Narrow and tall: wrapped onto more lines, still at full size (the line height is unchanged).
    r = UiText::Bounds(f.fonts(), text, {0, 0}, {one.x * 0.45f, 400.f}, style);
    // At 0.45 of the width the text needs three lines or more, so 2.5 line heights is a safe lower
    // limit.
    EXPECT_GE(r.GetHeight(), one.y * 2.5f);
    EXPECT_LE(r.GetWidth(), one.x * 0.45f + 1.f);
    // Narrow and short: shrunk until it fits, never below about half size.
    r = UiText::Bounds(f.fonts(), text, {0, 0}, {one.x * 0.6f, one.y}, style);
    // Full-size text would need at least two lines at 0.6 of the width, so a height below two
    // lines shows that it was shrunk.
    EXPECT_LT(r.GetHeight(), one.y * 2.f);
    EXPECT_LE(r.GetWidth(), one.x * 0.6f + 1.f);
}

TEST(UiText, AHyphenatedNameBreaksAfterItsHyphenAtFullSize) {
    Fonts f;
    TextStyle style;
    style.pixels = 24.f;
    for (const char* name : {"Супер-разбрызгиватель", "Анна-Мария Петрова-Водкина", "Süper-fıskiye"}) {
        SCOPED_TRACE(name);
        const auto text = Runs(name);
        const ImVec2 one = UiText::Measure(f.fonts(), text, style);
        // A tag two lines high but narrower than the name: wrapped, not shrunk.
        const float width = one.x * 0.78f;
        const ImRect r = UiText::Bounds(f.fonts(), text, {0, 0}, {width, one.y * 2.2f}, style);
        EXPECT_NEAR(one.y * 2.f, r.GetHeight(), 0.5f) << "two lines at the full line height";
        EXPECT_LE(r.GetWidth(), width + 1.f);
    }
    // A leading minus stays with its number.
    const auto price = Runs("-25$");
    const ImVec2 one = UiText::Measure(f.fonts(), price, style);
    const ImRect r = UiText::Bounds(f.fonts(), price, {0, 0}, {one.x * 0.8f, one.y * 3.f}, style);
    EXPECT_LT(r.GetHeight(), one.y * 1.5f);
}

TEST(UiText, AGradientColoursTheBlockFromTopToBottom) {
    Fonts f;
    ImDrawList dl(ImGui::GetDrawListSharedData());
    // A draw list made by hand starts without a clip rectangle or texture, so both are pushed
    // before any text is drawn.
    dl._ResetForNewFrame();
    dl.PushClipRectFullScreen();
    dl.PushTextureID(ImGui::GetIO().Fonts->TexID);
    const ColorGradient gold{{1, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    TextStyle style;
    style.pixels = 40.f;
    // Shadow vertices would mix with those of the letters and could become the extremes picked out
    // below.
    style.shadow = false;
    style.gradient = &gold;
    UiText::Draw(dl, f.fonts(), Runs("IIII"), {0, 0}, {400, 100}, style);
    ASSERT_GT(dl.VtxBuffer.Size, 0);
    // Starts beyond any real coordinate, so the first vertex replaces both extremes.
    float topY = 1e9f, bottomY = -1e9f;
    ImU32 topCol = 0, bottomCol = 0;
    for (const ImDrawVert& v : dl.VtxBuffer) {
        if (v.pos.y < topY) topY = v.pos.y, topCol = v.col;
        if (v.pos.y > bottomY) bottomY = v.pos.y, bottomCol = v.col;
    }
    const ImVec4 top = ImGui::ColorConvertU32ToFloat4(topCol),
                 bottom = ImGui::ColorConvertU32ToFloat4(bottomCol);
    // The letters' top sits near the block's top and their foot above its bottom (room for descenders).
    EXPECT_GT(top.y, 0.8f) << "yellow at the top";
    // Yellow and red differ in green alone, so green tells how far down the gradient a vertex
    // lies, while red stays near 1 throughout.
    EXPECT_LT(bottom.y, 0.45f) << "red towards the bottom";
    EXPECT_GT(top.x, 0.95f);
    EXPECT_GT(bottom.x, 0.95f) << "red all the way";
}

TEST(UiText, TheConsolePanelPutsItsLinesOneUnderAnother) {
    UiRenderer renderer;
    renderer.Init(false);
    ConsoleBuffer console;
    console.SetOpen(true);
    const char* lines[] = {"first", "second", "third"};
    for (const char* line : lines) console.AddLine(line);
    renderer.BuildFrame(nullptr, {1280.f, 720.f}, {1.f, 1.f}, 1.0 / 60.0, {&console, false});
    // The output lines share one colour; each glyph is a quad of four vertices of that colour.
    const ImU32 lineColour = IM_COL32(0xED, 0xE3, 0xCF, 0xFF);
    std::vector<float> tops;
    const ImDrawData* frame = renderer.drawData();
    for (int i = 0; i < frame->CmdListsCount; ++i) {
        for (const ImDrawVert& v : frame->CmdLists[i]->VtxBuffer) {
            if (v.col != lineColour) continue;
            if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - v.pos.y) < 3.f; }))
                tops.push_back(v.pos.y);
        }
    }
    // Three lines apart from each other: their glyphs' tops and bottoms make six separate heights.
    std::sort(tops.begin(), tops.end());
    ASSERT_GE(tops.size(), 6u) << "the lines are drawn over one another";
    EXPECT_GT(tops.back() - tops.front(), 2 * 16.f * 1.3f) << "three lines span more than two line pitches";
}
