#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what its object's children draw (and where they take taps) to its rectangle: the
// viewport of a scroll view.
class RectMask : public Component {};

}  // namespace engine
