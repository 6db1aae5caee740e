#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class V_SoundManager;

// One artifact card: a slot of the artifact choice or of the equipped-artifact panel, or a cell of
// the encyclopedia. Its object name is the artifact id it shows (negative when reinforced, "0"
// for an empty slot) and its tag the slot number 1 to 10; a tap goes by the scene state: in the
// menu the id opens the read-only detail, in a live battle the slot goes to the choice's handler,
// after the run the slot opens the read-only detail.
class X_Select_Artifact : public engine::Component {
public:
    // Refreshes the card from its name: portrait, grade frame, reinforce mark and background.
    void Start_Artifact();
    void Button_Select();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_ArtifactSheet = nullptr;
    engine::GameObject* Obj_ArtifactSheet_ReinforceMark = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::Image* Img_ArtifactPortrait = nullptr;
    engine::Image* Img_ArtifactSheet = nullptr;
    // The frame of the artifact's grade; hidden on an empty card.
    engine::Image* Img_ArtifactGradeFrame = nullptr;

    int Apply_ArtifactID = 0;
    int Apply_ArtifactID_Abs = 0;
    int Apply_ArtifactGrade = 0;
    int SheetNameInt = 0;
    bool IsNameInt = false;
    int SheetTagInt = 0;
    bool IsTagInt = false;
};
