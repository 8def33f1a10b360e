#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace eng;

namespace {
struct Seed : Component {};
struct Tool : Component {};
struct GoldSeed : Seed {};

// A handle converts to a handle of a base without a cast, never down or sideways.
static_assert(std::is_convertible_v<Ref<GoldSeed>, Ref<Seed>>);
static_assert(std::is_convertible_v<Ref<Seed>, Ref<Component>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Seed>>);
static_assert(!std::is_convertible_v<Ref<Seed>, Ref<GoldSeed>>);
static_assert(!std::is_constructible_v<Ref<Tool>, Ref<Seed>>);
static_assert(!std::is_constructible_v<Ref<Seed>, Ref<Component>>);
}  // namespace

TEST(Ref, ACheckedCastHandsOutOnlyWhatTheTargetIs) {
    Scene scene;
    GameObject* object = scene.CreateObject("Bag");
    Ref<Component> gold = object->AddComponent<GoldSeed>();
    Ref<Component> tool = object->AddComponent<Tool>();

    EXPECT_EQ(RefCast<GoldSeed>(gold).get(), gold.get());
    EXPECT_EQ(RefCast<Seed>(gold).get(), gold.get());
    EXPECT_FALSE(RefCast<Seed>(tool));  // a tool is no seed: refused, not reinterpreted
    EXPECT_FALSE(RefCast<GoldSeed>(RefCast<Seed>(tool)));
    EXPECT_FALSE(RefCast<Seed>(Ref<Component>{}));

    Ref<Seed> seed = RefCast<Seed>(gold);
    Ref<Component> up = seed;  // upward, implicit
    EXPECT_EQ(up.get(), gold.get());
    scene.DestroyImmediate(object);
    EXPECT_FALSE(seed);
    EXPECT_FALSE(RefCast<Seed>(up));
}
