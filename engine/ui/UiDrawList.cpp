/*
 * Flattens the live images and texts of the canvases into one list in drawing order. CollectUi()
 * sorts the root canvases, then a Walker descends each tree, adding an object's own graphics
 * before its children's so that children lie on top. The clip rectangle is passed down by value
 * and so reaches only the masking object's descendants. The remaining functions serve the drawing
 * side: quad geometry, a test for images that hide all beneath them, and the single draw hook
 * shared by the process.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

struct Walker {
    const Camera* camera;
    bool overlay;
    std::vector<UiItem>& out;

    // Overlay positions are already in pixels but with y up, so only y is flipped: a point at
    // kCanvasHeight lands on row 0.
    Vec2 ToCanvas(Vec3 p) const {
        if (overlay) return {p.x, kCanvasHeight - p.y};
        return camera->WorldToCanvas(p);
    }

    // An inactive object hides its whole subtree. One without a RectTransform draws nothing
    // itself, yet its children are still visited with the clip it was given.
    void Visit(const GameObject* obj, bool clipped, UiClip clip) {
        if (!obj->activeInHierarchy()) return;
        const RectTransform* rt = nullptr;
        bool masks = false;
        // Done before any graphic is collected, because the rectangle may come later in the
        // component list than the graphics that need it.
        for (const auto& c : obj->components()) {
            Component* comp = c.get();
            if (!rt) rt = dynamic_cast<const RectTransform*>(comp);
            if (dynamic_cast<const RectMask*>(comp) && comp->isActiveAndEnabled()) masks = true;
        }
        if (rt) {
            Affine m = obj->transform().WorldMatrix();
            UiRect r = rt->rect();
            Vec2 corner[4] = {ToCanvas(m.Apply({r.x, r.y + r.height, 0.0f})), ToCanvas(m.Apply({r.x + r.width, r.y + r.height, 0.0f})),
                              ToCanvas(m.Apply({r.x + r.width, r.y, 0.0f})), ToCanvas(m.Apply({r.x, r.y, 0.0f}))};
            for (const auto& c : obj->components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !g->isActiveAndEnabled()) continue;
                UiItem item;
                item.graphic = g;
                item.image = dynamic_cast<const Image*>(g);
                item.text = item.image ? nullptr : dynamic_cast<const Text*>(g);
                if (!item.image && !item.text) continue;
                std::copy(corner, corner + 4, item.corner);
                Color col = g->color(), t = g->tint();
                item.color = {col.r * t.r, col.g * t.g, col.b * t.b, col.a * t.a};
                // The clip from above, not this object's own: a mask does not cut the graphics on
                // its own object.
                item.clipped = clipped;
                item.clip = clip;
                item.overlay = overlay;
                out.push_back(item);
            }
            if (masks) {
                // The clip is the upright box around the corners, so a turned mask clips to that
                // larger box.
                UiClip mine{std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x}),
                            std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y}),
                            std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x}),
                            std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y})};
                // Nested masks intersect. Masks spanning 0 to 100 and 150 to 200 give x0 = 150 and
                // x1 = 100, a clip that contains no point.
                if (clipped) {
                    mine.x0 = std::max(mine.x0, clip.x0);
                    mine.y0 = std::max(mine.y0, clip.y0);
                    mine.x1 = std::min(mine.x1, clip.x1);
                    mine.y1 = std::min(mine.y1, clip.y1);
                }
                clip = mine;
                clipped = true;
            }
        }
        for (const Transform* child : obj->transform().children()) Visit(child->gameObject(), clipped, clip);
    }
};

// A canvas below another is reached by the walk from the upper one; taking it as a root as well
// could list its graphics twice.
bool IsRootCanvas(const Canvas* c) {
    if (!c->isActiveAndEnabled()) return false;
    for (const Transform* p = c->transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace

void CollectUi(const Camera* camera, std::vector<UiItem>& out) {
    out.clear();
    // Kept between calls to reuse its memory, so two calls must not run at the same time.
    static std::vector<const Canvas*> roots;
    roots.clear();
    for (const Canvas* c : Canvas::All())
        if (IsRootCanvas(c)) roots.push_back(c);
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->mode() == CanvasMode::Overlay, bo = b->mode() == CanvasMode::Overlay;
        // Puts world canvases first: `a` precedes when `b` is the overlay one. The serial settles
        // equal sorting orders, which std::sort alone would leave in no fixed order.
        if (ao != bo) return bo;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->serial() < b->serial();
    });
    for (const Canvas* c : roots) {
        bool overlay = c->mode() == CanvasMode::Overlay;
        if (!overlay && !camera) continue;
        Walker w{camera, overlay, out};
        w.Visit(c->gameObject(), false, {});
    }
}

namespace {
UiDrawHook& Hook() {
    static UiDrawHook hook;
    return hook;
}
}  // namespace

void SetUiDrawHook(const UiDrawHook& hook) { Hook() = hook; }
const UiDrawHook& CurrentUiDrawHook() { return Hook(); }

// Starts at the bottom-left corner and adds shares of the bottom and left edges. The top-right
// corner is not read, so the result is exact only for parallelograms.
Vec2 QuadPoint(const Vec2* c, float s, float t) {
    return {c[3].x + s * (c[2].x - c[3].x) + t * (c[0].x - c[3].x), c[3].y + s * (c[2].y - c[3].y) + t * (c[0].y - c[3].y)};
}

UiClip QuadBox(const Vec2* q) {
    return {std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
            std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y})};
}

// Returns true only if every test passes, since a wrong true would hide something visible while a
// wrong false only costs drawing time. Alpha counts as full from 254.5 / 255, about 0.998.
bool CoversCanvas(const UiItem& item) {
    // Full opacity as the painters round it to a byte.
    if (!item.image || item.image->sprite() || Clamp(item.color.a, 0.0f, 1.0f) * 255.0f + 0.5f < 255.0f) return false;
    if (item.clipped && (item.clip.x0 > 0.0f || item.clip.y0 > 0.0f || item.clip.x1 < kCanvasWidth || item.clip.y1 < kCanvasHeight))
        return false;
    if (IsPartialRadial(*item.image)) return false;
    FillSpan f;
    if (!LinearFillSpan(*item.image, f) || f.s0 > 0.0f || f.t0 > 0.0f || f.s1 < 1.0f || f.t1 < 1.0f) return false;
    const Vec2* c = item.corner;
    // Axis-aligned: top edge level, left edge upright.
    if (c[0].y != c[1].y || c[0].x != c[3].x || c[2].x != c[1].x || c[2].y != c[3].y) return false;
    // Taking min and max lets a mirrored rectangle, whose left corner lies to the right, pass too.
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= kCanvasWidth && y1 >= kCanvasHeight;
}

}  // namespace engine
