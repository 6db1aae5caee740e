#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A picture stretched over its rectangle; without a picture, a plain rectangle in its colour
// (covers, veils, fades). A filled image shows the part fillAmount says, from its origin.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(const Sprite* sprite) : Graphic(true), sprite_(sprite) {}

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }

    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1 in the order of the enums above for the fill method.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = static_cast<int>(o); }
    void setFillOrigin(RadialOrigin o) { fillOrigin_ = static_cast<int>(o); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool c) { fillClockwise_ = c; }
    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void setFillAmount(float f) { fillAmount_ = Clamp(f, 0.0f, 1.0f); }

private:
    const Sprite* sprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
