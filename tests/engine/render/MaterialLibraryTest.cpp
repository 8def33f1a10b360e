/*
 * Exercises how materials get from JSON or code into a library keyed by name, and what a lookup
 * gives back. Loading turns each named entry into a material whose colours, shading and named
 * properties are then read through Find. Add returns a reference to the stored material, the same
 * object later lookups reach, and its version number tells users that it has changed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"

using namespace eng;

namespace {

TEST(MaterialLibrary, ReadsColoursShadingAndNamedProperties) {
    Log::Clear();
    MaterialLibrary library;
    const auto doc = nlohmann::json::parse(R"([
      {"name": "Materials/Dirt", "color": "#6e4526", "gloss": 0.2},
      {"name": "Materials/Glass", "color": [0.5, 0.5, 1], "opacity": 0.4},
      {"name": "Materials/Glow", "color": "#ffffff80", "shading": "unlit", "emission": "#402000"},
      {"name": "Materials/Sky", "shading": "sky", "colors": {"_FogColor": "#e0e0e0"}, "floats": {"_FogPower": 4}},
      {"name": "Materials/Bad", "color": "brown", "shading": "shiny"},
      {"color": "#ffffff"}
    ])");
    // Five of the six entries count: the one without a name is refused, while "Materials/Bad"
    // still loads with its wrong values left out.
    EXPECT_EQ(5u, library.LoadJson(doc, "m.json"));

    const Material* dirt = library.Find("Materials/Dirt");
    ASSERT_NE(nullptr, dirt);
    EXPECT_NEAR(0x6e / 255.f, dirt->baseColor.r, 1e-6f);
    EXPECT_NEAR(0x26 / 255.f, dirt->baseColor.b, 1e-6f);
    EXPECT_FLOAT_EQ(0.2f, dirt->gloss);
    EXPECT_FALSE(dirt->transparent);
    EXPECT_EQ(Shading::Lit, dirt->shading);

    // The colour has three components, so the alpha of 0.4 comes from "opacity", and an alpha
    // below 1 makes the material transparent.
    EXPECT_TRUE(library.Find("Materials/Glass")->transparent);
    EXPECT_FLOAT_EQ(0.4f, library.Find("Materials/Glass")->baseColor.a);
    const Material* glow = library.Find("Materials/Glow");
    EXPECT_TRUE(glow->transparent);  // the alpha of the colour counts too
    EXPECT_EQ(Shading::Unlit, glow->shading);
    EXPECT_NEAR(0x40 / 255.f, glow->emission.r, 1e-6f);

    const Material* sky = library.Find("Materials/Sky");
    EXPECT_NEAR(0xe0 / 255.f, sky->GetColor("_FogColor").g, 1e-6f);
    EXPECT_FLOAT_EQ(4.f, sky->GetFloat("_FogPower"));
    // The JSON never sets this property, so the caller's fallback of 7 comes back.
    EXPECT_FLOAT_EQ(7.f, sky->GetFloat("_DayBlendFactor", 7.f));

    // Bad values are reported and the rest of the material still loads.
    const Material* bad = library.Find("Materials/Bad");
    ASSERT_NE(nullptr, bad);
    EXPECT_EQ(Shading::Lit, bad->shading);
    EXPECT_TRUE(Log::Contains("\"color\" is not a colour", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("\"shading\" is one of", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("needs a \"name\"", LogLevel::Error));
}

TEST(MaterialLibrary, ChangesReachEveryUserAndBumpTheVersion) {
    MaterialLibrary library;
    Material m;
    m.name = "Materials/Sky";
    Material& sky = library.Add(m);
    const unsigned before = sky.version;
    library.Find("Materials/Sky")->SetColor("_NightColor", {0.1f, 0.1f, 0.3f, 1.f});
    library.Find("Materials/Sky")->SetFloat("_DayBlendFactor", 0.25f);
    // Each setter raises the version by one, and the reference from Add sees changes made through
    // Find.
    EXPECT_EQ(before + 2, sky.version);
    EXPECT_FLOAT_EQ(0.25f, sky.GetFloat("_DayBlendFactor"));
    // Replacing by name keeps the same material object, so held pointers stay good.
    Material again;
    again.name = "Materials/Sky";
    EXPECT_EQ(&sky, &library.Add(again));
    EXPECT_GT(sky.version, before + 2);
}

TEST(MaterialLibrary, NoNameIsPlainAndAnUnknownNameIsTheStandIn) {
    // The log outlives a single test, so an error left from before would upset the checks below.
    Log::Clear();
    MaterialLibrary library;
    EXPECT_EQ(Vec4(1.f), library.Resolve("").baseColor);
    EXPECT_FALSE(Log::Contains("no material"));
    EXPECT_EQ(&library.missing(), &library.Resolve("Materials/Unknown"));
    EXPECT_TRUE(Log::Contains("no material 'Materials/Unknown'", LogLevel::Error));
}

}  // namespace
