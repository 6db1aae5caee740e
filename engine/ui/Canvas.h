#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CanvasMode {
    Overlay,  // over the world, in canvas pixels: its root sits at (360, 640) and is 720 x 1280
    World,    // inside the world, in world units, drawn through the camera after the sprites
};

// The root of a UI tree. Root canvases draw in sorting order (then creation order), overlay
// ones after every world one; within a canvas, in hierarchy order. A canvas below another
// canvas is part of the outer one's tree. Creating a canvas puts the UI event system in charge
// of pointer input.
class Canvas : public Component {
public:
    explicit Canvas(CanvasMode mode = CanvasMode::Overlay, int sortingOrder = 0);
    ~Canvas() override;

    CanvasMode mode() const { return mode_; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }
    std::uint64_t serial() const { return serial_; }

    void Awake() override;

    static const std::vector<Canvas*>& All() { return Registry(); }

private:
    // Never destroyed: objects still alive at exit may unregister after static destruction began.
    static std::vector<Canvas*>& Registry() {
        static auto* all = new std::vector<Canvas*>;
        return *all;
    }

    CanvasMode mode_;
    int sortingOrder_;
    std::uint64_t serial_;
    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
