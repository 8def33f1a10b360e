/*
 * Checks the defaults of the item records and their JSON form. Written text is compared as a whole
 * string, so a renamed, added or reordered field fails.
 */
#include <gtest/gtest.h>

#include "engine/serial/Json.h"
#include "game/core/ItemData.h"
#include "game/core/LanguageDirectory.h"

using namespace game;

TEST(RecordsTest, NewRecordsArePlaceholdersOfOne) {
    const ItemData item;
    EXPECT_EQ(1, item.amount);
    EXPECT_TRUE(item.isNull);
    EXPECT_TRUE(SeedData{}.isSeed);
}

TEST(RecordsTest, WrittenWithBaseFieldsFirstInDeclarationOrder) {
    HarvestedVegetable h;
    h.itemId = 3;
    h.isNull = false;
    // Written as 0.35, so the float must not be widened first, which would print
    // 0.3499999940395355.
    h.weight = 0.35f;
    h.isRainbow = true;
    EXPECT_EQ(R"({"itemId":3,"amount":1,"isNull":false,"weight":0.35,"isGold":false,"isRainbow":true})",
              eng::serial::ToJson(h));
    SeedData s;
    s.itemId = 1;
    EXPECT_EQ(R"({"itemId":1,"amount":1,"isNull":true,"isSeed":true})", eng::serial::ToJson(s));
    EXPECT_EQ(R"({"ru":"Морковь","en":"Carrot","tr":"Havuç"})",
              eng::serial::ToJson(LanguageDirectory("Морковь", "Carrot", "Havuç")));
}

TEST(RecordsTest, ReadBackIntoTheirKind) {
    HarvestedVegetable h;
    // The text leaves out isRainbow; a missing field does not fail the read, and the record keeps
    // its default of false.
    ASSERT_TRUE(
        eng::serial::FromJson(R"({"itemId":7,"amount":1,"isNull":false,"weight":1.25,"isGold":true})", h));
    EXPECT_EQ(7, h.itemId);
    EXPECT_FALSE(h.isNull);
    EXPECT_FLOAT_EQ(1.25f, h.weight);
    EXPECT_TRUE(h.isGold);
    EXPECT_FALSE(h.isRainbow);
}
