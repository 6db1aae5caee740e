#include "engine/render/StbPictures.h"

#include "engine/io/FileIo.h"

// Static so that another stb_image user in the program cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {
// Far above the largest picture of the game (a full-screen picture's PNG is a few MiB).
constexpr std::size_t kMaxPictureBytes = 256u << 20;
}  // namespace

bool DecodePictureWithStb(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    // The decoder thread can still run while the program exits, after the write queue is gone;
    // pictures are never written through it, so there is nothing to wait for.
    const FileRead read = ReadRegularFileOnDisk(file, kMaxPictureBytes);
    if (read.status != ReadStatus::Read || read.bytes.empty()) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(read.bytes.data()), static_cast<int>(read.bytes.size()),
                                            &w, &h, &channels, 4);
    if (!pixels) return false;
    width = w;
    height = h;
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
