#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleFlow.h"
#include "game/state/BattleBoard.h"
#include "game/state/SoundLimitBoard.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class Image;
class Text;
class SpriteRenderer;
class BoxCollider;
struct Sprite;
}  // namespace engine

class C_Battle_AllyUnit;
class C_Battle_EnemyUnit;
class C_Battle_EnemyUnitVoid;
class V_Ability_Manager;
class V_Artifact_Manager;
class V_AbilityShow;
class V_ArtifactShow;
class Z_GPGSManager;
class V_SoundManager;

// The battle scene's controller on its main camera. Statics are shared with every battle
// component and outlive the scene, so set-up empties and refills them at each battle.
class C_Battle_Manager : public engine::Component, public BattleBoard, public SoundLimitBoard, public BattleFlow {
public:
    C_Battle_Manager();

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    // The back key's first step on the learned-ability panel: closes the trait or ability detail
    // open over it; false when none is open.
    bool CloseAbilityDetail();

    // Spawners (also called from the field-wipe and the death of an id-16 enemy).
    void Create_UnitEnemy_Minion(int PMinionID, int PCreateNum, float PVectorX, float PVectorY, float PVectorZ);
    // Field items dropped at an enemy, cycling through List_Item_Enemy.
    void CreateItem_Enemy(int PCreateType, int PCreateNum, float PTransform_EnemyPositionX,
                          float PTransform_EnemyPositionY);
    // A ring of items around the player; at most 10, the size of List_Item_MagicCircle.
    void CreateItem_Character(int PCreateNum) override;
    // Books a point cell of size 1, 2 or 3 and shows its value.
    void ItemCellObtain(int ApplyCellID);
    // The kind of an enemy drop of that type, `roll` its draw (U{1..150}); 0 for none.
    static int EnemyDropKind(int PCreateType, int roll);
    // The kind of a ring drop from its draw d (U{1..200}).
    static int RingDropKind(int d, int hpBallCreateRan);
    // The point value of a cell of that size at the point rate given.
    static int ItemCellValue(int ApplyCellID, float pointBonusRatio, int bounsPointRate);
    // Fills the snapshot arrays and lists from the live run and writes the autosave files.
    void StartAutoSave() override;
    // Brings the live run back from the snapshot (the opening's resumed branch).
    void RestoreAutoSave();
    // The slots of the two snapshot arrays that hold a field, in map order.
    static std::vector<int> SnapshotIntSlots();
    static std::vector<int> SnapshotFloatSlots();
    // The field-wipe loop; the field-wipe code fills these in.
    void ArmageddonAttack() override;
    void ArmageddonAttack_Stop() override;
    void ArmageddonDelay_Apply(float PSpeed);

    // Pause, give-up and exit.
    void Button_StopGamePlay();
    void Button_StopExit();
    void Instant_StopExit() override;
    void Button_GameGiveUp_IN();
    void Button_GameGiveUp_OUT();
    void Button_GameGiveUp_ON();
    void Button_GameExit_IN();
    void Button_GameExit_OUT();
    void Button_GameExit_ON();
    void StartButtonClickEffect(engine::Transform* Transform_Button);

    // End of the run and the way back to the menu.
    void End_Battle() override;
    // Gets the end's screens ready ahead: the font sizes of the result, science, practice and
    // reward screens when the unit falls for good, the result's texts laid out and rasterised
    // in the frames before its fade-in shows them.
    void ResultFontsAhead() override;
    void ResultTextsAhead();
    void Button_SceneMove();
    void Button_RewardClass();
    void Button_Status_IN_Result();
    void Button_Status_OUT_Result();
    void Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName);

    // The escalation step on its own, so the growth can be checked without waiting 30 s per step.
    void EnemyLevelUp_Step(int& AutoSaveDelay);
    // The reward points of the run's end from its parts (kept pure for the booking checks).
    static int RunRewardPoint(float pointBonusRatio, int bounsPointRate, float timeReward, float killReward);
    static int ScienceTally(int rewardPoint);
    // Writes a clock text such as "03 : 07".
    static std::string ClockText(float seconds);
    // points + add, held to the int range (a damaged progress file may hold any number).
    static int AddPoints(int points, long long add);

    // Journal pop-ups and endings, the end chain after End_Battle.
    void Button_JournalExit();
    void Button_EndingExit();
    // The reward lines of a journal's pop-up, with its reward area and points.
    static std::string JournalRewardText(int journalId, int& areaLine, int& points);

    // Area atmosphere: the area-1 tint of step W, a pulse area's tint at step k of ramp A or B
    // (transparent black for an area without pulses), and a rush wave's kind for a drawn kind
    // and its roll (U{1..100}, read only for kinds 16 and 21).
    static engine::Color AreaOneTint(int W);
    static engine::Color PulseTint(int area, bool rampB, int k);
    static int RushKind(int kind, int roll);

    // ---- The run flags, shared values, rosters and pools are on BattleBoard (with the pool and
    // slot look-ups), the sound limits on SoundLimitBoard.

    // ---- Instance: spawning and escalation.
    float EnemyCreateDelay = 0.0f;
    float EnemyCreateDelay_Dec = 0.0f;
    float EnemyCreateDelay_DecNum = 0.0007f;
    float EnemyVoidCreateDelay_Dec = 0.0f;
    float EnemySpecialCreateDelay = 7.0f;
    int EnemyLevelNum = 0;
    int EnemyVoidON = 0;
    int Fix_XSignRan = 5, Fix_YSignRan = 5, Fix_XRan = 4;
    float UnitEnemyMaxNumBonus = 0.0f;
    int UnitEnemy11MaxNum = 0;
    int UnitEnemy12Num = 0, UnitEnemy13Num = 0, UnitEnemy14Num = 0, UnitEnemy15Num = 0, UnitEnemy16Num = 0,
        UnitEnemy17Num = 0, UnitEnemy18Num = 0, UnitEnemy21Num = 0, UnitEnemy23Num = 0, UnitEnemy25Num = 0,
        UnitEnemy26Num = 0;
    int UnitEnemy12LevelNum = 0, UnitEnemy13LevelNum = 0, UnitEnemy14LevelNum = 0, UnitEnemy15LevelNum = 0,
        UnitEnemy16LevelNum = 0, UnitEnemy17LevelNum = 0, UnitEnemy18LevelNum = 0, UnitEnemy20LevelNum = 0,
        UnitEnemy21LevelNum = 0, UnitEnemy22LevelNum = 0, UnitEnemy23LevelNum = 0, UnitEnemy24LevelNum = 0,
        UnitEnemy25LevelNum = 0, UnitEnemy26LevelNum = 0;
    int UnitEnemy12MaxNum = 0, UnitEnemy13MaxNum = 0, UnitEnemy14MaxNum = 0, UnitEnemy15MaxNum = 0,
        UnitEnemy16MaxNum = 0, UnitEnemy17MaxNum = 0, UnitEnemy18MaxNum = 0, UnitEnemy21MaxNum = 0,
        UnitEnemy22MaxNum = 0, UnitEnemy23MaxNum = 0, UnitEnemy24MaxNum = 0, UnitEnemy25MaxNum = 0,
        UnitEnemy26MaxNum = 0;
    std::vector<int> List_ApplyUnitEnemyDistribution;
    std::vector<int> List_ApplyUnitEnemySpecialDistribution;
    std::vector<int> List_ApplyEnemyAbilityPossible;
    std::vector<float> List_ApplyUnitEnemyStatGrowth01, List_ApplyUnitEnemyStatGrowth02, List_ApplyUnitEnemyStatGrowth03,
        List_ApplyUnitEnemyStatGrowth04, List_ApplyUnitEnemyStatGrowth05, List_ApplyUnitEnemyStatGrowth06,
        List_ApplyUnitEnemyStatGrowth07, List_ApplyUnitEnemyStatGrowth08;
    bool IsRushON = false;
    float RushDelayBonus_Min = 0.0f, RushDelayBonus_Max = 0.0f, RushTimeBonus_Max = 0.0f;

    // ---- Instance: terrain, clock, rewards and screens.
    int LandType = 0;
    int WeatherNum = 0;
    std::string WeatherName;
    int Time_Min = 0, Time_Sec = 0;
    int BounsPointRate = 0;
    float Time_RewardPoint = 0.0f;
    float Time_RewardPointInc = 0.02f;
    int Reward_ItemCellPoint = 0;
    bool StartStopGame = false;
    int RewardPoint = 0;
    int RewardLevelUp = 0;
    int SciencePointNum_Past = 0;
    int RewardPoint_Practice = 0;
    int PracticePointNum_Past = 0;
    float ExplainColor_R = 0.0f, ExplainColor_G = 0.0f, ExplainColor_B = 0.0f;
    std::vector<int> List_ApplyJournalID, List_ApplyAbilityClassReward, List_ApplyAbilityClassPossible;
    bool IsArmageddonContinue = false;
    int ArmageddonTimeNum = 0, ArmageddonRaptureNum = 0;
    bool ArmageddonFirstCast = false;
    // The end chain: a final journal plays the ending before the result; one tap per pop-up and
    // one science tally per run.
    bool IsEndingDue = false, IsJournalShown = false, IsSceneMoveStarted = false;
    float Apply_ArmageddonPSpeed = 0.0f, Apply_ArmageddonDelayNum = 0.0f, Apply_ArmageddonRatureHpRecovery = 0.0f;
    int EndingNum = 0;

    // ---- Scene references (set by the scene builder).
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::Transform* Transform_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;  // carries the nine sound sources
    V_Ability_Manager* Script_AbilityManager = nullptr;
    V_Artifact_Manager* Script_ArtifactManager = nullptr;
    Z_GPGSManager* Script_GPGSManager = nullptr;
    V_AbilityShow* Script_AbilityShow = nullptr;  // the learned-ability panel's controller, when built
    V_ArtifactShow* Script_ArtifactShow = nullptr;  // the equipped-artifact panel's controller, when built

    engine::GameObject* Obj_UnitAlly = nullptr;
    engine::Transform* Transform_UnitAlly = nullptr;
    C_Battle_AllyUnit* Script_AllyUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjShield = nullptr;

    engine::GameObject* Obj_FieldBattle = nullptr;
    engine::GameObject* Obj_FieldLandDeco = nullptr;
    engine::GameObject* Obj_FieldItem = nullptr;
    engine::GameObject* Obj_FieldTextEffect = nullptr;
    engine::GameObject* Obj_FieldEnemyUnit = nullptr;
    engine::SpriteRenderer* Obj_Land = nullptr;

    // Templates: each builds one object of its kind under the given parent.
    using Template = engine::Prefab;
    Template Obj_UnitEnemy, Obj_UnitEnemySpecial, Obj_UnitEnemyVoid, Obj_Item, Obj_TextEffect, Obj_AbilitySheet,
        Obj_LandDecoGroup, Obj_LandDeco, Obj_EffectObject, Obj_ExplosionEnemy, Obj_ExplosionAlly, Obj_BulletHit;
    // The ally attack objects: C_Battle_AllyBullet on the pooled object or on its first child, ice
    // novas, smoke puffs and muzzle flashes. Pools whose template is unset take Obj_EffectObject.
    Template Obj_BulletAlly, Obj_BulletAllyOnChild, Obj_IceNova, Obj_BulletSmoke, Obj_BulletFire;

    engine::GameObject* AObj_UnitEnemy = nullptr;
    engine::GameObject* AObj_UnitEnemyVoid = nullptr;

    engine::GameObject* Obj_JoyStickClickGround = nullptr;
    engine::GameObject* Obj_JoyStickBackGround = nullptr;
    engine::GameObject* Obj_JoyStickFront = nullptr;

    engine::GameObject* Obj_Fade = nullptr;
    engine::Image* Img_Fade = nullptr;
    engine::Image* Img_ManaBar_Front = nullptr;
    const engine::Sprite* Sprite_ManaBar_Normal = nullptr;
    const engine::Sprite* Sprite_ManaBar_Max = nullptr;
    engine::Text* Text_Time = nullptr;
    engine::Text* Text_Money = nullptr;

    std::array<engine::Text*, 30> Array_TextLanguage_BattleInterface{}, Array_TextLanguage_BattleInformation{},
        Array_TextLanguage_Exit{}, Array_TextLanguage_BattleStatus{};
    engine::Text* Text_ResultTitle = nullptr;
    engine::Text* Text_AreaBestScore = nullptr;
    engine::Text* Text_ResultStatus_Title = nullptr;
    // Texts of other panels that the set-up lays out anew for English; null where not built.
    engine::Text* Text_JournalExplain = nullptr;
    engine::Text* Text_AbilitySheet_Name = nullptr;
    engine::Text* Text_AbilitySheet_Effect = nullptr;
    engine::Text* Text_ArtifactDetailA_Effect = nullptr;
    engine::Text* Text_ArtifactDetailB_Effect = nullptr;
    engine::Text* Text_ArtifactField_Effect = nullptr;
    engine::GameObject* Obj_ButtonAbilityShow_OUT = nullptr;
    engine::GameObject* Obj_ButtonArtifactShow_OUT = nullptr;

    engine::GameObject* Obj_FadeStop = nullptr;
    engine::Image* Img_FadeStop = nullptr;
    engine::GameObject* Obj_FieldStop = nullptr;
    engine::GameObject* Obj_ButtonStop = nullptr;
    engine::GameObject* Obj_ButtonStopExit = nullptr;
    engine::Text* Text_Stop_Time = nullptr;
    engine::Text* Text_Stop_KillCount = nullptr;
    engine::Text* Text_Stop_CharacterLevel = nullptr;
    engine::GameObject* Obj_FieldAbilityShow = nullptr;
    engine::GameObject* Obj_FieldArtifactShow = nullptr;
    engine::GameObject* Obj_CanvasGameExit = nullptr;
    engine::GameObject* Obj_ButtonGameExit_IN = nullptr;
    engine::GameObject* Obj_ButtonGameExit_OUT = nullptr;
    engine::GameObject* Obj_ButtonGameExit_ON = nullptr;
    engine::GameObject* Obj_CanvasGameGiveUp = nullptr;
    engine::GameObject* Obj_ButtonGameGiveUp_IN = nullptr;
    engine::GameObject* Obj_ButtonGameGiveUp_OUT = nullptr;
    engine::GameObject* Obj_ButtonGameGiveUp_ON = nullptr;

    engine::GameObject* Obj_FieldResult = nullptr;
    engine::GameObject* Obj_FieldResultStatus = nullptr;
    engine::GameObject* Obj_FieldStatusGround = nullptr;
    engine::GameObject* Obj_ButtonEnd = nullptr;
    engine::GameObject* Obj_ButtonAbilityShow_IN = nullptr;
    engine::GameObject* Obj_ButtonArtifactShow_IN = nullptr;
    engine::GameObject* Obj_ButtonStatus_IN_Result = nullptr;
    engine::GameObject* Obj_ButtonStatus_OUT_Result = nullptr;
    engine::GameObject* Obj_Fade_ScienceClass = nullptr;
    engine::Image* Img_Fade_ScienceClass = nullptr;
    engine::GameObject* Obj_Fade_RewardClass = nullptr;
    engine::Image* Img_Fade_RewardClass = nullptr;
    engine::GameObject* Obj_Button_RewardClass = nullptr;
    engine::GameObject* Obj_FieldScienceClass = nullptr;
    engine::GameObject* Obj_FieldPracticeClass = nullptr;
    engine::GameObject* Obj_FieldRewardClass = nullptr;
    engine::Image* Img_EndingPortrait = nullptr;
    engine::Image* Img_PracticeClassPortrait = nullptr;
    engine::Image* Img_RewardClassPortrait = nullptr;
    engine::Image* Img_PracticeBar_Front = nullptr;
    engine::Image* Img_ScienceBar_Front = nullptr;
    engine::Text* Text_ResultExplain = nullptr;
    engine::Text* Text_ResultTime = nullptr;
    engine::Text* Text_ResultCount = nullptr;
    engine::Text* Text_ResultPoint = nullptr;
    engine::Text* Text_ResultCellPoint = nullptr;
    engine::Text* Text_ResultCharacterLevel = nullptr;
    engine::Text* Text_ResultAbilityInf = nullptr;
    engine::Text* Text_ResultArtifactInf = nullptr;
    engine::Text* Text_ResultStatus_IN = nullptr;
    engine::Text* Text_ResultStatus_CharacterLevel = nullptr;
    engine::Text* Text_SciencePoint = nullptr;
    engine::Text* Text_ScienceLevelNum = nullptr;
    engine::Text* Text_RewardPoint_Science = nullptr;
    engine::Text* Text_RewardClassName = nullptr;
    engine::Text* Text_PracticePoint = nullptr;
    engine::Text* Text_PracticeClassName = nullptr;

    engine::GameObject* Obj_ArmageddonGround_Destroy = nullptr;
    engine::GameObject* Obj_CooltimeBar_Armageddon = nullptr;
    engine::Image* Img_CooltimeBarF_Armageddon = nullptr;
    engine::Image* Img_CooltimeBarB_Armageddon = nullptr;
    engine::GameObject* Obj_Armageddon = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Armageddon = nullptr;
    engine::GameObject* Obj_ArmageddonGround_Back = nullptr;
    engine::SpriteRenderer* SpriteRenderer_ArmageddonGround_Back = nullptr;
    engine::GameObject* Obj_ArmageddonGround_Front = nullptr;
    engine::Image* Img_ArmageddonGround_Front = nullptr;
    engine::GameObject* Obj_ArmageddonLand = nullptr;
    engine::SpriteRenderer* SpriteRenderer_ArmageddonLand = nullptr;

    // Atmosphere: the tint overlay over the view and the rain drop template.
    engine::SpriteRenderer* SpriteRenderer_Weather = nullptr;
    Template Obj_WeatherObj;
    engine::GameObject* AObj_WeatherObj = nullptr;

    // Journal pop-up.
    engine::GameObject* Obj_FadeJournal_Front = nullptr;
    engine::Image* Img_FadeJournal_Front = nullptr;
    engine::GameObject* Obj_FadeJournal_Back = nullptr;
    engine::GameObject* Obj_FieldJournal = nullptr;
    engine::Text* Text_JournalName = nullptr;
    engine::Text* Text_JournalEffect = nullptr;
    engine::GameObject* Obj_JournalExplain = nullptr;
    engine::Image* Img_JournalPortrait = nullptr;

    // Ending sheets.
    engine::GameObject* Obj_FadeEnding_Back_White = nullptr;
    engine::Image* Img_FadeEnding_Back_White = nullptr;
    engine::GameObject* Obj_FadeEnding_Back_Black = nullptr;
    engine::GameObject* Obj_EndingSheet = nullptr;
    engine::Image* Img_EndingSheet = nullptr;
    engine::GameObject* Obj_EndingPortrait = nullptr;

