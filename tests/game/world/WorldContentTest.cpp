#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/world/WorldComponents.h"

namespace game {
namespace {

// Every component of `type` in an object tree, depth first.
void Collect(const nlohmann::json& object, const std::string& type, std::vector<nlohmann::json>& out) {
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == type) out.push_back(c);
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) Collect(child, type, out);
}

TEST(WorldContentTest, TheSoundObjectsNameOnlyRealFieldsAndClipsThatLoad) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    RegisterWorldComponents(registry);
    const auto doc = loader.LoadJson("Scene/Main/80-sound");
    ASSERT_TRUE(doc && doc->is_array());

    std::set<std::string> clips;
    for (const char* typeName : {"UISound", "AudioManager", "AmbientController"}) {
        SCOPED_TRACE(typeName);
        const auto* type = registry.Find(typeName);
        ASSERT_NE(type, nullptr);
        std::vector<nlohmann::json> found;
        for (const auto& root : *doc) Collect(root, typeName, found);
        ASSERT_EQ(found.size(), 1u) << "one per scene";
        for (const auto& [key, value] : found[0].items()) {
            if (key == "type") continue;
            EXPECT_TRUE(type->HasField(key)) << key;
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
    EXPECT_GE(clips.size(), 10u);
    for (const auto& address : clips) EXPECT_NE(loader.LoadClip(address), nullptr) << address;
    EXPECT_NE(loader.LoadClip("Audio/Ambient1"), nullptr);
}

}  // namespace
}  // namespace game
