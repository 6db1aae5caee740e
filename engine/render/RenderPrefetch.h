#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct Sprite;
class Text;

// What a scene is about to show, for the renderer to get ready before the first frame that
// draws it: decoded pictures to upload as textures, and font sizes to open. The renderer that
// draws takes a little of it each frame; getting ready never changes what a frame shows.
class RenderPrefetch {
public:
    static void Picture(const Sprite* sprite);
    static void FontSize(int size);
    // A text about to show with the words, size and colour it has now (its alpha aside): the
    // renderer lays it out and rasterises it ahead, so the frame that first shows it does not.
    static void TextAhead(const Text* text);
    // A text going away: never handed out after this.
    static void ForgetText(const Text* text);

    // For the renderer: takes up to `maxPixels` of the waiting pictures (always at least one
    // when any waits) and every waiting font size.
    static void TakePictures(std::size_t maxPixels, std::vector<const Sprite*>& out);
    static void TakeFontSizes(std::vector<int>& out);
    // The oldest waiting text, or null.
    static const Text* TakeText();
    // Drops every request (the pictures are about to go).
    static void Clear();
};

}  // namespace engine
