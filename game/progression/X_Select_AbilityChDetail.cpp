/*
 * Reads a trait index from the button's tag, hands it to the detail panel, then plays the click
 * sound and sets the portrait to full white.
 */
#include "game/progression/X_Select_AbilityChDetail.h"

#include "engine/core/GameObject.h"
#include "engine/io/InvariantNumber.h"
#include "engine/ui/Image.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/state/V_SoundManager.h"

void X_Select_AbilityChDetail::Button_Select() {
    engine::GameObject* sheet = Obj_AbilityChDetailSheet ? Obj_AbilityChDetailSheet : gameObject();
    const auto tag = engine::ParseInt(sheet->tag());
    IsTagInt = tag.has_value();
    // An unreadable tag selects index 0 as well; only IsTagInt tells them apart.
    SheetTagInt = tag.value_or(0);
    if (Obj_AllyUnit) {
        if (auto* detail = Obj_AllyUnit->GetComponent<V_AbilityDetail>()) detail->Button_AbilityChDetail(SheetTagInt);
    }
    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 1);
    if (Img_AbilityChDetail_Portrait) Img_AbilityChDetail_Portrait->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}
