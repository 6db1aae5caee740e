#include "engine/backend/sdl/SdlPictures.h"
#include "engine/render/StbPictures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Headless runs decode with stb_image and the window with SDL_image: every picture of the game
// must come out of both as the same pixels, or a screenshot would not show what a player sees.
TEST(PictureDecodersTest, StbAndSdlImageGiveTheSamePixelsForEveryPictureOfTheGame) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EF_TEST_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        const std::string file = entry.path().string();
        int sw = 0, sh = 0, dw = 0, dh = 0;
        std::vector<std::uint8_t> stb, sdl;
        ASSERT_TRUE(engine::DecodePictureWithStb(file, sw, sh, stb)) << file;
        ASSERT_TRUE(engine::DecodePictureWithSdl(file, dw, dh, sdl)) << file;
        ASSERT_EQ(sw, dw) << file;
        ASSERT_EQ(sh, dh) << file;
        ASSERT_EQ(stb.size(), static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4u) << file;
        ASSERT_TRUE(stb == sdl) << file << ": the pixels differ";
        ++pictures;
    }
    EXPECT_GT(pictures, 0) << "no pictures in " << EF_TEST_ASSET_DIR;
}

// The window's decoder takes no file that is not a picture, and no file at all (the headless
// one's case is in the engine's tests).
TEST(PictureDecodersTest, SdlImageTakesNoNonPictureOrMissingFile) {
    TempFolder temp;
    const std::filesystem::path& dir = temp.path();
    const std::string bad = (dir / "bad.png").string();
    {
        std::ofstream out(bad, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n not a picture";
    }
    for (const std::string& file : {bad, (dir / "missing.png").string(), dir.string()}) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(engine::DecodePictureWithSdl(file, w, h, rgba)) << file;
    }
}

}  // namespace
