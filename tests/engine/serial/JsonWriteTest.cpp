#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/serial/Json.h"
#include "engine/serial/Records.h"

using namespace serialtest;
using eng::serial::AppendJson;
using eng::serial::FromJson;
using eng::serial::ToJson;

namespace {

// A component's authored fields: the engine base is not described and writes nothing, and only public
// members are fields.
class Sprinkler : public eng::Component {
public:
    float actionDelay = 5;
    int32_t radius = 3;
    // The lists name the bases, then the public, protected and private members. pulses_ is
    // described as private, which lets the test show that it is left out of the text.
    BOOST_DESCRIBE_CLASS(Sprinkler, (eng::Component), (actionDelay, radius), (), (pulses_))

private:
    int pulses_ = 7;
};

// One field of each width, as NaN and infinity have to be caught for both float and double.
struct Numbers {
    float f = 0;
    double d = 0;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (f, d))

}  // namespace

// Base fields come first, so SeedData begins with the three of ItemData and ends with isSeed.
// Floats are written at float precision: 0.35f gives 0.35 and not the longer digits of the same
// value as a double.
TEST(JsonWrite, ExactTextKeepsDeclarationOrderBaseFirstAndNoWhitespace) {
    SeedData seed;
    seed.itemId = 3;
    seed.amount = 2;
    seed.isNull = false;
    EXPECT_EQ(ToJson(seed), R"({"itemId":3,"amount":2,"isNull":false,"isSeed":true})");

    EXPECT_EQ(ToJson(Settings{}), R"({"sensitivity":400,"volume":1,"musicVolume":0.35})");

    FetusData fruit;
    fruit.progress = 0.5f;
    fruit.plantedTime = 1718000000123;
    fruit.position = {1.5f, -2.f, 0.1f};
    // An enum is written as its number, here 5, and not as its name or its position in the list.
    fruit.rarity = Rarity::Divine;
    EXPECT_EQ(ToJson(fruit),
              R"({"itemId":0,"amount":1,"isNull":true,"progress":0.5,"plantedTime":1718000000123,)"
              R"("position":{"x":1.5,"y":-2,"z":0.1},"rarity":5})");

    EXPECT_EQ(ToJson(Sprinkler{}), R"({"actionDelay":5,"radius":3})");
}

TEST(JsonWrite, ContainersPointersAndOptionals) {
    Document doc;
    doc.rewardGiveDays[1] = true;
    doc.amounts = {1, -2, 3, 4};
    doc.inventory.push_back(ItemData{16, 1, false});
    // Held is set but left at its defaults, so it is written as a full record, while the empty
    // shared is written as null.
    doc.held = std::make_unique<ItemData>();
    doc.bonus = 7;
    EXPECT_EQ(ToJson(doc),
              R"({"idSave":0,"name":"","lastRewardTime":0,"playTime":0,"level":1,)"
              R"("rewardGiveDays":[false,true,false,false,false,false,false],"amounts":[1,-2,3,4],)"
              R"("settings":{"sensitivity":400,"volume":1,"musicVolume":0.35},)"
              R"("inventory":[{"itemId":16,"amount":1,"isNull":false}],"seeds":[],"plants":[],)"
              R"("shared":null,"held":{"itemId":0,"amount":1,"isNull":true},"bonus":7})");

    EXPECT_EQ(ToJson(glm::vec2{1.f, -0.5f}), R"({"x":1,"y":-0.5})");
    const glm::quat q(0.5f, 0.1f, 0.2f, 0.3f);  // w first
    EXPECT_EQ(ToJson(q), R"({"x":0.1,"y":0.2,"z":0.3,"w":0.5})");
    // Starts as the identity, so a component that was not read back would differ from q.
    glm::quat back(1.f, 0.f, 0.f, 0.f);
    ASSERT_TRUE(FromJson(ToJson(q), back));
    EXPECT_EQ(back, q);

    // The existing text must stay in front, as AppendJson adds to the string and does not replace
    // it.
    std::string out = "prefix:";
    AppendJson(
        out, std::vector<int64_t>{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()});
    EXPECT_EQ(out, "prefix:[-9223372036854775808,9223372036854775807]");
}

// Long integers (stamps in milliseconds) go eight digits at a time; every length and the ends of
// that range must read as plain decimal text.
TEST(JsonWrite, LongIntegersAreWrittenDigitForDigit) {
    const int64_t cases[] = {0,
                             7,
                             99999999,
                             100000000,
                             100000001,
                             123456789,
                             1718031234567,
                             1000000000000000,
                             1000000000000001,
                             9999999999999999,
                             10000000000000000,
                             -100000000,
                             -1718031234567,
                             std::numeric_limits<int64_t>::max()};
    for (const int64_t v : cases) {
        char expected[32];
        char* end = std::to_chars(expected, expected + sizeof expected, v).ptr;
        EXPECT_EQ(ToJson(v), std::string(expected, end));
        EXPECT_EQ(ToJson(static_cast<uint64_t>(v < 0 ? -v : v)),
                  std::to_string(static_cast<uint64_t>(v < 0 ? -v : v)));
    }
    // Every digit count from 9 to 16, with zeros in each place the eight-digit halves meet.
    uint64_t v = 100000000;
    for (int digits = 9; digits <= 16; ++digits, v *= 10) {
        for (const uint64_t x : {v, v + 1, v + 10000000, v + 99999999, v * 10 - 1})
            EXPECT_EQ(ToJson(x), std::to_string(x)) << digits << " digits";
    }
}

