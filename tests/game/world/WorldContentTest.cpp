/*
 * Checks the shipped scene data for sound and weather against the component types the game
 * registers, without running a scene. Each test registers its components, loads one scene
 * document, picks out components by type name and has their keys compared with the real fields.
 * The values are then checked for what the game needs from them, including that the clips load.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/audio/AudioComponents.h"
#include "game/world/WorldComponents.h"
#include "support/ContentTree.h"

namespace game {
namespace {

TEST(WorldContentTest, TheSoundObjectsNameOnlyRealFieldsAndClipsThatLoad) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    RegisterAudioComponents(registry);
    const auto doc = loader.LoadJson("Scene/Main/80-sound");
    ASSERT_TRUE(doc && doc->is_array());

    // A set, so a clip shared by several fields is loaded and reported once.
    std::set<std::string> clips;
    for (const char* typeName : {"UISound", "AudioManager", "AmbientController"}) {
        SCOPED_TRACE(typeName);
        const auto* type = registry.Find(typeName);
        ASSERT_NE(type, nullptr);
        const std::vector<nlohmann::json> found = support::ComponentsOfType(*doc, typeName);
        ASSERT_EQ(found.size(), 1u) << "one per scene";
        support::ExpectOnlyRealFields(*type, found[0]);
        for (const auto& [key, value] : found[0].items()) {
            if (key == "type") continue;
            // Clip fields are recognised by their key, in either spelling. A clip field named in
            // another way would escape the load check below.
            if (key.find("Sound") != std::string::npos || key.find("Sonud") != std::string::npos ||
                key == "_ambientClips") {
                if (value.is_string()) clips.insert(value.get<std::string>());
                if (value.is_array()) {
                    EXPECT_FALSE(value.empty()) << key;
                    for (const auto& v : value) clips.insert(v.get<std::string>());
                }
            }
        }
    }
    // Guards the loop below, which would pass without checking anything if the key filter matched
    // nothing.
    EXPECT_GE(clips.size(), 10u);
    for (const auto& address : clips) EXPECT_NE(loader.LoadClip(address), nullptr) << address;
    EXPECT_NE(loader.LoadClip("Audio/Ambient1"), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(WorldContentTest, TheWeatherCycleHasEveryKindAndStartsWithItsFirstEntry) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    RegisterWorldComponents(registry);
    const auto doc = loader.LoadJson("Scene/Main/85-weather");
    ASSERT_TRUE(doc && doc->is_array());
    const std::vector<nlohmann::json> found = support::ComponentsOfType(*doc, "Weather");
    ASSERT_EQ(1u, found.size());
    const auto* type = registry.Find("Weather");
    ASSERT_NE(type, nullptr);
    support::ExpectOnlyRealFields(*type, found[0]);
    const auto& weathers = found[0]["weathers"];
    ASSERT_TRUE(weathers.is_array());
    // The current weather is stored as a second copy of the first entry, so a change to one has to
    // be made in the other too.
    EXPECT_EQ(weathers.front(), found[0]["currentWeather"]);
    std::set<std::string> kinds;
    for (const auto& w : weathers) {
        kinds.insert(w["weatherType"].get<std::string>());
        EXPECT_GT(w["weatherData"]["weatherDuration"].get<float>(), 0.f);
        // Catches an entry that leaves out one of the 11 settings.
        EXPECT_EQ(11u, w["weatherData"]["weatherProperties"].size());
    }
    // Kinds may repeat in the cycle, but none may be missing and no other may appear.
    EXPECT_EQ((std::set<std::string>{"Day", "Night", "Rain", "BloodNight"}), kinds);
    EXPECT_NE(loader.LoadClip("Audio/Rain"), nullptr);
}

}  // namespace
}  // namespace game
