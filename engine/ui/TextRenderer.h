#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class FontFace;
class Text;

// A text laid out and rasterised: the pixels hold the lines' tight box; offset places its
// top-left corner relative to the top-left corner of the text's rectangle, in canvas pixels.
struct RasterText {
    int width = 0, height = 0;            // 0: nothing to draw
    std::vector<std::uint8_t> pixels;     // RGBA8, straight (not premultiplied) alpha, top row first, width*height*4
    float offsetX = 0.0f, offsetY = 0.0f;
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
    // Opening the font at a size costs milliseconds (the face is parsed anew), so a size met for
    // the first time is drawn with a shared font switched to it, and its own font is opened
    // later, by this call, at most `count` sizes at a time. The glyphs come out the same.
    void OpenLater(int size);
    void OpenWaiting(int count);
    // Texts rasterised so far in the process, for checking that unchanged texts are not redone.
    static std::uint64_t renderCount() { return renders_; }

private:
    FontFace* Font(int size);
    std::unique_ptr<FontFace> Open(int size);

    std::map<int, std::unique_ptr<FontFace>> fonts_;
    std::unique_ptr<FontFace> shared_;
    std::vector<int> waiting_;
    bool failed_ = false;
    static inline std::uint64_t renders_ = 0;
};

}  // namespace engine
