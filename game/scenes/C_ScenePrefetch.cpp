#include "game/scenes/C_ScenePrefetch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>

void C_ScenePrefetch::Start() {
    queue_.clear();
    next_ = 0;
    std::vector<engine::Image*> images;
    std::vector<engine::SpriteRenderer*> renderers;
    if (engine::Scene* scene = gameObject()->scene()) {
        for (engine::GameObject* root : scene->roots()) {
            root->GetComponentsInChildren<engine::Image>(images, true);
            root->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
        }
    }
    for (engine::Image* i : images) queue_.push_back(i->sprite());
    for (engine::SpriteRenderer* r : renderers) queue_.push_back(r->sprite());
    queue_.insert(queue_.end(), Extra.begin(), Extra.end());
    // Shown pictures first; each once.
    std::vector<const engine::Sprite*> seen;
    seen.reserve(queue_.size());
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&seen](const engine::Sprite* s) {
                                    if (!s || s->decoded || std::find(seen.begin(), seen.end(), s) != seen.end())
                                        return true;
                                    seen.push_back(s);
                                    return false;
                                }),
                 queue_.end());
}

void C_ScenePrefetch::Update() {
    std::size_t pixels = 0;
    while (next_ < queue_.size()) {
        const engine::Sprite* s = queue_[next_];
        const std::size_t n = static_cast<std::size_t>(std::max(s->width, 0)) * static_cast<std::size_t>(std::max(s->height, 0));
        if (pixels > 0 && pixels + n > kPixelsPerFrame) break;
        s->pixels();
        pixels += n;
        ++next_;
    }
}
