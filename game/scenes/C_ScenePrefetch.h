#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
struct Sprite;
}

// Gets the pictures and fonts a scene will show ready before it shows them, so no frame of a
// scene change or of a panel's first opening waits on a picture's decode, its first upload or a
// font's opening. It starts with the pictures of every image and sprite of the scene (shown or
// not) and the picture lists the scene swaps in (the intro slides, the title shimmer, the class
// and area portraits), which a worker thread decodes in that order; each frame it hands the
// decoded ones to the renderer to upload, a few a frame. The font sizes are those of every text
// of the scene.
class C_ScenePrefetch : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Pictures to get ready besides the scene's own, before them.
    std::vector<const engine::Sprite*> Extra;
    // When set, only these objects (and what lies under them) count as the scene's own: a scene
    // of thousands of pooled objects walks the few that show first.
    std::vector<engine::GameObject*> Roots;
    // When above 0, at most this many pixels (or one picture) go to the renderer to upload a
    // frame: a window's software GPU takes about 13 ms to upload a million.
    std::size_t UploadPixelsPerFrame = 0;
    // Pictures of the next scene that are loaded while this one runs (the start-up loader fills
    // the banks stage by stage): asked every frame to add them to the list, each one got ready
    // once it is there.
    std::function<void(std::vector<const engine::Sprite*>&)> Upcoming;
    bool done() const;
    // Every picture this has handed to the decoder so far (those not decoded when asked).
    const std::vector<const engine::Sprite*>& asked() const { return asked_; }

private:
    std::vector<const engine::Sprite*> queue_;
    std::vector<const engine::Sprite*> adopted_;
    std::vector<const engine::Sprite*> upcoming_;
    std::vector<const engine::Sprite*> asked_;
    std::deque<const engine::Sprite*> toUpload_;
    std::uint64_t generation_ = 0;  // the sprite cache's, when toUpload_ was filled
};
