/*
 * Checks the table that maps a text key to its Russian, English and Turkish wording, first with a
 * small document made here and then with the shipped texts. Problems are reported through the log
 * and not by failing the call, so the tests read the log next to the results.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/core/TextTable.h"

using eng::Log;
using eng::LogLevel;
using namespace game;

namespace {

class TextTableTest : public ::testing::Test {
protected:
    // Limits only what is printed. Warnings are still recorded, and the test below looks for one.
    void SetUp() override { Log::SetPrintLevel(LogLevel::Error); }
};

}  // namespace

TEST_F(TextTableTest, KeysGiveTheirTriplesAndUnknownKeysNothing) {
    const auto doc = nlohmann::json::parse(R"({
        "hello": {"ru": "Привет", "en": "Hello", "tr": "Merhaba"},
        "broken": "just a string",
        "wrong": {"ru": 1, "en": "x", "tr": "y"}
    })");
    TextTable texts;
    // Only the complete triple counts. A plain string and a triple with a number in it are each
    // skipped with an error naming file and key.
    EXPECT_EQ(1u, texts.Add(doc, "Texts/test.json"));
    EXPECT_EQ(LanguageDirectory("Привет", "Hello", "Merhaba"), texts.Get("hello"));
    EXPECT_EQ("Merhaba", texts.Read("hello", "tr"));
    EXPECT_TRUE(Log::Contains("Texts/test.json: text 'broken'", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Texts/test.json: text 'wrong'", LogLevel::Error));

    EXPECT_FALSE(texts.Has("missing"));
    // An unknown key gives an empty triple and a warning.
    EXPECT_EQ(LanguageDirectory(), texts.Get("missing"));
    EXPECT_TRUE(Log::Contains("no text 'missing'", LogLevel::Warning));
}

TEST_F(TextTableTest, TheShippedTextsLoadInEveryLanguage) {
    eng::AssetLoader loader{GREENPLOT_CONTENT_DIR};
    TextTable texts;
    EXPECT_GT(texts.Load(loader), 0u);
    EXPECT_EQ("Buy carrot seeds", texts.Get("tutorial.step0").en);
    EXPECT_EQ("У вас недостаточно денег!", texts.Get("wallet.notEnoughFunds").ru);
    // A count above zero would not reveal a single rejected entry, so the log is searched too.
    EXPECT_FALSE(Log::Contains("Texts/", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("misses a language", LogLevel::Warning));
    for (const char* key : {"rarity.common", "rarity.uncommon", "rarity.rare", "rarity.legendary",
                            "rarity.mythical", "rarity.divine", "shop.seed.restocked", "tutorial.step3"})
        EXPECT_TRUE(texts.Has(key)) << key;
}
