#include "engine/ui/ImageFill.h"

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <cmath>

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
    d = std::fmod(d + 720.0f, 360.0f);
    return d < amount * 360.0f;
}

}  // namespace engine
