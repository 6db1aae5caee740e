#include "engine/render/StbPictures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The headless decoder takes no file that is not a picture, and no file at all.
TEST(StbPicturesTest, ANonPictureOrAMissingFileDoesNotDecode) {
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
        EXPECT_FALSE(engine::DecodePictureWithStb(file, w, h, rgba)) << file;
    }
}

}  // namespace
