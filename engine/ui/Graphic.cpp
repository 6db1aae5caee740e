/*
 * Finds the object's RectTransform on first use and caches it; a null result is looked up again.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = gameObject()->GetComponent<RectTransform>();
    return rect_;
}

}  // namespace engine
