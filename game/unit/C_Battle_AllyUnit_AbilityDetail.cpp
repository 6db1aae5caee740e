#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "game/state/Z_Database.h"

// Korean labels are shorter than the values: both columns shift toward each other. Every other
// language keeps them centred.
void C_Battle_AllyUnit::UI_AbilityDetail() {
    const bool korean = Z_Database::Game_SystemLanguage == 1;
    if (Obj_FieldAbilityDetail_Status)
        Obj_FieldAbilityDetail_Status->transform().setLocalPosition({korean ? 15.0f : 0.0f, -165.0f, 0.0f});
    if (Obj_FieldAbilityDetail_Status_Val)
        Obj_FieldAbilityDetail_Status_Val->transform().setLocalPosition({korean ? -25.0f : 0.0f, -165.0f, 0.0f});
}
