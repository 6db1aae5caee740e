/*
 * Passes the option number in the button's object name to the ability manager, then starts the
 * press effect.
 */
#include "game/progression/X_Select_AbilityCh.h"

#include "engine/core/GameObject.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/PressFeedback.h"

void X_Select_AbilityCh::Button_Select() {
    engine::GameObject* sheet = Obj_AbilityChSheet ? Obj_AbilityChSheet : gameObject();
    IsNameInt = sheet->nameIsInt();
    // A name that is not a number is sent as 0, which is none of the options 1 to 3.
    SheetNameInt = IsNameInt ? sheet->nameInt() : 0;
    if (Obj_MainCamera) {
        if (auto* manager = Obj_MainCamera->GetComponent<V_Ability_Manager>()) manager->Button_AbilityCh(SheetNameInt);
    }
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&sheet->transform()));
}

engine::Routine X_Select_AbilityCh::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button, 0.8f, 0.15f, 0.82f);
}
