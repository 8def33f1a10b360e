/*
 * Feeds marked-up strings to the rich text parser and to labels and compares the runs, plain text
 * and gradients that come out. The parser cases are a table: each input is parsed with opaque
 * white as the base colour, and the result is reduced to simple runs that compare and print
 * easily. The label tests use a scene, because gradient presets are looked up in the library its
 * interface system holds.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using namespace eng;

namespace {

struct Run {
    std::string text;
    std::string color;  // "#RRGGBBAA"
    bool bold = false;
    bool italic = false;
};

struct Case {
    const char* name;
    std::string input;
    std::vector<Run> runs;
};

// Turning colours into hex text compares them as whole bytes per channel, so tiny float
// differences do not matter and a failure reads plainly.
std::vector<Run> Simplify(const std::vector<TextRun>& runs) {
    std::vector<Run> out;
    for (const auto& r : runs) out.push_back({r.text, r.color.ToHex(), r.bold, r.italic});
    return out;
}

// Comparing two vectors of runs needs this operator. It must stay in the same namespace as Run, or
// the lookup from inside the standard library will not find it.
bool operator==(const Run& a, const Run& b) {
    return a.text == b.text && a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print runs when a comparison
// fails, in place of raw bytes.
void PrintTo(const Run& r, std::ostream* os) {
    *os << "{'" << r.text << "' " << r.color << (r.bold ? " b" : "") << (r.italic ? " i" : "") << "}";
}

// Expected colours need all eight digits in upper case, as the comparison is on text.
constexpr const char* W = "#FFFFFFFF";
constexpr const char* Red = "#FF0000FF";
constexpr const char* Blue = "#0000FFFF";
// The named green is half intensity, 0x80, not the full 0xFF.
constexpr const char* Green = "#008000FF";

}  // namespace

TEST(RichText, ParsesColourTagsIntoRuns) {
    // Malformed markup must stay visible as text: with the opening tag refused, its closing tag
    // has nothing to close and joins the same run. A closing colour tag returns to the enclosing
    // colour, so "c" in the nested case is red again. The doubled backslash hands the parser a
    // literal escape of eight hex digits, and the "b" after it is ordinary text. D800 is a
    // surrogate, not a character, so it is left as written.
    const std::vector<Case> cases = {
        {"plain", "hello", {{"hello", W}}},
        {"hex", "<color=#FF0000>red</color> plain", {{"red", Red}, {" plain", W}}},
        {"hex with alpha", "<color=#00FF0080>x</color>", {{"x", "#00FF0080"}}},
        {"short hex", "<color=#00F>x</color>", {{"x", Blue}}},
        {"named, as the coin pop-up writes it",
         "<color=white>+</color><color=green>250</color>",
         {{"+", W}, {"250", Green}}},
        {"quoted and upper case", "<COLOR=\"Red\">x</COLOR>", {{"x", Red}}},
        {"nested",
         "<color=red>a<color=blue>b</color>c</color>d",
         {{"a", Red}, {"b", Blue}, {"c", Red}, {"d", W}}},
        {"unclosed colour runs to the end", "a<color=red>b", {{"a", W}, {"b", Red}}},
        {"bad hex shown as written", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", W}}},
        {"unknown name shown as written", "<color=reddish>x", {{"<color=reddish>x", W}}},
        {"empty value shown as written", "<color=>x", {{"<color=>x", W}}},
        {"closing nothing shown as written", "</color>x", {{"</color>x", W}}},
        {"unknown tag shown as written", "<sprite=3>x", {{"<sprite=3>x", W}}},
        {"a lone angle bracket", "a < b <color=red>c</color>", {{"a < b ", W}, {"c", Red}}},
        {"no closing bracket", "<color=red", {{"<color=red", W}}},
        {"bold and italic",
         "<b>B<i>BI</i></b><color=red><i>RI</i></color>",
         {{"B", W, true}, {"BI", W, true, true}, {"RI", Red, false, true}}},
        {"size accepted and ignored", "<size=40>big</size>", {{"big", W}}},
        {"escape of one character",
         "a\\U0001F601b",
         {{"a\xF0\x9F\x98\x81"
           "b",
           W}}},
        {"escape that is no character", "\\U0000D800", {{"\\U0000D800", W}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.runs, Simplify(RichText::Parse(c.input, Color::White()))) << c.name;
    }
}

TEST(RichText, TagColoursKeepTheLabelsAlphaAndOffMeansLiteral) {
    // The base is half transparent and "red" names no alpha, so the run must take 0.5 from the
    // base.
    const auto runs = RichText::Parse("a<color=red>b</color>", Color{1.f, 1.f, 1.f, 0.5f});
    ASSERT_EQ(2u, runs.size());
    EXPECT_FLOAT_EQ(0.5f, runs[1].color.a);
    EXPECT_EQ(1.f, runs[1].color.r);

    // With markup off the tags are part of the text and must come back untouched.
    EXPECT_EQ("<color=red>b</color>", RichText::Plain("<color=red>b</color>", false));
}

TEST(Label, PlainTextStripsMarkupAndBadBytesAreDropped) {
    test::UiScene s;
    auto* label = s.Box("Coins", {0, 0}, {200, 50})->AddComponent<Label>();
    label->SetText("<color=white>+</color><color=green>250</color> \\U0001F601");
    EXPECT_EQ("+250 \xF0\x9F\x98\x81", label->plainText());

    // Only the bad bytes go: 0xC3 needs a continuation byte and "(" is not one, so "(" survives.
    // The check reads text(), so the stored string itself is already cleaned.
    label->SetText("ok\xC3(\xFF!");  // a cut two-byte sequence and a byte that is never UTF-8
    EXPECT_EQ("ok(!", label->text());
}

TEST(Label, GradientPresetsComeFromTheScenesLibrary) {
    test::UiScene s;
    // Emptying the log first makes sure the message found below comes from this load.
    Log::Clear();
    Log::SetPrintLevel(LogLevel::Error);
    const auto loaded = s.ui.gradients().LoadJson(nlohmann::json::parse(R"({
            "Gold": {"topLeft": "#FFE680", "topRight": "#FFE680", "bottomLeft": "#C08000", "bottomRight": "#C08000"},
            "Plain": {"topLeft": "white"},
            "Broken": {"topLeft": "#12"}
        })"),
                                                  "test");
    // One bad entry does not stop the load: "#12" is no colour, so Broken is reported and the
    // other two are counted.
    EXPECT_EQ(2, loaded);
    EXPECT_TRUE(Log::Contains("Broken", LogLevel::Error));

    auto* label = s.Box("Caption", {0, 0}, {200, 50})->AddComponent<Label>("Carrot");
    ASSERT_TRUE(label->SetGradientPreset("Gold"));
    EXPECT_EQ("Gold", label->gradientPreset());
    EXPECT_EQ(Color::Parse("#C08000"), label->gradient()->bottomRight);
    // The second coordinate is 1 at the top edge. Both top corners of Gold are equal, so halfway
    // across gives the same colour.
    EXPECT_EQ(Color::Parse("#FFE680"), label->gradient()->At(0.5f, 1.f));

    EXPECT_FALSE(label->SetGradientPreset("Rainbow"));
    EXPECT_EQ("Gold", label->gradientPreset()) << "an unknown preset changes nothing";

    ASSERT_TRUE(label->SetGradientPreset("Plain"));
    EXPECT_EQ(ColorGradient::Solid(Color::White()), *label->gradient())
        << "missing corners take the given one";
    Log::SetPrintLevel(LogLevel::Info);
}
