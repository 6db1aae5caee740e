/*
 * Forwards a press with the tag read at that moment, and does nothing without a camera or menu
 * component.
 */
#include "game/menu/A_Button_Experiment.h"

#include "engine/core/GameObject.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/ui/MenuUi.h"

void A_Button_Experiment::Button_Experiment() {
    if (!Obj_MainCamera) return;
    if (auto* menu = Obj_MainCamera->GetComponent<A_MainMenuInformation>()) menu->Button_Experiment(menu_ui::TagInt(gameObject()));
}
