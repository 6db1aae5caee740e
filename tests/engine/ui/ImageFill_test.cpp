#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::FillMethod;
using engine::Vec2;

float Area(const std::vector<Vec2>& t) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        a += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) * 0.5f;
    return a;
}

bool Covers(const std::vector<Vec2>& t, Vec2 p) {
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 inside;
    Vec2 outside;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledPartFromItsOrigin) {
    const FillCase& c = GetParam();
    engine::Image img;
    img.setType(engine::ImageType::Filled);
    img.setFillMethod(c.method);
    img.setFillOrigin(c.origin);
    img.setFillClockwise(c.clockwise);
    img.setFillAmount(c.amount);
    std::vector<Vec2> tris;
    engine::BuildFillTriangles(img, tris);
    EXPECT_NEAR(Area(tris), c.area, 1e-4f);
    EXPECT_TRUE(Covers(tris, c.inside));
    EXPECT_FALSE(Covers(tris, c.outside));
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
    std::vector<Vec2> tris;
    img.setFillAmount(0.0f);
    engine::BuildFillTriangles(img, tris);
    EXPECT_NEAR(Area(tris), 1.0f, 1e-5f);  // a simple image ignores the fill
    img.setType(engine::ImageType::Filled);
    engine::BuildFillTriangles(img, tris);
    EXPECT_TRUE(tris.empty());
    img.setFillAmount(7.0f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    engine::BuildFillTriangles(img, tris);
    EXPECT_NEAR(Area(tris), 1.0f, 1e-5f);
}

}  // namespace
