#pragma once

#include "engine/core/Component.h"
#include "game/state/StatVariableList.h"
#include "game/state/Table.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
struct AudioClip;
}  // namespace engine

// A map from frame number (from 1) to its picture.
using FrameMap = std::map<int, const engine::Sprite*>;

// The one shared state of the game. Static fields live for the whole process and survive every
// scene change; every subsystem reads and writes them directly. The component itself sits in the
// loading and the menu scenes, where its wake starts the process or resets the run state.
//
// Process start: every scalar is 0, false or empty, every list empty except List_ArtifactEquip
// (20 zeros), every fixed array zeroed. Arrays indexed by an id leave element 0 unused.
class Z_Database : public engine::Component {
public:
    // The most levels an ability may have, whatever its table row says: the run reset puts one
    // pool entry per level, so a damaged cell must not size the pool. Ten times the highest level
    // the shipped tables give.
    static constexpr int kMaxAbilityLevel = 100;
    // The ability row's "최대레벨" held to 0 to kMaxAbilityLevel.
    static int AbilityMaxLevel(const TableRow& row);

    // Scene references (set by the scene builder). In the menu scene the camera carries the save manager.
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::Image* Img_Fade = nullptr;             // the loading screen's full-screen cover
    engine::Image* Img_LoadingBarFront = nullptr;  // the progress bar, drawn by its fill amount
    std::array<engine::Text*, 30> Array_TextLanguage_Loading{};

    void Awake() override;

    // Start-up, once per process: the loading screen fades in, then the loader fills every bank
    // and table behind the progress bar and moves to the menu.
    engine::Routine Fade_IN();
    engine::Routine Start_DataBase();
    // The loads of one loader stage (0 to 5), without its waits.
    static void LoadStage(int stage);
    // A stage's loads split into parts (one bank member each, a long picture list in runs of
    // items; in LoadStage's order), so the loading screen can spread them over the frames of the
    // stage's wait. Parts [first, end) of
    // `stage`; the whole range does what LoadStage does.
    static int StagePartCount(int stage);
    static void LoadStageParts(int stage, int first, int end);
    // Loads a scene by name, keeping the previous scene state pair in Scene_Past / Scene_PastAdd.
    static void Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName);

    // Puts the per-run state back to its start, rebuilds the ability, trait and artifact pools
    // from the ability table, then has the save manager on Obj_MainCamera read the progress files.
    void ResetInformation();
    // Everything ResetInformation does before reading the progress files.
    static void ResetRunInformation();

    // The stat rebuild's start: every player stat variable to its rebuild start value (0; 1 for
    // the period and damage-taken factors; 25 for ManaRepayNum) and AllyUnitGlobal_StartAbilityNum 0.
    static void ResetAllyUnitVars();
    // A fresh battle's enemy stat variables: all 0 except DefenseBreakRatio, which is derived.
    static void ResetEnemyUnitVars();

private:
    void FirstStart();

