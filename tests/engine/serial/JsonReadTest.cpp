/*
 * Checks reading JSON into records, with one document type that covers numbers, strings, arrays,
 * nested records and pointers. FromJson reads text directly and FromJsonValue reads an already
 * parsed value, and the tests hold both to the same results and messages, save for a null record.
 * Both stop at the first bad field, while FromJsonKeepingReadable resets such fields, lists them
 * and goes on. Records are compared through the text ToJson writes for them.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"
#include "engine/serial/Records.h"

using namespace serialtest;
using eng::serial::FromJson;
using eng::serial::FromJsonValue;
using eng::serial::ReadResult;
using eng::serial::ToJson;

namespace {

Document FullDocument() {
    Document doc;
    doc.idSave = -3;
    // Letters outside ASCII, quotes, a backslash and control characters all have to survive
    // escaping. The space after \x02 ends the hex escape, which would otherwise take in the "e" of
    // "end".
    doc.name = "Игрок \"Ω\"\n\ttab \\ \x02 end";
    doc.lastRewardTime = 1718000000123;
    doc.playTime = 12345.5;
    doc.level = 250;
    doc.rewardGiveDays = {true, false, true, false, false, true, false};
    doc.amounts = {5, 0, -1, 2147483647};
    doc.settings.musicVolume = 0.1f;
    doc.inventory = {ItemData{16, 1, false}, ItemData{2, 40, false}};
    SeedData seed;
    seed.itemId = 1;
    seed.amount = 3;
    seed.isNull = false;
    doc.seeds = {seed};
    RootData plant;
    plant.itemId = 9;
    plant.progress = 0.35f;
    // The int64 limits cannot pass through a double unchanged, so a reader that took that way
    // would fail the round trip.
    plant.plantedTime = std::numeric_limits<int64_t>::max();
    plant.position = {-12.25f, 0.f, 3.3333333f};
    plant.rarity = Rarity::Rare;
    plant.isGold = true;
    FetusData fruit;
    fruit.itemId = 10;
    fruit.plantedTime = std::numeric_limits<int64_t>::min();
    // A very small number and the largest float need an exponent, and enough digits to come back
    // as the same value.
    fruit.position = {1e-7f, 3.4028235e38f, -2.5e-3f};
    plant.fetusData = {fruit, fruit, fruit};
    // Only the middle fruit differs, so elements that changed places would show.
    plant.fetusData[1].progress = 0.99f;
    // The second plant is a new one, so defaults make the round trip too.
    doc.plants = {plant, RootData{}};
    doc.shared = std::make_shared<Settings>(Settings{1, 2, 3});
    doc.held = std::make_unique<ItemData>(ItemData{4, 5, false});
    doc.bonus = -8;
    return doc;
}

// A document whose every field differs from a new one, to show what reading changed and kept.
Document Prefilled() {
    // The held pointer stays empty here, which the case that creates a record for it relies on.
    Document doc;
    doc.idSave = 77;
    doc.amounts = {9, 9, 9, 9};
    doc.inventory = {ItemData{1, 1, false}, ItemData{2, 2, false}, ItemData{3, 3, false}};
    doc.shared = std::make_shared<Settings>();
    doc.bonus = 5;
    return doc;
}

}  // namespace

TEST(JsonRead, RoundTripKeepsEveryField) {
    const Document doc = FullDocument();
    const std::string text = ToJson(doc);

    Document back;
    const ReadResult result = FromJson(text, back);
    ASSERT_TRUE(result) << result.error;
    // Equal text covers every written field at once. A field the writer left out would be missing
    // from both texts, so some values are also compared directly below.
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.name, doc.name);
    EXPECT_EQ(back.plants[0].fetusData[2].plantedTime, std::numeric_limits<int64_t>::min());
    // Compared exactly, not nearly: the written digits must lead back to the same float.
    EXPECT_EQ(back.plants[0].position.z, 3.3333333f);
    EXPECT_EQ(back.plants[0].rarity, Rarity::Rare);
    EXPECT_EQ(back.held->amount, 5);
    EXPECT_EQ(back.shared->musicVolume, 3.f);

    // The parsed-value path reads the same document to the same record.
    Document fromValue;
    const ReadResult valueResult = FromJsonValue(nlohmann::json::parse(text), fromValue);
    ASSERT_TRUE(valueResult) << valueResult.error;
    EXPECT_EQ(ToJson(fromValue), text);
}

TEST(JsonRead, TolerantReading) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const Document&)> check;
    };
    // Every text here is read into the prefilled document, so a value that was kept can be told
    // from one that was read. The unknown keys hold brackets inside strings, which the reader must
    // not count as structure when it skips them.
    const Case cases[] = {
        {"missing keys keep the defaults", R"({"name":"x"})",
         [](const Document& d) {
             EXPECT_EQ(d.name, "x");
             EXPECT_EQ(d.idSave, 77);
             EXPECT_EQ(d.inventory.size(), 3u);
             // Not touched by the prefilling, so this is the record's own default.
             EXPECT_EQ(d.settings.musicVolume, 0.35f);
             EXPECT_EQ(d.bonus, 5);
         }},
        {"unknown keys of any kind are skipped",
         R"({"extra":1,"deep":{"a":[1,{"b":"}]"}],"c":null,"e":{}},"list":[[],{},"x\"y",-1.5e3,true,false],)"
         R"("idSave":4,"after":"\u00e9\ud83c\udf31"})",
         [](const Document& d) { EXPECT_EQ(d.idSave, 4); }},
        {"keys in any order, white space anywhere, escaped key names",
         " {\n \"settings\" : { \"volume\" : 2 } ,\t\"\\u0069dSave\":\r\n5 } ",
         [](const Document& d) {
             EXPECT_EQ(d.idSave, 5);
             EXPECT_EQ(d.settings.volume, 2.f);  // an integer for a float field
             EXPECT_EQ(d.settings.sensitivity, 400.f);
         }},
        {"a whole number written as a float fits an integer field", R"({"idSave":3.0,"level":2e2})",
         [](const Document& d) {
             // What counts is the value, not the spelling: 3.0 and 2e2 are whole and in range,
             // whereas 1.5 is refused in a later test.
             EXPECT_EQ(d.idSave, 3);
             EXPECT_EQ(d.level, 200);
         }},
        {"a vector is replaced by the elements read", R"({"inventory":[{"itemId":4}]})",
         [](const Document& d) {
             // The three prefilled items are gone; the new one is neither added to them nor merged
             // with the rest.
             ASSERT_EQ(d.inventory.size(), 1u);
             EXPECT_EQ(d.inventory[0].itemId, 4);
             EXPECT_EQ(d.inventory[0].amount, 1);
         }},
        {"a shorter fixed array keeps the remaining values", R"({"amounts":[1,2]})",
         [](const Document& d) {
             // Unlike a vector, the array has a fixed size, so positions the text does not reach
             // keep their old 9.
             EXPECT_EQ(d.amounts, (std::array<int32_t, 4>{1, 2, 9, 9}));
         }},
        {"a longer fixed array drops the extra elements", R"({"amounts":[1,2,3,4,5,"six",{"x":[]}]})",
         [](const Document& d) {
             // The extra elements are skipped without a check of their type, so "six" and an
             // object do no harm in a list of integers.
             EXPECT_EQ(d.amounts, (std::array<int32_t, 4>{1, 2, 3, 4}));
         }},
        {"null resets pointers and optionals", R"({"shared":null,"held":null,"bonus":null})",
         [](const Document& d) {
             EXPECT_EQ(d.shared, nullptr);
             EXPECT_EQ(d.held, nullptr);
             EXPECT_FALSE(d.bonus.has_value());
         }},
        {"an empty pointer gets a new record", R"({"held":{"amount":6}})",
         [](const Document& d) {
             // A record is created for the pointer, and fields the text does not name have the
             // defaults of a new one.
             ASSERT_NE(d.held, nullptr);
             EXPECT_EQ(d.held->amount, 6);
             EXPECT_TRUE(d.held->isNull);
         }},
        {"int64 limits",
         R"({"lastRewardTime":-9223372036854775808,"plants":[{"plantedTime":9223372036854775807}]})",
         [](const Document& d) {
             // The lowest int64 has a magnitude one above the highest, so reading the digits as a
             // positive int64 and then negating them would overflow.
             EXPECT_EQ(d.lastRewardTime, std::numeric_limits<int64_t>::min());
             EXPECT_EQ(d.plants.at(0).plantedTime, std::numeric_limits<int64_t>::max());
         }},
        {"a tiny number reads as zero", R"({"playTime":1e-400,"settings":{"volume":-1e-50}})",
         [](const Document& d) {
             // 1e-400 is too small for a double and -1e-50 too small for a float. Both become
             // zero, the second with a minus sign that the comparison ignores, while a number too
             // large is an error.
             EXPECT_EQ(d.playTime, 0.0);
             EXPECT_EQ(d.settings.volume, 0.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = Prefilled();
        const ReadResult result = FromJson(c.text, doc);
        ASSERT_TRUE(result) << result.error;
        c.check(doc);

        // A fresh document, since the first read has already changed the other one.
        Document fromValue = Prefilled();
        const ReadResult valueResult = FromJsonValue(nlohmann::json::parse(c.text), fromValue);
        ASSERT_TRUE(valueResult) << valueResult.error;
        EXPECT_EQ(ToJson(fromValue), ToJson(doc));
    }
}

TEST(JsonRead, WrongTypesNameTheFieldPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The numbers sit just past the limits: 2147483648 is one more than an int32 holds, and the
    // level takes 0 to 255. 1e39 fits a double but not a float. Paths give list positions counted
    // from zero, so the third item is inventory[2].
    const Case cases[] = {
        {R"({"inventory":[{},{},{"amount":"x"}]})", "at 'inventory[2].amount': expected an integer"},
        {R"({"inventory":[{"amount":1.5}]})", "at 'inventory[0].amount': expected an integer"},
        {R"({"idSave":2147483648})", "at 'idSave': integer out of range"},
        {R"({"lastRewardTime":9223372036854775808})", "at 'lastRewardTime': integer out of range"},
        {R"({"level":256})", "at 'level': integer out of range"},
        {R"({"level":-1})", "at 'level': integer out of range"},
        {R"({"settings":{"volume":"loud"}})", "at 'settings.volume': expected a number"},
        {R"({"settings":{"volume":1e39}})", "at 'settings.volume': number out of range"},
        {R"({"name":5})", "at 'name': expected a string"},
        {R"({"seeds":{}})", "at 'seeds': expected an array"},
        {R"({"inventory":null})", "at 'inventory': expected an array"},
        {R"({"settings":[]})", "at 'settings': expected an object"},
        {R"({"rewardGiveDays":[true,1]})", "at 'rewardGiveDays[1]': expected true or false"},
        {R"({"plants":[{"fetusData":[{"position":{"x":"a"}}]}]})",
         "at 'plants[0].fetusData[0].position.x': expected a number"},
        {R"({"bonus":true})", "at 'bonus': expected an integer"},
        {R"([])", "at top level: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc;
        const ReadResult result = FromJson(c.text, doc);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);

        Document fromValue;
        // The parser itself accepts all of these texts, including integers beyond int64, so range
        // and type have to be checked again on this way in.
        const ReadResult valueResult = FromJsonValue(nlohmann::json::parse(c.text), fromValue);
        EXPECT_FALSE(valueResult);
        EXPECT_EQ(valueResult.error, c.error);
    }
}

// The writer never writes a record as null, so in text it is damage; authored content (a parsed
// value) may still leave a record as it is with null.
TEST(JsonRead, ANullRecordIsRefusedInTextOnly) {
    Document doc = Prefilled();
    const ReadResult text = FromJson(R"({"settings":null})", doc);
    EXPECT_FALSE(text);
    // The message has its own wording for null, different from the one for other wrong types.
    EXPECT_EQ(text.error, "at 'settings': expected an object, not null");
    Document authored;
    authored.settings.volume = 0.25f;
    EXPECT_TRUE(FromJsonValue(nlohmann::json::parse(R"({"settings":null})"), authored));
    // The value set beforehand is still there, so null neither failed nor reset the record.
    EXPECT_EQ(authored.settings.volume, 0.25f);
}

// A key given twice is read twice (the last wins, as before) and named: by its key in an ordinary
// read, by its whole path field by field.
TEST(JsonRead, RepeatedKeysAreNamed) {
    const char* text = R"({"idSave":1,"settings":{"volume":2,"volume":3},"idSave":4,"name":"a"})";
    Document doc;
    std::vector<std::string> twice;
    ASSERT_TRUE(FromJson(text, doc, &twice));
    EXPECT_EQ(doc.idSave, 4);
    EXPECT_EQ(doc.settings.volume, 3.f);
    // Names come in the order the repeats are met: the second "volume" lies inside the settings,
    // before the second "idSave".
    EXPECT_EQ(twice, (std::vector<std::string>{"volume", "idSave"}));
    std::vector<std::string> reset, paths;
    ASSERT_TRUE(eng::serial::FromJsonKeepingReadable(text, doc, reset, &paths));
    EXPECT_EQ(paths, (std::vector<std::string>{"settings.volume", "idSave"}));
    Document once;
    // Emptied so that the check below speaks for this read alone.
    twice.clear();
    ASSERT_TRUE(FromJson(R"({"idSave":1,"settings":{"volume":2}})", once, &twice));
    EXPECT_TRUE(twice.empty());
}

TEST(JsonRead, MalformedTextIsAnErrorNeverACrash) {
    struct Case {
        std::string text;
        const char* error;  // the start of the message
    };
    // Where the fault lies decides the path: inside a value it names the key, between members the
    // enclosing level. In 01 the number ends after the 0, so the 1 is met where a comma should be.
    // Values of unknown keys are still checked as they are skipped, and the limit on nesting stops
    // 100000 open brackets from exhausting the stack.
    const Case cases[] = {
        {"", "at top level: unexpected end of text"},
        {R"({"idSave":1)", "at top level: unexpected end of text"},
        {R"({"idSave":1,"name":"ab)", "at 'name': unexpected end of text"},
        {R"({"idSave":1} x)", "at top level: unexpected text after the document"},
        {R"({"idSave":1}{})", "at top level: unexpected text after the document"},
        {R"({"name":"a\qb"})", "at 'name': bad escape in string"},
        {R"({"name":"\ud800"})", "at 'name': bad escape in string"},
        {R"({"name":"\u12"})", "at 'name': bad escape in string"},
        {R"({"unknown":"\x"})", "at 'unknown': bad escape in string"},
        {"{\"name\":\"a\nb\"}", "at 'name': control character in string"},
        {R"({"settings":{"volume":1e999}})", "at 'settings.volume': number out of range"},
        {R"({"idSave":01})", "at top level: expected ',' or '}'"},
        {R"({"idSave":-})", "at 'idSave': malformed number"},
        {R"({"idSave":1.})", "at 'idSave': malformed number"},
        {R"({"idSave":1,})", "at top level: expected a key"},
        {R"({"idSave" 1})", "at top level: expected ':'"},
        {R"({"x":[1,2}})", "at 'x': expected ',' or ']'"},
        {R"({"x":tru})", "at 'x': expected a value"},
        {R"({"x":NaN})", "at 'x': expected a value"},
        {R"({"idSave":NaN})", "at 'idSave': expected an integer"},
        {R"({"name":"a"})"
         "\\",
         "at top level: unexpected text after the document"},
        {"{\"x\":" + std::string(100000, '['), "at 'x': nesting too deep"},
    };
    for (const Case& c : cases) {
        // Cut short, as one of the texts is over 100000 characters long.
        SCOPED_TRACE(c.text.substr(0, 60));
        Document doc;
        // Only the text reader is tried here, because the parser that makes values for the other
        // one rejects such texts itself.
        const ReadResult result = FromJson(c.text, doc);
        EXPECT_FALSE(result);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected words.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }

    // Every cut of a real document fails cleanly.
    const std::string text = ToJson(FullDocument());
    // This also needs the writer to end on the closing brace: white space after a document is
    // accepted, so a cut that took off nothing else would still read well.
    for (std::size_t n = 0; n < text.size(); ++n) {
        Document doc;
        // The view ends at n while the rest of the text still lies behind it in memory, so a
        // reader that went past the given length would find more to read.
        ASSERT_FALSE(FromJson(std::string_view(text).substr(0, n), doc)) << n;
    }
}

// Reading field by field keeps every readable value: a field of the wrong type or range goes back
// to its default and is named, an element of a list that is not of its kind is left out, and only
// text that is not JSON, or a document that is not an object, fails as a whole.
TEST(JsonRead, FieldByFieldKeepsEveryReadableValue) {
    using eng::serial::FromJsonKeepingReadable;
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> reset;
        std::function<void(const Document&)> check;
    };
    // The expected messages stand in the order in which the fields are met in the text.
    const Case cases[] = {
        {"wrong type in a fixed array resets the array",
         R"({"idSave":4,"rewardGiveDays":[0,1],"name":"n"})",
         {"rewardGiveDays: expected true or false"},
         [](const Document& d) {
             EXPECT_EQ(d.idSave, 4);
             EXPECT_EQ(d.name, "n");
             // One bad element resets the whole fixed array, and the message names the array
             // without a position, as leaving an element out would shift the days after it.
             EXPECT_EQ(d.rewardGiveDays, (std::array<bool, 7>{}));
         }},
        {"out of range, nested",
         R"({"settings":{"volume":1e999,"musicVolume":0.5},"level":300,"idSave":2})",
         {"settings.volume: number out of range", "level: integer out of range"},
         [](const Document& d) {
             // 1e999 is well-formed JSON but too large, so it costs only this field, which goes
             // back to its default of 1, and its neighbour is still read.
             EXPECT_EQ(d.settings.volume, 1.f);
             EXPECT_EQ(d.settings.musicVolume, 0.5f);
             EXPECT_EQ(d.level, 1);
             EXPECT_EQ(d.idSave, 2);
         }},
        {"a bad list element is left out, the others kept",
         R"({"inventory":[{"itemId":1},5,{"itemId":"x"},{"itemId":3}],"bonus":"b"})",
         {"inventory[1]: expected an object", "inventory[2].itemId: expected an integer",
          "bonus: expected an integer"},
         [](const Document& d) {
             // Of four elements only the bare 5 is dropped, since it is no record at all. Messages
             // count positions in the text, so the item reported as inventory[2] ends up at index
             // 1.
             ASSERT_EQ(d.inventory.size(), 3u);
             EXPECT_EQ(d.inventory[0].itemId, 1);
             EXPECT_EQ(d.inventory[1].itemId, 0);  // its own readable fields kept, the bad one reset
             EXPECT_EQ(d.inventory[2].itemId, 3);
             EXPECT_FALSE(d.bonus.has_value());
         }},
        {"deep in a plant's fruit",
         R"({"plants":[{"itemId":9,"fetusData":[{"position":{"x":1,"y":"up","z":3}}]}]})",
         {"plants[0].fetusData[0].position.y: expected a number"},
         [](const Document& d) {
             ASSERT_EQ(d.plants.size(), 1u);
             ASSERT_EQ(d.plants[0].fetusData.size(), 1u);
             // Only y is reset, to 0; the components on either side of it keep what was read.
             EXPECT_EQ(d.plants[0].fetusData[0].position, glm::vec3(1.f, 0.f, 3.f));
         }},
        {"a nested record given as null is reset, its neighbours kept",
         R"({"settings":null,"idSave":3})",
         {"settings: expected an object, not null"},
         [](const Document& d) {
             // The sensitivity is the default of a new record, which shows the settings were left
             // usable.
             EXPECT_EQ(d.settings.sensitivity, 400.f);
             EXPECT_EQ(d.idSave, 3);
         }},
        {"a whole readable document resets nothing",
         R"({"idSave":1})",
         {},
         [](const Document& d) { EXPECT_EQ(d.idSave, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        std::vector<std::string> reset;
        const ReadResult result = FromJsonKeepingReadable(c.text, doc, reset);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(reset, c.reset);
        c.check(doc);
        // The ordinary read refuses the same text as soon as it meets a bad field.
        Document strict;
        // The two ways of reading agree on what is bad: the ordinary one succeeds exactly where
        // nothing had to be reset.
        EXPECT_EQ(static_cast<bool>(FromJson(c.text, strict)), c.reset.empty());
    }
    // No field can be reset to save these: the top level is not an object, the text is empty or
    // cut off, or it is not JSON at all. NaN belongs here because JSON has no such value, unlike a
    // string in a number's place, which is only the wrong type.
    for (const char* text : {"null", "[1,2]", "5", "\"text\"", "", R"({"idSave":1,)", R"({"idSave":NaN})",
                             "\x89PNG\r\n\x1a\n"}) {
        SCOPED_TRACE(text);
        Document doc;
        std::vector<std::string> reset;
        EXPECT_FALSE(FromJsonKeepingReadable(text, doc, reset));
        EXPECT_FALSE(FromJson(text, doc));
    }
}
