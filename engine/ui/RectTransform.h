#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Affine;

struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // x, y: the lower-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// The rectangle of a UI object on the canvas. The object's transform places the pivot: local
// positions are relative to the parent's pivot, world positions are canvas pixels (origin
// bottom-left, y up). The anchor is a point of the parent's rectangle (0..1 per axis) that
// anchored positions are measured from. There is no stretching: a panel that covers its parent
// gets the parent's size.
class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(Vec2 size, Vec2 pivot = {0.5f, 0.5f}, Vec2 anchor = {0.5f, 0.5f})
        : size_(size), pivot_(pivot), anchor_(anchor) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    Vec2 anchor() const { return anchor_; }
    // Keeps the anchored position.
    void setAnchor(Vec2 a);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // In local space, around the pivot.
    UiRect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

    // The point of the rectangle's plane under a canvas position, in local space (the
    // screen-to-local conversion of the joystick). False when the plane is degenerate (zero scale).
    bool ScreenPointToLocalPoint(Vec2 canvasPosition, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 canvasPosition) const;

    // The parent's rect transform, or null at a UI root.
    RectTransform* parentRect() const;

private:
    // Where the anchor sits in the parent's local space.
    Vec2 AnchorReference() const;

    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchor_{0.5f, 0.5f};
};

}  // namespace engine
