#pragma once

#include "engine/core/Component.h"

#include <string>

class C_Battle_AllyUnit;

// The ability detail panel and its trait detail view, drawn from the unit's panel references
// (the Obj_FieldAbilityDetail fields of C_Battle_AllyUnit). It sits beside the unit component: on
// the battle's player object, and on the menu's camera, whose unit component only holds defaults.
// In the menu the panel shows the unit's defaults; anywhere else the running unit's applied values.
class V_AbilityDetail : public engine::Component {
public:
    void Start() override { UI_AbilityDetail(); }

    void Display_AbilityDetail(int PAbilityID);
    void Button_AbilityDetailExit();
    // The back key on a panel the details open over: closes the trait detail, else the ability
    // detail, through its own close; false when neither is open.
    bool CloseOpenDetail();
    // Places the label and value columns by the text language.
    void UI_AbilityDetail();

    // Trait buttons and the trait detail view.
    void AbilityCh_ButtonColor(int PAbilityChID, int PAbilityCh_ColorID, int PAbilityChON);
    void Button_AbilityChDetail(int PAbilityChDetail_ID);
    void Button_AbilityChDetailExit();

    // The unit whose values and panel references are used; the one on this object when not set.
    C_Battle_AllyUnit* Script_AllyUnit = nullptr;

private:
    C_Battle_AllyUnit* Unit();
    void FillSkillRows(C_Battle_AllyUnit& u, int id, bool menu);
    // FillSkillRows' two halves, skills 1 to 10 and 11 to 20.
    void FillSkillRows_MagicBulletToMeteor(C_Battle_AllyUnit& u, int id, bool menu);
    void FillSkillRows_GhostToLavaField(C_Battle_AllyUnit& u, int id, bool menu);
    void AddBattleRows(C_Battle_AllyUnit& u, int id);
    void SetRow(int k, int statName, const std::string& value);
    void SetTraitName(int k, int traitId);
    void SetTraitColours(int k);

    std::string secondsSuffix_;
};
