#include "engine/backend/sdl/Painter.h"

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::uint64_t NextGeneration() {
    static std::uint64_t next = 1;
    return next++;
}

Uint8 Byte(float v) { return static_cast<Uint8>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Texts and radial masks unused for this many frames give their textures back.
constexpr std::uint64_t kSweepFrames = 600;

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), generation_(NextGeneration()), text_(std::make_unique<TextRenderer>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    batching_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (batching_) Warm(target);
}

void Painter::Warm(SDL_Texture* target) {
    // A GPU driver may build its pipeline for a drawing state on the state's first use: a software
    // one (llvmpipe, as under Xvfb) compiles it inside that frame's present, 25 to 60 ms, unless
    // its disk cache already holds it from an earlier run, as it does not in a new player's first
    // runs. Its key holds the target's pixel format and whether a texture's width and height are
    // powers of two, so every state the frames use is drawn once here into the frames' own
    // target, two pixels large, with textures of each kind of size in the one format the frames'
    // textures come in (pictures and texts alike), before the first frame (which clears them).
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    std::vector<SDL_Texture*> kinds;
    const std::uint8_t px[9 * 4] = {};
    for (auto [w, h] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) continue;
        SDL_UpdateTexture(t, nullptr, px, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        kinds.push_back(t);
    }
    const SDL_Color faint{255, 255, 255, 8};
    const SDL_Vertex tri[3] = {{{0.0f, 0.0f}, faint, {0.0f, 0.0f}}, {{2.0f, 0.0f}, faint, {1.0f, 0.0f}}, {{0.0f, 2.0f}, faint, {0.0f, 1.0f}}};
    const SDL_FRect r{0.0f, 0.0f, 2.0f, 2.0f};
    const SDL_Rect clip{0, 0, 4, 4};
    for (bool clipped : {false, true}) {
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        SDL_RenderGeometry(renderer_, nullptr, tri, 3, nullptr, 0);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 8);
        SDL_RenderFillRectF(renderer_, &r);
        for (SDL_Texture* t : kinds) {
            SDL_RenderGeometry(renderer_, t, tri, 3, nullptr, 0);
            SDL_RenderCopyExF(renderer_, t, nullptr, &r, 30.0, nullptr, SDL_FLIP_HORIZONTAL);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    for (SDL_Texture* t : kinds) SDL_DestroyTexture(t);
    SDL_SetRenderTarget(renderer_, was);
}

Painter::~Painter() {
    for (auto& [sprite, t] : sprites_) {
        if (t.normal) SDL_DestroyTexture(t.normal);
        if (t.flat) SDL_DestroyTexture(t.flat);
    }
    for (auto& [text, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [image, t] : radials_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (white_) SDL_DestroyTexture(white_);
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
    // A square of plain white (a tint over the field) is drawn as its colour alone; so is its
    // silhouette, which is the same white.
    entry->plain = std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 255; });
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
    if (r.width <= 0 || r.height <= 0) return nullptr;
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
    if (!e.texture) return nullptr;
    SDL_UpdateTexture(e.texture, nullptr, r.pixels.data(), r.width * 4);
    e.w = static_cast<float>(r.width);
    e.h = static_cast<float>(r.height);
    e.offsetX = r.offsetX;
    e.offsetY = r.offsetY;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &e;
}

void Painter::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kSweepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = radials_.begin(); it != radials_.end();) {
        if (frame_ - it->second.lastFrame > kSweepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = radials_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Painter::White() {
    if (!white_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            const std::uint8_t px[4] = {255, 255, 255, 255};
            SDL_UpdateTexture(white_, nullptr, px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

SDL_Texture* Painter::RadialFor(const Image& image, float rectWidth, float rectHeight) {
    const Sprite* sprite = image.sprite();
    // Without a picture the mask is white at a size that keeps the edge smooth enough.
    int w = sprite ? sprite->width : std::clamp(static_cast<int>(rectWidth), 1, 256);
    int h = sprite ? sprite->height : std::clamp(static_cast<int>(rectHeight), 1, 256);
    RadialTexture& e = radials_[&image];
    e.lastFrame = frame_;
    if (e.texture && e.sprite == sprite && e.origin == image.fillOrigin() && e.clockwise == image.fillClockwise() &&
        e.amount == image.fillAmount() && e.width == w && e.height == h)
        return e.texture;
    if (e.texture && (e.width != w || e.height != h)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    e.sprite = sprite;
    e.origin = image.fillOrigin();
    e.clockwise = image.fillClockwise();
    e.amount = image.fillAmount();
    e.width = w;
    e.height = h;

    RadialFillMask(sprite ? &sprite->pixels() : nullptr, w, h, e.origin, e.clockwise, e.amount, mask_);
    SDL_UpdateTexture(e.texture, nullptr, mask_.data(), w * 4);
    return e.texture;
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

bool Painter::Plain(const Sprite& sprite) const {
    // Only batched triangles can go untextured; the software renderer keeps copying the picture
    // (stretching its one-texel white instead would take its slowest path).
    return batching_ && sprite.backendGeneration == generation_ && sprite.backendTexture &&
           static_cast<const SpriteTextures*>(sprite.backendTexture)->plain;
}

void Painter::DrawRect(SDL_Texture* texture, const Vec2* c, Vec2 uvMin, Vec2 uvMax, bool flipX, bool flipY, SDL_Color col) {
    if (batching_) {
        // A null texture draws the colour alone: the same pixels as the white picture modulated,
        // for a third of a software GPU's cost (it skips the filtered texture reads).
        float u0 = flipX ? uvMax.x : uvMin.x, u1 = flipX ? uvMin.x : uvMax.x;
        float v0 = flipY ? uvMax.y : uvMin.y, v1 = flipY ? uvMin.y : uvMax.y;
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        if (texture != batchTexture_) {
            Flush();
            batchTexture_ = texture;
        }
        static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
        for (int k : kOrder) batch_.push_back({{c[k].x, c[k].y}, col, uv[k]});
        return;
    }
    if (!texture) texture = White();
    if (!texture) return;
    // The picture's own top and left edges as shown; a mirrored quad is the unmirrored one with
    // a horizontal flip.
    Vec2 top = c[1] - c[0], left = c[3] - c[0];
    Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    float cross = top.x * left.y - top.y * left.x;
    if (cross < 0.0f) {
        flipX = !flipX;
        top = c[0] - c[1];
        cross = -cross;
    }
    float w = std::sqrt(top.x * top.x + top.y * top.y);
    if (w <= 0.0f) return;
    float h = cross / w;  // the height across the top edge: exact for rectangles, area-true for skews
    if (h <= 0.0f) return;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    double angle = std::atan2(static_cast<double>(top.y), static_cast<double>(top.x)) * 57.29577951308232;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    int x0 = static_cast<int>(std::lround(uvMin.x * static_cast<float>(tw))), y0 = static_cast<int>(std::lround(uvMin.y * static_cast<float>(th)));
    int x1 = static_cast<int>(std::lround(uvMax.x * static_cast<float>(tw))), y1 = static_cast<int>(std::lround(uvMax.y * static_cast<float>(th)));
    // Keep at least one texel: a sliver of a fill still shows the picture's colour.
    if (x1 <= x0) x1 = std::min(tw, x0 + 1), x0 = x1 - 1;
    if (y1 <= y0) y1 = std::min(th, y0 + 1), y0 = y1 - 1;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // The software renderer scales and turns a copy through a surface the size of the
    // destination: a picture of absurd size (a damaged table row) would allocate gigabytes.
    if (static_cast<double>(w) * static_cast<double>(h) > static_cast<double>(kCanvasWidth) * kCanvasHeight) {
        DrawLargeRect(texture, src, centre, top * (1.0f / w), w, h, angle, flip);
        return;
    }
    if (angle == 0.0 && flip == 0) SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

namespace {

// The pieces of one axis that meet the window [lo, hi]: runs of whole texels no longer than
// kPieceSpan, or, where one texel is longer than that, parts of it (a one-texel source is one
// colour, so any part of it draws exactly).
void AxisPieces(double half, int s0, int s1, bool flipped, double lo, double hi, std::vector<LargePiece>& out) {
    constexpr double kPieceSpan = 512.0;
    out.clear();
    const int texels = s1 - s0;
    if (texels <= 0 || !(half > 0.0)) return;
    const double k = 2.0 * half / texels;
    auto at = [&](double t) { return flipped ? half - (t - s0) * k : -half + (t - s0) * k; };
    const double a = flipped ? (half - hi) / k : (lo + half) / k, b = flipped ? (half - lo) / k : (hi + half) / k;
    const int ta = s0 + std::clamp(static_cast<int>(std::floor(a)), 0, texels);
    const int tb = s0 + std::clamp(static_cast<int>(std::ceil(b)), 0, texels);
    if (k <= kPieceSpan) {
        const int run = std::max(1, static_cast<int>(kPieceSpan / k));
        for (int t = ta; t < tb; t += run) {
            const int n = std::min(run, tb - t);
            const double p = at(t), q = at(t + n);
            out.push_back({t, n, std::min(p, q), std::max(p, q)});
        }
        return;
    }
    for (int t = ta; t < tb; ++t) {
        const double p = at(t), q = at(t + 1);
        const double from = std::max(std::min(p, q), lo), to = std::min(std::max(p, q), hi);
        for (double x = from; x < to; x += kPieceSpan) out.push_back({t, 1, x, std::min(x + kPieceSpan, to)});
    }
}

}  // namespace

void Painter::DrawLargeRect(SDL_Texture* texture, const SDL_Rect& src, Vec2 centre, Vec2 axis, float w, float h, double angle,
                            int flip) {
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    // The canvas in the picture's own frame: u along its top edge, v down its left one.
    const double ux = axis.x, uy = axis.y, vx = -uy, vy = ux;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (float cx : {0.0f, kCanvasWidth})
        for (float cy : {0.0f, kCanvasHeight}) {
            const double dx = static_cast<double>(cx) - centre.x, dy = static_cast<double>(cy) - centre.y;
            const double l[2] = {dx * ux + dy * uy, dx * vx + dy * vy};
            for (int i = 0; i < 2; ++i) lo[i] = std::min(lo[i], l[i]), hi[i] = std::max(hi[i], l[i]);
        }
    const double halfW = 0.5 * w, halfH = 0.5 * h;
    lo[0] = std::max(lo[0], -halfW), hi[0] = std::min(hi[0], halfW);
    lo[1] = std::max(lo[1], -halfH), hi[1] = std::min(hi[1], halfH);
    if (!(lo[0] < hi[0]) || !(lo[1] < hi[1])) return;
    AxisPieces(halfW, src.x, src.x + src.w, (flip & SDL_FLIP_HORIZONTAL) != 0, lo[0], hi[0], piecesX_);
    AxisPieces(halfH, src.y, src.y + src.h, (flip & SDL_FLIP_VERTICAL) != 0, lo[1], hi[1], piecesY_);
    for (const LargePiece& py : piecesY_)
        for (const LargePiece& px : piecesX_) {
            const double mx = 0.5 * (px.from + px.to), my = 0.5 * (py.from + py.to);
            const double pw = px.to - px.from, ph = py.to - py.from;
            const SDL_Rect part{px.texel, py.texel, px.count, py.count};
            const SDL_FRect to{static_cast<float>(centre.x + mx * ux + my * vx - 0.5 * pw),
                               static_cast<float>(centre.y + mx * uy + my * vy - 0.5 * ph), static_cast<float>(pw),
                               static_cast<float>(ph)};
            if (angle == 0.0 && flip == 0) SDL_RenderCopyF(renderer_, texture, &part, &to);
            else SDL_RenderCopyExF(renderer_, texture, &part, &to, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
}

void Painter::DrawImage(const UiItem& item) {
    const Image& img = *item.image;
    if (item.color.a <= 0.0f) return;
    if (const UiDrawHook& hook = CurrentUiDrawHook(); hook.onDraw) {
        UiDraw d{nullptr, &img, QuadBox(item.corner), item.color};
        hook.onDraw(d, hook.user);
    }
    SDL_Color col = ToSdl(item.color);
    if (IsPartialRadial(img)) {
        const RectTransform* rt = img.rectTransform();
        Vec2 size = rt ? rt->size() : Vec2{};
        SDL_Texture* tex = RadialFor(img, size.x, size.y);
        if (tex) DrawRect(tex, item.corner, {0.0f, 0.0f}, {1.0f, 1.0f}, false, false, col);
        return;
    }
    FillSpan f;
    if (!LinearFillSpan(img, f)) return;
    SDL_Texture* tex = img.sprite() ? TextureFor(*img.sprite(), false) : nullptr;
    if (img.sprite() && !tex) return;
    const Vec2 c[4] = {QuadPoint(item.corner, f.s0, f.t1), QuadPoint(item.corner, f.s1, f.t1), QuadPoint(item.corner, f.s1, f.t0),
                       QuadPoint(item.corner, f.s0, f.t0)};
    // On the software renderer a stretched one-texel copy takes its slowest, per-pixel path; an
    // upright plain colour is a filled rectangle of the same pixels and the same blend.
    if (!tex && !batching_ && c[0].y == c[1].y && c[0].x == c[3].x && c[1].x > c[0].x && c[3].y > c[0].y) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        const SDL_FRect r{c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    DrawRect(tex && Plain(*img.sprite()) ? nullptr : tex, c, {f.s0, 1.0f - f.t1}, {f.s1, 1.0f - f.t0}, false, false, col);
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
    const Vec2 c[4] = {QuadPoint(item.corner, s0, tTop), QuadPoint(item.corner, s1, tTop), QuadPoint(item.corner, s1, tBottom),
                       QuadPoint(item.corner, s0, tBottom)};
    const UiDrawHook& hook = CurrentUiDrawHook();
    if (hook.onDraw) {
        const Color base = text.color();
        UiDraw d{&text, nullptr, QuadBox(c), {base.r * tint.r, base.g * tint.g, base.b * tint.b, alpha}};
        hook.onDraw(d, hook.user);
    }
    if (hook.hideTexts) return;
    DrawRect(t->texture, c, {0.0f, 0.0f}, {1.0f, 1.0f}, false, false, col);
}

void Painter::DrawFrame(Scene& /*scene*/) {
    ++frame_;
    const Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);

    CollectUi(camera, ui_);
    // What lies under an opaque cover over the whole canvas cannot show: it is not drawn (nor
    // decoded or uploaded for it). A scene loads under such a cover and fades it out.
    std::size_t firstShown = 0;
    for (std::size_t i = ui_.size(); i-- > 0;) {
        if (CoversCanvas(ui_[i])) {
            firstShown = i;
            break;
        }
    }
    const bool covered = firstShown > 0 || (!ui_.empty() && CoversCanvas(ui_[0]));

    if (camera && !covered) {
        CollectWorldSprites(*camera, quads_);
        for (const SpriteQuad& q : quads_) {
            SDL_Texture* tex = TextureFor(*q.sprite, q.flat);
            if (!tex) continue;
            SDL_Color col = ToSdl(q.color);
            bool flipX = q.uv[0].x > q.uv[1].x, flipY = q.uv[0].y > q.uv[3].y;
            DrawRect(Plain(*q.sprite) ? nullptr : tex, q.corner, {0.0f, 0.0f}, {1.0f, 1.0f}, flipX, flipY, col);
        }
    }

    for (std::size_t i = firstShown; i < ui_.size(); ++i) {
        const UiItem& item = ui_[i];
        SetClip(item.clipped, item.clip);
        if (item.image) DrawImage(item);
        else DrawText(item);
    }
    Flush();
    batchTexture_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    if (frame_ % kSweepFrames == 0) Sweep();
    if (skipPrepare_) skipPrepare_ = false;
    else Prepare();
}

void Painter::Prepare() {
    prepared_.clear();
    RenderPrefetch::TakePictures(kUploadPixelsPerFrame, prepared_);
    for (const Sprite* s : prepared_) TextureFor(*s, false);
    sizes_.clear();
    RenderPrefetch::TakeFontSizes(sizes_);
    for (int size : sizes_) text_->OpenLater(size);
    text_->OpenWaiting(1);
    // Through the same cache the drawing uses, at the rectangle's size the drawing asks for: the
    // first frame that shows the text finds it made. One already made costs nothing here.
    for (int made = 0; made < kTextsAheadPerFrame;) {
        const Text* text = RenderPrefetch::TakeText();
        if (!text) break;
        const RectTransform* rt = text->rectTransform();
        if (!rt || text->text().empty()) continue;
        const std::uint64_t before = TextRenderer::renderCount();
        const Vec2 size = rt->size();
        TextureFor(*text, size.x, size.y);
        if (TextRenderer::renderCount() != before) ++made;
    }
}

}  // namespace engine
