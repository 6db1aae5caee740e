/*
 * Fills a card with the portrait and level of one ability and opens the ability's detail on a tap.
 * Start_AbilityShow resolves the object name to an ability id and keeps it; Button_Select passes
 * on that stored id, so the card has to be filled first and again whenever its name changes.
 */
#include "game/progression/X_Select_AbilityShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/state/Z_Database.h"
#include "game/state/PressFeedback.h"

void X_Select_AbilityShow::Start_AbilityShow() {
    engine::GameObject* sheet = Obj_AbilityShowSheet ? Obj_AbilityShowSheet : gameObject();
    IsNameInt = sheet->nameIsInt();
    SheetNameInt = IsNameInt ? sheet->nameInt() : 0;
    if (Img_AbilityPortrait) Img_AbilityPortrait->setSprite(Sprite_Trans);
    // Hidden on every refresh, because only the branch for a maxed ability in a battle turns it on
    // again.
    if (Obj_AbilityShowSheet_TextLevelMax) Obj_AbilityShowSheet_TextLevelMax->SetActive(false);

    const bool menu = Z_Database::Scene_Present == "MainMenu";
    const auto& learned = Z_Database::List_AllyAbilityLearn;
    if (menu) {
        Apply_AbilityID = SheetNameInt;
    } else {
        const bool inList = SheetNameInt >= 0 && static_cast<std::size_t>(SheetNameInt) < learned.size();
        // An index outside the learned list gives id 0.
        Apply_AbilityID = inList ? learned[static_cast<std::size_t>(SheetNameInt)] : 0;
    }
    const int id = Apply_AbilityID;
    if (Img_AbilityPortrait) {
        if (IsMasteredClassId(id)) {
            // A mastered class has no portrait lookup of its own: the offset is subtracted to use
            // the portrait of the base class, with a reddish tint to set it apart.
            Img_AbilityPortrait->setSprite(AbilityPortrait(id - kMasteredClassOffset));
            Img_AbilityPortrait->setColor({230.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f});
        } else {
            Img_AbilityPortrait->setSprite(AbilityPortrait(id));
        }
    }
    Apply_AbilityLevel = HeldLevel(id);

    const TableRow& row = AbilityRow(id);
    Apply_AbilityLevelMax = row.Int("최대레벨");
    std::string text;
    if (menu) {
        // The menu shows the highest level of the row, whatever level is held.
        text = "<color=#00FF00>MAX Lv " + std::to_string(Apply_AbilityLevelMax) + "</color>";
    } else if (IsClassId(id) || IsMasteredClassId(id)) {
        // Classes show a label in place of a level.
        text = "<color=#00FFC8>" + menu_ui::LabelCellOr(26, "전투 정보", "Class") + "</color>";
    } else if (Apply_AbilityLevel < static_cast<float>(Apply_AbilityLevelMax)) {
        text = "Lv " + ShortNumber(Apply_AbilityLevel);
    } else {
        text = "<color=#00FF00>MAX Lv " + ShortNumber(Apply_AbilityLevel) + "</color>";
        if (Obj_AbilityShowSheet_TextLevelMax) Obj_AbilityShowSheet_TextLevelMax->SetActive(true);
    }
    if (Text_AbilityLevel) Text_AbilityLevel->setText(text);
}

void X_Select_AbilityShow::Button_Select() {
    if (Obj_AllyUnit) {
        if (auto* detail = Obj_AllyUnit->GetComponent<V_AbilityDetail>()) detail->Display_AbilityDetail(Apply_AbilityID);
    }
    engine::GameObject* sheet = Obj_AbilityShowSheet ? Obj_AbilityShowSheet : gameObject();
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&sheet->transform()));
}

engine::Routine X_Select_AbilityShow::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button, 0.97f, 0.15f, 1.0f);
}
