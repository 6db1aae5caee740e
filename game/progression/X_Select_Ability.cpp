/*
 * Shows one offered ability on a card and applies it when the card is tapped. Fill turns the
 * object name into an index into the offer, works out the level the ability would reach and picks
 * the matching text. A tap then relies on the id and trait level that Fill stored: it sets the
 * heal, raises the player level, and either learns the ability and ends the level-up or opens the
 * trait choice. The static Ability_SelectON flag is shared by the cards and lets one tap through
 * per offer.
 */
#include "game/progression/X_Select_Ability.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/PressFeedback.h"

namespace {

using DB = Z_Database;

void SetText(engine::Text* t, std::string s) {
    if (t) t->setText(std::move(s));
}

}  // namespace

void X_Select_Ability::OnEnable() { Fill(); }

V_Ability_Manager* X_Select_Ability::Manager() const {
    return Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Ability_Manager>() : nullptr;
}

void X_Select_Ability::Fill() {
    engine::GameObject* sheet = Obj_AbilitySheet ? Obj_AbilitySheet : gameObject();
    sheet->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    SetText(Text_AbilityName, "");
    SetText(Text_AbilityEffect, "");
    SetText(Text_AbilityLevel, "");
    IsMagicLvPlus = false;
    // A name that is not a number counts as index 0, the first entry of the offer.
    IsNameInt = sheet->nameIsInt();
    SheetNameInt = IsNameInt ? sheet->nameInt() : 0;
    if (auto* button = sheet->GetComponent<engine::Button>()) button->setEnabled(true);

    const auto& select = DB::List_AbilitySelect;
    if (SheetNameInt < 0 || static_cast<std::size_t>(SheetNameInt) >= select.size()) {
        // Id 0 makes Button_SelectAbility ignore the card; its texts were already cleared above.
        Apply_AbilityID = 0;
        return;
    }
    Apply_AbilityID = select[static_cast<std::size_t>(SheetNameInt)];
    const TableRow& row = AbilityRow(Apply_AbilityID);
    SetText(Text_AbilityName, row.Text("이름"));
    Apply_AbilityType = row.Text("유형");
    Apply_AbilityLevel = 1.0f;

    const bool magic = Apply_AbilityType == "마법";
    if (magic) {
        const float level = SpellLevel(Apply_AbilityID);
        // The card shows the level after the pick, so a spell at level 2 is shown as 3.
        Apply_AbilityLevel = level + 1.0f;
        const int threshold = SpellLevelThreshold(Apply_AbilityID);
        // Compares the level held now, not the one shown: with a threshold of 5, a spell at 4 is
        // offered as level 5 without the flag and gets it once it stands at 5.
        IsMagicLvPlus = threshold > 0 && level >= static_cast<float>(threshold);
    } else if (IsCountedAbilityId(Apply_AbilityID)) {
        // The level of these abilities is the number of learned copies, plus the one on offer: two
        // copies show level 3.
        Apply_AbilityLevel = 1.0f + static_cast<float>(LearnedCount(Apply_AbilityID));
    }

    // Becomes 1, 2 or 3 when the level to be reached is exactly a trait level of the row. If two
    // columns hold the same level, the later one wins.
    Apply_AbilityChLevel = 0;
    if (Apply_AbilityLevel == static_cast<float>(row.Int("특성A레벨"))) Apply_AbilityChLevel = 1;
    if (Apply_AbilityLevel == static_cast<float>(row.Int("특성B레벨"))) Apply_AbilityChLevel = 2;
    if (Apply_AbilityLevel == static_cast<float>(row.Int("특성C레벨"))) Apply_AbilityChLevel = 3;

    Apply_AbilityLevelMax = row.Int("최대레벨");
    // With a maximum of 5, reaching 4 shows the plain level and reaching 5 or more shows the green
    // MAX form.
    if (Apply_AbilityLevel < static_cast<float>(Apply_AbilityLevelMax))
        SetText(Text_AbilityLevel, "Lv " + ShortNumber(Apply_AbilityLevel));
    else
        SetText(Text_AbilityLevel, "<color=#00FF00>MAX Lv " + ShortNumber(Apply_AbilityLevel) + "</color>");

    // A trait level replaces the effect text. Otherwise a spell already held shows a single
    // upgrade line, 5 past the threshold and 4 before it, and the rest show their first three
    // lines.
    if (Apply_AbilityChLevel != 0) {
        SetText(Text_AbilityEffect,
                "<color=#00FFC8>" + TableRowAt(DB::Dictionary_Name, 19).Text("전투 정보") + "</color>");
    } else if (magic && Apply_AbilityLevel > 1.0f) {
        if (IsMagicLvPlus)
            SetText(Text_AbilityEffect, ColoredLine(row, 5));
        else
            SetText(Text_AbilityEffect, row.Text(LineColorColumn(4)) + WithLineBreaks(row.Text(LineTextColumn(4))) + "</color>");
    } else {
        SetText(Text_AbilityEffect, ColoredLine(row, 1) + "\n" + ColoredLine(row, 2) + "\n" + ColoredLine(row, 3));
    }

    if (Img_AbilityPortrait) {
        Img_AbilityPortrait->setSprite(AbilityPortrait(Apply_AbilityID));
        Img_AbilityPortrait->setColor(IsMagicLvPlus ? engine::Color{1.0f, 0.9607843f, 0.7058824f, 1.0f}
                                                    : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void X_Select_Ability::LevelRise() {
    C_Battle_AllyUnit::IsLevelUpON = true;
    DB::AllyUnitGlobal_Level += 1;
    if (Img_ManaBar_Front) {
        // From level 100 on the bar stays full with its own sprite.
        if (DB::AllyUnitGlobal_Level >= 100) {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Max);
            Img_ManaBar_Front->setFillAmount(1.0f);
        } else {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Normal);
        }
    }
    // Takes out a single copy, so further copies of the ability remain in the pool.
    RemoveOneCopy(DB::List_AllyAbilityPossible, Apply_AbilityID);
}

void X_Select_Ability::Button_SelectAbility() {
    if (!V_Ability_Manager::Ability_SelectON || Apply_AbilityID == 0) return;
    // Cleared before anything else, so a second tap on this or another card does nothing.
    V_Ability_Manager::Ability_SelectON = false;
    engine::GameObject* sheet = Obj_AbilitySheet ? Obj_AbilitySheet : gameObject();
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&sheet->transform()));

    // Taken before the ability is learned, so the percentage applies to the old maximum HP.
    C_Battle_AllyUnit::Unit_HpRecovery =
        engine::RoundHalfEven(HpMaxUpSum(Apply_AbilityID) * C_Battle_AllyUnit::UnitApply_HpMax * 0.01f);
    V_Ability_Manager* manager = Manager();
    LevelRise();
    V_Ability_Manager::AbilityRetrunNum = 0;
    DB::Scene_PresentAdd = "Ability";
    if (Apply_AbilityChLevel == 0) {
        DB::List_AllyAbilityLearn.push_back(Apply_AbilityID);
        if (manager) manager->End_Ability();
    } else {
        // The trait choice gets the ability through these statics, so they are set before
        // Start_AbilityCh. The id is not added to the learned list here.
        V_Ability_Manager::AbilityChID = Apply_AbilityID;
        V_Ability_Manager::AbilityChLevel = Apply_AbilityChLevel;
        if (manager) manager->Start_AbilityCh();
    }
}

engine::Routine X_Select_Ability::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}

engine::Routine X_Select_Ability::Fade_OUT() {
    if (Obj_Fade) Obj_Fade->SetActive(true);
    // Runs 21 steps, alpha 0 to 1 in twentieths, about 0.42 seconds in all.
    for (int i = 0; i <= 20; ++i) {
        if (Img_Fade) Img_Fade->setColor({0.0f, 0.0f, 0.0f, static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
}

engine::Routine X_Select_Ability::Fade_IN() {
    for (int i = 0; i <= 20; ++i) {
        if (Img_Fade) Img_Fade->setColor({0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
    // Switched off only after the last step, when the image is fully transparent.
    if (Obj_Fade) Obj_Fade->SetActive(false);
}
