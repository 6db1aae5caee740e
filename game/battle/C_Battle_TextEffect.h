#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
class Image;
class Text;
}  // namespace engine

// One pooled floating text: rises 26 steps, fades, and goes back to List_TextEffect_Empty.
class C_Battle_TextEffect : public engine::Component {
public:
    void Start_TextEffect(std::string PTextEffect_Text, int PTextEffect_FontSize, float PTextEffect_ColorR,
                          float PTextEffect_ColorG, float PTextEffect_ColorB);

    engine::GameObject* Obj_TextEffect = nullptr;
    engine::Transform* Transform_ObjTextEffect = nullptr;
    engine::Text* Text_TextEffect = nullptr;
    engine::Image* Img_TextEffectBack = nullptr;  // optional plate, faded with the text
    float TextEffect_ColorR = 0.0f, TextEffect_ColorG = 0.0f, TextEffect_ColorB = 0.0f;

private:
    engine::Routine Play_TextEffect();
    void SetPlateAlpha(float textAlpha);
};
