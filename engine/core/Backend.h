#pragma once

#include <vector>

#include "engine/core/Input.h"

namespace engine {

class Scene;

// What the frame loop needs from a platform: input and the length of a frame in, a drawn frame out.
class Backend {
public:
    virtual ~Backend() = default;
    // Collects this frame's input; returns the real seconds the frame covers.
    virtual double BeginFrame(std::vector<InputEvent>& events) = 0;
    // Draws (or not) and presents the finished frame.
    virtual void EndFrame(Scene& scene) = 0;
    // Waits out the rest of the frame, if the platform keeps a frame rate. Called after a scene
    // change asked for in the frame has been loaded, so the load takes the place of the wait.
    virtual void Pace() {}
};

}  // namespace engine
