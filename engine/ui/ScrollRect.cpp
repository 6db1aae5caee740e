#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

struct Span {
    float lo, hi;
};

// The rectangle's extent in canvas pixels along one axis (0 = x, 1 = y); UI panels are not rotated.
Span WorldSpan(const RectTransform& r, int axis) {
    Affine m = r.transform()->WorldMatrix();
    UiRect lr = r.rect();
    Vec3 a = m.Apply({lr.x, lr.y, 0.0f});
    Vec3 b = m.Apply({lr.x + lr.width, lr.y + lr.height, 0.0f});
    float p = axis == 0 ? a.x : a.y, q = axis == 0 ? b.x : b.y;
    return {std::min(p, q), std::max(p, q)};
}

// How far the content may move along an axis, given the wish `d`.
float ClampMove(Span content, Span view, float d, bool alignHigh) {
    float lo, hi;
    if (content.hi - content.lo <= view.hi - view.lo) {
        // Short content rests against the top (or the left) edge.
        float rest = alignHigh ? view.hi - content.hi : view.lo - content.lo;
        lo = hi = rest;
    } else {
        lo = view.hi - content.hi;
        hi = view.lo - content.lo;
    }
    lo = std::min(lo, 0.0f);
    hi = std::max(hi, 0.0f);
    return Clamp(d, lo, hi);
}

}  // namespace

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content) return;
    const RectTransform* view = viewport ? viewport : gameObject()->GetComponent<RectTransform>();
    if (!view) return;
    Vec3 move{};
    if (horizontal) move.x = ClampMove(WorldSpan(*content, 0), WorldSpan(*view, 0), e.delta.x, false);
    if (vertical) move.y = ClampMove(WorldSpan(*content, 1), WorldSpan(*view, 1), e.delta.y, true);
    if (move.x == 0.0f && move.y == 0.0f) return;
    content->transform()->Translate(move);
}

}  // namespace engine
