/*
 * Links the two progression managers to the battle controller and has their panels built on the
 * canvas. Each function first copies the controller's pointers into the manager, then packs those
 * the panel builder needs into a local parts struct. They are copied as they stand at the call, so
 * a controller field set later does not reach the manager or the parts through here. The artifact
 * function also carries results back to the controller.
 */
#include "game/scenes/BattleFieldProgressionUi.h"

#include "game/battle/C_Battle_Manager.h"
#include "game/progression/ArtifactPanels.h"
#include "game/progression/ProgressionPanels.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"

void BuildProgressionBattleUi(V_Ability_Manager& m, C_Battle_Manager& battle, engine::Transform* canvas) {
    m.Obj_MainCamera = battle.Obj_MainCamera;
    m.Obj_AllyUnit = battle.Obj_UnitAlly;
    m.Script_SoundManager = battle.Script_SoundManager;
    m.Obj_Fade = battle.Obj_Fade;
    m.Img_Fade = battle.Img_Fade;
    m.Img_ManaBar_Front = battle.Img_ManaBar_Front;
    m.Sprite_ManaBar_Normal = battle.Sprite_ManaBar_Normal;
    m.Sprite_ManaBar_Max = battle.Sprite_ManaBar_Max;
    m.Obj_FieldArifactShow = battle.Obj_FieldArtifactShow;

    // These parts go one way: nothing is read back from them after the build, unlike in the
    // artifact function below.
    ProgressionBattleParts parts;
    parts.Obj_MainCamera = battle.Obj_MainCamera;
    parts.Script_AllyUnit = battle.Script_AllyUnit;
    parts.Script_SoundManager = battle.Script_SoundManager;
    parts.Obj_FieldAbilityShow = battle.Obj_FieldAbilityShow;
    parts.Obj_ButtonAbilityShow_IN = battle.Obj_ButtonAbilityShow_IN;
    parts.Obj_FieldStop = battle.Obj_FieldStop;
    BuildProgressionPanels(m, parts, canvas);
}

void BuildArtifactBattleUi(V_Artifact_Manager& m, C_Battle_Manager& battle, engine::Transform* canvas) {
    m.Obj_MainCamera = battle.Obj_MainCamera;
    m.Obj_AllyUnit = battle.Obj_UnitAlly;
    m.Script_SoundManager = battle.Script_SoundManager;

    // The kept parts start as the controller has them: a build cut short leaves the rest as it was.
    ArtifactBattleParts parts;
    parts.Obj_MainCamera = battle.Obj_MainCamera;
    parts.Script_SoundManager = battle.Script_SoundManager;
    parts.Script_AbilityManager = battle.Script_AbilityManager;
    parts.Obj_FieldArtifactShow = battle.Obj_FieldArtifactShow;
    parts.Obj_ButtonArtifactShow_IN = battle.Obj_ButtonArtifactShow_IN;
    parts.Obj_FieldStop = battle.Obj_FieldStop;
    // From here on the fields go both ways: the five set here are the ones copied back after the
    // build, while those above are input only.
    parts.Text_ArtifactDetailA_Effect = battle.Text_ArtifactDetailA_Effect;
    parts.Text_ArtifactDetailB_Effect = battle.Text_ArtifactDetailB_Effect;
    parts.Text_ArtifactField_Effect = battle.Text_ArtifactField_Effect;
    parts.Script_ArtifactShow = battle.Script_ArtifactShow;
    parts.Obj_ButtonArtifactShow_OUT = battle.Obj_ButtonArtifactShow_OUT;
    BuildArtifactPanels(m, parts, canvas);
    // parts is a local that ends with this function, so what the build put into it reaches the
    // controller only through these copies; a field added to the round trip needs a line both here
    // and before the call.
    battle.Text_ArtifactDetailA_Effect = parts.Text_ArtifactDetailA_Effect;
    battle.Text_ArtifactDetailB_Effect = parts.Text_ArtifactDetailB_Effect;
    battle.Text_ArtifactField_Effect = parts.Text_ArtifactField_Effect;
    battle.Script_ArtifactShow = parts.Script_ArtifactShow;
    battle.Obj_ButtonArtifactShow_OUT = parts.Obj_ButtonArtifactShow_OUT;
}
