/*
 * Checks the economy's scene file and templates as data, without building a scene. The component
 * registry tells which fields a type really has, the object paths tell which references resolve,
 * and the catalogue tells whether a sold id exists and is of the right kind. While walking the
 * objects the first test also counts component types and seed ids, and compares the totals at the
 * end. The second test looks only at the harvest price multipliers.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/core/Catalogue.h"
#include "game/core/Item.h"
#include "game/core/Seed.h"
#include "game/economy/EconomyComponents.h"
#include "game/ui/UiComponents.h"
#include "support/ContentTree.h"

namespace game {
namespace {

// The economy's scene objects name only real fields, refer to objects that exist, sell catalogue
// entries of the right kind, and carry every text in the three languages.
TEST(EconomyContentTest, SceneDataIsConsistent) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    RegisterEconomyComponents(registry);
    RegisterUiComponents(registry);  // the sellers' talk is the interface's text animation
    const auto doc = loader.LoadJson("Scene/Main/50-economy");
    // Stops here when the file is missing or is not an array, since everything below dereferences
    // it.
    ASSERT_TRUE(doc && doc->is_array());

    // All paths are collected before any reference is checked, because an object may refer to one
    // that comes later in the file.
    std::set<std::string> paths;
    support::ForEachObjectOf(*doc, [&](const std::string& p, const nlohmann::json&) { paths.insert(p); });

    const auto catalogue = BuildCatalogue(loader.LoadAll("GameData/Items"));
    // Returns null for an unknown id. The pointer is borrowed from the catalogue, which has to
    // outlive its use.
    const auto entry = [&](int id) -> const Item* {
        for (const auto& item : catalogue)
            if (item->id == id) return item.get();
        return nullptr;
    };

    // A multiset, because the totals below ask how often each type occurs, while for seeds only
    // the different ids matter.
    std::multiset<std::string> types;
    std::set<int> seeds;
    {
        support::ForEachObjectOf(*doc, [&](const std::string& path, const nlohmann::json& object) {
            for (const auto& c : object.value("components", nlohmann::json::array())) {
                // A component without a type is looked up under an empty name, and whatever the
                // registry does not know is skipped.
                const auto* type = registry.Find(c.value("type", ""));
                if (!type) continue;  // an engine widget or another subsystem's component
                types.insert(type->name);
                support::ExpectOnlyRealFields(*type, c, path);
                // A reference is recognised by its form: a key starting with an underscore and a
                // string value containing a slash. rfind with position 0 can match only at the
                // very start.
                for (const auto& [key, value] : c.items()) {
                    if (key == "type") continue;
                    // Object references are the strings naming a path of this file.
                    if (value.is_string() && key.rfind('_', 0) == 0 &&
                        value.get<std::string>().find('/') != std::string::npos)
                        EXPECT_TRUE(paths.count(value.get<std::string>()))
                            << path << " " << key << " -> " << value;
                    // An object holding "en" is taken for a translated text. A language that is
                    // absent reads as empty, so it fails just like one left blank.
                    if (value.is_object() && value.contains("en")) {
                        for (const char* language : {"ru", "en", "tr"})
                            EXPECT_FALSE(value.value(language, "").empty())
                                << path << " " << key << " " << language;
                    }
                }
                if (type->name == "FarmProduct") {
                    // The cast of a null pointer is null, so one check covers a missing seed
                    // field, an unknown id and an entry that is not a seed.
                    EXPECT_NE(dynamic_cast<const Seed*>(entry(c.value("seed", -1))), nullptr) << path;
                    seeds.insert(c.value("seed", -1));
                }
                // A gadget row may sell any kind of item, so here the entry only has to exist.
                if (type->name == "GadgetProduct") EXPECT_NE(entry(c.value("item", -1)), nullptr) << path;
                if (type->name == "AnimateText") {
                    EXPECT_TRUE(paths.count(c.value("interaction", ""))) << path;
                    EXPECT_FALSE(c.value("linesLanguage", nlohmann::json::array()).empty()) << path;
                }
            }
        });
    }
    // Counts different seeds, so two rows selling the same one would fall short. The catalogue
    // test expects 11 seeds as well, and the two numbers have to change together.
    EXPECT_EQ(seeds.size(), 11u);
    EXPECT_EQ(types.count("GadgetProduct"), 4u);
    for (const char* one : {"ValueSystem", "Shop", "ShopGadget", "SeedSeller", "GadgetSeller",
                            "VegetableSeller", "VegetableSellerInterface"})
        EXPECT_EQ(types.count(one), 1u) << one;
    EXPECT_EQ(types.count("AnimateText"), 3u);

    // The templates name only real fields too.
    for (const auto& t : loader.LoadDocuments("Templates/economy")) {
        // Each document is a list of templates. The template's name is put before the object path,
        // so that a failure tells which one it came from.
        for (const auto& tmpl : t.json) {
            support::ForEachObject(
                tmpl["object"], [&](const std::string& path, const nlohmann::json& object) {
                    for (const auto& c : object.value("components", nlohmann::json::array())) {
                        if (const auto* type = registry.Find(c.value("type", "")))
                            support::ExpectOnlyRealFields(*type, c, tmpl.value("name", "") + " " + path);
                    }
                });
        }
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Rare harvest sells for more than ordinary harvest, and rainbow for more than gold.
TEST(EconomyContentTest, ThePricingRewardsRareHarvest) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    const auto doc = loader.LoadJson("Scene/Main/50-economy");
    ASSERT_TRUE(doc && doc->is_array());
    const std::vector<nlohmann::json> pricings = support::ComponentsOfType(*doc, "HarvestPricing");
    // Exactly one pricing may exist, and the assertion also guards the access to the first element
    // below.
    ASSERT_EQ(1u, pricings.size());
    // The defaults are chosen to fail: a missing gold multiplier reads as 0 and is not above 1,
    // and a missing stockMultiply reads as -1 and is not 0.
    const int gold = pricings[0].value("multiplySalePrice_gold", 0);
    const int rainbow = pricings[0].value("multiplySalePrice_rainbow", 0);
    EXPECT_GT(rainbow, gold);
    EXPECT_GT(gold, 1);
    EXPECT_EQ(0, pricings[0].value("stockMultiply", -1));
}

}  // namespace
}  // namespace game
