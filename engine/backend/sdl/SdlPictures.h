#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The window's picture decoder: SDL_image, converted to RGBA8.
bool DecodePictureWithSdl(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
