#include "engine/ui/ImageFill.h"

#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

namespace {

void Quad(std::vector<Vec2>& out, float s0, float t0, float s1, float t1) {
    out.push_back({s0, t0});
    out.push_back({s1, t0});
    out.push_back({s1, t1});
    out.push_back({s0, t0});
    out.push_back({s1, t1});
    out.push_back({s0, t1});
}

// Where a ray from the centre at angle a (degrees, counter-clockwise from +s) leaves the square.
Vec2 Edge(float degrees) {
    float r = degrees * kDeg2Rad;
    float dx = std::cos(r), dy = std::sin(r);
    float m = std::fmax(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

void Radial(std::vector<Vec2>& out, int origin, bool clockwise, float amount) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStart[origin & 3];
    float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    float end = start + sweep;
    // Split the sweep at the square's corners, so each piece is one straight stretch of edge.
    float a = start;
    const Vec2 centre{0.5f, 0.5f};
    while (clockwise ? a > end : a < end) {
        float next;
        if (clockwise) {
            next = std::floor((a - 45.0f) / 90.0f) * 90.0f + 45.0f;
            if (next >= a) next -= 90.0f;
            if (next < end) next = end;
        } else {
            next = std::ceil((a - 45.0f) / 90.0f) * 90.0f + 45.0f;
            if (next <= a) next += 90.0f;
            if (next > end) next = end;
        }
        out.push_back(centre);
        out.push_back(Edge(a));
        out.push_back(Edge(next));
        a = next;
    }
}

}  // namespace

void BuildFillTriangles(const Image& image, std::vector<Vec2>& out) {
    out.clear();
    float f = image.type() == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (f <= 0.0f) return;
    if (f >= 1.0f) {
        Quad(out, 0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    bool far = image.fillOrigin() == 1;
    switch (image.fillMethod()) {
        case FillMethod::Horizontal:
            if (far) Quad(out, 1.0f - f, 0.0f, 1.0f, 1.0f);
            else Quad(out, 0.0f, 0.0f, f, 1.0f);
            break;
        case FillMethod::Vertical:
            if (far) Quad(out, 0.0f, 1.0f - f, 1.0f, 1.0f);
            else Quad(out, 0.0f, 0.0f, 1.0f, f);
            break;
        case FillMethod::Radial360:
            Radial(out, image.fillOrigin(), image.fillClockwise(), f);
            break;
    }
}

}  // namespace engine
