/*
 * Checks the text helpers: the session's defaults, choosing a wording by language code, shortening
 * large numbers, and merging escaped surrogate pairs. Language and texts belong to a session, so
 * tests that need them work on the session of the fixture's scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"

using namespace game;

namespace {

// A new fixture object is made for each test, so a language set in one test does not reach the
// next.
class UTFTest : public ::testing::Test {
protected:
    eng::Scene scene;
};

}  // namespace

TEST_F(UTFTest, StartsInEnglishAsTouchPlayer) {
    EXPECT_EQ("en", Session::Of(scene).language);
    EXPECT_EQ("anonymous", Session::Of(scene).playerName);
    EXPECT_FALSE(Session::Of(scene).desktop);
}

TEST_F(UTFTest, TheLanguageCodePicksTheTextExactly) {
    const LanguageDirectory carrot("Морковь", "Carrot", "Havuç");
    // The code is matched exactly. Another case, a regional form or an unknown language gives an
    // empty text, with no fallback to English. All three ways of reading must agree.
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"ru", "Морковь"}, {"en", "Carrot"}, {"tr", "Havuç"}, {"de", ""}, {"EN", ""}, {"en-US", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        Session::Of(scene).language = c.language;
        EXPECT_EQ(c.expected, UTF::ReadLanguageDirectory(carrot, c.language)) << c.language;
        EXPECT_EQ(c.expected, UTF::SelectByLanguage("Морковь", "Carrot", "Havuç", c.language)) << c.language;
        EXPECT_EQ(c.expected, Session::Of(scene).ReadLanguageDirectory(carrot)) << c.language;
    }
}

// Each game reads its own texts in its own language: nothing is shared between two scenes.
TEST_F(UTFTest, EachSessionReadsItsTextsInItsLanguage) {
    eng::Scene other;
    Session& first = Session::Of(scene);
    Session& second = Session::Of(other);
    first.texts.Add(nlohmann::json::parse(R"({"carrot": {"ru": "Морковь", "en": "Carrot", "tr": "Havuç"}})"),
                    "test");
    first.language = "tr";
    EXPECT_EQ("Havuç", first.ReadText("carrot"));
    EXPECT_EQ("", second.ReadText("carrot"));
    // The table is copied but the language is not: the second session still reads in its default
    // English.
    second.texts = first.texts;
    EXPECT_EQ("Carrot", second.ReadText("carrot"));
    EXPECT_EQ("", first.ReadText("missing"));
}

TEST(UTFAbbreviate, ThresholdsAndFractions) {
    ASSERT_EQ(3u, UTF::abbrevations.size());
    // At most two decimals remain and trailing zeros go: 1250000 becomes 1.25M. 1999 gives 1K, not
    // 2K, whereas 999.999 lies below the first threshold and rounds to 1000 without a suffix. B is
    // the last suffix, so 5e12 becomes 5000B. A value that rounds to zero loses its minus sign.
    const struct {
        float number;
        const char* expected;
    } cases[] = {
        {999, "999"},    {1000, "1K"},      {1500, "1.5K"},     {1250000, "1.25M"}, {3000000000.f, "3B"},
        {1999, "1K"},    {999999, "999K"},  {0.5f, "0.5"},      {7, "7"},           {0, "0"},
        {1010, "1.01K"}, {12345, "12.35K"}, {999.999f, "1000"}, {0.004f, "0"},      {1000000, "1M"},
        {2.25f, "2.25"}, {-1500, "-1.5K"},  {-0.5f, "-0.5"},    {-0.001f, "0"},     {5e12f, "5000B"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, UTF::AbbreviateNumber(c.number)) << c.number;
}

TEST_F(UTFTest, EscapedSurrogatePairsBecomeOneEscape) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"no escapes", "no escapes"},
        {"", ""},
        {"\U0001F601 already", "\U0001F601 already"},
        {R"(a\uD83D\uDE01b)", R"(a\U0001F601b)"},
        {R"(\ud83d\ude01)", R"(\U0001F601)"},
        {R"(\uD83D\uDE01\uD83C\uDF4E)", R"(\U0001F601\U0001F34E)"},
        {R"(x\uD83D\uDE01 y \uD83E\uDD55z)", R"(x\U0001F601 y \U0001F955z)"},
        // Malformed escapes are kept as they are, and the conversion still ends.
        {R"(\uD83D)", R"(\uD83D)"},
        {R"(\u12\u34)", R"(\u12\u34)"},
        {R"(\uZZZZ\uDE01)", R"(\uZZZZ\uDE01)"},
        {R"(\u0041\u0042)", R"(\u0041\u0042)"},
        {R"(\uDE01\uD83D)", R"(\uDE01\uD83D)"},
        {R"(\uD83D \uDE01)", R"(\uD83D \uDE01)"},
        {R"(\u\uD83D\uDE01)", R"(\u\U0001F601)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, UTF::TextToSprite(c.input)) << c.input;
}
