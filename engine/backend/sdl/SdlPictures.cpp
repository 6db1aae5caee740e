/*
 * Loads an image file through SDL_image, converts it to RGBA bytes and packs the rows without gaps
 * into the caller's vector; the outputs are left untouched when loading or conversion fails.
 */
#include "engine/backend/sdl/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <mutex>

namespace engine {

bool DecodePictureWithSdl(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    static std::once_flag ready;
    // Concurrent first calls wait here until PNG support has been set up, which happens once.
    std::call_once(ready, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const std::size_t row = static_cast<std::size_t>(converted->w) * 4u;
    rgba.resize(row * static_cast<std::size_t>(converted->h));
    SDL_LockSurface(converted);
    const auto* src = static_cast<const std::uint8_t*>(converted->pixels);
    // The surface's pitch may exceed the row's bytes, so rows are copied one by one.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y), src + static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(y),
                    row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine
