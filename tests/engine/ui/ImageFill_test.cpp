#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FillMethod;
using engine::Vec2;

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // of the unit square
    Vec2 inside;
    Vec2 outside;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

void Fill(engine::Image& img, const FillCase& c) {
    img.setType(engine::ImageType::Filled);
    img.setFillMethod(c.method);
    img.setFillOrigin(c.origin);
    img.setFillClockwise(c.clockwise);
    img.setFillAmount(c.amount);
}

bool Covers(const engine::Image& img, Vec2 p) {
    if (engine::IsPartialRadial(img)) return engine::RadialFillCovers(img.fillOrigin(), img.fillClockwise(), img.fillAmount(), p.x, p.y);
    engine::FillSpan f;
    return engine::LinearFillSpan(img, f) && p.x >= f.s0 && p.x <= f.s1 && p.y >= f.t0 && p.y <= f.t1;
}

// The shown share of the square, sampled on a fine grid.
float Area(const engine::Image& img) {
    constexpr int kN = 400;
    int in = 0;
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x)
            if (Covers(img, {(static_cast<float>(x) + 0.5f) / kN, (static_cast<float>(y) + 0.5f) / kN})) ++in;
    return static_cast<float>(in) / (kN * kN);
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledPartFromItsOrigin) {
    const FillCase& c = GetParam();
    engine::Image img;
    Fill(img, c);
    EXPECT_NEAR(Area(img), c.area, 0.003f);
    EXPECT_TRUE(Covers(img, c.inside));
    EXPECT_FALSE(Covers(img, c.outside));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(FillCase{"left", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
                      FillCase{"right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
                      FillCase{"bottom", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
                      FillCase{"top", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
                      // From the top, a clockwise quarter covers the upper right.
                      FillCase{"radialTopCw", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
                      FillCase{"radialTopCcw", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {0.2f, 0.8f}, {0.8f, 0.8f}},
                      FillCase{"radialLeftCw", FillMethod::Radial360, 3, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
                      // The fill follows the angle, so away from the diagonals the area is not the
                      // amount. 216 degrees clockwise from the bottom end at 54 degrees: left out are
                      // the lower right eighth, the right quarter and a sliver of 0.0342 up to x 0.8633.
                      FillCase{"radialBottomCw", FillMethod::Radial360, 0, true, 0.6f, 1.0f - 0.125f - 0.25f - 0.034175f, {0.1f, 0.5f},
                               {0.9f, 0.2f}},
                      // 288 degrees anticlockwise from the right end at -72 degrees (bottom edge x 0.6625).
                      FillCase{"radialRightCcw", FillMethod::Radial360, 1, false, 0.8f, 1.0f - 0.125f - 0.084375f, {0.5f, 0.9f},
                               {0.9f, 0.45f}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST(ImageFill, EmptyFullAndSimple) {
    engine::Image img;
    img.setFillAmount(0.0f);
    EXPECT_FLOAT_EQ(Area(img), 1.0f);  // a simple image ignores the fill
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        img.setType(engine::ImageType::Filled);
        img.setFillMethod(m);
        img.setFillAmount(0.0f);
        EXPECT_EQ(Area(img), 0.0f);
        img.setFillAmount(7.0f);
        EXPECT_EQ(img.fillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(Area(img), 1.0f);
    }
}

}  // namespace
