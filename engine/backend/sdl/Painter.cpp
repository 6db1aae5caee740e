#include "engine/backend/sdl/Painter.h"

#include "engine/backend/sdl/TextRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint64_t NextGeneration() {
    static std::uint64_t next = 1;
    return next++;
}

Uint8 Byte(float v) { return static_cast<Uint8>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A point of the quad given by its corners (TL, TR, BR, BL) at unit-square coordinates s
// (left to right) and t (bottom to top).
SDL_FPoint At(const Vec2* c, float s, float t) {
    float x = c[3].x + s * (c[2].x - c[3].x) + t * (c[0].x - c[3].x);
    float y = c[3].y + s * (c[2].y - c[3].y) + t * (c[0].y - c[3].y);
    return {x, y};
}

constexpr int kTextSweepFrames = 600;

}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), generation_(NextGeneration()), text_(std::make_unique<TextRenderer>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [sprite, t] : sprites_) {
        if (t.normal) SDL_DestroyTexture(t.normal);
        if (t.flat) SDL_DestroyTexture(t.flat);
    }
    for (auto& [text, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Painter::TextureFor(const Sprite& sprite, bool flat) {
    SpriteTextures* entry;
    if (sprite.backendGeneration == generation_ && sprite.backendTexture) {
        entry = static_cast<SpriteTextures*>(sprite.backendTexture);
    } else {
        // A sprite at an address we have seen before is a new picture: drop the old textures.
        auto [it, fresh] = sprites_.try_emplace(&sprite);
        if (!fresh) {
            if (it->second.normal) SDL_DestroyTexture(it->second.normal);
            if (it->second.flat) SDL_DestroyTexture(it->second.flat);
            it->second = {};
        }
        entry = &it->second;
        sprite.backendTexture = entry;
        sprite.backendGeneration = generation_;
    }
    SDL_Texture*& slot = flat ? entry->flat : entry->normal;
    if (slot) return slot;
    const std::vector<std::uint8_t>& pixels = sprite.pixels();
    if (sprite.width <= 0 || sprite.height <= 0 ||
        pixels.size() < static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4u)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!t) return nullptr;
    if (flat) {
        std::vector<std::uint8_t> white(pixels);
        for (std::size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
        SDL_UpdateTexture(t, nullptr, white.data(), sprite.width * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, pixels.data(), sprite.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    slot = t;
    return t;
}

Painter::TextTexture* Painter::TextureFor(const Text& text, float rectWidth, float rectHeight) {
    Color c = text.color();
    std::uint32_t rgb = (static_cast<std::uint32_t>(Byte(c.r)) << 16) | (static_cast<std::uint32_t>(Byte(c.g)) << 8) | Byte(c.b);
    TextTexture& e = texts_[&text];
    e.lastFrame = frame_;
    if (e.serial == text.serial() && e.version == text.version() && e.rgb == rgb && e.width == rectWidth && e.height == rectHeight)
        return e.texture ? &e : nullptr;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {text.serial(), text.version(), rgb, rectWidth, rectHeight, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, frame_};
    RasterText r = text_->Render(text, rectWidth, rectHeight);
    if (!r.surface) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, r.surface);
    e.w = static_cast<float>(r.surface->w);
    e.h = static_cast<float>(r.surface->h);
    e.offsetX = r.offsetX;
    e.offsetY = r.offsetY;
    SDL_FreeSurface(r.surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &e;
}

void Painter::SweepTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextSweepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Painter::Push(SDL_Texture* texture, const SDL_Vertex* v, int count) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    batch_.insert(batch_.end(), v, v + count);
}

void Painter::Flush() {
    if (!batch_.empty()) SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void Painter::SetClip(bool clipped, const UiClip& clip) {
    if (clipped == clipped_ && (!clipped || (clip.x0 == clip_.x0 && clip.y0 == clip_.y0 && clip.x1 == clip_.x1 && clip.y1 == clip_.y1)))
        return;
    Flush();
    clipped_ = clipped;
    clip_ = clip;
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip.x0)), y0 = static_cast<int>(std::floor(clip.y0));
    int x1 = static_cast<int>(std::ceil(clip.x1)), y1 = static_cast<int>(std::ceil(clip.y1));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing visible; a null rect would mean no clip
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::DrawImage(const UiItem& item) {
    const Image& img = *item.image;
    if (item.color.a <= 0.0f) return;
    BuildFillTriangles(img, fill_);
    if (fill_.empty()) return;
    SDL_Texture* tex = img.sprite() ? TextureFor(*img.sprite(), false) : nullptr;
    if (img.sprite() && !tex) return;
    SDL_Color col = ToSdl(item.color);
    for (const Vec2& p : fill_) {
        SDL_Vertex v{At(item.corner, p.x, p.y), col, {p.x, 1.0f - p.y}};
        Push(tex, &v, 1);
    }
}

void Painter::DrawText(const UiItem& item) {
    const Text& text = *item.text;
    const RectTransform* rt = text.rectTransform();
    Color tint = text.tint();
    float alpha = text.color().a * tint.a;
    if (!rt || alpha <= 0.0f || text.text().empty()) return;
    Vec2 size = rt->size();
    TextTexture* t = TextureFor(text, size.x, size.y);
    if (!t || size.x <= 0.0f || size.y <= 0.0f) return;
    // The texture's box in the rectangle's unit square (t from the bottom).
    float s0 = t->offsetX / size.x, s1 = (t->offsetX + t->w) / size.x;
    float tTop = 1.0f - t->offsetY / size.y, tBottom = 1.0f - (t->offsetY + t->h) / size.y;
    SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(alpha)};
    SDL_Vertex q[4] = {{At(item.corner, s0, tTop), col, {0.0f, 0.0f}},
                       {At(item.corner, s1, tTop), col, {1.0f, 0.0f}},
                       {At(item.corner, s1, tBottom), col, {1.0f, 1.0f}},
                       {At(item.corner, s0, tBottom), col, {0.0f, 1.0f}}};
    SDL_Vertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    Push(t->texture, tri, 6);
}

void Painter::DrawFrame(Scene& /*scene*/) {
    ++frame_;
    const Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);

    if (camera) {
        CollectWorldSprites(*camera, quads_);
        for (const SpriteQuad& q : quads_) {
            SDL_Texture* tex = TextureFor(*q.sprite, q.flat);
            if (!tex) continue;
            SDL_Color col = ToSdl(q.color);
            SDL_Vertex v[6];
            static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
            for (int i = 0; i < 6; ++i) {
                int k = kOrder[i];
                v[i] = {{q.corner[k].x, q.corner[k].y}, col, {q.uv[k].x, q.uv[k].y}};
            }
            Push(tex, v, 6);
        }
    }

    CollectUi(camera, ui_);
    for (const UiItem& item : ui_) {
        SetClip(item.clipped, item.clip);
        if (item.image) DrawImage(item);
        else DrawText(item);
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    batchTexture_ = nullptr;
    if (frame_ % kTextSweepFrames == 0) SweepTexts();
}

}  // namespace engine