TEST(JsonWrite, FloatsAreShortestAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.35f, "0.35"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.f, "16777216"},
        {16777218.f, "16777218"},
        {-0.f, "-0"},
        {1e-45f, "1e-45"},  // the smallest subnormal
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {400.f, "400"},
        {33554592.f, "33554592"},  // a whole number keeps its exact digits, as long as the shortest
        {1e8f, "1e+08"},
        {123456792.f, "123456792"},
        {0.0001f, "1e-04"},
        {-2.5e-10f, "-2.5e-10"},
        {1e20f, "1e+20"},
        // Everyday values: digits on both sides of the point, zeros after it, nine digits, and a
        // whole number that the scientific form writes shorter.
        {0.5f, "0.5"},
        {5.f, "5"},
        {-12.5f, "-12.5"},
        {123.456f, "123.456"},
        {100.25f, "100.25"},
        {0.001234f, "0.001234"},
        {0.0123f, "0.0123"},
        {-0.0625f, "-0.0625"},
        {1.5e-5f, "1.5e-05"},
        {0.123456791f, "0.12345679"},
        {1234567.88f, "1234567.9"},
        {12345678.f, "12345678"},
        {7e6f, "7e+06"},
        {10.0000105f, "10.0000105"},
        {100.000015f, "100.000015"},
        // A sign in front of each digit layout: nine digits, eight after zeros, a whole number.
        {-100.000015f, "-100.000015"},
        {-0.0123456791f, "-0.012345679"},
        {-1.f, "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(c.value), c.text);
        float back = 12345.f;
        ASSERT_TRUE(FromJson(c.text, back)) << c.text;
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
    }
    // 16777217 has no float of its own: it reads as the nearest one, and an int keeps it exactly.
    float f = 0;
    ASSERT_TRUE(FromJson("16777217", f));
    EXPECT_EQ(f, 16777216.f);
    int32_t i = 0;
    ASSERT_TRUE(FromJson("16777217", i));
    EXPECT_EQ(i, 16777217);

    // Any finite float and double survive a round trip bit for bit, and a float's text is exactly
    // what std::to_chars gives (the writer has a faster path of its own for everyday magnitudes).
    std::mt19937 bits(7);
    std::uniform_real_distribution<float> everyday(-1000.f, 1000.f);
    for (int n = 0; n < 20000; ++n) {
        const uint32_t b = bits();
        float v;
        std::memcpy(&v, &b, sizeof v);
        const float u = everyday(bits);
        for (float x : {v, u, u * 1e-4f, u * 1e5f}) {
            char expected[64];
            char* end = std::to_chars(expected, expected + sizeof expected, x).ptr;
            if (!std::isfinite(x)) continue;
            ASSERT_EQ(ToJson(x), std::string(expected, end));
        }
        if (!std::isfinite(v)) continue;
        float back = 0;
        ASSERT_TRUE(FromJson(ToJson(v), back)) << ToJson(v);
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << ToJson(v);

        const uint64_t b64 = (uint64_t{bits()} << 32) | bits();
        double d;
        std::memcpy(&d, &b64, sizeof d);
        if (!std::isfinite(d)) continue;
        double backD = 0;
        ASSERT_TRUE(FromJson(ToJson(d), backD)) << ToJson(d);
        ASSERT_EQ(std::memcmp(&backD, &d, sizeof d), 0) << ToJson(d);
    }
}

// Records of numbers only are written after one check for room, sized from their type: the longest
// text each field can have must fit, also where the string's spare room ends mid-record.
TEST(JsonWrite, LongestNumberRecordsFitTheRoomMadeForThem) {
    const float longFloats[] = {-1.17549435e-38f, -3.4028235e38f, -1.4e-45f,
                                -1.23456791e-10f, -0.0123456791f, std::nanf("")};
    std::vector<FetusData> records;
    std::string joined = "[";
    for (int n = 0; n < 3000; ++n) {
        FetusData r;
        r.itemId = std::numeric_limits<int32_t>::min();
        r.amount = std::numeric_limits<int32_t>::min() + n;
        r.isNull = n % 2 == 0;
        r.progress = longFloats[n % 6];
        r.plantedTime = std::numeric_limits<int64_t>::min() + n;
        r.position = {longFloats[(n + 1) % 6], longFloats[(n + 2) % 6], longFloats[(n + 3) % 6]};
        r.rarity = static_cast<Rarity>(std::numeric_limits<int>::min());
        const std::string text = ToJson(r);
        ASSERT_LE(text.size(), eng::serial::detail::kTextBound<FetusData>) << text;
        if (n > 0) joined += ',';
        joined += text;
        records.push_back(r);
    }
    joined += ']';
    EXPECT_EQ(ToJson(records), joined);
    EXPECT_EQ(ToJson(records[0]).substr(0, 57),
              R"({"itemId":-2147483648,"amount":-2147483648,"isNull":true,)");
}

// JSON has no notation for NaN or infinity, so writing them as they are would make the whole text
// unreadable.
TEST(JsonWrite, NonFiniteNumbersAreWrittenAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToJson(Numbers{nan, inf}), R"({"f":0,"d":0})");
    EXPECT_EQ(ToJson(Numbers{-std::numeric_limits<float>::infinity(), -inf}), R"({"f":0,"d":0})");
}

TEST(JsonWrite, StringsAreEscapedAndUtf8PassesThrough) {
    const std::string text = "say \"hi\" \\ path/\n\t\r\b\f\x01\x1f Привет çğ 🌱";
    const std::string json = ToJson(text);
    EXPECT_EQ(json, R"("say \"hi\" \\ path/\n\t\r\b\f\u0001\u001f Привет çğ 🌱")");
    // A second, independent parser shows that the text is valid JSON and not merely something our
    // own reader accepts.
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), text);
    std::string back;
    ASSERT_TRUE(FromJson(json, back));
    EXPECT_EQ(back, text);
}
