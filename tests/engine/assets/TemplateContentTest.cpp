/*
 * Checks how templates are loaded from files and built into scenes. A TemplateLibrary reads them
 * through the AssetLoader and makes their components with the registry; Find hands out a shared
 * template, and Instantiate builds a new tree of objects from it in a scene. The tests compare two
 * trees from one template, then see what a template can still do once its library is gone.
 */
#include <gtest/gtest.h>

#include "ContentComponents.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace eng;
using test::Target;
using test::Tuned;

namespace {

// Holds no library: each test makes its own from the registry, and one of them destroys it early.
class TemplateContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        test::ContentJournal().clear();
        test::RegisterContentComponents(registry);
    }
    void TearDown() override { Log::SetPrintLevel(LogLevel::Info); }

    AssetLoader assets{GREENPLOT_TEST_DATA_DIR "/data/content"};
    ComponentRegistry registry;
};

}  // namespace

TEST_F(TemplateContentTest, LoadsEveryTemplateFileAndReportsTheBadOne) {
    TemplateLibrary library(registry);
    // LoadAll returns how many templates it took in. Pair.json has no name, so it is not counted.
    EXPECT_EQ(2u, library.LoadAll(assets));
    EXPECT_EQ((std::vector<std::string>{"Plant", "Seedling"}), library.names());
    EXPECT_TRUE(Log::Contains("Templates/Pair.json: a template needs a \"name\"", LogLevel::Error));
    EXPECT_EQ(nullptr, library.Find("Nope"));
}

TEST_F(TemplateContentTest, TwoInstancesAreIndependentTreesWithTheirOwnReferences) {
    TemplateLibrary library(registry);
    library.LoadAll(assets);
    TemplatePtr plant = library.Find("Plant");
    ASSERT_NE(nullptr, plant);

    Scene scene;
    GameObject* a = plant->Instantiate(scene, {10, 0, 0}, Identity());
    GameObject* b = plant->Instantiate(scene, {20, 0, 0}, Euler(0, 90, 0));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("Plant", a->name());
    EXPECT_EQ("Plant", a->tag());
    EXPECT_EQ(Vec3(10, 0, 0), a->transform().position());  // the instantiation places the root
    EXPECT_EQ(Vec3(2), b->transform().localScale());

    auto* ta = a->GetComponent<Tuned>();
    auto* tb = b->GetComponent<Tuned>();
    ASSERT_NE(nullptr, ta);
    ASSERT_NE(nullptr, tb);
    GameObject* fruitA = a->FindPath("Stem/Fruit");
    GameObject* fruitB = b->FindPath("Stem/Fruit");
    ASSERT_NE(nullptr, fruitA);
    // The path is the same below both roots, so the two lookups must give different objects.
    ASSERT_NE(fruitA, fruitB);
    // References inside a template point into the same instance; "." is the instance's root.
    EXPECT_EQ(fruitA->GetComponent<Target>(), ta->target.get());
    EXPECT_EQ(fruitB->GetComponent<Target>(), tb->target.get());
    EXPECT_EQ(a, ta->other.get());
    // OnCreate already saw the fruit's 7, so references are in place before it runs for templates
    // too.
    EXPECT_EQ(7, ta->targetValueAtCreate);
    EXPECT_EQ(5, tb->countAtCreate);
    // The turn of 90 degrees about y changes no height, so only the scale matters here.
    EXPECT_NEAR(2.f, fruitB->transform().position().y, 1e-4f);  // under the root's scale of 2

    // Writes through one instance's reference and reads through the other's: a shared target would
    // show 99.
    ta->target->value = 99;
    EXPECT_EQ(7, tb->target->value);
    scene.Destroy(a);
    // Destroy takes effect during the step. After it a, ta and fruitA must not be used any more.
    scene.Step(1.0 / 60);
    EXPECT_NE(nullptr, b->FindPath("Stem/Fruit"));
}

TEST_F(TemplateContentTest, TemplateFieldsNameOtherTemplatesAndOutliveNothing) {
    // Held by pointer so that it can be destroyed in mid-test while seedling is kept.
    auto library = std::make_unique<TemplateLibrary>(registry);
    library->LoadAll(assets);
    TemplatePtr seedling = library->Find("Seedling");
    ASSERT_NE(nullptr, seedling);
    Scene scene;
    GameObject* s = seedling->Instantiate(scene);
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, s->GetComponent<Tuned>()->spawn);
    // The field holds the library's own Plant, the same pointer and not a second copy.
    EXPECT_EQ(library->Find("Plant"), s->GetComponent<Tuned>()->spawn);

    // A template kept past its library builds only a bare root and says so.
    library.reset();
    GameObject* late = seedling->Instantiate(scene);
    // The result is an object and not null, so a caller has to look at its components or the log
    // to notice.
    ASSERT_NE(nullptr, late);
    EXPECT_TRUE(late->components().empty());
    EXPECT_TRUE(Log::Contains("its library is gone", LogLevel::Error));
}
