/*
 * Checks the game's content files against the code that reads them, without building a scene. One
 * test walks the components in the scene and interface templates, and the other looks up the
 * tutorial's texts.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/core/TextTable.h"
#include "game/ui/UiComponents.h"
#include "support/ContentTree.h"

namespace game {
namespace {

TEST(UiContentTest, TheShellObjectsNameOnlyRealFieldsAndEveryPageGameLogicOpens) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    eng::ComponentRegistry registry;
    RegisterUiComponents(registry);
    std::vector<nlohmann::json> docs;
    // Pages live in the files of the subsystems that fill them.
    for (auto& d : loader.LoadDocuments("Scene/Main")) {
        ASSERT_TRUE(d.json.is_array()) << d.file;
        docs.push_back(d.json);
    }
    // Template files keep their object tree under "object", whereas the scene files above are
    // arrays of objects.
    for (auto& d : loader.LoadDocuments("Templates/ui")) docs.push_back(d.json["object"]);

    // A multiset keeps duplicates, so a page defined twice fails the comparison below, which a set
    // would hide.
    std::multiset<std::string> pageNames;
    size_t checked = 0;
    for (const auto& doc : docs) {
        const auto visit = [&](const nlohmann::json& c) {
            const auto* type = registry.Find(c.value("type", ""));
            if (!type) return;  // an engine widget
            ++checked;
            support::ExpectOnlyRealFields(*type, c);
            // A page without a pageName is recorded as an empty string and also breaks the
            // comparison.
            if (type->name == "Page") pageNames.insert(c.value("pageName", ""));
        };
        support::ForEachComponent(doc, visit);
    }
    // Guards against an empty pass: if hardly any type were recognised, the field checks would
    // succeed without checking much.
    EXPECT_GE(checked, 10u);
    const std::multiset<std::string> expected{"Settings",       "AdPause",    "DailyReward",
                                              "Shop",           "ShopGadget", "VegetableSellerInterface",
                                              "SprinklerAccept"};
    EXPECT_EQ(pageNames, expected);
}

TEST(UiContentTest, EveryTutorialStepHasItsTextInTheThreeLanguages) {
    eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
    TextTable texts;
    texts.Load(loader);
    const char* english[] = {"Buy carrot seeds", "Plant carrot seeds", "Harvest carrots", "Sell carrots"};
    // Steps 0 to 3 have texts. English is compared word for word, Russian and Turkish only for
    // being present.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        const LanguageDirectory text = texts.Get("tutorial.step" + std::to_string(step));
        EXPECT_EQ(text.en, english[step]);
        EXPECT_FALSE(text.ru.empty());
        EXPECT_FALSE(text.tr.empty());
    }
}

}  // namespace
}  // namespace game
