#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Something the UI draws in its object's rectangle (an image or a text). Drawn in hierarchy
// order under its canvas: later siblings and children draw over earlier ones.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Takes taps (and blocks them from what lies beneath), also when fully transparent.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }

    // The state colour a button lays over its graphic; multiplied with color() when drawn.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_{};
    Color tint_{};
    bool raycastTarget_;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine
