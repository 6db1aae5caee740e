#pragma once

// The shared state of Z_Database: settings and lasting progress, process flags, the run's state,
// lists and pools, the run snapshot, the tables, the scene state pair, the picture and sound
// banks and the stat variables. Every field lives for the whole process and survives every scene
// change; every subsystem reads and writes them directly. Z_Database inherits the board, so they
// stay Z_Database::Game_Point and the like; a file that needs only these includes this header
// instead of the component's.
//
// Process start: every scalar is 0, false or empty, every list empty except List_ArtifactEquip
// (20 zeros), every fixed array zeroed. Arrays indexed by an id leave element 0 unused.

#include "game/state/Board.h"
#include "game/state/StatVariableList.h"
#include "game/state/Table.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
struct AudioClip;
}  // namespace engine

// A map from frame number (from 1) to its picture.
using FrameMap = std::map<int, const engine::Sprite*>;

#define EF_DATABASE_BOARD(X) \
    /* Settings and lasting progress (kept in the progress files). */ \
    X(int, Game_Point, 0) \
    X(float, Game_SurvivalTime, 0.0f) \
    X(int, Game_SciencePoint, 0) \
    X(int, Game_JournalLevel, 0) \
    /* Kept in the cloud snapshot as it was read; nothing else uses it. The progress file's items */ \
    /* that were reserved book the paid run and the classes instead. */ \
    X(int, Game_ADStack, 0) \
    X(int, Game_ResearchPoint, 0) \
    X(int, Game_ResearchLevel, 0) \
    X(int, Game_AreaID, 0) \
    X(bool, Game_IsSaveData, false) \
    X(bool, Game_IsSound, false) \
    X(bool, Game_IsIntro, false) \
    X(int, Game_JoyStickLocation, 0) \
    X(int, Game_JoyStickFix, 0) \
    X(int, Game_JoyStickSize, 0) \
    X(int, Game_ApplyExperimentID, 0) \
    X(int, Game_SystemLanguage, 0) /* 1 Korean, 2 English, 0 not chosen yet */ \
    X(std::string, Game_IsPassword, {}) \
    /* The id of the last run whose points are paid: booked in the same file as the points, so a */ \
    /* snapshot of that run (or an older one) is never paid again. */ \
    X(int, Game_PaidRunID, 0) \
    /* The points total a journal pop-up's save comes to, kept in item 0 of the journal progress */ \
    /* file, which that save writes before the points: a kill between leaves the reward due, and */ \
    /* the next start pays what the points file lacks. 0 when nothing is due. */ \
    X(int, Game_JournalPointsDue, 0) \
    /* How many owned classes the stored science points have paid for, as read from the points */ \
    /* file (every write books the class list's size there): a kill before the class file lands */ \
    /* leaves fewer classes, and the next start gives their science back. */ \
    X(int, Game_PaidClassCount, 0) \
    X(EF_TYPE(std::array<int, 30>), Array_AreaBestScoreNum, {}) \
    X(EF_TYPE(std::array<int, 60>), Array_AbilityClassPractice, {}) /* class 41 + k in item k */ \
    X(EF_TYPE(std::array<int, 50>), Array_Research_Level, {}) \
    X(EF_TYPE(std::array<bool, 50>), Array_ExperimentON, {}) \
    X(EF_TYPE(std::array<int, 80>), Array_JournalProgress, {}) \
    X(EF_TYPE(std::array<int, 10>), Array_RestoreValue, {}) \
    X(std::vector<int>, List_AbilityClassObtain, {}) \
    X(std::vector<int>, List_Book_CoreAbility, {}) \
    X(std::vector<int>, List_Book_Artifact, {}) \
    /* Process flags (not saved). */ \
    X(bool, Game_IsStart, false) \
    X(float, Game_SoundVolume, 0.0f) \
    X(bool, Game_IsStartBattle, false) \
    X(bool, Game_IsAutoSave, false) \
    X(bool, Game_IsLoadAutoSave, false) \
    X(int, Game_AreaMaxNum, 0) \
    /* Run state. */ \
    X(int, Game_BattleClassID, 0) \
    X(int, Game_BattleLevel, 0) \
    X(int, Game_KillMonsterNum, 0) \
    X(int, Game_ProgressNum, 0) \
    /* The id of the run being played, written into its snapshots; above every paid id. */ \
    X(int, Game_RunID, 0) \
    X(int, Game_SciencePointCost, 0) \
    X(int, AllyUnitGlobal_Level, 0) \
    X(float, AllyUnitGlobal_ManaCost, 0.0f) \
    X(float, AllyUnitGlobal_ManaStock, 0.0f) \
    X(float, AllyUnitGlobal_ManaObtainLimitRatio, 0.0f) \
    X(float, AllyUnitGlobal_ManaObtainLimit, 0.0f) \
    X(float, AllyUnitGlobal_StartAbilityNum, 0.0f) \
    X(float, ApplyStartAbilityNum, 0.0f) \
    X(float, ApplyStartArtifactLevel, 0.0f) \
    X(EF_TYPE(std::array<float, 100>), Array_MagicDPS, {}) /* by magic id */ \
    /* Offer state of the level-up and artifact offers. */ \
    X(int, ArtifactType, 0) \
    X(int, AbilityFix1ID, 0) \
    X(int, AbilityFix2ID, 0) \
    X(int, AbilityFix3ID, 0) \
    X(int, ApplyAbilityNum, 0) \
    X(bool, IsAbilityRune, false) \
    X(bool, IsAbilityLevelUp, false) \
    X(int, AbilityActiveNum, 0) \
    /* Run lists and pools (id lists: order and repeats carry meaning). */ \
    X(std::vector<int>, List_AllyAbilityLearn, {}) /* item 0 is the class */ \
    X(std::vector<int>, List_AllyAbilityPossible, {}) \
    X(std::vector<int>, List_AllyAbilityCorePossible, {}) \
    X(std::vector<int>, List_AbilitySelect, {}) \
    X(std::vector<int>, List_UnitAbilityCh, {}) /* item k: the linked ability of trait 361 + k */ \
    X(std::vector<int>, List_ArtifactEquip, EF_TYPE(std::vector<int>(20, 0))) /* slots 1 to 10 */ \
    X(std::vector<int>, List_ArtifactObtainLimit, {}) \
    X(std::vector<int>, List_ArtifactObtainLimit_Reset, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_C, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_B, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_A, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_S, {}) \
    X(std::vector<int>, List_UnitEnemyDistribution, {}) \
    X(std::vector<int>, List_UnitEnemySpecialDistribution, {}) \
    X(std::vector<int>, List_EnemyAbilityPossible, {}) \
    /* Run snapshot; no run reset touches it. */ \
    X(EF_TYPE(std::array<int, 300>), Array_Int_AutoSaveGame, {}) \
    X(EF_TYPE(std::array<double, 300>), Array_Float_AutoSaveGame, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_C_AutoSave, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_B_AutoSave, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_A_AutoSave, {}) \
    X(std::vector<int>, List_ArtifactPossibleGrade_S_AutoSave, {}) \
    X(std::vector<int>, List_ArtifactEquip_AutoSave, {}) \
    X(std::vector<int>, List_ArtifactObtainLimit_AutoSave, {}) \
    X(std::vector<int>, List_AllyAbilityLearn_AutoSave, {}) \
    X(std::vector<int>, List_AllyAbilityPossible_AutoSave, {}) \
    X(std::vector<int>, List_AllyAbilityCorePossible_AutoSave, {}) \
    X(std::vector<int>, List_UnitEnemyDistribution_AutoSave, {}) \
    X(std::vector<int>, List_UnitEnemySpecialDistribution_AutoSave, {}) \
    X(std::vector<int>, List_ApplyEnemyAbilityPossible_AutoSave, {}) \
    /* Tables, read once at start-up. */ \
    X(Table, Dictionary_UnitStat, {}) \
    X(Table, Dictionary_Ability, {}) \
    X(Table, Dictionary_ArtifactReinforce, {}) \
    X(Table, Dictionary_Explain, {}) \
    X(Table, Dictionary_Name, {}) \
    X(EF_TYPE(std::array<std::string, 30>), Array_TextLanguage_AbilityStatus, {}) /* items 1 to 29 */ \
    /* The scene state pair and the pair before the last scene change. */ \
    X(std::string, Scene_Present, {}) \
    X(std::string, Scene_PresentAdd, {}) \
    X(std::string, Scene_Past, {}) \
    X(std::string, Scene_PastAdd, {}) \
    /* Picture banks. Items are nullptr where nothing was loaded, and draw as nothing. */ \
    X(const engine::Sprite*, Sprite_Trans, nullptr) \
    X(const engine::Sprite*, Sprite_Intro01, nullptr) \
    X(const engine::Sprite*, Sprite_Intro02, nullptr) \
    X(const engine::Sprite*, Sprite_Intro03, nullptr) \
    X(const engine::Sprite*, Sprite_EndingA, nullptr) \
    X(const engine::Sprite*, Sprite_EndingB, nullptr) \
    X(const engine::Sprite*, Sprite_EndingC, nullptr) \
    X(const engine::Sprite*, Sprite_EndingD, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand01, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand03, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand02A, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand02B, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand02C, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand04A, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand04B, nullptr) \
    X(const engine::Sprite*, Sprite_MeteorLand04C, nullptr) \
    X(const engine::Sprite*, Sprite_ArmageddonLandA, nullptr) \
    X(SpriteList<6>, SpriteList_TitleImgFront, {}) \
    X(SpriteList<11>, SpriteList_AreaPortrait, {}) \
    X(SpriteList<15>, SpriteList_Item, {}) \
    X(SpriteList<86>, SpriteList_Bullet01, {}) \
    X(SpriteList<86>, SpriteList_Bullet02, {}) \
    X(SpriteList<86>, SpriteList_Bullet03, {}) \
    X(SpriteList<86>, SpriteList_Bullet04, {}) \
    X(SpriteList<86>, SpriteList_BulletFire01, {}) \
    X(SpriteList<86>, SpriteList_BulletFire02, {}) \
    X(SpriteList<86>, SpriteList_BulletFire03, {}) \
    X(SpriteList<86>, SpriteList_BulletFire04, {}) \
    X(SpriteList<86>, SpriteList_BulletFire05, {}) \
    X(SpriteList<86>, SpriteList_BulletHit01, {}) \
    X(SpriteList<86>, SpriteList_BulletHit02, {}) \
    X(SpriteList<86>, SpriteList_BulletHit03, {}) \
    X(SpriteList<86>, SpriteList_BulletHit04, {}) \
    X(SpriteList<86>, SpriteList_BulletHit05, {}) \
    X(SpriteList<86>, SpriteList_BulletHit06, {}) \
    X(SpriteList<86>, SpriteList_BulletHit07, {}) \
    X(SpriteList<86>, SpriteList_BulletHit08, {}) \
    X(SpriteList<86>, SpriteList_BulletHit09, {}) \
    X(SpriteList<86>, SpriteList_BulletHit10, {}) \
    X(SpriteList<86>, SpriteList_BulletSmoke01, {}) \
    X(SpriteList<86>, SpriteList_BulletSmoke02, {}) \
    X(SpriteList<86>, SpriteList_BulletSmoke03, {}) \
    X(SpriteList<86>, SpriteList_BulletSmoke04, {}) \
    X(SpriteList<86>, SpriteList_Explosion01, {}) \
    X(SpriteList<86>, SpriteList_Explosion02, {}) \
    X(SpriteList<86>, SpriteList_Explosion03, {}) \
    X(SpriteList<86>, SpriteList_Explosion04, {}) \
    X(SpriteList<86>, SpriteList_Explosion05, {}) \
    X(SpriteList<86>, SpriteList_Explosion06, {}) \
    X(SpriteList<86>, SpriteList_Explosion07, {}) \
    X(SpriteList<86>, SpriteList_Explosion08, {}) \
    X(SpriteList<86>, SpriteList_Explosion09, {}) \
    X(SpriteList<86>, SpriteList_Explosion10, {}) \
    X(SpriteList<86>, SpriteList_Explosion11, {}) \
    X(SpriteList<86>, SpriteList_Explosion12, {}) \
    X(SpriteList<86>, SpriteList_Explosion13, {}) \
    X(SpriteList<86>, SpriteList_Explosion14, {}) \
    X(SpriteList<86>, SpriteList_Explosion15, {}) \
    X(SpriteList<22>, SpriteList_Incinerate00, {}) \
    X(SpriteList<22>, SpriteList_Incinerate01, {}) \
    X(SpriteList<22>, SpriteList_Incinerate02, {}) \
    X(SpriteList<22>, SpriteList_Incinerate03, {}) \
    X(SpriteList<22>, SpriteList_Incinerate04, {}) \
    X(SpriteList<22>, SpriteList_Incinerate05, {}) \
    X(SpriteList<22>, SpriteList_Incinerate06, {}) \
    X(SpriteList<22>, SpriteList_Incinerate07, {}) \
    X(SpriteList<22>, SpriteList_Incinerate08, {}) \
    X(SpriteList<22>, SpriteList_Incinerate09, {}) \
    X(SpriteList<22>, SpriteList_Incinerate10, {}) \
    X(SpriteList<22>, SpriteList_Incinerate11, {}) \
    X(SpriteList<6>, SpriteList_ThunderA, {}) \
    X(SpriteList<6>, SpriteList_ThunderB, {}) \
    X(SpriteList<6>, SpriteList_ThunderC, {}) \
    X(SpriteList<6>, SpriteList_ThunderD, {}) \
    X(SpriteList<16>, SpriteList_Orbital, {}) \
    X(SpriteList<5>, SpriteList_ElectricZoneA, {}) \
    X(SpriteList<5>, SpriteList_ElectricZoneB, {}) \
    X(SpriteList<5>, SpriteList_ElectricZoneC, {}) \
    X(SpriteList<16>, SpriteList_FireRing, {}) \
    X(SpriteList<20>, SpriteList_MeteorA, {}) \
    X(SpriteList<20>, SpriteList_MeteorC, {}) \
    X(SpriteList<5>, SpriteList_TornadoA, {}) \
    X(SpriteList<5>, SpriteList_TornadoB, {}) \
    X(SpriteList<5>, SpriteList_TornadoC, {}) \
    X(SpriteList<20>, SpriteList_Armageddon, {}) \
    X(SpriteList<20>, SpriteList_BlizzardA, {}) \
    X(SpriteList<20>, SpriteList_BlizzardB, {}) \
    X(SpriteList<8>, SpriteList_MagicCircle, {}) \
    X(SpriteList<6>, SpriteList_Shield01, {}) \
    X(SpriteList<6>, SpriteList_Shield02, {}) \
    X(SpriteList<6>, SpriteList_Shield03, {}) \
    X(SpriteList<6>, SpriteList_Shield04, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveA, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveB, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveC, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveD, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveE, {}) \
    X(SpriteList<31>, SpriteList_UnitMotion_MoveF, {}) \
    X(SpriteList<10>, SpriteList_UnitSpiritMotionA, {}) \
    X(SpriteList<10>, SpriteList_UnitSpiritMotionB, {}) \
    X(SpriteList<10>, SpriteList_UnitSpiritMotionC, {}) \
    X(SpriteList<10>, SpriteList_UnitSpiritMotionD, {}) \
    X(SpriteList<10>, SpriteList_UnitSpiritMotionE, {}) \
    X(SpriteList<21>, SpriteList_Land, {}) \
    X(SpriteList<21>, SpriteList_LandDecoA, {}) \
    X(SpriteList<21>, SpriteList_LandDecoB, {}) \
    X(SpriteList<21>, SpriteList_LandDecoC, {}) \
    X(SpriteList<21>, SpriteList_LandDecoD, {}) \
    X(SpriteList<21>, SpriteList_WeatherObj_RainA, {}) \
    X(SpriteList<401>, SpriteList_AbilityPortrait, {}) \
    X(SpriteList<80>, SpriteList_JournalPortrait, {}) \
    /* The artifact card's frame by grade (items 1 to 3) and the mark of a reinforced artifact. */ \
    X(SpriteList<4>, SpriteList_ArtifactGradeFrame, {}) \
    X(const engine::Sprite*, Sprite_ArtifactReinforceMark, nullptr) \
    /* Frame maps: item k of a death list is enemy kind k; item m of a look list is motion m. */ \
    X(std::vector<FrameMap>, SpriteDict_UnitMotion_DeathA, {}) \
    X(std::vector<FrameMap>, SpriteDict_UnitMotion_DeathB, {}) \
    X(std::vector<FrameMap>, SpriteDict_UnitMotion_DeathC, {}) \
    X(std::vector<FrameMap>, Dictionary_UnitAllyMotion01, {}) \
    X(std::vector<FrameMap>, Dictionary_UnitAllyMotion02, {}) \
    X(std::vector<FrameMap>, Dictionary_UnitAllyMotion03, {}) \
    X(std::vector<FrameMap>, Dictionary_UnitAllyMotion04, {}) \
    X(std::vector<FrameMap>, Dictionary_UnitAllyMotion05, {}) \
    X(std::vector<FrameMap>, Dictionary_ApplyUnitAllyMotion, {}) \
    X(ClipList, SoundList_BGM, {}) \
    X(ClipList, SoundList_UI, {}) \
    X(ClipList, SoundList_BulletFire, {}) \
    X(ClipList, SoundList_BulletHit, {}) \
    X(ClipList, SoundList_Explosion, {}) \
    X(ClipList, SoundList_Death, {}) \
    X(ClipList, SoundList_Blood, {}) \
    X(ClipList, SoundList_Etc, {}) \
    X(ClipLengthList, LSoundList_BGM, {}) \
    X(ClipLengthList, LSoundList_UI, {}) \
    X(ClipLengthList, LSoundList_BulletFire, {}) \
    X(ClipLengthList, LSoundList_BulletHit, {}) \
    X(ClipLengthList, LSoundList_Explosion, {}) \
    X(ClipLengthList, LSoundList_Death, {}) \
    X(ClipLengthList, LSoundList_Blood, {}) \
    X(ClipLengthList, LSoundList_Etc, {})

struct DatabaseBoard {
    template <std::size_t N>
    using SpriteList = std::array<const engine::Sprite*, N>;
    // Sound banks: clip n of a type at item n (1 to 85) and its length in seconds.
    using ClipList = std::array<const engine::AudioClip*, 86>;
    using ClipLengthList = std::array<float, 86>;

    EF_DATABASE_BOARD(EF_BOARD_FIELD)

    // The 428 stat variables (409 player, 19 enemy), in their fixed order; all 0 at process start.
#define EF_DECLARE_STAT_VARIABLE(name, rebuildStart, resets) static inline float name = 0.0f;
    EF_STAT_VARIABLES(EF_DECLARE_STAT_VARIABLE)
#undef EF_DECLARE_STAT_VARIABLE

    // Every field and stat variable back to its start value.
    static void ResetBoard() {
        EF_DATABASE_BOARD(EF_BOARD_RESET)
#define EF_RESET_STAT_VARIABLE(name, rebuildStart, resets) name = 0.0f;
        EF_STAT_VARIABLES(EF_RESET_STAT_VARIABLE)
#undef EF_RESET_STAT_VARIABLE
    }
};
