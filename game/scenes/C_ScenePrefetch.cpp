/*
 * Collects the sprites a scene will show, has them decoded ahead and passes the decoded ones to
 * the renderer. Start builds one ordered queue without repeats and asks for its decoding; Update
 * adds late arrivals from Upcoming, adopts what has been decoded and uploads it, at once or under
 * a pixel budget. Between frames toUpload_ holds the adopted sprites still waiting, and
 * generation_ tells whether they still belong to the current cache.
 */
#include "game/scenes/C_ScenePrefetch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

void C_ScenePrefetch::Start() {
    // Extra goes in first, so its pictures are asked for before the scene's own.
    queue_ = Extra;
    std::vector<engine::Image*> images;
    std::vector<engine::SpriteRenderer*> renderers;
    std::vector<engine::Text*> texts;
    auto walk = [&](engine::GameObject* root) {
        root->GetComponentsInChildren<engine::Image>(images, true);
        root->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
        root->GetComponentsInChildren<engine::Text>(texts, true);
    };
    if (!Roots.empty()) {
        for (engine::GameObject* root : Roots)
            if (root) walk(root);
    } else if (engine::Scene* scene = gameObject()->scene()) {
        for (engine::GameObject* root : scene->roots()) walk(root);
    }
    for (engine::Image* i : images) queue_.push_back(i->sprite());
    for (engine::SpriteRenderer* r : renderers) queue_.push_back(r->sprite());
    // Each once, in order.
    std::vector<const engine::Sprite*> seen;
    seen.reserve(queue_.size());
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&seen](const engine::Sprite* s) {
                                    // The null test has to come first, because the next one reads
                                    // through the pointer.
                                    if (!s || s->decoded || std::find(seen.begin(), seen.end(), s) != seen.end())
                                        return true;
                                    seen.push_back(s);
                                    return false;
                                }),
                 queue_.end());
    for (const engine::Sprite* s : queue_) engine::SpriteCache::DecodeAhead(s);
    asked_ = queue_;
    for (engine::Text* t : texts) engine::RenderPrefetch::FontSize(t->fontSize());
}

void C_ScenePrefetch::Update() {
    if (Upcoming) {
        upcoming_.clear();
        Upcoming(upcoming_);
        for (const engine::Sprite* s : upcoming_) {
            // Upcoming may name the same sprites every frame; these flags keep a sprite from being
            // asked for twice.
            if (!s || s->decoded || s->decodingAhead) continue;
            engine::SpriteCache::DecodeAhead(s);
            asked_.push_back(s);
        }
    }
    adopted_.clear();
    engine::SpriteCache::AdoptDecoded(&adopted_);
    if (UploadPixelsPerFrame == 0) {
        for (const engine::Sprite* s : adopted_) engine::RenderPrefetch::Picture(s);
        return;
    }
    // A cleared cache has freed the pictures still waiting here.
    if (engine::SpriteCache::Generation() != generation_) toUpload_.clear();
    generation_ = engine::SpriteCache::Generation();
    toUpload_.insert(toUpload_.end(), adopted_.begin(), adopted_.end());
    std::size_t pixels = 0;
    while (!toUpload_.empty()) {
        const engine::Sprite* s = toUpload_.front();
        const std::size_t n = static_cast<std::size_t>(std::max(s->width, 0)) * static_cast<std::size_t>(std::max(s->height, 0));
        // The first picture of a frame goes through whatever its size, or one larger than the
        // budget would block the queue for good. With a budget of 1000000, pictures of 600000 and
        // 500000 pixels take two frames.
        if (pixels > 0 && pixels + n > UploadPixelsPerFrame) break;
        engine::RenderPrefetch::Picture(s);
        pixels += n;
        toUpload_.pop_front();
    }
}

bool C_ScenePrefetch::done() const {
    // True for an empty queue. Sprites that came through Upcoming are not counted.
    return std::all_of(queue_.begin(), queue_.end(), [](const engine::Sprite* s) { return s->decoded; });
}
