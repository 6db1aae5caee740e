#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas(CanvasMode mode, int sortingOrder) : mode_(mode), sortingOrder_(sortingOrder), serial_(nextSerial_++) {
    all_.push_back(this);
    EventSystem::Install();
}

Canvas::~Canvas() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

void Canvas::Awake() {
    if (mode_ != CanvasMode::Overlay || transform()->parent()) return;
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->setSize({kCanvasWidth, kCanvasHeight});
    rt->setPivot({0.5f, 0.5f});
    transform()->setLocalPosition({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f, 0.0f});
}

}  // namespace engine
