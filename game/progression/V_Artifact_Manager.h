#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/ArtifactOfferBoard.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class V_SoundManager;

// Artifact draws, the artifact choice and the ten equipment slots. It sits on the battle scene's
// main camera; the menu's camera has one too, used there only to write an artifact's detail.
class V_Artifact_Manager : public engine::Component, public ArtifactOfferBoard {
public:
    static constexpr int kSlots = 10;

    // One draw of the kind in Z_Database::ArtifactType; it pauses the battle and opens the choice.
    // A draw that finds nothing to give closes again and lets play go on.
    void Create_Artifact();

    // Writes an artifact's name, grade, effect lines and portrait into the given elements and
    // shows the panel of the show type: 1 the choice, 2 detail panel A, 3 detail panel B.
    void Show_ArtifactDetail(int PShowType, int PArtifactID, engine::Text* PText_Artifact_Name,
                             engine::Text* PText_Artifact_Grade, engine::Text* PText_Artifact_Effect,
                             engine::Image* PImg_Artifact_Portrait);

    // The choice's handlers.
    void Button_ArtifactSheetSelect(int EquipID);
    void Button_ArtifactSelect();
    void Button_Artifact_Discard();
    void Button_ArtifactDetail_OUT();
    void Button_ArtifactDetail_Discard();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    // The candidates of the current draw: List_ArtifactPossible (ArtifactOfferBoard).

    int ArtifactID_Obtain = 0;  // the drawn artifact, negative when reinforced
    bool Artifact_IsReinforce = false;
    int ArtifactID_SelectEquip = 0;  // the slot last tapped in a live battle
    // The target slot flags of slots 1 to 10 (item 0 unused).
    std::array<bool, kSlots + 1> IsEquipChange{};

    // Scene references.
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_AllyUnit = nullptr;
    std::array<engine::GameObject*, kSlots + 1> Obj_Artifact_Equip{};         // slot cards 1 to 10
    std::array<engine::Image*, kSlots + 1> Img_ArtifactSheet_Equip{};         // their backgrounds
    engine::GameObject* Obj_Button_ArtifactSelect = nullptr;
    engine::GameObject* Obj_Button_ArtifactDiscard_S = nullptr;
    engine::GameObject* Obj_FieldArifactShow = nullptr;
    engine::GameObject* Obj_CanvasArtifact = nullptr;
    engine::GameObject* Obj_FieldArtifactDetailA = nullptr;
    engine::GameObject* Obj_FieldArtifactDetailB = nullptr;
    engine::GameObject* Obj_Button_ArtifactDetailA_OUT = nullptr;
    engine::GameObject* Obj_Button_ArtifactDetailA_Discard = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::Text* Text_ArtifactObtain_Name = nullptr;
    engine::Text* Text_ArtifactObtain_Grade = nullptr;
    engine::Text* Text_ArtifactObtain_Effect = nullptr;
    engine::Text* Text_ArtifactObtain_Select = nullptr;
    engine::Image* Img_ArtifactObtain_Portrait = nullptr;
    engine::Text* Text_ArtifactDetailA_Name = nullptr;
    engine::Text* Text_ArtifactDetailA_Grade = nullptr;
    engine::Text* Text_ArtifactDetailA_Effect = nullptr;
    engine::Image* Img_ArtifactDetailA_Portrait = nullptr;

    // The slot background colours.
    static constexpr std::array<float, 3> kColorPlain{0.087f, 0.087f, 0.087f};
    static constexpr std::array<float, 3> kColorReinforced{0.12f, 0.087f, 0.0985f};
    static constexpr std::array<float, 3> kColorTarget{0.15f, 0.15f, 0.138f};
    static constexpr std::array<float, 3> kColorUpgrade{0.158f, 0.158f, 0.12f};

    // The slot value of slot 1 to 10, 0 for any other number or a list too short.
    static int SlotValue(int slot);
    // The first slot 1 to 10 holding `value`, or 0.
    static int SlotHolding(int value);
    // The obtain-limit entry of an artifact in a form: id - 100 plain, id + 100 reinforced. The
    // list is padded to its size first, so an entry is always there.
    static int& ObtainLimitEntry(int artifactId, bool reinforced);
    // The grade pool (1 C, 2 B, 3 A) a request kind gives for the roll a, 0 when none.
    static int GradeForRequest(int artifactType, int a);
    // The reinforcement roll: true when the chance reaches z.
    static bool ReinforceRoll(float survivalTime, int bonus, int z);

private:
    // The candidate list of a draw of `grade` in a form, with or without the ids cooling down.
    void BuildCandidates(int grade, bool reinforced, const std::vector<int>* coolingDown);
    // Equip or leave: the stat rebuild of type 2 reads the slots, closes the choice and resumes.
    void EndChoice();
    // The draw found nothing: the overlay is undone and play goes on as it was before the draw.
    void EndEmptyDraw();
    void RefreshSlotCards();
    void PaintSlot(int slot);
    void PaintAllSlots();
    bool UpgradePending() const;
    bool IsShown(const engine::GameObject* o) const;
    void Press(engine::GameObject* button);
    void SetSelectInteractable(bool on);
    void ShowSelectHint(bool upgrade);
};
