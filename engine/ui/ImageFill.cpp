/*
 * Works out which part of an image its fill leaves visible. Simple images, full fills and linear
 * fills reduce to one rectangle in the unit square, while a partial radial fill is decided texel
 * by texel from the angle around the centre. IsPartialRadial tells the radial case apart, since
 * LinearFillSpan returns false both for it and for an empty fill.
 */
#include "engine/ui/ImageFill.h"

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <cstring>

namespace engine {

bool IsPartialRadial(const Image& image) {
    return image.type() == ImageType::Filled && image.fillMethod() == FillMethod::Radial360 && image.fillAmount() > 0.0f &&
           image.fillAmount() < 1.0f;
}

bool LinearFillSpan(const Image& image, FillSpan& out) {
    out = {};
    if (image.type() != ImageType::Filled || image.fillAmount() >= 1.0f) return true;
    float f = image.fillAmount();
    if (f <= 0.0f || image.fillMethod() == FillMethod::Radial360) return false;
    // Origin 1 is Right or Top: a fill of 0.25 from there shows 0.75 to 1, and from origin 0 it
    // shows 0 to 0.25.
    bool far = image.fillOrigin() == 1;
    if (image.fillMethod() == FillMethod::Horizontal) {
        if (far) out.s0 = 1.0f - f;
        else out.s1 = f;
    } else {
        if (far) out.t0 = 1.0f - f;
        else out.t1 = f;
    }
    return true;
}

bool RadialFillCovers(int origin, bool clockwise, float amount, float s, float t) {
    if (amount >= 1.0f) return true;
    if (amount <= 0.0f) return false;
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float a = std::atan2(t - 0.5f, s - 0.5f) * kRad2Deg;
    // Degrees travelled from the origin in the fill's direction, 0..360.
    float d = clockwise ? kStart[origin & 3] - a : a - kStart[origin & 3];
    // The difference lies within -360..360, so adding 720 keeps fmod's input positive. Clockwise
    // from the bottom, the middle of the left edge has angle 180: -90 - 180 = -270 becomes 90,
    // which shows once the amount exceeds 0.25.
    d = std::fmod(d + 720.0f, 360.0f);
    return d < amount * 360.0f;
}

void RadialFillMask(const std::vector<std::uint8_t>* pixels, int width, int height, int origin, bool clockwise, float amount,
                    std::vector<std::uint8_t>& out) {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    out.resize(n);
    const bool pictured = pixels && pixels->size() >= n;
    for (int y = 0; y < height; ++y) {
        // Row 0 is the top while t runs upwards, and the half samples texel centres: with height
        // 4, row 0 gives 0.875.
        const float t = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
            if (pictured) std::memcpy(&out[i], pixels->data() + i, 4);
            else out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 255;
            if (!RadialFillCovers(origin, clockwise, amount, s, t)) out[i + 3] = 0;
        }
    }
}

}  // namespace engine
