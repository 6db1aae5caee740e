#include "game/progression/X_Select_AbilityCh.h"

#include "engine/core/GameObject.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/V_SoundManager.h"

void X_Select_AbilityCh::Button_Select() {
    engine::GameObject* sheet = Obj_AbilityChSheet ? Obj_AbilityChSheet : gameObject();
    IsNameInt = sheet->nameIsInt();
    SheetNameInt = IsNameInt ? sheet->nameInt() : 0;
    if (Obj_MainCamera) {
        if (auto* manager = Obj_MainCamera->GetComponent<V_Ability_Manager>()) manager->Button_AbilityCh(SheetNameInt);
    }
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&sheet->transform()));
}

engine::Routine X_Select_AbilityCh::ButtonClickEffect(engine::Transform* Transform_Button) {
    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 1);
    Transform_Button->setLocalScale({0.8f, 0.8f, 1.0f});
    co_await engine::WaitRealtime(0.15f);
    Transform_Button->setLocalScale({0.82f, 0.82f, 1.0f});
}
