/*
 * Sends the menu both the pressed button object and its tag number; a missing camera or controller
 * drops the press.
 */
#include "game/menu/A_Button_JournalShow.h"

#include "engine/core/GameObject.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/ui/MenuUi.h"

void A_Button_JournalShow::Button_JournalShow() {
    if (!Obj_MainCamera) return;
    if (auto* menu = Obj_MainCamera->GetComponent<A_MainMenuInformation>())
        menu->Button_JournalShow(gameObject(), menu_ui::TagInt(gameObject()));
}
