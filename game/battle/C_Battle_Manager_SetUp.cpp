/*
 * Prepares a battle before play: labels, run state, joystick, area difficulty, ground and object
 * pools. Start runs these steps in a fixed order, because later ones read members that earlier
 * ones wrote. The area table picks the land and the enemy unlock levels and caps, a random scaling
 * varies them, and the scaled caps then size the spawn rosters. The chosen land feeds both the
 * ground sprites and the music. The pools come last, since they append enemy bodies to lists that
 * Start empties shortly before. Settings and rosters are shared with other code through static
 * fields of Z_Database.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Item.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

// Keep the order when adding steps. The area table must be applied before ScaleRosters, which
// multiplies its values in place; the scaled caps must be final before the rosters are built; and
// LandType must be set before BuildTerrain and the music use it.
void C_Battle_Manager::Start() {
    using DB = Z_Database;

    SetUpTexts();

    if (Script_AllyUnit) Script_AllyUnit->UI_AbilityDetail();
    DB::Scene_Present = "Battle";

    ResetRunFlags();

    ApplyJoyStickSettings();

    // An id outside 1 to 8 makes this return at once, leaving the levels, caps, delays and
    // LandType at whatever they held before.
    ApplyAreaTable(DB::Game_AreaID);

    DB::Game_SurvivalTime = 0.0f;
    // A fresh run's id; a resumed run takes its own back from the snapshot.
    DB::Game_RunID = DB::Game_PaidRunID + 1;
    Time_RewardPoint = 0.0f;
    Time_RewardPointInc = 0.02f;
    Kill_RewardPoint = 0.0f;
    Kill_RewardPointInc = 0.05f;
    Fix_XSignRan = 5;
    Fix_YSignRan = 5;
    Fix_XRan = 4;

    // Call this once per application of the area table: it overwrites the levels and caps with
    // scaled values, so a second call would scale the scaled numbers again.
    ScaleRosters();

    // The roster is weighted by repetition: an id listed more often fills a larger share of it.
    // Kind 11 gets its full count of 15, as ScaleRosters leaves that number alone.
    for (int k = 0; k < UnitEnemy11MaxNum; ++k) DB::List_UnitEnemyDistribution.push_back(11);
    // Kind 12 starts at half its scaled cap, rounded down, so a cap of 21 gives 10 copies and
    // leaves room for the escalation to add more.
    for (int k = 0; k < static_cast<int>(std::floor(0.5f * static_cast<float>(UnitEnemy12MaxNum))); ++k)
        DB::List_UnitEnemyDistribution.push_back(12);
    // The escalation adds each kind a copy or two at a time until it passes its cap: room for
    // every kind at its cap keeps the rosters, and the copies the spawners draw from, from growing
    // mid-battle.
    std::size_t regularRoom = DB::List_UnitEnemyDistribution.size();
    // Kind 11 is absent here because its copies are already in the size taken above. The max with
    // 0 keeps a negative cap from turning into a huge unsigned number. For area 1 with unscaled
    // caps and a roster that began empty, the size is 15 + 10 = 25, the ten caps add 120 and the
    // margins 20, so 165 places are reserved.
    for (int cap : {UnitEnemy12MaxNum, UnitEnemy13MaxNum, UnitEnemy14MaxNum, UnitEnemy15MaxNum, UnitEnemy16MaxNum,
                    UnitEnemy17MaxNum, UnitEnemy18MaxNum, UnitEnemy21MaxNum, UnitEnemy22MaxNum, UnitEnemy24MaxNum})
        regularRoom += static_cast<std::size_t>(std::max(cap, 0)) + 2;
    std::size_t specialRoom = DB::List_UnitEnemySpecialDistribution.size();
    for (int cap : {UnitEnemy23MaxNum, UnitEnemy25MaxNum, UnitEnemy26MaxNum}) specialRoom += static_cast<std::size_t>(std::max(cap, 0)) + 2;
    // Reserving comes before the two assignments below, so that the copies land in storage that is
    // already large enough. The stored roster and the applied one need the same room.
    DB::List_UnitEnemyDistribution.reserve(regularRoom);
    List_ApplyUnitEnemyDistribution.reserve(regularRoom);
    DB::List_UnitEnemySpecialDistribution.reserve(specialRoom);
    List_ApplyUnitEnemySpecialDistribution.reserve(specialRoom);
    List_ApplyUnitEnemyDistribution = DB::List_UnitEnemyDistribution;
    List_ApplyUnitEnemySpecialDistribution = DB::List_UnitEnemySpecialDistribution;

    BuildTerrain();

    if (Script_SoundManager) {
        // The volumes are set before the music starts, so the first notes already play at the
        // player's setting. A source that is not assigned is skipped.
        for (engine::AudioSource* s :
             {Script_SoundManager->Audio_BGM, Script_SoundManager->Audio_Effect01, Script_SoundManager->Audio_Effect02,
              Script_SoundManager->Audio_Effect03, Script_SoundManager->Audio_Effect04, Script_SoundManager->Audio_Effect05,
              Script_SoundManager->Audio_Effect06, Script_SoundManager->Audio_Effect07, Script_SoundManager->Audio_EffectLoop})
            if (s) s->setVolume(DB::Game_SoundVolume);
        Script_SoundManager->PlaySound("BGM", LandType);
    }

    SetActive(Obj_FieldBattle, true);
    Battle_IsPlay = true;
    Battle_IsEndFade = false;
    EnemyLevelNum = 0;
    UnitEnemy26LiveNum = 0;
    // These lists have to be empty before FillPools runs at the end of Start. It appends one entry
    // per enemy body without clearing them, and leftovers from before would shift every body away
    // from its slot.
    List_Transform_ObjEGUnit.clear();
    List_TargetPriority_ObjEGUnit.clear();
    List_BattleUnitEnemy.clear();
    List_ApplyEnemyAbilityPossible = DB::List_EnemyAbilityPossible;

    StartRoutine("First_Fade_IN", First_Fade_IN());

    FillPools();
}

// Fills the fixed labels from the name table, then adjusts sizes and positions for languages other
// than 1. Each label is checked for null, so a scene may leave some unassigned.
void C_Battle_Manager::SetUpTexts() {
    using DB = Z_Database;

    // These strings are lookup keys for NameCell, so they must match the table's column names
    // exactly and must not be translated. Their order pairs them with the arrays below: column 0
    // fills the interface labels, column 3 the status labels.
    static const char* kColumns[4] = {"전투 인터페이스", "전투 정보", "게임종료", "전투 능력치"};
    std::array<std::array<engine::Text*, 30>*, 4> arrays = {&Array_TextLanguage_BattleInterface,
                                                            &Array_TextLanguage_BattleInformation, &Array_TextLanguage_Exit,
                                                            &Array_TextLanguage_BattleStatus};
    // The row number in the table is also the index in the array. Row 5 of the second column
    // therefore fills element 5 of the information labels, and element 0 is never touched here.
    for (int i = 1; i <= 29; ++i)
        for (int a = 0; a < 4; ++a)
            if (engine::Text* t = (*arrays[a])[static_cast<std::size_t>(i)]) t->setText(LineBreaks(NameCell(i, kColumns[a])));

    // Language 1 keeps the sizes and spacing the labels already have; every other language shares
    // this one set of overrides.
    if (DB::Game_SystemLanguage != 1) {
        auto size = [](engine::Text* t, int s) {
            if (t) t->setFontSize(s);
        };
        if (Text_JournalExplain) {
            Text_JournalExplain->setFontSize(24);
            Text_JournalExplain->setLineSpacing(1.6f);
        }
        size(Text_AbilitySheet_Name, 29);
        if (Text_AbilitySheet_Effect) {
            Text_AbilitySheet_Effect->setLineSpacing(1.33f);
            Text_AbilitySheet_Effect->transform()->setLocalPosition({85.0f, -38.0f, 0.0f});
        }
        size(Text_ArtifactDetailA_Effect, 20);
        size(Text_ArtifactDetailB_Effect, 20);
        size(Text_ArtifactField_Effect, 20);
        size(Text_ResultTitle, 110);
        // The result's Status button (16) sits between Abilities (14) and Artifacts (15): one size.
        for (int i : {5, 14, 15, 16}) size(Array_TextLanguage_BattleInterface[static_cast<std::size_t>(i)], 33);
        for (int i : {10, 13}) size(Array_TextLanguage_BattleInterface[static_cast<std::size_t>(i)], 53);
        size(Text_AreaBestScore, 25);
        if (Text_ResultStatus_Title) Text_ResultStatus_Title->setFontSize(45);
        // The three closing buttons on the result screen have no element of their own in the
        // arrays, so their text is found through the button and filled from row 4.
        for (engine::GameObject* b : {Obj_ButtonAbilityShow_OUT, Obj_ButtonArtifactShow_OUT, Obj_ButtonStatus_OUT_Result})
            if (engine::Text* t = b ? b->GetComponentInChildren<engine::Text>(true) : nullptr)
                t->setText(LineBreaks(NameCell(4, "전투 정보")));
        size(Array_TextLanguage_Exit[1], 28);
    }

    // The status page's title in every language (the Korean page had none), on one line: two
    // lines overran the level line beneath it.
    if (Text_ResultStatus_Title) {
        std::string title = NameCell(20, "전투 인터페이스");
        // " @ " is the break marker in the table text, replaced here by a plain space instead of
        // going through LineBreaks. "A @ B @ C" first becomes "A B @ C"; the search then resumes
        // one past the new space and yields "A B C".
        for (std::size_t at = title.find(" @ "); at != std::string::npos; at = title.find(" @ ", at + 1)) title.replace(at, 3, " ");
        Text_ResultStatus_Title->setText(std::move(title));
    }
}

// Puts run-wide state back to its starting values. Many of these are static members, which outlive
// the objects of a battle, so anything left out here would carry over from the previous run. A new
// static that belongs to a single run should be reset here too.
void C_Battle_Manager::ResetRunFlags() {
    C_Battle_AllyUnit::IsArtifactShowBattleStatus = false;
    MoneyNum = 0.0f;
    // The label is written by hand together with the number, so the display does not keep the last
    // run's amount.
    if (Text_Money) Text_Money->setText("0");
    ArtifactDropRan = 18;
    EnemySpecialCreateDelay = 7.0f;
    IsRewardAdShow = 0;
    IsRushON = false;
    C_Battle_AllyUnit::IsGhostProgress = false;
    Apply_ArmageddonEnemyHpRatio = 1.0f;
    C_Battle_AllyUnit::IsDivine = false;
    C_Battle_AllyUnit::ApplyShieldHpRegenPlus = 0.0f;
    C_Battle_AllyUnit_Shield::IsShieldActive = false;
    C_Battle_AllyUnit::Unit_IsArise = 0;
    C_Battle_AllyUnit::ApplyEvolutionTime = 0;
    C_Battle_AllyUnit::Unit_HpPlus = 0.0f;
    // Counts this run's HP balls; a resumed run gets its count back from the snapshot.
    C_Battle_AllyUnit::ApplyHpballUpHpMaxNum = 0;
    C_Battle_AllyUnit::UnitApply_IncinerateDamageMulSumNum_CastNum = 0.0f;
    C_Battle_AllyUnit::IsLevelUpON = false;
    StartStopGame = false;
    IsStopGame = false;
    // Clips cut short by the last scene change never ended their count.
    V_SoundManager::ResetEffectCounters();
}

// Applies the three joystick options: size, fixed or floating, and location. All of them depend on
// both stick objects being present; if either is missing, nothing changes, the click area
// included.
void C_Battle_Manager::ApplyJoyStickSettings() {
    using DB = Z_Database;

    if (Obj_JoyStickBackGround && Obj_JoyStickFront) {
        engine::Vec3 back{}, front{};
        bool set = true;
        // As the background shrinks, the front's own scale grows: size 1 uses 0.7 against 1.1,
        // while size 3 leaves both at 1. A size outside 1 to 3 keeps the current scales.
        switch (DB::Game_JoyStickSize) {
            case 3: back = {1.0f, 1.0f, 1.0f}, front = {1.0f, 1.0f, 1.0f}; break;
            case 2: back = {0.85f, 0.85f, 1.0f}, front = {1.05f, 1.05f, 1.0f}; break;
            case 1: back = {0.7f, 0.7f, 1.0f}, front = {1.1f, 1.1f, 1.0f}; break;
            default: set = false; break;
        }
        if (set) {
            Obj_JoyStickBackGround->transform().setLocalScale(back);
            Obj_JoyStickFront->transform().setLocalScale(front);
        }
        // The two modes are exact opposites: 1 shows the stick background and hides the click
        // area, 0 does the reverse. Another value leaves both as they were.
        if (DB::Game_JoyStickFix == 1) {
            SetActive(Obj_JoyStickClickGround, false);
            Obj_JoyStickBackGround->SetActive(true);
        } else if (DB::Game_JoyStickFix == 0) {
            SetActive(Obj_JoyStickClickGround, true);
            Obj_JoyStickBackGround->SetActive(false);
        }
        switch (DB::Game_JoyStickLocation) {
            case 1: Obj_JoyStickBackGround->transform().setPosition({70.0f, 68.0f, 0.0f}); break;
            case 2: Obj_JoyStickBackGround->transform().setPosition({220.0f, 58.0f, 0.0f}); break;
            case 3: Obj_JoyStickBackGround->transform().setPosition({370.0f, 68.0f, 0.0f}); break;
            default: break;
        }
    }
}

// Loads everything that depends on the area. Values shared by all areas are set first, then the
// scalar table, the unlock levels and caps, and the growth lists. The random variation is left to
// ScaleRosters, so the numbers in here are exact.
void C_Battle_Manager::ApplyAreaTable(int areaId) {
    if (areaId < 1 || areaId > 8) return;
    using DB = Z_Database;
    const int p = TableRowAt(DB::Dictionary_Explain, areaId).Int("구역 포인트 보상 배율");
    // From here to the enemy counts, the values are the same for each area. They are written again
    // on every call so that nothing remains from an earlier battle.
    WeatherNum = 0;
    ItemCreateRan = 255;
    ArtifactCostRatio = 1.0f;
    EnemyCreateDelay_DecNum = 0.0007f;
    RushDelayBonus_Min = RushDelayBonus_Max = RushTimeBonus_Max = 0.0f;
    Time_EnemyManaObtainRatio = 0.0f;
    EnemyVoidON = 0;
    UnitEnemy12Num = UnitEnemy13Num = UnitEnemy14Num = UnitEnemy15Num = UnitEnemy16Num = UnitEnemy17Num = UnitEnemy18Num = 0;
    UnitEnemy21Num = UnitEnemy23Num = UnitEnemy25Num = UnitEnemy26Num = 0;
    UnitEnemy22Num = UnitEnemy24Num = 0;

    struct Area {
        int rateAdd, battleLevel;
        float delay, delayDec, maxBonus;
        int land;
    };
    // The first two areas spawn a little faster than the rest: a player walking away meets the
    // spawns ahead, while the crowd round a player who stays is already at the spawner's limit.
    static constexpr Area kAreas[9] = {{},
                                       {100, 0, 0.4f, 0.027f, 0.0f, 0},
                                       {100, 5, 0.4f, 0.027f, 0.0f, 11},
                                       {0, 5, 0.5f, 0.027f, 0.2f, 12},
                                       {100, 10, 0.5f, 0.027f, 0.0f, 13},
                                       {100, 10, 0.5f, 0.027f, 0.0f, 14},
                                       {100, 15, 0.45f, 0.027f, 0.2f, 15},
                                       {100, 15, 0.5f, 0.028f, 0.0f, 16},
                                       {100, 20, 0.5f, 0.028f, 0.0f, 17}};
    // The table is indexed by the area id itself, which is why it has an empty entry 0. Its land
    // column is 0 for area 1 because that area picks its land separately below.
    const Area& a = kAreas[areaId];
    // The rate is the table's value plus the area's addition: a table value of 50 gives 150 in
    // area 1 but stays 50 in area 3, whose addition is 0.
    BounsPointRate = p + a.rateAdd;
    DB::Game_BattleLevel = a.battleLevel;
    EnemyCreateDelay = a.delay;
    EnemyCreateDelay_Dec = a.delayDec;
    UnitEnemyMaxNumBonus = a.maxBonus;
    // Area 1 varies its land, so a resumed run must read it back from the autosave or the ground
    // could change on loading. The other areas have one fixed land each, from 11 to 17.
    if (areaId == 1)
        LandType = DB::Game_IsLoadAutoSave ? DB::Array_Int_AutoSaveGame[5] : Random::Range(1, 7);
    else
        LandType = a.land;
    if (areaId == 6) DB::ApplyStartAbilityNum += 10.0f;

    // Unlock level / cap per area; N keeps an id out for good. In the first two areas a new kind
    // joins about every minute and the elite by the third, so a player who lasts keeps meeting
    // something new; area 1 holds fewer copies of its first kinds, so a newcomer is drawn soon even
    // while the crowd keeps the spawner at its limit and only kills free a body.
    constexpr int N = 9999999;
    // The unlock level comes first and the cap second; swapping them still compiles, as both are
    // plain ints.
    struct Roster {
        int level, cap;
    };
    // Rows are enemy kinds and columns are areas, starting at area 1. Kind 14 in area 2 reads {3,
    // 10}: unlocked at level 3, with a cap of 10.
    static constexpr Roster kRoster[14][8] = {
        /*12*/ {{1, 20}, {1, 40}, {1, 40}, {1, 40}, {1, 40}, {1, 20}, {1, 20}, {1, 20}},
        /*13*/ {{1, 5}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 5}, {1, 10}},
        /*14*/ {{5, 6}, {3, 10}, {3, 10}, {3, 20}, {3, 15}, {1, 10}, {1, 5}, {3, 15}},
        /*15*/ {{9, 50}, {8, 60}, {N, 0}, {N, 0}, {12, 8}, {5, 10}, {N, 0}, {10, 10}},
        /*16*/ {{13, 10}, {11, 10}, {16, 5}, {1, 20}, {13, 8}, {6, 12}, {N, 0}, {11, 12}},
        /*17*/ {{3, 10}, {1, 20}, {2, 5}, {1, 20}, {1, 10}, {1, 10}, {1, 10}, {1, 10}},
        /*18*/ {{7, 12}, {6, 12}, {3, 5}, {10, 20}, {5, 10}, {1, 10}, {1, 10}, {3, 10}},
        /*20*/ {{17, 0}, {17, 0}, {15, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}},
        /*21*/ {{6, 2}, {5, 2}, {N, 0}, {N, 0}, {20, 2}, {5, 3}, {12, 5}, {12, 3}},
        /*22*/ {{15, 5}, {13, 5}, {1, 30}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {3, 10}},
        /*23*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {7, 5}, {N, 0}, {N, 0}, {N, 0}},
        /*24*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {5, 20}, {N, 0}},
        /*25*/ {{11, 25}, {10, 25}, {22, 25}, {22, 25}, {22, 25}, {12, 25}, {15, 25}, {15, 25}},
        /*26*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {20, 5}, {22, 5}, {22, 5}}};
    // The pointers must follow the row order of kRoster exactly, kind 19 being absent.
    // ScaleRosters has the same two arrays, so a new kind needs a row here and an entry in all
    // four.
    int* levels[14] = {&UnitEnemy12LevelNum, &UnitEnemy13LevelNum, &UnitEnemy14LevelNum, &UnitEnemy15LevelNum,
                       &UnitEnemy16LevelNum, &UnitEnemy17LevelNum, &UnitEnemy18LevelNum, &UnitEnemy20LevelNum,
                       &UnitEnemy21LevelNum, &UnitEnemy22LevelNum, &UnitEnemy23LevelNum, &UnitEnemy24LevelNum,
                       &UnitEnemy25LevelNum, &UnitEnemy26LevelNum};
    // Kind 20 has an unlock level but no cap member, hence the null in the eighth place and the
    // check in the loop.
    int* caps[14] = {&UnitEnemy12MaxNum, &UnitEnemy13MaxNum, &UnitEnemy14MaxNum, &UnitEnemy15MaxNum, &UnitEnemy16MaxNum,
                     &UnitEnemy17MaxNum, &UnitEnemy18MaxNum, nullptr,           &UnitEnemy21MaxNum, &UnitEnemy22MaxNum,
                     &UnitEnemy23MaxNum, &UnitEnemy24MaxNum, &UnitEnemy25MaxNum, &UnitEnemy26MaxNum};
    for (int k = 0; k < 14; ++k) {
        *levels[k] = kRoster[k][areaId - 1].level;
        if (caps[k]) *caps[k] = kRoster[k][areaId - 1].cap;
    }
    UnitEnemy11MaxNum = 15;

    // Areas 1 to 3 use group 0, 4 to 6 group 1, and 7 and 8 group 2. The group selects only the
    // first number of each growth list; the other four are the same in all areas.
    const int group = areaId <= 3 ? 0 : areaId <= 6 ? 1 : 2;
    static constexpr float kFirst[8][3] = {{3.0f, 3.3f, 3.5f},    {3.0f, 3.3f, 3.5f},    {5.0f, 5.5f, 6.0f},
                                           {15.0f, 16.5f, 18.0f}, {35.0f, 40.0f, 45.0f}, {55.0f, 65.0f, 75.0f},
                                           {65.0f, 75.0f, 85.0f}, {75.0f, 85.0f, 95.0f}};
    static constexpr float kRest[8][4] = {{0.5f, 0.5f, 0.0f, 1.0f}, {1.5f, 0.8f, 0.5f, 1.0f}, {3.0f, 1.0f, 0.8f, 1.5f},
                                          {5.0f, 1.0f, 1.0f, 2.0f}, {5.0f, 1.0f, 0.6f, 3.0f}, {3.0f, 0.7f, 0.3f, 1.0f},
                                          {3.0f, 0.7f, 0.3f, 1.0f}, {3.0f, 0.7f, 0.3f, 1.0f}};
    std::vector<float>* lists[8] = {&List_ApplyUnitEnemyStatGrowth01, &List_ApplyUnitEnemyStatGrowth02,
                                    &List_ApplyUnitEnemyStatGrowth03, &List_ApplyUnitEnemyStatGrowth04,
                                    &List_ApplyUnitEnemyStatGrowth05, &List_ApplyUnitEnemyStatGrowth06,
                                    &List_ApplyUnitEnemyStatGrowth07, &List_ApplyUnitEnemyStatGrowth08};
    // Each list is replaced by exactly five numbers. In area 5 the fifth list becomes 40, 5, 1,
    // 0.6, 3: the 40 from column 1 of kFirst, the rest from kRest.
    for (int k = 0; k < 8; ++k)
        *lists[k] = {kFirst[k][group], kRest[k][0], kRest[k][1], kRest[k][2], kRest[k][3]};
}

// Varies the unlock levels and caps so that two runs in the same area differ. It works in place on
// what ApplyAreaTable wrote.
void C_Battle_Manager::ScaleRosters() {
    int* levels[14] = {&UnitEnemy12LevelNum, &UnitEnemy13LevelNum, &UnitEnemy14LevelNum, &UnitEnemy15LevelNum,
                       &UnitEnemy16LevelNum, &UnitEnemy17LevelNum, &UnitEnemy18LevelNum, &UnitEnemy20LevelNum,
                       &UnitEnemy21LevelNum, &UnitEnemy22LevelNum, &UnitEnemy23LevelNum, &UnitEnemy24LevelNum,
                       &UnitEnemy25LevelNum, &UnitEnemy26LevelNum};
    int* caps[14] = {&UnitEnemy12MaxNum, &UnitEnemy13MaxNum, &UnitEnemy14MaxNum, &UnitEnemy15MaxNum, &UnitEnemy16MaxNum,
                     &UnitEnemy17MaxNum, &UnitEnemy18MaxNum, nullptr,           &UnitEnemy21MaxNum, &UnitEnemy22MaxNum,
                     &UnitEnemy23MaxNum, &UnitEnemy24MaxNum, &UnitEnemy25MaxNum, &UnitEnemy26MaxNum};
    // The bonus is subtracted from both ends of the range, so a larger one lowers the results: 0
    // gives factors from 0.9 to 1.1, while the 0.2 of areas 3 and 6 gives 0.7 to 0.9.
    const float b = UnitEnemyMaxNumBonus;
    for (int k = 0; k < 14; ++k) {
        // One factor serves both numbers of a kind, so a kind that unlocks later also gets a
        // higher cap. At 0.8, level 10 with cap 20 becomes level 8 with cap 16.
        const float r = Random::Range(0.9f - b, 1.1f - b);
        *levels[k] = engine::RoundToInt(Clamp(r * static_cast<float>(*levels[k]), 1.0f, kNoLimit));
        // Caps have no lower limit of 1, so a kind with cap 0 stays at 0. The levels above do:
        // level 1 at factor 0.7 is held at 1. The keep-out level stays in the millions even at the
        // lowest factor.
        if (caps[k]) *caps[k] = engine::RoundToInt(r * static_cast<float>(*caps[k]));
    }
}

// Builds the ground as nine tiles in a 3 by 3 grid, each with 25 parked items and 16 decorations,
// then creates the starting items on the outer eight. LandType has to be chosen already, since it
// indexes every sprite list used here.
void C_Battle_Manager::BuildTerrain() {
    using DB = Z_Database;
    List_LandDecoGroup_Location.clear();
    // Returns null when LandType lies outside the given list, so a list shorter than the others
    // yields no sprite instead of a read past its end.
    auto landSprite = [this](const auto& list) -> const engine::Sprite* {
        return LandType >= 0 && static_cast<std::size_t>(LandType) < list.size() ? list[static_cast<std::size_t>(LandType)]
                                                                                 : nullptr;
    };
    if (Obj_Land) Obj_Land->setSprite(landSprite(DB::SpriteList_Land));
    // The main land sprite is set above this check, so it still appears when the tile template or
    // its field is missing; tiles, decorations and items are then left out.
    if (!Obj_LandDecoGroup || !Obj_FieldLandDeco) return;

    struct TrapBox {
        engine::Vec3 size, center;
    };
    // Indexed by decoration kind. Entry 0 is never used, and kind 3 is empty because it gets no
    // trap box below.
    static constexpr TrapBox kTrap[5] = {{},
                                         {{2.2f, 2.2f, 0.8f}, {0.0f, 0.0f, -79.0f}},
                                         {{1.0f, 2.1f, 0.8f}, {-0.52f, 0.0f, -79.0f}},
                                         {},
                                         {{0.88f, 0.88f, 0.8f}, {1.37f, 0.05f, -79.0f}}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            engine::GameObject* group = Make(Obj_LandDecoGroup, &Obj_FieldLandDeco->transform());
            // Tiles are 20 apart and go row by row from the top left: i = 0, j = 0 lies at (-20,
            // 20) and i = 2, j = 2 at (20, -20). The position in the list is 3 * i + j, so index 4
            // is the centre tile.
            group->transform().setLocalPosition({20.0f * static_cast<float>(j) - 20.0f, 20.0f - 20.0f * static_cast<float>(i), 92.0f});
            group->setName("8000");
            List_LandDecoGroup_Location.push_back(group);
            // The tile's first child holds the items, while decorations are parented to the tile
            // itself. That keeps the item indices free of decorations for the loop at the end.
            engine::Transform* items = group->transform().GetChild(0);
            for (int n = 0; n < 25; ++n) {
                engine::GameObject* item = Make(Obj_Item, items);
                item->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
                item->SetActive(true);
            }
            for (int k = 0; k < 4; ++k) {
                for (int l = 0; l < 4; ++l) {
                    engine::GameObject* deco = Make(Obj_LandDeco, &group->transform());
                    // The offsets come out as -7.5, -2.5, 2.5 and 7.5. The last one and the first
                    // of the next tile, at 12.5, are again 5 apart, so the spacing runs on evenly
                    // across tile borders.
                    float x = engine::RoundHalfEven(10.0f * (5.0f * static_cast<float>(k) - 7.5f)) / 10.0f;
                    float y = engine::RoundHalfEven(10.0f * (7.5f - 5.0f * static_cast<float>(l))) / 10.0f;
                    deco->transform().setLocalPosition({x, y, 0.0f});
                    deco->SetActive(true);
                    int kind = Random::Range(1, 4);
                    const engine::Sprite* look = kind == 1   ? landSprite(DB::SpriteList_LandDecoA)
                                                 : kind == 2 ? landSprite(DB::SpriteList_LandDecoB)
                                                 : kind == 3 ? landSprite(DB::SpriteList_LandDecoC)
                                                             : landSprite(DB::SpriteList_LandDecoD);
                    if (auto* r = deco->GetComponent<engine::SpriteRenderer>()) r->setSprite(look);
                    // Only area 8 turns decorations into traps, and kind 3 stays harmless scenery
                    // even there. A trap gets its own name and a box shaped for its sprite; the
                    // collider is not touched for other decorations.
                    if (DB::Game_AreaID == 8 && kind != 3) {
                        deco->setName("8001");
                        if (auto* box = deco->GetComponent<engine::BoxCollider>()) {
                            box->size = kTrap[kind].size;
                            box->center = kTrap[kind].center;
                            box->setEnabled(true);
                        }
                    }
                }
            }
            group->SetActive(true);
        }
    }
    // Runs once all nine tiles exist, as it reaches them by index. Index 4 is left out, so the
    // centre tile starts without created items. The other eight get 24 each, 192 in all, handed
    // out one per tile in turn.
    for (int n = 0; n < 24; ++n)
        for (int g : {0, 1, 2, 3, 5, 6, 7, 8}) {
            engine::Transform* items = List_LandDecoGroup_Location[static_cast<std::size_t>(g)]->transform().GetChild(0);
            if (auto* item = items->GetChild(n)->gameObject()->GetComponent<C_Battle_Item>()) item->CreateItem();
        }
}

// Refills a pool with count objects made from one template, placed at the given local position. A
// null template leaves the pool empty, so code that takes from a pool has to cope with finding
// nothing in it.
void C_Battle_Manager::FillPool(Pool& pool, const Template& t, int count, engine::Vec3 at, engine::Transform* parent) {
    pool.clear();
    if (!t) return;
    for (int k = 0; k < count; ++k) {
        engine::GameObject* o = Make(t, parent);
        o->transform().setLocalPosition(at);
        pool.push_back(o);
    }
}

// Creates the objects that battle code takes from during play, so that they need not be made in
// the middle of a fight. Enemy bodies also receive a slot number, which ties several lists
// together.
void C_Battle_Manager::FillPools() {
    engine::Transform* field = Obj_FieldEnemyUnit ? &Obj_FieldEnemyUnit->transform() : nullptr;
    const engine::Vec3 parked{999.0f, 999.0f, 999.0f};
    enemyBySlot_.clear();
    // Separate from FillPool because each body is also entered in the transform, priority and
    // component lists. The three grow in step, so one index means the same body in all of them.
    auto bodies = [&](Pool& pool, const Template& t, int count, int firstSlot) {
        pool.clear();
        if (!t) return;
        for (int k = 0; k < count; ++k) {
            engine::GameObject* o = Make(t, field);
            o->transform().setLocalPosition(parked);
            // The name carries the slot: special body k is called 10000 + kRegularBodies + k.
            // Changing the base or the order breaks the link between a name and its list index.
            o->setName(std::to_string(10000 + firstSlot + k));
            pool.push_back(o);
            List_Transform_ObjEGUnit.push_back(&o->transform());
            List_TargetPriority_ObjEGUnit.push_back(1.0f);
            // The component is looked up once here, so later code can go from a slot to the unit
            // directly.
            enemyBySlot_.push_back(o->GetComponent<C_Battle_EnemyUnit>());
        }
    };
    // The regular bodies must be added first, because the special ones are numbered from
    // kRegularBodies upward.
    bodies(List_BattleUnitEnemy_Empty, Obj_UnitEnemy, kRegularBodies, 0);
    bodies(List_BattleUnitEnemySpecial_Empty, Obj_UnitEnemySpecial, kSpecialBodies, kRegularBodies);
    List_BattleUnitEnemyVoid_Empty.clear();
    voidByZone_.clear();
    if (Obj_UnitEnemyVoid)
        for (int k = 0; k < kVoidZones; ++k) {
            engine::GameObject* o = Make(Obj_UnitEnemyVoid, field);
            o->transform().setLocalPosition(parked);
            // Void bodies are named 9000 plus their zone, and the same zone number indexes both
            // lists below. They take no slot and are not entered in the transform and priority
            // lists.
            o->setName(std::to_string(9000 + k));
            List_BattleUnitEnemyVoid_Empty.push_back(o);
            voidByZone_.push_back(o->GetComponent<C_Battle_EnemyUnitVoid>());
        }

    auto items = [&](std::vector<engine::GameObject*>& list, int count) {
        list.clear();
        if (!Obj_Item) return;
        for (int k = 0; k < count; ++k) {
            // Without an item field the items are still made, only with no parent.
            engine::GameObject* o = Make(Obj_Item, Obj_FieldItem ? &Obj_FieldItem->transform() : nullptr);
            o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            list.push_back(o);
        }
    };
    items(List_Item_MagicCircle, 10);
    items(List_Item_Enemy, 100);

    const engine::Vec3 off{0.0f, 0.0f, 999.0f};
    // Falls back to the general effect object when a specific template is missing. It returns a
    // reference to a member, so no template is copied. If both are missing, FillPool leaves that
    // pool empty.
    auto Or = [this](const Template& t) -> const Template& { return t ? t : Obj_EffectObject; };
    FillPool(List_BulletHit_Empty, Obj_BulletHit, 300, off, nullptr);
    FillPool(List_BulletFire_Empty, Or(Obj_BulletFire), 10, off, nullptr);
    FillPool(List_BulletSmoke_Empty, Or(Obj_BulletSmoke), 1100, off, nullptr);
    FillPool(List_ExplosionEnemy_Empty, Obj_ExplosionEnemy, 100, off, nullptr);
    FillPool(List_BulletAlly_Empty, Or(Obj_BulletAlly), 500, off, nullptr);
    // Several pools are built from the same template but hold their own objects, so using up one
    // does not drain another. With Obj_BulletAlly set, six pools make 1400 objects from it: 500,
    // three times 200, 180 and 120.
    FillPool(List_BulletFireball_Empty, Or(Obj_BulletAlly), 200, off, nullptr);
    FillPool(List_BulletConstellation_Empty, Or(Obj_BulletAlly), 200, off, nullptr);
    FillPool(List_BulletElectric_Empty, Or(Obj_BulletAllyOnChild), 200, off, nullptr);
    FillPool(List_BulletBallLightning_Empty, Or(Obj_BulletAlly), 200, off, nullptr);
    FillPool(List_BulletArcaneRay_Empty, Obj_EffectObject, 100, off, nullptr);
    FillPool(List_BulletTsunami_Empty, Or(Obj_BulletAlly), 180, off, nullptr);
    FillPool(List_ExplosionAlly_Empty, Obj_ExplosionAlly, 300, off, nullptr);
    FillPool(List_ExplosionAlly_Thunder_Empty, Obj_ExplosionAlly, 130, off, nullptr);
    FillPool(List_ExplosionAlly_Meteor_Empty, Obj_ExplosionAlly, 100, off, nullptr);
    FillPool(List_ExplosionAlly_Blizzard_Empty, Obj_ExplosionAlly, 250, off, nullptr);
    FillPool(List_ExplosionAlly_Ghost_Empty, Obj_ExplosionAlly, 5, off, nullptr);
    FillPool(List_ExplosionAlly_GravityOrb_Empty, Obj_ExplosionAlly, 10, off, nullptr);
    FillPool(List_ExplosionAlly_HpBallBomb_Empty, Obj_ExplosionAlly, 10, off, nullptr);
    FillPool(List_ExplosionAlly_LevelUp_Empty, Obj_ExplosionAlly, 5, off, nullptr);
    // This one falls back to the ally explosion, not to the general effect object.
    FillPool(List_IceNova_Empty, Obj_IceNova ? Obj_IceNova : Obj_ExplosionAlly, 10, off, nullptr);
    FillPool(List_Tornado_Empty, Obj_EffectObject, 250, off, nullptr);
    FillPool(List_MeteorLand_Empty, Obj_EffectObject, 80, off, nullptr);
    FillPool(List_Incinerate_Empty, Or(Obj_BulletAlly), 120, off, nullptr);
    FillPool(List_EnergyBullet_Empty, Or(Obj_BulletAllyOnChild), 300, off, nullptr);
    FillPool(List_SpiritBullet_Empty, Or(Obj_BulletAllyOnChild), 250, off, nullptr);
    FillPool(List_DestroyField_Empty, Obj_ExplosionAlly, 25, off, nullptr);
    FillPool(List_Gaebolg_Empty, Or(Obj_BulletAllyOnChild), 5, off, nullptr);
    // Text effects wait at the local origin of their own field instead of at depth 999 like the
    // effects above.
    FillPool(List_TextEffect_Empty, Obj_TextEffect, 20, {0.0f, 0.0f, 0.0f},
             Obj_FieldTextEffect ? &Obj_FieldTextEffect->transform() : nullptr);
    List_AbilitySheet_Empty.clear();
    // Six ability sheets are made without a parent and parked at depth 999; with no template the
    // list just stays empty.
    if (Obj_AbilitySheet)
        for (int k = 0; k < 6; ++k) {
            engine::GameObject* o = Make(Obj_AbilitySheet, nullptr);
            o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            List_AbilitySheet_Empty.push_back(o);
        }
}
