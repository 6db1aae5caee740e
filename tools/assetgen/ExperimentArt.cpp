/*
 * Recolours and decorates one shared hero figure so that it reads as a different creature for each
 * look. The two colour functions replace the figure's cloth and skin before it is drawn, and the
 * marks then go on top in fixed picture coordinates shifted by the bob. Motion comes from the
 * frame number alone, so the same frame gives the same picture.
 */
#include "tools/assetgen/ExperimentArt.h"

#include <array>
#include <cmath>

namespace assetgen {

Rgba ExperimentCloth(int look, Rgba base) {
    switch (look) {
        case 2: return {0.56f, 0.55f, 0.58f, 1.0f};   // weathered rock
        case 3: return {0.62f, 0.9f, 0.95f, 0.85f};   // a body of air, seen through
        case 4: return {0.24f, 0.38f, 0.95f, 1.0f};   // mana blue
        case 5: return {0.55f, 0.33f, 0.48f, 1.0f};   // stitched hide
        default: return base;
    }
}

// Look numbers must agree across this switch, the cloth and the marks. A look with no case here,
// such as 1, gets `base` back unchanged.
Rgba ExperimentSkin(int look, Rgba base) {
    switch (look) {
        case 2: return {0.72f, 0.68f, 0.62f, 1.0f};
        case 3: return {0.88f, 0.97f, 1.0f, 0.9f};
        case 4: return {0.72f, 0.82f, 1.0f, 1.0f};
        case 5: return {0.86f, 0.74f, 0.62f, 1.0f};
        default: return base;
    }
}

void ExperimentMarks(Image& img, int look, P head, float y0, int frame) {
    const float phase = static_cast<float>(frame);
    switch (look) {
        case 2:  // boulder shoulders, cracks and a patch of moss
            Circle(img, {31, 57 + y0}, 10, {0.5f, 0.49f, 0.52f, 1.0f});
            Circle(img, {69, 57 + y0}, 10, {0.5f, 0.49f, 0.52f, 1.0f});
            Line(img, {42, 60 + y0}, {48, 72 + y0}, 2, {0.3f, 0.3f, 0.33f, 1.0f});
            Line(img, {48, 72 + y0}, {44, 82 + y0}, 2, {0.3f, 0.3f, 0.33f, 1.0f});
            Line(img, {58, 64 + y0}, {62, 74 + y0}, 2, {0.3f, 0.3f, 0.33f, 1.0f});
            Ellipse(img, {38, 53 + y0}, 6, 3, {0.4f, 0.65f, 0.35f, 1.0f});
            break;
        case 3:  // wind curling round the legs and a wisp above the hood
            for (int k = 0; k < 2; ++k) {
                const float y = 92.0f + 10.0f * static_cast<float>(k) + y0;
                // The rings sway up to 4 pixels to either side, one radian apart, so they don't
                // move as a block.
                const float shift = std::sin(phase * 1.6f + static_cast<float>(k)) * 4.0f;
                Ring(img, {50 + shift, y}, 17.0f - 3.0f * static_cast<float>(k), 2.5f, {0.85f, 0.98f, 1.0f, 0.7f});
            }
            // The wisp's far end climbs 2 pixels a frame: 30 above the head's centre at frame 0,
            // 36 at frame 3.
            Line(img, {head.x - 8, head.y - 20}, {head.x + 10, head.y - 30 - phase * 2.0f}, 3, {0.85f, 0.98f, 1.0f, 0.8f});
            break;
        case 4:  // a glowing core and sparks of mana
            Glow(img, {50, 68 + y0}, 22, {0.45f, 0.75f, 1.0f, 0.8f});
            Circle(img, {50, 68 + y0}, 6, {0.85f, 0.95f, 1.0f, 1.0f});
            for (int k = 0; k < 3; ++k) {
                // 2.1 radians is close to a third of a turn, which spreads the three sparks evenly
                // round a flattened orbit 30 wide and 16 high.
                const float a = phase * 0.9f + 2.1f * static_cast<float>(k);
                Circle(img, {50 + std::cos(a) * 30, 60 + y0 + std::sin(a) * 16}, 3, {0.55f, 0.85f, 1.0f, 0.9f});
            }
            break;
        case 5: {  // patches of other hides, stitches and a tail
            RoundRect(img, 34, 56 + y0, 14, 12, 3, {0.45f, 0.6f, 0.35f, 1.0f});
            RoundRect(img, 52, 72 + y0, 14, 12, 3, {0.75f, 0.55f, 0.3f, 1.0f});
            for (int k = 0; k < 4; ++k) Line(img, {36 + 4.0f * static_cast<float>(k), 69 + y0}, {38 + 4.0f * static_cast<float>(k), 72 + y0}, 1.5f, {0.2f, 0.1f, 0.15f, 1.0f});
            const float swing = std::sin(phase * 1.3f) * 6.0f;
            // The tail's root bobs with the body while its end follows `swing`; the tip below is
            // built on the same 90 + swing, so the two stay joined.
            Line(img, {34, 84 + y0}, {16, 90 + swing}, 5, {0.5f, 0.3f, 0.44f, 1.0f});
            std::array<P, 3> tip{P{16, 84 + swing}, P{16, 96 + swing}, P{6, 90 + swing}};
            Polygon(img, tip, {0.75f, 0.4f, 0.4f, 1.0f});
            break;
        }
        default: break;
    }
}

}  // namespace assetgen
