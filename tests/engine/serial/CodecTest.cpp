/*
 * Checks that a type with a Codec of its own is written and read by that codec wherever it occurs
 * as a field or a list element. Spawner holds such a type both ways, and the tests send it through
 * ToJson, then back through the text reader and the parsed-value reader. The codec reports only
 * what is wrong; the readers around it add where.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"

namespace serialtest {

// Stands for an engine type with a JSON form of its own, e.g. a reference to an object template.
struct TemplateRef {
    std::string path;
};

struct Spawner {
    int32_t count = 1;
    TemplateRef prefab;
    std::vector<TemplateRef> extras;
};
BOOST_DESCRIBE_STRUCT(Spawner, (), (count, prefab, extras))

}  // namespace serialtest

// The specialisation must be declared before the first ToJson or FromJson call on a Spawner,
// because C++ does not allow it after the general template has been instantiated for this type.
template <>
struct eng::serial::Codec<serialtest::TemplateRef> {
    static void Write(std::string& out, const serialtest::TemplateRef& v) {
        out += '"';
        out += v.path;
        out += '"';
    }
    // Receives a parsed value even when the document came as text. An empty ReadResult means
    // success, and the error text carries no path because the caller puts it in front.
    static ReadResult Read(const nlohmann::json& v, serialtest::TemplateRef& out) {
        if (!v.is_string()) return {false, "expected a template path"};
        // Stands for a codec whose own code throws; the reader must still report it as an error.
        if (v.get_ref<const std::string&>() == "throw") throw std::runtime_error("template lookup failed");
        out.path = v.get<std::string>();
        return {};
    }
};

using eng::serial::FromJson;
using eng::serial::FromJsonValue;
using eng::serial::ReadResult;
using eng::serial::ToJson;
using serialtest::Spawner;

TEST(JsonCodec, UsedForFieldsOfItsTypeBothWays) {
    Spawner spawner;
    spawner.count = 2;
    spawner.prefab.path = "Plants/Carrot";
    spawner.extras = {{"a"}, {"b"}};
    const std::string text = ToJson(spawner);
    EXPECT_EQ(text, R"({"count":2,"prefab":"Plants/Carrot","extras":["a","b"]})");

    Spawner back;
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.prefab.path, "Plants/Carrot");
    ASSERT_EQ(back.extras.size(), 2u);
    EXPECT_EQ(back.extras[1].path, "b");

    Spawner fromValue;
    ASSERT_TRUE(FromJsonValue(nlohmann::json::parse(text), fromValue));
    EXPECT_EQ(ToJson(fromValue), text);
}

TEST(JsonCodec, ItsFailuresCarryTheFieldPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"prefab":{"nested":[1,2]}})", "at 'prefab': expected a template path"},
        {R"({"extras":["a",5]})", "at 'extras[1]': expected a template path"},
        {R"({"prefab":"throw"})", "at 'prefab': template lookup failed"},
    };
    // One Spawner serves both reads, since only the results matter here. Both readers must give
    // the same words, also when the codec throws.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Spawner spawner;
        ReadResult result = FromJson(c.text, spawner);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
        result = FromJsonValue(nlohmann::json::parse(c.text), spawner);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
    }
    Spawner spawner;
    // rfind from position 0 tests for a prefix. Only the text reader is tried, as the JSON library
    // would itself throw while parsing this bad escape.
    EXPECT_EQ(FromJson(R"({"prefab":"a\q"})", spawner).error.rfind("at 'prefab': bad escape in string", 0),
              0u);
}
