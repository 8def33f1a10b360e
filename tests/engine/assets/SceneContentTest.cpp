/*
 * Loads scenes from the test content and checks that objects, fields and references come out as
 * authored. SceneLoader reads the JSON, makes components through the registry and finds templates
 * in the library, all of which the fixture sets up first. The components note in the shared
 * journal when they are created and enabled, and IndexOf turns those notes into positions, so
 * order can be tested. Problems in a file are looked for in the log, next to the parts that still
 * loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentComponents.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace eng;
using test::Target;
using test::Tuned;

namespace {

// Members are built in the order they are declared, and each takes earlier ones: templates needs
// registry, and loader needs all three.
class SceneContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        // The journal is one static list for the whole process. If it were not cleared, IndexOf
        // could find a line from an earlier test.
        test::ContentJournal().clear();
        test::RegisterContentComponents(registry);
        templates.LoadAll(assets);
    }
    void TearDown() override { Log::SetPrintLevel(LogLevel::Info); }

    AssetLoader assets{GREENPLOT_TEST_DATA_DIR "/data/content"};
    ComponentRegistry registry;
    TemplateLibrary templates{registry};
    SceneLoader loader{assets, registry, &templates};
};

// Gives the position of the first equal line, so that two lines can be compared for order. A
// missing line gives -1, which cannot be mistaken for the first position, 0.
int IndexOf(const std::string& line) {
    const auto& j = test::ContentJournal();
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : int(it - j.begin());
}

}  // namespace

TEST_F(SceneContentTest, AuthoredValuesAndForwardReferencesAreInPlaceBeforeAnyOnCreate) {
    Scene scene;
    ASSERT_TRUE(loader.Load(scene, "Tiny"));
    EXPECT_FALSE(Log::Contains("Scene/Tiny.json"));  // a clean file loads without a word

    GameObject* holder = scene.Find("Holder");
    ASSERT_NE(nullptr, holder);
    auto* tuned = holder->GetComponent<Tuned>();
    ASSERT_NE(nullptr, tuned);
    // countAtCreate is -1 if OnCreate never ran and 0 if it ran before the fields were read, so 3
    // proves the order.
    EXPECT_EQ(3, tuned->countAtCreate);
    EXPECT_FLOAT_EQ(1.5f, tuned->speed);
    EXPECT_EQ("hello", tuned->label);
    EXPECT_EQ(Vec3(4, 5, 6), tuned->offset);
    EXPECT_EQ("Icons/Carrot", tuned->icon.name);
    ASSERT_NE(nullptr, tuned->spawn);
    EXPECT_EQ("Plant", tuned->spawn->name());

    // "Managers/Farm" is declared after Holder, and its own fields were read before Holder's OnCreate.
    GameObject* farm = scene.Find("Managers/Farm");
    ASSERT_NE(nullptr, farm);
    // The type of the field decides what a path stands for: target gets the Target component on
    // Farm, while other gets the Managers object itself.
    EXPECT_EQ(farm->GetComponent<Target>(), tuned->target.get());
    // -1 would mean that the reference was still empty in OnCreate, and 0 that Farm's own value
    // had not been read yet.
    EXPECT_EQ(42, tuned->targetValueAtCreate);
    EXPECT_EQ(scene.Find("Managers"), tuned->other.get());

    // Placement, tag, layer, active flags.
    EXPECT_EQ(Vec3(1, 2, 3), holder->transform().position());
    GameObject* leaf = holder->FindChild("Leaf");
    ASSERT_NE(nullptr, leaf);
    EXPECT_NEAR(90.f, leaf->transform().localEulerAngles().y, 1e-3f);
    EXPECT_EQ(Vec3(2), leaf->transform().localScale());
    EXPECT_EQ(1, leaf->GetComponent<Tuned>()->countAtCreate);
    EXPECT_EQ("Manager", scene.Find("Managers")->tag());
    EXPECT_EQ(3, scene.Find("Managers")->layer());
    GameObject* dormant = scene.Find("Dormant");
    ASSERT_NE(nullptr, dormant);
    EXPECT_FALSE(dormant->activeSelf());
    EXPECT_EQ(9, dormant->GetComponent<Tuned>()->count);  // read even though it is not created yet

    // Every OnCreate of the load before the first OnEnable.
    const int lastCreate =
        std::max({IndexOf("Holder.create"), IndexOf("Holder/Leaf.create"), IndexOf("Managers/Farm.create")});
    // A missing enable line makes this -1, which fails the comparison with lastCreate below.
    const int firstEnable =
        std::min({IndexOf("Holder.enable"), IndexOf("Holder/Leaf.enable"), IndexOf("Managers/Farm.enable")});
    // Needed because with no create line at all lastCreate would be -1 and could pass the next
    // check.
    EXPECT_GE(lastCreate, 0);
    EXPECT_LT(lastCreate, firstEnable);
    EXPECT_EQ(-1, IndexOf("Dormant.create"));
}

TEST_F(SceneContentTest, WrittenReferencesReadAsTheirAuthoredText) {
    Scene scene;
    ASSERT_TRUE(loader.Load(scene, "Tiny"));
    // In memory these fields are references, a template pointer and a sprite. The fragments below
    // include the quotes and the field name, so each must be written as exactly the path or name
    // from the file.
    const std::string json = serial::ToJson(*scene.Find("Holder")->GetComponent<Tuned>());
    EXPECT_NE(std::string::npos, json.find(R"("target":"Managers/Farm")")) << json;
    EXPECT_NE(std::string::npos, json.find(R"("other":"Managers")")) << json;
    EXPECT_NE(std::string::npos, json.find(R"("spawn":"Plant")")) << json;
    EXPECT_NE(std::string::npos, json.find(R"("icon":"Icons/Carrot")")) << json;
}

TEST_F(SceneContentTest, BadTypesFieldsAndReferencesAreLoggedWithTheFileAndTheRestLoads) {
    Scene scene;
    // Load returns true although errors are logged: a bad part is left out or keeps its default,
    // and does not refuse the scene.
    ASSERT_TRUE(loader.Load(scene, "Bad"));
    // A piece of a log message with the level it must have. Some pieces give the place, others the
    // reason, such as the path or template that was not found.
    struct Expected {
        const char* fragment;
        LogLevel level;
    };
    // An unknown field is a warning, since nothing that was asked for is lost by it in the
    // component's own fields; the other problems are errors.
    const Expected lines[] = {
        {"Scene/Bad.json: object 'Broken': unknown component type 'Nope'", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken': component 1 has no \"type\"", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken' component 'Tuned' field 'count'", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken' component 'Tuned' field 'target'", LogLevel::Error},
        {"no object 'Nowhere/Thing'", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken' component 'Tuned' field 'spawn'", LogLevel::Error},
        {"no template 'NoSuchTemplate'", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken' component 'Tuned' field 'other'", LogLevel::Error},
        {"Scene/Bad.json: object 'Fine': \"position\"", LogLevel::Error},
        {"Scene/Bad.json: object 'Broken' component 'Tuned': unknown field 'colour'", LogLevel::Warning},
    };
    for (const auto& l : lines) EXPECT_TRUE(Log::Contains(l.fragment, l.level)) << l.fragment;

    // The good parts survive the bad ones around them.
    auto tuned = scene.Find("Broken")->GetComponents<Tuned>();
    // The component of unknown type and the one without a type are dropped, which leaves the two
    // Tuned.
    ASSERT_EQ(2u, tuned.size());
    // The bad count keeps its default of 0 and the unresolved target stays empty, while speed in
    // the same component is still read.
    EXPECT_EQ(0, tuned[0]->count);
    EXPECT_FLOAT_EQ(2.5f, tuned[0]->speed);
    EXPECT_FALSE(tuned[0]->target);
    // Only the position of Fine was bad; its component is still made and filled.
    EXPECT_EQ(1, scene.Find("Fine")->GetComponent<Target>()->value);
}

TEST_F(SceneContentTest, MissingOrMalformedSceneIsRefused) {
    Scene scene;
    EXPECT_FALSE(loader.Load(scene, "Nowhere"));
    EXPECT_TRUE(Log::Contains("Scene/Nowhere.json", LogLevel::Error));
    // This overload takes parsed JSON and a name for the messages. An object at the top level is
    // refused, even an empty one, where Tiny has an array.
    EXPECT_FALSE(loader.Load(scene, nlohmann::json::object(), "Scene/Object.json"));
    EXPECT_TRUE(Log::Contains("Scene/Object.json", LogLevel::Error));
    // Neither refusal leaves a half-built object behind.
    EXPECT_EQ(0u, scene.objectCount());
}

TEST_F(SceneContentTest, AFolderOfFilesIsOneSceneWithReferencesAcrossFiles) {
    Scene scene;
    // Asked for by name, just like the single file Tiny. If each file were resolved on its own,
    // target could not reach an object declared in another one.
    ASSERT_TRUE(loader.Load(scene, "Split"));
    auto* tuned = scene.Find("Holder")->GetComponent<Tuned>();
    ASSERT_NE(nullptr, tuned);
    EXPECT_EQ(5, tuned->countAtCreate);
    // An ASSERT, because the next line reads through the reference.
    ASSERT_TRUE(tuned->target);
    EXPECT_EQ(7, tuned->target->value);
    // With no level given, even a warning that names these files would fail the test.
    EXPECT_FALSE(Log::Contains("Scene/Split"));
}
