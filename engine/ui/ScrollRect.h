#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Drags its content inside the viewport. Movement is clamped: content taller than the viewport
// stops at its top and bottom edges; shorter content stays at the top. A position the game set
// outside those bounds is left alone until a drag moves it back.
class ScrollRect : public Component, public IDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;

    void OnDrag(PointerEventData& e) override;
};

}  // namespace engine
