/*
 * Reads the class id from the card object's name at start and hands it to the menu on a click; a
 * non-numeric name counts as 0.
 */
#include "game/menu/V_Select_Class.h"

#include "engine/core/GameObject.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/state/V_SoundManager.h"

void V_Select_Class::Start() {
    IsNameInt = gameObject()->nameIsInt();
    SheetNameInt = IsNameInt ? gameObject()->nameInt() : 0;
}

void V_Select_Class::Button_SelectClass() {
    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 1);
    if (!Obj_MainCamera) return;
    if (auto* menu = Obj_MainCamera->GetComponent<A_MainMenuInformation>()) menu->Select_Class(SheetNameInt);
}
