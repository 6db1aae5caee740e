/*
 * Keeps a registry of living canvases through construction and destruction, and gives a root
 * overlay canvas its fixed rectangle when it awakes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Canvas::Canvas(CanvasMode mode, int sortingOrder) : mode_(mode), sortingOrder_(sortingOrder), serial_(nextSerial_++) {
    Registry().push_back(this);
    EventSystem::Install();
}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::Awake() {
    // World canvases and nested ones keep their own layout. With the pivot at the centre, half the
    // canvas size as position puts the lower corner at (0, 0).
    if (mode_ != CanvasMode::Overlay || transform()->parent()) return;
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->setSize({kCanvasWidth, kCanvasHeight});
    rt->setPivot({0.5f, 0.5f});
    transform()->setLocalPosition({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f, 0.0f});
}

}  // namespace engine
