#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Scene;
class Text;
class TextRenderer;

// Draws a frame with an SDL renderer onto its current 720 x 1280 target: the world through the
// main camera, the world canvases, then the overlay UI. The window and the software renderer of
// screenshots share it. Textures are made once per sprite and per text version and kept.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void DrawFrame(Scene& scene);

private:
    struct SpriteTextures {
        SDL_Texture* normal = nullptr;
        SDL_Texture* flat = nullptr;  // white silhouette, tinted by the colour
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

    SDL_Texture* TextureFor(const Sprite& sprite, bool flat);
    TextTexture* TextureFor(const Text& text, float rectWidth, float rectHeight);
    void DrawImage(const UiItem& item);
    void DrawText(const UiItem& item);
    void SetClip(bool clipped, const UiClip& clip);
    // Queues triangles; consecutive ones with one texture go to the renderer in one call.
    void Push(SDL_Texture* texture, const SDL_Vertex* v, int count);
    void Flush();
    void SweepTexts();

    SDL_Renderer* renderer_;
    std::uint64_t generation_;
    std::uint64_t frame_ = 0;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<const Sprite*, SpriteTextures> sprites_;
    std::unordered_map<const Text*, TextTexture> texts_;
    std::vector<SpriteQuad> quads_;
    std::vector<UiItem> ui_;
    std::vector<Vec2> fill_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool clipped_ = false;
    UiClip clip_;
};

}  // namespace engine