public:

    // Settings and lasting progress (kept in the progress files).
    static inline int Game_Point = 0;
    static inline float Game_SurvivalTime = 0.0f;
    static inline int Game_SciencePoint = 0;
    static inline int Game_JournalLevel = 0;
    // Kept in the cloud snapshot as it was read; nothing else uses it. The progress file's items
    // that were reserved book the paid run and the classes instead.
    static inline int Game_ADStack = 0;
    static inline int Game_ResearchPoint = 0;
    static inline int Game_ResearchLevel = 0;
    static inline int Game_AreaID = 0;
    static inline bool Game_IsSaveData = false;
    static inline bool Game_IsSound = false;
    static inline bool Game_IsIntro = false;
    static inline int Game_JoyStickLocation = 0;
    static inline int Game_JoyStickFix = 0;
    static inline int Game_JoyStickSize = 0;
    static inline int Game_ApplyExperimentID = 0;
    static inline int Game_SystemLanguage = 0;  // 1 Korean, 2 English, 0 not chosen yet
    static inline std::string Game_IsPassword;
    // The id of the last run whose points are paid: booked in the same file as the points, so a
    // snapshot of that run (or an older one) is never paid again.
    static inline int Game_PaidRunID = 0;
    // The points total a journal pop-up's save comes to, kept in item 0 of the journal progress
    // file, which that save writes before the points: a kill between leaves the reward due, and
    // the next start pays what the points file lacks. 0 when nothing is due.
    static inline int Game_JournalPointsDue = 0;
    // How many owned classes the stored science points have paid for, as read from the points
    // file (every write books the class list's size there): a kill before the class file lands
    // leaves fewer classes, and the next start gives their science back.
    static inline int Game_PaidClassCount = 0;
    static inline std::array<int, 30> Array_AreaBestScoreNum{};
    static inline std::array<int, 60> Array_AbilityClassPractice{};  // class 41 + k in item k
    static inline std::array<int, 50> Array_Research_Level{};
    static inline std::array<bool, 50> Array_ExperimentON{};
    static inline std::array<int, 80> Array_JournalProgress{};
    static inline std::array<int, 10> Array_RestoreValue{};
    static inline std::vector<int> List_AbilityClassObtain;
    static inline std::vector<int> List_Book_CoreAbility;
    static inline std::vector<int> List_Book_Artifact;

    // Process flags (not saved).
    static inline bool Game_IsStart = false;
    static inline float Game_SoundVolume = 0.0f;
    static inline bool Game_IsStartBattle = false;
    static inline bool Game_IsAutoSave = false;
    static inline bool Game_IsLoadAutoSave = false;
    static inline int Game_AreaMaxNum = 0;

    // Run state.
    static inline int Game_BattleClassID = 0;
    static inline int Game_BattleLevel = 0;
    static inline int Game_KillMonsterNum = 0;
    static inline int Game_ProgressNum = 0;
    // The id of the run being played, written into its snapshots; above every paid id.
    static inline int Game_RunID = 0;
    static inline int Game_SciencePointCost = 0;
    static inline int AllyUnitGlobal_Level = 0;
    static inline float AllyUnitGlobal_ManaCost = 0.0f;
    static inline float AllyUnitGlobal_ManaStock = 0.0f;
    static inline float AllyUnitGlobal_ManaObtainLimitRatio = 0.0f;
    static inline float AllyUnitGlobal_ManaObtainLimit = 0.0f;
    static inline float AllyUnitGlobal_StartAbilityNum = 0.0f;
    static inline float ApplyStartAbilityNum = 0.0f;
    static inline float ApplyStartArtifactLevel = 0.0f;
    static inline std::array<float, 100> Array_MagicDPS{};  // by magic id

    // Offer state of the level-up and artifact offers.
    static inline int ArtifactType = 0;
    static inline int AbilityFix1ID = 0;
    static inline int AbilityFix2ID = 0;
    static inline int AbilityFix3ID = 0;
    static inline int ApplyAbilityNum = 0;
    static inline bool IsAbilityRune = false;
    static inline bool IsAbilityLevelUp = false;
    static inline int AbilityActiveNum = 0;

    // Run lists and pools (id lists: order and repeats carry meaning).
    static inline std::vector<int> List_AllyAbilityLearn;  // item 0 is the class
    static inline std::vector<int> List_AllyAbilityPossible;
    static inline std::vector<int> List_AllyAbilityCorePossible;
    static inline std::vector<int> List_AbilitySelect;
    static inline std::vector<int> List_UnitAbilityCh;  // item k: the linked ability of trait 361 + k
    static inline std::vector<int> List_ArtifactEquip = std::vector<int>(20, 0);  // slots 1 to 10
    static inline std::vector<int> List_ArtifactObtainLimit;
    static inline std::vector<int> List_ArtifactObtainLimit_Reset;
    static inline std::vector<int> List_ArtifactPossibleGrade_C;
    static inline std::vector<int> List_ArtifactPossibleGrade_B;
    static inline std::vector<int> List_ArtifactPossibleGrade_A;
    static inline std::vector<int> List_ArtifactPossibleGrade_S;
    static inline std::vector<int> List_UnitEnemyDistribution;
    static inline std::vector<int> List_UnitEnemySpecialDistribution;
    static inline std::vector<int> List_EnemyAbilityPossible;

    // Run snapshot; no reset touches it.
    static inline std::array<int, 300> Array_Int_AutoSaveGame{};
    static inline std::array<double, 300> Array_Float_AutoSaveGame{};
    static inline std::vector<int> List_ArtifactPossibleGrade_C_AutoSave;
    static inline std::vector<int> List_ArtifactPossibleGrade_B_AutoSave;
    static inline std::vector<int> List_ArtifactPossibleGrade_A_AutoSave;
    static inline std::vector<int> List_ArtifactPossibleGrade_S_AutoSave;
    static inline std::vector<int> List_ArtifactEquip_AutoSave;
    static inline std::vector<int> List_ArtifactObtainLimit_AutoSave;
    static inline std::vector<int> List_AllyAbilityLearn_AutoSave;
    static inline std::vector<int> List_AllyAbilityPossible_AutoSave;
    static inline std::vector<int> List_AllyAbilityCorePossible_AutoSave;
    static inline std::vector<int> List_UnitEnemyDistribution_AutoSave;
    static inline std::vector<int> List_UnitEnemySpecialDistribution_AutoSave;
    static inline std::vector<int> List_ApplyEnemyAbilityPossible_AutoSave;

    // Tables, read once at start-up.
    static inline Table Dictionary_UnitStat;
    static inline Table Dictionary_Ability;
    static inline Table Dictionary_ArtifactReinforce;
    static inline Table Dictionary_Explain;
    static inline Table Dictionary_Name;
    static inline std::array<std::string, 30> Array_TextLanguage_AbilityStatus{};  // items 1 to 29

    // The scene state pair and the pair before the last scene change.
    static inline std::string Scene_Present;
    static inline std::string Scene_PresentAdd;
    static inline std::string Scene_Past;
    static inline std::string Scene_PastAdd;

    // Picture banks. Items are nullptr where nothing was loaded, and draw as nothing.
    static inline const engine::Sprite* Sprite_Trans = nullptr;
    static inline const engine::Sprite* Sprite_Intro01 = nullptr;
    static inline const engine::Sprite* Sprite_Intro02 = nullptr;
    static inline const engine::Sprite* Sprite_Intro03 = nullptr;
    static inline const engine::Sprite* Sprite_EndingA = nullptr;
    static inline const engine::Sprite* Sprite_EndingB = nullptr;
    static inline const engine::Sprite* Sprite_EndingC = nullptr;
    static inline const engine::Sprite* Sprite_EndingD = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand01 = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand03 = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand02A = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand02B = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand02C = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand04A = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand04B = nullptr;
    static inline const engine::Sprite* Sprite_MeteorLand04C = nullptr;
    static inline const engine::Sprite* Sprite_ArmageddonLandA = nullptr;

    template <std::size_t N>
    using SpriteList = std::array<const engine::Sprite*, N>;

    static inline SpriteList<6> SpriteList_TitleImgFront{};
    static inline SpriteList<11> SpriteList_AreaPortrait{};
    static inline SpriteList<15> SpriteList_Item{};
    static inline SpriteList<86> SpriteList_Bullet01{}, SpriteList_Bullet02{}, SpriteList_Bullet03{},
        SpriteList_Bullet04{};
    static inline SpriteList<86> SpriteList_BulletFire01{}, SpriteList_BulletFire02{}, SpriteList_BulletFire03{},
        SpriteList_BulletFire04{}, SpriteList_BulletFire05{};
    static inline SpriteList<86> SpriteList_BulletHit01{}, SpriteList_BulletHit02{}, SpriteList_BulletHit03{},
        SpriteList_BulletHit04{}, SpriteList_BulletHit05{}, SpriteList_BulletHit06{}, SpriteList_BulletHit07{},
        SpriteList_BulletHit08{}, SpriteList_BulletHit09{}, SpriteList_BulletHit10{};
    static inline SpriteList<86> SpriteList_BulletSmoke01{}, SpriteList_BulletSmoke02{}, SpriteList_BulletSmoke03{},
        SpriteList_BulletSmoke04{};
    static inline SpriteList<86> SpriteList_Explosion01{}, SpriteList_Explosion02{}, SpriteList_Explosion03{},
        SpriteList_Explosion04{}, SpriteList_Explosion05{}, SpriteList_Explosion06{}, SpriteList_Explosion07{},
        SpriteList_Explosion08{}, SpriteList_Explosion09{}, SpriteList_Explosion10{}, SpriteList_Explosion11{},
        SpriteList_Explosion12{}, SpriteList_Explosion13{}, SpriteList_Explosion14{}, SpriteList_Explosion15{};
    static inline SpriteList<22> SpriteList_Incinerate00{}, SpriteList_Incinerate01{}, SpriteList_Incinerate02{},
        SpriteList_Incinerate03{}, SpriteList_Incinerate04{}, SpriteList_Incinerate05{}, SpriteList_Incinerate06{},
        SpriteList_Incinerate07{}, SpriteList_Incinerate08{}, SpriteList_Incinerate09{}, SpriteList_Incinerate10{},
        SpriteList_Incinerate11{};
    static inline SpriteList<6> SpriteList_ThunderA{}, SpriteList_ThunderB{}, SpriteList_ThunderC{},
        SpriteList_ThunderD{};
    static inline SpriteList<16> SpriteList_Orbital{};
    static inline SpriteList<5> SpriteList_ElectricZoneA{}, SpriteList_ElectricZoneB{}, SpriteList_ElectricZoneC{};
    static inline SpriteList<16> SpriteList_FireRing{};
    static inline SpriteList<20> SpriteList_MeteorA{}, SpriteList_MeteorC{};
    static inline SpriteList<5> SpriteList_TornadoA{}, SpriteList_TornadoB{}, SpriteList_TornadoC{};
    static inline SpriteList<20> SpriteList_Armageddon{};
    static inline SpriteList<20> SpriteList_BlizzardA{}, SpriteList_BlizzardB{};
    static inline SpriteList<8> SpriteList_MagicCircle{};
    static inline SpriteList<6> SpriteList_Shield01{}, SpriteList_Shield02{}, SpriteList_Shield03{},
        SpriteList_Shield04{};
    static inline SpriteList<31> SpriteList_UnitMotion_MoveA{}, SpriteList_UnitMotion_MoveB{},
        SpriteList_UnitMotion_MoveC{}, SpriteList_UnitMotion_MoveD{}, SpriteList_UnitMotion_MoveE{},
        SpriteList_UnitMotion_MoveF{};
    static inline SpriteList<10> SpriteList_UnitSpiritMotionA{}, SpriteList_UnitSpiritMotionB{},
        SpriteList_UnitSpiritMotionC{}, SpriteList_UnitSpiritMotionD{}, SpriteList_UnitSpiritMotionE{};
    static inline SpriteList<21> SpriteList_Land{};
    static inline SpriteList<21> SpriteList_LandDecoA{}, SpriteList_LandDecoB{}, SpriteList_LandDecoC{},
        SpriteList_LandDecoD{};
    static inline SpriteList<21> SpriteList_WeatherObj_RainA{};
    static inline SpriteList<401> SpriteList_AbilityPortrait{};
    static inline SpriteList<80> SpriteList_JournalPortrait{};
    // The artifact card's frame by grade (items 1 to 3) and the mark of a reinforced artifact.
    static inline SpriteList<4> SpriteList_ArtifactGradeFrame{};
    static inline const engine::Sprite* Sprite_ArtifactReinforceMark = nullptr;

    // Frame maps: item k of a death list is enemy kind k; item m of a look list is motion m.
    static inline std::vector<FrameMap> SpriteDict_UnitMotion_DeathA, SpriteDict_UnitMotion_DeathB,
        SpriteDict_UnitMotion_DeathC;
    static inline std::vector<FrameMap> Dictionary_UnitAllyMotion01, Dictionary_UnitAllyMotion02,
        Dictionary_UnitAllyMotion03, Dictionary_UnitAllyMotion04, Dictionary_UnitAllyMotion05;
    static inline std::vector<FrameMap> Dictionary_ApplyUnitAllyMotion;

    // Sound banks: clip n of a type at item n (1 to 85) and its length in seconds.
    using ClipList = std::array<const engine::AudioClip*, 86>;
    using ClipLengthList = std::array<float, 86>;
    static inline ClipList SoundList_BGM{}, SoundList_UI{}, SoundList_BulletFire{}, SoundList_BulletHit{},
        SoundList_Explosion{}, SoundList_Death{}, SoundList_Blood{}, SoundList_Etc{};
    static inline ClipLengthList LSoundList_BGM{}, LSoundList_UI{}, LSoundList_BulletFire{}, LSoundList_BulletHit{},
        LSoundList_Explosion{}, LSoundList_Death{}, LSoundList_Blood{}, LSoundList_Etc{};

    // The 428 stat variables (409 player, 19 enemy), in their fixed order; all 0 at process start.
#define EF_DECLARE_STAT_VARIABLE(name, rebuildStart, resets) static inline float name = 0.0f;
    EF_STAT_VARIABLES(EF_DECLARE_STAT_VARIABLE)
#undef EF_DECLARE_STAT_VARIABLE
};
