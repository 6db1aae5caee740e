#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class Image;
class Scene;
class Text;
class TextRenderer;

// Draws a frame with an SDL renderer onto its current 720 x 1280 target: the world through the
// main camera, the world canvases, then the overlay UI, for the window. Headless frames are drawn
// by backend/headless/SoftPainter, which follows the software path here. Textures are made once
// per sprite and per text version and kept.
//
// Every picture is a quad. On a GPU renderer the quads go out as batched triangles, one call per
// run of quads with the same texture; on SDL's software renderer (a window without a GPU) as
// (possibly turned) rectangle copies, because its textured triangles come out scrambled for
// large pictures and can read past the texture. Radial fills are masked copies of their picture, remade when the fill changes.
// A run of source texels and the span it covers along one axis of a picture, in the picture's
// own frame (0 at its centre): how pictures larger than the canvas are drawn.
struct LargePiece {
    int texel, count;
    double from, to;
};

class Painter {
public:
    // Draws into `target` (the canvas texture; null: the window).
    Painter(SDL_Renderer* renderer, SDL_Texture* target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void DrawFrame(Scene& scene);
    // The next frame gets nothing ready ahead (no upload, no font opened after it): for the
    // frame a scene's build has already spent.
    void SkipPrepareOnce() { skipPrepare_ = true; }

private:
    struct SpriteTextures {
        SDL_Texture* normal = nullptr;
        SDL_Texture* flat = nullptr;  // white silhouette, tinted by the colour
        bool plain = false;           // every pixel opaque white: drawn as its colour
    };
    struct TextTexture {
        std::uint64_t serial = 0;
        std::uint64_t version = 0;
        std::uint32_t rgb = 0;
        float width = 0.0f, height = 0.0f;
        SDL_Texture* texture = nullptr;
        float w = 0.0f, h = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
        std::uint64_t lastFrame = 0;
    };
    // The texture depends only on the key, so an entry left by a destroyed image is still right
    // for a new image at the same address with the same key.
    struct RadialTexture {
        const void* sprite = nullptr;
        int origin = 0;
        bool clockwise = true;
        float amount = -1.0f;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* TextureFor(const Sprite& sprite, bool flat);
    TextTexture* TextureFor(const Text& text, float rectWidth, float rectHeight);
    SDL_Texture* RadialFor(const Image& image, float rectWidth, float rectHeight);
    SDL_Texture* White();
    // On the GPU path, a sprite whose texture is made and is plain opaque white.
    bool Plain(const Sprite& sprite) const;
    void Warm(SDL_Texture* target);
    // Draws the texture part uvMin..uvMax (no texture: the colour alone) into a quad (corners TL,
    // TR, BR, BL as the picture is shown). As a rectangle copy, a skewed quad (a turned child of
    // an unevenly scaled parent) is drawn as the rectangle of its top edge and height.
    void DrawRect(SDL_Texture* texture, const Vec2* corners, Vec2 uvMin, Vec2 uvMax, bool flipX, bool flipY, SDL_Color col);
    // A picture larger than the canvas, drawn as the pieces of it that meet the canvas.
    void DrawLargeRect(SDL_Texture* texture, const SDL_Rect& src, Vec2 centre, Vec2 axis, float w, float h, double angle,
                       int flip);
    void DrawImage(const UiItem& item);
    void DrawText(const UiItem& item);
    void SetClip(bool clipped, const UiClip& clip);
    void Flush();
    void Sweep();
    // After each frame: a few of the textures and fonts the scene will soon need (RenderPrefetch),
    // and one of the fonts first met with the shared one.
    void Prepare();
    // About half a full-screen picture's upload a frame (2 to 3 ms under a software GPU); a
    // larger picture goes alone.
    static constexpr std::size_t kUploadPixelsPerFrame = 512u * 1024u;
    // Texts laid out and rasterised ahead a frame (a result screen's dozen texts over its
    // frames before the fade-in shows them).
    static constexpr int kTextsAheadPerFrame = 4;

    SDL_Renderer* renderer_;
    std::uint64_t generation_;
    std::uint64_t frame_ = 0;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<const Sprite*, SpriteTextures> sprites_;
    std::unordered_map<const Text*, TextTexture> texts_;
    std::unordered_map<const Image*, RadialTexture> radials_;
    std::vector<std::uint8_t> mask_;
    SDL_Texture* white_ = nullptr;
    std::vector<SpriteQuad> quads_;
    std::vector<UiItem> ui_;
    bool clipped_ = false;
    UiClip clip_;
    bool batching_ = false;
    bool skipPrepare_ = false;
    std::vector<SDL_Vertex> batch_;
    std::vector<LargePiece> piecesX_, piecesY_;
    std::vector<const Sprite*> prepared_;
    std::vector<int> sizes_;
    SDL_Texture* batchTexture_ = nullptr;
};

}  // namespace engine
