/*
 * Draws an artifact card from its object name and sends taps to the handler for the current scene.
 * Start_Artifact parses the name and tag into fields, and Button_Select sends those fields on
 * without parsing again, so a card that is renamed needs a new Start_Artifact before it is tapped.
 */
#include "game/progression/X_Select_Artifact.h"

#include "engine/core/GameObject.h"
#include "game/state/BattleBoard.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/PressFeedback.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "engine/ui/Image.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Accepts a string only if all of it is a number that fits an int: "-105" gives -105, while "",
// "12a" and an overflowing value give false. The reset at the end matters for "12a", where
// from_chars has already stored 12.
bool ParseInt(const std::string& s, int& out) {
    out = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    const bool ok = !s.empty() && ec == std::errc{} && ptr == s.data() + s.size();
    if (!ok) out = 0;
    return ok;
}

}  // namespace

void X_Select_Artifact::Start_Artifact() {
    engine::GameObject* sheet = Obj_ArtifactSheet ? Obj_ArtifactSheet : gameObject();
    IsNameInt = ParseInt(sheet->name(), SheetNameInt);
    IsTagInt = ParseInt(sheet->tag(), SheetTagInt);
    // INT_MIN has no absolute value and names no artifact: it shows as an empty slot.
    if (SheetNameInt == std::numeric_limits<int>::min()) SheetNameInt = 0;
    Apply_ArtifactID = SheetNameInt;
    // Portrait and grade are looked up by the absolute id; the sign only selects the reinforced
    // look.
    Apply_ArtifactID_Abs = std::abs(Apply_ArtifactID);
    if (Img_ArtifactPortrait) Img_ArtifactPortrait->setSprite(AbilityPortrait(Apply_ArtifactID_Abs));
    Apply_ArtifactGrade = AbilityRow(Apply_ArtifactID_Abs).Int("요구레벨");
    const bool reinforced = Apply_ArtifactID < 0;
    if (Obj_ArtifactSheet_ReinforceMark) Obj_ArtifactSheet_ReinforceMark->SetActive(reinforced);
    const auto& c = reinforced ? V_Artifact_Manager::kColorReinforced : V_Artifact_Manager::kColorPlain;
    if (Img_ArtifactSheet) Img_ArtifactSheet->setColor({c[0], c[1], c[2], 1.0f});
    if (Img_ArtifactGradeFrame) {
        // The grade is used directly as the index into the frame list, so the range check also
        // protects that access.
        const bool graded = Apply_ArtifactGrade >= 1 && Apply_ArtifactGrade <= 3 && Apply_ArtifactID != 0;
        Img_ArtifactGradeFrame->gameObject()->SetActive(graded);
        if (graded)
            Img_ArtifactGradeFrame->setSprite(
                Z_Database::SpriteList_ArtifactGradeFrame[static_cast<std::size_t>(Apply_ArtifactGrade)]);
    }
}

void X_Select_Artifact::Button_Select() {
    auto* show = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_ArtifactShow>() : nullptr;
    if (Z_Database::Scene_Present == "MainMenu") {
        if (show) show->Button_ArtifactSheetSelect(SheetNameInt);
    } else if (BattleBoard::Battle_IsPlay && C_Battle_AllyUnit::Unit_IsLive) {
        // An unreadable tag arrives as slot 0, which the manager's range check turns away.
        if (auto* m = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Artifact_Manager>() : nullptr)
            m->Button_ArtifactSheetSelect(SheetTagInt);
    } else if (show) {
        show->Button_ArtifactSheetSelect(SheetTagInt);
    }
    engine::GameObject* sheet = Obj_ArtifactSheet ? Obj_ArtifactSheet : gameObject();
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&sheet->transform()));
}

engine::Routine X_Select_Artifact::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button, 0.97f, 0.15f, 1.0f);
}