private:
    template <class Visit>
    static void ForEachIntSlot(C_Battle_Manager& m, Visit&& v);
    template <class Visit>
    static void ForEachFloatSlot(C_Battle_Manager& m, Visit&& v);
    void SetUpTexts();
    void ResetRunFlags();
    void ApplyJoyStickSettings();
    void ApplyAreaTable(int areaId);
    void ScaleRosters();
    void BuildTerrain();
    void FillPools();
    engine::GameObject* Make(const Template& t, engine::Transform* parent);
    void FillPool(Pool& pool, const Template& t, int count, engine::Vec3 at, engine::Transform* parent);
    void PlaceEnemy(engine::GameObject* body, engine::Vec3 at, int id, float a, float b);
    int AddRosterCopy(int level, int& counter, int cap, int id, std::vector<int>& into, int step = 1);
    void ShowClock();
    void ApplyTimeScaleOfPlay();
    void SetResultAlpha(float alpha, float bestAlpha);
    void OpenPausePanel();

    std::vector<C_Battle_EnemyUnitVoid*> voidByZone_;

    engine::Routine First_Fade_IN();
    engine::Routine Fade_IN();
    engine::Routine Play_Time();
    engine::Routine EnemyLevelUp();
    engine::Routine Create_UnitEnemy();
    engine::Routine Create_UnitEnemySpecial();
    engine::Routine Create_UnitEnemyVoid();
    engine::Routine Fade_StopExit();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);
    engine::Routine Fade_OUT();
    engine::Routine Fade_OUT_ScienceMove();
    engine::Routine Fade_RewardClass();

    void NextOfEndChain();
    engine::Routine Fade_Journal(int PJournalID);
    engine::Routine Fade_JournalExit();
    engine::Routine Fade_EndingA();
    engine::Routine Fade_EndingSheet(int sheet);
    engine::Routine Fade_EndingExit();

    engine::Routine Play_ArmageddonAttack();
    engine::Routine Play_ArmageddonEffect();
    engine::Routine Play_Armageddon();
    engine::Routine Play_ArmageddonLand();

    void DefineAtmosphereRoutines();
    void SetWeatherTint(engine::Color c);
    void TintDecorations(float r, float g, float b);
    void FillRainPool(int drops, engine::Vec3 scale, float alpha);
    engine::Routine Play_Weather_Area01();
    engine::Routine Play_Weather_Area02();
    engine::Routine Play_Weather_Area04();
    engine::Routine Play_Weather_Pulse(int area);
    engine::Routine Play_WeatherObj_Rain(int kind);
};
