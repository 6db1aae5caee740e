/*
 * Holds waiting pictures, font sizes and texts in one shared set of queues, which the request
 * calls fill and the Take calls drain. The queues keep bare pointers, so a text must be forgotten
 * and the pictures cleared before they are freed. Nothing here locks, so callers must not overlap
 * across threads.
 */
#include "engine/render/RenderPrefetch.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

struct Requests {
    std::deque<const Sprite*> pictures;
    std::vector<int> sizes;
    std::deque<const Text*> texts;
};

Requests& TheRequests() {
    static Requests r;
    return r;
}

}  // namespace

void RenderPrefetch::Picture(const Sprite* sprite) {
    if (sprite) TheRequests().pictures.push_back(sprite);
}

void RenderPrefetch::FontSize(int size) {
    std::vector<int>& sizes = TheRequests().sizes;
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
}

// A text already waiting keeps its place in the queue; null is ignored.
void RenderPrefetch::TextAhead(const Text* text) {
    std::deque<const Text*>& texts = TheRequests().texts;
    if (text && std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

void RenderPrefetch::ForgetText(const Text* text) {
    std::deque<const Text*>& texts = TheRequests().texts;
    if (!texts.empty()) texts.erase(std::remove(texts.begin(), texts.end(), text), texts.end());
}

const Text* RenderPrefetch::TakeText() {
    std::deque<const Text*>& texts = TheRequests().texts;
    if (texts.empty()) return nullptr;
    const Text* t = texts.front();
    texts.pop_front();
    return t;
}

void RenderPrefetch::TakePictures(std::size_t maxPixels, std::vector<const Sprite*>& out) {
    std::deque<const Sprite*>& pictures = TheRequests().pictures;
    std::size_t pixels = 0;
    while (!pictures.empty()) {
        const Sprite* s = pictures.front();
        // Negative sides count as zero, and widening before the product keeps large pictures from
        // overflowing int.
        const std::size_t n = static_cast<std::size_t>(std::max(s->width, 0)) * static_cast<std::size_t>(std::max(s->height, 0));
        // The first picture is taken even when it exceeds the budget, or it would block the queue
        // for good. With maxPixels 100 and pictures of 60 and 50 waiting, 60 is taken and 50
        // stays, as 110 > 100.
        if (pixels > 0 && pixels + n > maxPixels) break;
        out.push_back(s);
        pixels += n;
        pictures.pop_front();
    }
}

void RenderPrefetch::TakeFontSizes(std::vector<int>& out) {
    std::vector<int>& sizes = TheRequests().sizes;
    out.insert(out.end(), sizes.begin(), sizes.end());
    sizes.clear();
}

void RenderPrefetch::Clear() {
    TheRequests().pictures.clear();
    TheRequests().sizes.clear();
    TheRequests().texts.clear();
}

}  // namespace engine
