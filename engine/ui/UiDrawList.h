#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Camera;
class Graphic;
class Image;
class Text;

// A clip rectangle in canvas pixels (origin top-left, y down).
struct UiClip {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// One graphic ready to draw: its rectangle's corners in canvas pixels (origin top-left, y down),
// top-left, top-right, bottom-right, bottom-left, and the colour with the button tint applied.
struct UiItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    Vec2 corner[4];
    Color color;
    bool clipped = false;
    UiClip clip;
    bool overlay = true;
};

// Every live graphic of the root canvases in drawing order: world canvases first (mapped
// through the camera; skipped without one), then overlay canvases. `out` keeps its capacity.
void CollectUi(const Camera* camera, std::vector<UiItem>& out);

// A point of the quad given by its corners (TL, TR, BR, BL) at unit-square coordinates s (left
// to right) and t (bottom to top).
Vec2 QuadPoint(const Vec2* corner, float s, float t);
// The bounding box of a quad's four corners.
UiClip QuadBox(const Vec2* corner);
// An untinted, unfilled, unturned picture-less image at full opacity over the whole canvas: what
// lies under it cannot show, and the painters skip it.
bool CoversCanvas(const UiItem& item);

// A text or a picture as the painter draws it, in drawing order: for a text, the box of its
// rasterised lines on the canvas (pixels, origin top-left, y down) and the colour its untagged
// parts take once the button tint is applied; for a picture, its quad's bounding box and colour.
struct UiDraw {
    const Text* text = nullptr;  // exactly one of text and image is set
    const Image* image = nullptr;
    UiClip box;
    Color color;
};

// Lets a check see what the painter draws (a legibility test compares each text's colour with
// the pixels behind it, and sees which pictures are laid over it). With `hideTexts` the painter
// reports the texts and draws none, so a frame shows what lies behind them. Unset, the painter
// pays one test per text and picture.
struct UiDrawHook {
    void (*onDraw)(const UiDraw& draw, void* user) = nullptr;
    void* user = nullptr;
    bool hideTexts = false;
};
void SetUiDrawHook(const UiDrawHook& hook);
const UiDrawHook& CurrentUiDrawHook();

}  // namespace engine
