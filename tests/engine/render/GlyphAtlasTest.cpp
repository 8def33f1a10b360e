#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/GlRenderer.h"
#include "engine/render/GlyphAtlas.h"

using namespace eng;

namespace {

TEST(GlyphAtlas, DecodesUtf8AndSkipsBrokenBytes) {
    EXPECT_EQ((std::vector<char32_t>{U'a', U'ç', U'Ж', U'€'}), GlyphAtlas::Decode("aç\xd0\x96€"));
    // A lone continuation byte and a cut-off sequence are dropped; what follows survives.
    EXPECT_EQ((std::vector<char32_t>{U'x', U'y'}), GlyphAtlas::Decode("x\x80y\xe2\x82"));
}

class GlyphAtlasFont : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(GlRenderer::kDefaultFont))
            GTEST_SKIP() << "the DejaVu font is not installed";
        ASSERT_TRUE(atlas.Open(GlRenderer::kDefaultFont));
    }
    GlyphAtlas atlas;
};

TEST_F(GlyphAtlasFont, HasTheLettersOfEveryLanguage) {
    for (const char* text : {"2500$", "Морковь", "Havuç ğşıİöü", "Ёж"}) {
        SCOPED_TRACE(text);
        for (char32_t c : GlyphAtlas::Decode(text)) {
            const Glyph* g = atlas.Get(c);
            ASSERT_NE(nullptr, g);
            EXPECT_GT(g->advance, 0.f);
            if (c != U' ') EXPECT_GT(g->size.y, 0.f);
        }
    }
}

TEST_F(GlyphAtlasFont, LaysLinesOutCentredInLineHeights) {
    const auto one = atlas.Layout("250$");
    ASSERT_EQ(4u, one.size());
    const float left = one.front().min.x, right = one.back().max.x;
    EXPECT_NEAR(0.f, (left + right) * 0.5f, 0.05f);
    for (const auto& g : one) {
        EXPECT_GT(g.max.y, g.min.y);
        EXPECT_LT(g.max.y, 0.6f);  // within one line height around the middle
        EXPECT_GT(g.min.y, -0.6f);
    }
    // A second line goes below the first; spaces take room but draw nothing.
    const auto two = atlas.Layout("a b\nc");
    ASSERT_EQ(3u, two.size());
    EXPECT_LT(two[2].max.y, two[0].min.y + 0.2f);
    const unsigned before = atlas.version();
    atlas.Layout("a b");
    EXPECT_EQ(before, atlas.version());  // letters are rendered once
}

}  // namespace
