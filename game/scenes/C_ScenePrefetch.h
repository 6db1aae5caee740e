#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {
struct Sprite;
}

// Decodes the pictures a scene will show before it shows them, a few a frame, so no frame of a
// scene change or of a panel's first opening waits on a picture's first decode. It starts with
// the pictures of every image and sprite of the scene (shown or not) and the picture lists the
// scene swaps in (the title shimmer, the class and area portraits).
class C_ScenePrefetch : public engine::Component {
public:
    // Pixels decoded per frame at most (a fifth of the screen), and always at least one picture.
    static constexpr std::size_t kPixelsPerFrame = 256u * 1024u;

    void Start() override;
    void Update() override;

    // Pictures to decode besides the scene's own.
    std::vector<const engine::Sprite*> Extra;
    bool done() const { return next_ >= queue_.size(); }

private:
    std::vector<const engine::Sprite*> queue_;
    std::size_t next_ = 0;
};
