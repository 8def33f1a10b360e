/*
 * Checks the same rules for the static text table: valid triples are added, malformed ones are
 * logged and skipped, and unknown keys give an empty triple. All calls go through static
 * functions, so no table object is made here, and entries added by one test can still be there for
 * the next one in the same process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/core/EnvironmentConst.h"
#include "game/core/Texts.h"

using eng::Log;
using eng::LogLevel;
using namespace game;

namespace {

class TextsTest : public ::testing::Test {
protected:
    // Affects printing only; the warning about the unknown key is still found in the log.
    void SetUp() override { Log::SetPrintLevel(LogLevel::Error); }
};

}  // namespace

TEST_F(TextsTest, KeysGiveTheirTriplesAndUnknownKeysNothing) {
    const auto doc = nlohmann::json::parse(R"({
        "hello": {"ru": "Привет", "en": "Hello", "tr": "Merhaba"},
        "broken": "just a string",
        "wrong": {"ru": 1, "en": "x", "tr": "y"}
    })");
    EXPECT_EQ(1u, Texts::Add(doc, "Texts/test.json"));
    EXPECT_EQ(LanguageDirectory("Привет", "Hello", "Merhaba"), Texts::Get("hello"));
    // Read takes no language argument and follows this global, so it has to be set before the
    // call.
    EnvironmentConst::Language = "tr";
    EXPECT_EQ("Merhaba", Texts::Read("hello"));
    EXPECT_TRUE(Log::Contains("Texts/test.json: text 'broken'", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Texts/test.json: text 'wrong'", LogLevel::Error));

    EXPECT_FALSE(Texts::Has("missing"));
    // Get does not fail on an unknown key, so a caller that must tell missing from empty asks Has
    // first.
    EXPECT_EQ(LanguageDirectory(), Texts::Get("missing"));
    EXPECT_TRUE(Log::Contains("no text 'missing'", LogLevel::Warning));
}

TEST_F(TextsTest, TheShippedTextsLoadInEveryLanguage) {
    eng::AssetLoader loader{GREENPLOT_CONTENT_DIR};
    EXPECT_GT(Texts::Load(loader), 0u);
    EXPECT_EQ("Buy carrot seeds", Texts::Get("tutorial.step0").en);
    EXPECT_EQ("У вас недостаточно денег!", Texts::Get("wallet.notEnoughFunds").ru);
    // Rejected or incomplete entries do not make Load return zero, so they are looked for in the
    // log.
    EXPECT_FALSE(Log::Contains("Texts/", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("misses a language", LogLevel::Warning));
    for (const char* key : {"rarity.common", "rarity.uncommon", "rarity.rare", "rarity.legendary",
                            "rarity.mythical", "rarity.divine", "shop.seed.restocked", "tutorial.step3"})
        EXPECT_TRUE(Texts::Has(key)) << key;
}
