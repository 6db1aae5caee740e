#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Scene;
class Text;
class TextRenderer;

// Draws a frame into its own 720 x 1280 RGBA8 buffer, pixel for pixel as the window's painter
// draws it on SDL's software renderer: the world through the main camera, the world canvases,
// then the overlay UI. Every picture is a quad drawn as a (possibly turned and mirrored)
// rectangle copy: nearest texels picked in 16.16 fixed point from the texel's middle, colour and
// alpha modulated by c * mod / 255, blended as dst = src * a + dst * (1 - a) with the integer
// rounding of the blitter SDL picks for that copy. Radial fills are masked copies of their
// picture; texts come from the shared text renderer.
class SoftPainter {
public:
    static constexpr int kWidth = 720, kHeight = 1280;

    SoftPainter();
    ~SoftPainter();
    SoftPainter(const SoftPainter&) = delete;
    SoftPainter& operator=(const SoftPainter&) = delete;

    void DrawFrame(Scene& scene);
    // The next frame gets nothing ready ahead (no font opened after it): for the frame a
    // scene's build has already spent.
    void SkipPrepareOnce() { skipPrepare_ = true; }
    // RGBA8, top row first, kWidth x kHeight.
    const std::vector<std::uint8_t>& pixels() const { return canvas_; }

    // A picture's texels (RGBA8, straight alpha). `argb` marks the pictures SDL keeps in the other
    // byte order (the turned copies' scaled intermediate), which it blends with other rounding.
    struct Texels {
        const std::uint8_t* px = nullptr;
        int w = 0, h = 0;
        bool argb = false;
    };
    struct IntRect {
        std::int64_t x = 0, y = 0, w = 0, h = 0;
    };
    struct Mod {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool none() const { return (r & g & b & a) == 255; }
    };

private:
    struct SpriteEntry {
        std::vector<std::uint8_t> flat;  // white silhouette, tinted by the colour
        bool flatMade = false;
    };
    struct TextEntry {
        std::uint64_t serial = 0;
        std::uint64_t version = 0;
        std::uint32_t rgb = 0;
        float width = 0.0f, height = 0.0f;
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels;
        float offsetX = 0.0f, offsetY = 0.0f;
        std::uint64_t lastFrame = 0;
    };
    // The mask depends only on the key, so an entry left by a destroyed image is still right for
    // a new image at the same address with the same key.
    struct RadialEntry {
        const void* sprite = nullptr;
        int origin = 0;
        bool clockwise = true;
        float amount = -1.0f;
        int width = 0, height = 0;
        std::vector<std::uint8_t> mask;
        std::uint64_t lastFrame = 0;
    };

    Texels TexelsFor(const Sprite& sprite, bool flat);
    const TextEntry* TextFor(const Text& text, float rectWidth, float rectHeight);
    Texels RadialFor(const Image& image, float rectWidth, float rectHeight);
    // Draws the texture part uvMin..uvMax (no texture: the colour alone) into a quad (corners TL,
    // TR, BR, BL as the picture is shown); a skewed quad as the rectangle of its top edge and
    // height.
    void DrawRect(Texels tex, const Vec2* corners, Vec2 uvMin, Vec2 uvMax, bool flipX, bool flipY, Mod col);
    void Copy(Texels tex, IntRect src, IntRect dst, Mod col);
    void CopyTurned(Texels tex, IntRect src, IntRect dst, float centreX, float centreY, double angle, bool flipX, bool flipY,
                    Mod col);
    void FillRect(float x, float y, float w, float h, Mod col);
    void DrawImage(const UiItem& item);
    void DrawText(const UiItem& item);
    void SetClip(bool clipped, const UiClip& clip);
    void Sweep();
    void Prepare();
    static constexpr int kTextsAheadPerFrame = 4;

    std::uint64_t generation_;
    std::uint64_t frame_ = 0;
    std::vector<std::uint8_t> canvas_;
    IntRect clipRect_{0, 0, kWidth, kHeight};
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<const Sprite*, SpriteEntry> sprites_;
    std::unordered_map<const Text*, TextEntry> texts_;
    std::unordered_map<const Image*, RadialEntry> radials_;
    std::vector<SpriteQuad> quads_;
    std::vector<UiItem> ui_;
    bool skipPrepare_ = false;
    std::vector<const Sprite*> prepared_;
    std::vector<int> sizes_;
};

}  // namespace engine
