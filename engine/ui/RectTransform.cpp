/*
 * Converts between the transform's local position, measured from the parent's pivot, and the
 * anchored position, measured from the anchor point; only the former is stored. Hit tests go the
 * other way, taking a canvas point through the inverse world matrix into local space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    // A parent of 200 x 100 with a centred pivot puts anchor (0, 0) at (-100, -50).
    return {(anchor_.x - p->pivot_.x) * p->size_.x, (anchor_.y - p->pivot_.y) * p->size_.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = transform()->localPosition();
    Vec2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec2 ref = AnchorReference();
    Vec3 lp = transform()->localPosition();
    transform()->setLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

void RectTransform::setAnchor(Vec2 a) {
    // Must be read before the anchor changes, because the getter depends on it; the local position
    // then shifts to match.
    Vec2 keep = anchoredPosition();
    anchor_ = a;
    setAnchoredPosition(keep);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 canvasPosition, Vec2& local) const {
    Affine m = transform()->WorldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A zero scale leaves nothing to invert; local stays untouched.
    if (std::fabs(det) < 1e-12f) return false;
    Vec3 l = m.Inverse().Apply({canvasPosition.x, canvasPosition.y, 0.0f});
    local = {l.x, l.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 canvasPosition) const {
    Vec2 l;
    return ScreenPointToLocalPoint(canvasPosition, l) && rect().Contains(l);
}

}  // namespace engine
