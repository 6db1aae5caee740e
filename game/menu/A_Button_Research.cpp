/*
 * Turns a press into a research call carrying the button's tag, dropped when the camera or menu is
 * missing.
 */
#include "game/menu/A_Button_Research.h"

#include "engine/core/GameObject.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/ui/MenuUi.h"

void A_Button_Research::Button_ResearchON() {
    if (!Obj_MainCamera) return;
    if (auto* menu = Obj_MainCamera->GetComponent<A_MainMenuInformation>()) menu->Button_Research(menu_ui::TagInt(gameObject()));
}
