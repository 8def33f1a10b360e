#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ShadowDecals.h"

using namespace eng;

namespace {

// The darkness (0 ... 1) a decal shows at (x, z) on the ground, read from the texel there.
float DarknessAt(const ShadowDecals& decals, float x, float z) {
    for (const ShadowDecal& d : decals.decals()) {
        if (x < d.min.x || x > d.max.x || z < d.min.y || z > d.max.y) continue;
        const float u = d.uvMin.x + (x - d.min.x) / (d.max.x - d.min.x) * (d.uvMax.x - d.uvMin.x);
        const float v = d.uvMin.y + (z - d.min.y) / (d.max.y - d.min.y) * (d.uvMax.y - d.uvMin.y);
        const int column =
            std::clamp(static_cast<int>(u * ShadowDecals::kPixels), 0, ShadowDecals::kPixels - 1);
        const int row = std::clamp(static_cast<int>(v * ShadowDecals::kPixels), 0, ShadowDecals::kPixels - 1);
        return (*d.pixels)[static_cast<size_t>(row * ShadowDecals::kPixels + column)] / 255.f;
    }
    return 0.f;
}

TEST(ShadowDecalsTest, BlobsDarkenTheGroundAsBlendedDiscsWouldAndOnlyUnderThem) {
    ShadowDecals decals;
    decals.Build({{Vec3{1.f, 0.f, 1.f}, 0.5f}});
    ASSERT_EQ(1u, decals.decals().size());
    const ShadowDecal& d = decals.decals()[0];
    EXPECT_NEAR(0.5f, d.min.x, 1e-5f);  // the quad spans the blob, not the whole cell
    EXPECT_NEAR(1.5f, d.max.y, 1e-5f);
    EXPECT_NEAR(ShadowDecals::kDarkness, DarknessAt(decals, 1.f, 1.f), 0.03f);
    EXPECT_NEAR(ShadowDecals::kDarkness * 0.5f, DarknessAt(decals, 1.25f, 1.f), 0.03f);  // fading out
    EXPECT_EQ(0.f, DarknessAt(decals, 1.49f, 1.49f));                                    // past its rim

    // Two discs over one spot let through what each lets through, one after the other.
    decals.Build({{Vec3{1.f, 0.f, 1.f}, 0.5f}, {Vec3{1.f, 0.f, 1.f}, 0.5f}});
    const float through = 1.f - ShadowDecals::kDarkness;
    EXPECT_NEAR(1.f - through * through, DarknessAt(decals, 1.f, 1.f), 0.03f);
}

TEST(ShadowDecalsTest, ACellIsPaintedAgainOnlyWhenItsShadowsChange) {
    ShadowDecals decals;
    const ShadowBlob a{Vec3{1.f, 0.f, 1.f}, 0.3f}, b{Vec3{2.f, 0.f, 3.f}, 0.3f};
    const ShadowBlob far{Vec3{-20.f, 0.f, 1.f}, 0.3f};  // in a cell of its own
    decals.Build({a, b, far});
    EXPECT_EQ(2, decals.painted());
    auto versions = [&] {
        std::vector<uint64_t> v;
        for (const ShadowDecal& d : decals.decals()) v.push_back(d.version);
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto before = versions();

    decals.Build({far, b, a});  // the same shadows in another order
    EXPECT_EQ(0, decals.painted());
    EXPECT_EQ(before, versions());
    decals.Build({far, b, a});  // and again, as a field standing still does
    EXPECT_EQ(0, decals.painted());
    EXPECT_EQ(before, versions());
    ASSERT_EQ(2u, decals.decals().size());
    EXPECT_GT(DarknessAt(decals, 1.f, 1.f), 0.3f);  // the pictures still there

    const ShadowBlob moved{Vec3{1.2f, 0.f, 1.f}, 0.3f};
    decals.Build({moved, b, far});
    EXPECT_EQ(1, decals.painted());  // the far cell keeps its picture
    EXPECT_GT(DarknessAt(decals, 1.45f, 1.f), 0.f);

    decals.Build({});
    EXPECT_TRUE(decals.decals().empty());
}

TEST(ShadowDecalsTest, ABlobOnACellsEdgeIsPaintedOnBothSides) {
    ShadowDecals decals;
    const float edge = ShadowDecals::kCellSize;
    decals.Build({{Vec3{edge, 0.f, 1.f}, 0.4f}});
    ASSERT_EQ(2u, decals.decals().size());
    for (const ShadowDecal& d : decals.decals()) {
        EXPECT_TRUE(d.min.x >= edge - 0.41f && d.max.x <= edge + 0.41f);
        EXPECT_TRUE(d.max.x <= edge + 1e-4f || d.min.x >= edge - 1e-4f);  // each clipped to its own cell
    }
    EXPECT_GT(DarknessAt(decals, edge - 0.1f, 1.f), 0.2f);
    EXPECT_GT(DarknessAt(decals, edge + 0.1f, 1.f), 0.2f);
}

}  // namespace
