/*
 * Builds objects from inline JSON and checks that the engine's components take their fields from
 * it, including sounds, sprites and animator controllers that are given by content path. Each test
 * fills a component registry first, then hands it to a scene loader or a template library. Scene
 * loaders are also given the asset loader, while a template library is not, so template instances
 * depend on the asset system of the scene they are built in. Problems in the data surface as error
 * lines in the static log, which is cleared before each load or instantiation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/authoring/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

TEST(EngineComponents, SceneFilesSetTheirPublicFieldsBasesIncluded) {
    Log::Clear();
    AssetLoader assets{GREENPLOT_CONTENT_DIR};
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    SceneLoader loader(assets, registry);  // the sounds named in the file load through its loader
    const auto doc = nlohmann::json::parse(R"([
      {"name": "Plot", "components": [{"type": "BoxCollider", "isTrigger": true, "size": {"x": 6, "y": 0.1, "z": 6}}]},
      {"name": "Hud", "components": [
        {"type": "RectTransform", "anchorMin": {"x": 0, "y": 1}, "sizeDelta": {"x": 300, "y": 80}},
        {"type": "Label", "fontSize": 48, "raycastTarget": true},
        {"type": "Image", "sprite": "Icons/Carrot"},
        {"type": "AudioSource", "clip": "Audio/UI/Click", "volume": 0.5, "loop": true}]}
    ])");
    Scene scene;
    // ASSERT, because the lines below dereference what Find returns without checking it.
    ASSERT_TRUE(loader.Load(scene, doc, "inline.json"));

    auto* box = scene.Find("Plot")->GetComponent<BoxCollider>();
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->isTrigger);
    // An exact comparison works here: 0.1 read from the file and narrowed to float is the same
    // value as the literal 0.1f.
    EXPECT_EQ(Vec3(6, 0.1f, 6), box->size);
    GameObject* hud = scene.Find("Hud");
    EXPECT_EQ(Vec2(0, 1), hud->GetComponent<RectTransform>()->anchorMin);
    EXPECT_EQ(Vec2(300, 80), hud->GetComponent<RectTransform>()->sizeDelta);
    EXPECT_FLOAT_EQ(48.f, hud->GetComponent<Label>()->fontSize);
    EXPECT_TRUE(hud->GetComponent<Label>()->raycastTarget);
    // Only the sprite's name is checked, not that a picture was loaded for it.
    EXPECT_EQ("Icons/Carrot", hud->GetComponent<Image>()->sprite.name);
    auto* source = hud->GetComponent<AudioSource>();
    // The clip must exist before its samples are read. Samples above zero show that the sound was
    // really loaded and not just named.
    ASSERT_TRUE(source->clip);
    EXPECT_GT(source->clip->samples.size(), 0u);
    EXPECT_FLOAT_EQ(0.5f, source->volume);
    EXPECT_TRUE(source->loop);
    // The name passed to Load serves as the source name in messages, so this looks for complaints
    // about the inline scene as a whole.
    EXPECT_FALSE(Log::Contains("inline.json", LogLevel::Error));
}

TEST(EngineComponents, AMissingSoundIsAnErrorNamingTheField) {
    Log::Clear();
    Log::SetPrintLevel(LogLevel::Error);
    AssetLoader assets{GREENPLOT_CONTENT_DIR};
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    SceneLoader loader(assets, registry);
    Scene scene;
    // The return value is left unchecked on purpose of the case: what counts is that object S and
    // its AudioSource still exist with an empty clip, since the last line dereferences both.
    loader.Load(scene,
                nlohmann::json::parse(
                    R"([{"name": "S", "components": [{"type": "AudioSource", "clip": "Audio/Nope"}]}])"),
                "inline.json");
    // Set back before the checks, so the static level does not carry over into later tests.
    Log::SetPrintLevel(LogLevel::Info);
    // Searches for the name of the field; the path Audio/Nope does not contain that word.
    EXPECT_TRUE(Log::Contains("clip", LogLevel::Error));
    EXPECT_FALSE(scene.Find("S")->GetComponent<AudioSource>()->clip);
}

TEST(EngineComponents, TextColourFillAndAnimatorControllerComeFromTheSceneFile) {
    Log::Clear();
    AssetLoader assets{GREENPLOT_CONTENT_DIR};
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    SceneLoader loader(assets, registry);
    Scene scene;
    // Colours come in two forms here, a hex string for the label and an r, g, b object for the
    // image. The controller is written inline as an object, where the template test below names
    // one by path.
    ASSERT_TRUE(loader.Load(scene, nlohmann::json::parse(R"([{"name": "Card", "components": [
        {"type": "Label", "text": "<color=#FF0000>Sold</color> 12$", "color": "#00FF00"},
        {"type": "Image", "fillAmount": 0.25, "color": {"r": 0.5, "g": 0.5, "b": 0.5}},
        {"type": "Animator", "controller": {"states": [{"name": "Show", "length": 0.5}]}}]}])"),
                            "inline.json"));
    GameObject* card = scene.Find("Card");
    // The tags are stripped from the plain text, and the red inside them leaves the label's own
    // colour alone: #00FF00 gives (0, 1, 0) on the next line.
    EXPECT_EQ("Sold 12$", card->GetComponent<Label>()->plainText());
    EXPECT_EQ(Color(0, 1, 0), card->GetComponent<Label>()->color());
    EXPECT_FLOAT_EQ(0.25f, card->GetComponent<Image>()->fillAmount());
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), card->GetComponent<Image>()->color());
    ASSERT_NE(nullptr, card->GetComponent<Animator>()->controller());
    EXPECT_FALSE(Log::Contains("inline.json", LogLevel::Error));
}

// A template built while the game runs has no scene loader behind it: what its fields name comes
// from the scene's own asset loader, and without one each such field is one error line.
TEST(EngineComponents, ATemplateInstanceLoadsItsSoundAndControllerThroughTheScenesAssets) {
    AssetLoader assets{GREENPLOT_CONTENT_DIR};
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    TemplateLibrary templates(registry);
    // Add returns how many templates it took, so 1 means the definition was accepted before Find
    // is used on it.
    ASSERT_EQ(1u, templates.Add(nlohmann::json::parse(R"({"name": "Crier", "object": {"components": [
        {"type": "AudioSource", "clip": "Audio/UI/Click"},
        {"type": "Animator", "controller": "Animations/Character"}]}})"),
                                "inline.json"));
    // Both passes instantiate the same template. The pass without assets comes second, so it would
    // fail if the first had left a loaded sound or controller behind in the template.
    for (const bool withAssets : {true, false}) {
        SCOPED_TRACE(withAssets ? "the scene has an asset system" : "the scene has none");
        Log::Clear();
        Log::SetPrintLevel(LogLevel::Error);
        Scene scene;
        // Added before Instantiate, so that the asset loader can be found while the instance's
        // fields are being filled.
        if (withAssets) scene.AddSystem(std::make_unique<AssetSystem>(assets));
        GameObject* crier = templates.Find("Crier")->Instantiate(scene);
        Log::SetPrintLevel(LogLevel::Info);
        const AudioSource* source = crier->GetComponent<AudioSource>();
        const Animator* animator = crier->GetComponent<Animator>();
        // Comparing with withAssets tests both directions in one line: loaded in the first pass,
        // empty in the second. The components themselves must exist in both, as they are
        // dereferenced either way.
        EXPECT_EQ(withAssets, source->clip && !source->clip->samples.empty());
        EXPECT_EQ(withAssets, animator->controller() != nullptr);
        EXPECT_EQ(!withAssets, Log::Contains("no asset loader to load the sound from", LogLevel::Error));
        EXPECT_EQ(!withAssets, Log::Contains("Animations/Character", LogLevel::Error));
    }
}
