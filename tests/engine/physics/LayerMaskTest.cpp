/*
 * Checks layer masks as sets of 32 bits, one for each layer from 0 to 31, and the table that gives
 * layers their names. The table and the log are shared state, so the LayerNames fixture resets the
 * names and turns printing back on after each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

using eng::LayerMask;

namespace {

class LayerNames : public ::testing::Test {
protected:
    LayerNames() { eng::Log::SetPrinting(false); }
    ~LayerNames() override {
        LayerMask::ResetLayerNames();
        eng::Log::SetPrinting(true);
    }
};

TEST(LayerMask, BitsAndMembership) {
    const LayerMask m = LayerMask::FromLayers({0, 3, 31});
    EXPECT_EQ(m.value, (1u << 0) | (1u << 3) | (1u << 31));
    EXPECT_TRUE(m.Contains(3));
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(m.Contains(4));
    EXPECT_TRUE(LayerMask::All().Contains(17));
    EXPECT_FALSE(LayerMask::None().Contains(0));
    EXPECT_EQ((~LayerMask::Layer(5)).Contains(5), false);
    // An authored integer reads as a mask.
    const LayerMask authored = 0x24u;
    // 0x24 is 100100 in binary, which sets bits 2 and 5.
    EXPECT_EQ(authored, LayerMask::FromLayers({2, 5}));
}

TEST(LayerMask, OutOfRangeLayersAreInNoMask) {
    eng::Log::SetPrinting(false);
    eng::Log::Clear();
    // Layers outside 0 to 31 are dropped with a warning and the valid ones are kept.
    EXPECT_EQ(LayerMask::FromLayers({-1, 32, 7}), LayerMask::Layer(7));
    EXPECT_TRUE(eng::Log::Contains("layer 32", eng::LogLevel::Warning));
    // Even the full mask must refuse these, as they have no bit to test.
    for (int layer : {-1, 32, 1000}) EXPECT_FALSE(LayerMask::All().Contains(layer)) << layer;
    eng::Log::SetPrinting(true);
}

TEST_F(LayerNames, TableIsSettableAndResets) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Plants"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Plants"));
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Interaction"));
    EXPECT_EQ(LayerMask::NameToLayer("Plants"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Interaction");
    // An unnamed layer and one out of range both give an empty name.
    EXPECT_EQ(LayerMask::LayerToName(10), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by the empty name

    eng::Log::Clear();
    // An unknown name costs only its own layer: the other two still make it into the mask.
    EXPECT_EQ(LayerMask::FromNames({"Plants", "Missing", "Interaction"}), LayerMask::FromLayers({8, 9}));
    EXPECT_TRUE(eng::Log::Contains("Missing", eng::LogLevel::Warning));

    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Plants"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

}  // namespace
