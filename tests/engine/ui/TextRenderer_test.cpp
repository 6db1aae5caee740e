#include "engine/ui/TextRenderer.h"

#include "engine/io/Device.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = engine::Device::AssetRoot();
        engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
        if (!fonts_.fontAvailable()) GTEST_SKIP() << "no font in " << EF_TEST_ASSET_DIR;
    }
    void TearDown() override { engine::Device::SetAssetRoot(oldRoot_); }

    engine::RasterText Draw(const std::string& s, int size, engine::Color colour = {1.0f, 1.0f, 1.0f, 1.0f}) {
        engine::Text t(s, size);
        t.setColor(colour);
        return fonts_.Render(t, 400.0f, 300.0f);
    }

    static void ExpectSame(const engine::RasterText& a, const engine::RasterText& b, const char* what) {
        EXPECT_EQ(a.width, b.width) << what;
        EXPECT_EQ(a.height, b.height) << what;
        EXPECT_EQ(a.offsetX, b.offsetX) << what;
        EXPECT_EQ(a.offsetY, b.offsetY) << what;
        EXPECT_TRUE(a.pixels == b.pixels) << what;
    }

    engine::TextRenderer fonts_;
    std::filesystem::path oldRoot_;
};

// The shared font keeps no glyph of the size it was switched away from, and a size's own font,
// opened later, draws what the shared one drew.
TEST_F(TextRendererTest, SizesDrawnThroughTheSharedFontMatchTheirOwnFont) {
    const std::string s = "Level 12 레벨 업 Wy";
    const engine::RasterText first = Draw(s, 30);  // the first size met has its own font
    const engine::RasterText shared44 = Draw(s, 44);
    const engine::RasterText shared22 = Draw(s, 22);
    ASSERT_GT(shared44.width, shared22.width);
    ExpectSame(Draw(s, 44), shared44, "44 again through the shared font");
    fonts_.OpenWaiting(8);
    ExpectSame(Draw(s, 44), shared44, "44 through its own font");
    ExpectSame(Draw(s, 22), shared22, "22 through its own font");
    ExpectSame(Draw(s, 30), first, "30 after the shared font moved on");
}

// What a painter uploads: width * height RGBA pixels in the text's colour, the glyphs' coverage
// as straight alpha, scaled by a tag's alpha.
TEST_F(TextRendererTest, PixelsAreTheColourWithCoverageAsAlpha) {
    struct Case {
        const char* name;
        std::string text;
        engine::Color colour;
        std::uint8_t r, g, b, maxAlpha;
    };
    const Case cases[] = {
        {"untagged", "HIM 마법", {0.2f, 0.4f, 0.6f, 0.3f}, 51, 102, 153, 255},
        {"tagged half alpha", "<color=#FF000080>HIM 마법</color>", {1.0f, 1.0f, 1.0f, 1.0f}, 255, 0, 0, 128},
    };
    for (const Case& c : cases) {
        const engine::RasterText r = Draw(c.text, 40, c.colour);
        ASSERT_GT(r.width, 0) << c.name;
        ASSERT_EQ(r.pixels.size(), static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4u) << c.name;
        std::uint8_t maxAlpha = 0;
        bool colour = true;
        for (std::size_t i = 0; i < r.pixels.size(); i += 4) {
            maxAlpha = std::max(maxAlpha, r.pixels[i + 3]);
            colour = colour && r.pixels[i] == c.r && r.pixels[i + 1] == c.g && r.pixels[i + 2] == c.b;
        }
        EXPECT_TRUE(colour) << c.name;
        EXPECT_EQ(maxAlpha, c.maxAlpha) << c.name << ": solid stems are fully covered";
    }
}

}  // namespace
