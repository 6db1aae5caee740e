#pragma once

#include <cstdint>
#include <map>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;

// A text laid out and rasterised: the surface holds the lines' tight box; offset places its
// top-left corner relative to the top-left corner of the text's rectangle, in canvas pixels.
struct RasterText {
    SDL_Surface* surface = nullptr;  // owned by the caller; null when there is nothing to draw
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// Lays out and renders texts with the game's font ("<asset root>/Fonts/GameFont.ttc", its
// Korean face), one opened font per size.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Untagged parts take the text's colour (opaque); tagged parts their tag's. The caller
    // applies the text's alpha when drawing.
    RasterText Render(const Text& text, float rectWidth, float rectHeight);
    bool fontAvailable();
    // Texts rasterised so far in the process, for checking that unchanged texts are not redone.
    static std::uint64_t renderCount() { return renders_; }

private:
    TTF_Font* Font(int size);

    std::map<int, TTF_Font*> fonts_;
    bool failed_ = false;
    static inline std::uint64_t renders_ = 0;
};

}  // namespace engine
