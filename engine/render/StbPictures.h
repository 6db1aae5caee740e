#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The picture decoder of every program without a window (headless runs, tests, the asset
// generator): stb_image, PNG only. It gives the same RGBA8 pixels as the window's SDL_image.
bool DecodePictureWithStb(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
