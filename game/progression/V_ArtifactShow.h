#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <array>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class V_SoundManager;

// The equipped-artifact panel: the run's ten slots as cards, opened from the pause and from the
// result. In a live battle a card opens the choice's detail panel A, whose discard empties the
// slot here, and the close rebuilds the stats once; after the run a card opens the read-only
// detail panel B. On the menu camera it opens panel B for an artifact id.
class V_ArtifactShow : public engine::Component {
public:
    void Button_ArtifactShow_IN();
    void Button_ArtifactShow_IN_Result();
    void Show_ArtifactInformation();
    void Button_ArtifactSheetSelect(int EquipID);
    void Button_ArtifactDetail_OUT();
    void Button_ArtifactDetail_Discard();
    void Button_ArtifactShow_OUT();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    engine::GameObject* Obj_MainCamera = nullptr;
    std::array<engine::GameObject*, 11> Obj_Artifact_Equip{};  // cards of slots 1 to 10
    engine::GameObject* Obj_Button_ArtifactShow_IN = nullptr;
    engine::GameObject* Obj_Button_ArtifactShow_IN_Result = nullptr;
    engine::GameObject* Obj_Button_ArtifactShow_OUT = nullptr;
    engine::GameObject* Obj_FieldArifactShow = nullptr;
    engine::GameObject* Obj_FieldArtifactDetailA = nullptr;
    engine::GameObject* Obj_Button_ArtifactDetailA_Discard = nullptr;
    engine::GameObject* Obj_FieldArtifactDetailB = nullptr;
    engine::GameObject* Obj_Button_ArtifactDetailB_OUT = nullptr;
    engine::Image* Img_ArtifactDetailB_Portrait = nullptr;
    engine::Text* Text_ArtifactDetailB_Name = nullptr;
    engine::Text* Text_ArtifactDetailB_Grade = nullptr;
    engine::Text* Text_ArtifactDetailB_Effect = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;

private:
    void FillCards();
    void Press(engine::GameObject* button);
};
