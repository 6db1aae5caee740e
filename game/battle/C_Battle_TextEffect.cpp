/*
 * Plays a floating text: Start_TextEffect sets it up invisible and starts the routine that moves,
 * brightens and fades it. The base colour is kept in members because each step computes its tint
 * from it afresh. When the routine ends, the object returns to the shared pool.
 */
#include "game/battle/C_Battle_TextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/BattleBoard.h"

void C_Battle_TextEffect::Start_TextEffect(std::string PTextEffect_Text, int PTextEffect_FontSize,
                                           float PTextEffect_ColorR, float PTextEffect_ColorG, float PTextEffect_ColorB) {
    TextEffect_ColorR = PTextEffect_ColorR;
    TextEffect_ColorG = PTextEffect_ColorG;
    TextEffect_ColorB = PTextEffect_ColorB;
    if (Text_TextEffect) {
        Text_TextEffect->setColor({TextEffect_ColorR, TextEffect_ColorG, TextEffect_ColorB, 0.0f});
        Text_TextEffect->setFontSize(PTextEffect_FontSize);
        Text_TextEffect->setText(std::move(PTextEffect_Text));
    }
    SetPlateAlpha(0.0f);
    StartRoutine("Play_TextEffect", Play_TextEffect());
}

void C_Battle_TextEffect::SetPlateAlpha(float textAlpha) {
    // Dark enough at full strength for the light texts to read at 4.5:1 over snow.
    constexpr float kPlateAlpha = 0.65f;
    if (Img_TextEffectBack) Img_TextEffectBack->setColor({0.0f, 0.0f, 0.0f, kPlateAlpha * engine::Clamp(textAlpha, 0.0f, 1.0f)});
}

engine::Routine C_Battle_TextEffect::Play_TextEffect() {
    for (int i = 0;; ++i) {
        if (Transform_ObjTextEffect) {
            // Along its own up direction: the second column of its world matrix.
            engine::Affine m = Transform_ObjTextEffect->WorldMatrix();
            // Normalized so that a scaled object still moves by the same step vector.
            engine::Vec3 up = engine::Vec3{m.c, m.d, 0.0f}.Normalized();
            Transform_ObjTextEffect->Translate(up * 1.33f);
        }
        co_await engine::Wait(0.025f);
        // A whitening flash: 0.3 is added to each channel at first, 0.02 at i = 7 and nothing from
        // i = 8 on.
        float w = engine::Clamp(0.3f - 0.04f * static_cast<float>(i), 0.0f, 1.0f);
        // Starts at 2, so the text stays fully opaque until i = 12 (1.04) and then fades to 0 at i
        // = 25.
        const float alpha = 2.0f - 0.08f * static_cast<float>(i);
        if (Text_TextEffect) Text_TextEffect->setColor({TextEffect_ColorR + w, TextEffect_ColorG + w, TextEffect_ColorB + w, alpha});
        SetPlateAlpha(alpha);
        if (i + 1 > 25) break;
    }
    if (Obj_TextEffect) {
        // Pooled before it is switched off, since deactivating the object ends its routine.
        BattleBoard::List_TextEffect_Empty.push_back(Obj_TextEffect);
        Obj_TextEffect->SetActive(false);
    }
}
