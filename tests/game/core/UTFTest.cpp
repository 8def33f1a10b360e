#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EnvironmentConst.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"

using eng::Log;
using eng::LogLevel;
using namespace game;

namespace {

class UTFTest : public ::testing::Test {
protected:
    void SetUp() override { utf = scene.CreateObject("UTF")->AddComponent<UTF>(); }
    void TearDown() override { EnvironmentConst::Language = "en"; }

    eng::Scene scene;
    UTF* utf = nullptr;
};

}  // namespace

TEST_F(UTFTest, StartsInEnglishAsTouchPlayer) {
    EXPECT_EQ("en", EnvironmentConst::Language);
    EXPECT_EQ("anonymous", Session::Of(scene).playerName);
    EXPECT_FALSE(Session::Of(scene).desktop);
    EXPECT_EQ(utf, UTF::manager);
}

TEST_F(UTFTest, TheLanguageCodePicksTheTextExactly) {
    const LanguageDirectory carrot("Морковь", "Carrot", "Havuç");
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"ru", "Морковь"}, {"en", "Carrot"}, {"tr", "Havuç"}, {"de", ""}, {"EN", ""}, {"en-US", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        EnvironmentConst::Language = c.language;
        EXPECT_EQ(c.expected, UTF::ReadLanguageDirectory(carrot)) << c.language;
        EXPECT_EQ(c.expected, UTF::SelectByLanguage("Морковь", "Carrot", "Havuç")) << c.language;
    }
}

TEST_F(UTFTest, TheRuleHoldsWithoutTheObjectButIsReported) {
    scene.Destroy(&utf->gameObject(), 0);
    scene.Step(0.01);
    ASSERT_EQ(nullptr, UTF::manager);
    EnvironmentConst::Language = "tr";
    EXPECT_EQ("Havuç", UTF::ReadLanguageDirectory({"Морковь", "Carrot", "Havuç"}));
    EXPECT_TRUE(Log::Contains("[UTF]", LogLevel::Error));
}

TEST(UTFAbbreviate, ThresholdsAndFractions) {
    ASSERT_EQ(3u, UTF::abbrevations.size());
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
    for (const auto& c : cases) EXPECT_EQ(c.expected, utf->TextToSprite(c.input)) << c.input;
}
