#include "game/battle/C_Battle_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;

namespace {

std::string LineBreaks(std::string s) {
    for (std::size_t at = s.find(" @ "); at != std::string::npos; at = s.find(" @ ", at + 1)) s.replace(at, 3, "\n");
    return s;
}

const std::string& NameCell(int row, const char* column) {
    return TableRowAt(Z_Database::Dictionary_Name, row).Text(column);
}

std::string Label(int row) { return NameCell(row, "전투 인터페이스"); }

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

void SetAlpha(engine::Image* img, float r, float g, float b, float a) {
    if (img) img->setColor({r, g, b, a});
}
void SetAlpha(engine::Text* t, float r, float g, float b, float a) {
    if (t) t->setColor({r, g, b, a});
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool IsActive(const engine::GameObject* o) { return o && o->activeSelf(); }

void SetInteractable(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->GetComponent<engine::Button>()) b->setInteractable(on);
}

// The regular bodies come first in the container, then the special ones: slot = child index.
constexpr int kRegularBodies = 501;
constexpr int kSpecialBodies = 101;
constexpr int kVoidZones = 15;

}  // namespace

C_Battle_Manager::C_Battle_Manager() {
    // By name, for the field wipe that stops and restarts them.
    DefineRoutine("Create_UnitEnemy", [this] { return Create_UnitEnemy(); });
    DefineRoutine("Create_UnitEnemySpecial", [this] { return Create_UnitEnemySpecial(); });
    DefineRoutine("Create_UnitEnemyVoid", [this] { return Create_UnitEnemyVoid(); });
    for (auto* list : {&List_ApplyUnitEnemyStatGrowth01, &List_ApplyUnitEnemyStatGrowth02, &List_ApplyUnitEnemyStatGrowth03,
                       &List_ApplyUnitEnemyStatGrowth04, &List_ApplyUnitEnemyStatGrowth05, &List_ApplyUnitEnemyStatGrowth06,
                       &List_ApplyUnitEnemyStatGrowth07, &List_ApplyUnitEnemyStatGrowth08})
        list->clear();
}

engine::GameObject* C_Battle_Manager::TakeFromPool(Pool& pool) {
    if (pool.empty()) return nullptr;
    engine::GameObject* o = pool.front();
    pool.pop_front();
    return o;
}

C_Battle_EnemyUnit* C_Battle_Manager::EnemyAtSlot(int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < enemyBySlot_.size() ? enemyBySlot_[static_cast<std::size_t>(slot)]
                                                                              : nullptr;
}

C_Battle_EnemyUnit* C_Battle_Manager::EnemyOfName(const engine::GameObject& o) {
    return o.nameIsInt() && o.nameInt() > 9999 ? EnemyAtSlot(o.nameInt() - 10000) : nullptr;
}

std::string C_Battle_Manager::ClockText(float seconds) {
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return TwoDigits(minutes) + " : " + TwoDigits(secs);
}

// ---------------------------------------------------------------- set-up

void C_Battle_Manager::Start() {
    using DB = Z_Database;

    static const char* kColumns[4] = {"전투 인터페이스", "전투 정보", "게임종료", "전투 능력치"};
    std::array<std::array<engine::Text*, 30>*, 4> arrays = {&Array_TextLanguage_BattleInterface,
                                                            &Array_TextLanguage_BattleInformation, &Array_TextLanguage_Exit,
                                                            &Array_TextLanguage_BattleStatus};
    for (int i = 1; i <= 29; ++i)
        for (int a = 0; a < 4; ++a)
            if (engine::Text* t = (*arrays[a])[static_cast<std::size_t>(i)]) t->setText(LineBreaks(NameCell(i, kColumns[a])));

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
        for (int i : {5, 14, 15}) size(Array_TextLanguage_BattleInterface[static_cast<std::size_t>(i)], 33);
        for (int i : {10, 13}) size(Array_TextLanguage_BattleInterface[static_cast<std::size_t>(i)], 53);
        size(Text_AreaBestScore, 25);
        if (Text_ResultStatus_Title) {
            Text_ResultStatus_Title->setText(LineBreaks(NameCell(20, "전투 인터페이스")));
            Text_ResultStatus_Title->setFontSize(45);
        }
        for (engine::GameObject* b : {Obj_ButtonAbilityShow_OUT, Obj_ButtonArtifactShow_OUT, Obj_ButtonStatus_OUT_Result})
            if (engine::Text* t = b ? b->GetComponentInChildren<engine::Text>(true) : nullptr)
                t->setText(LineBreaks(NameCell(4, "전투 정보")));
        size(Array_TextLanguage_Exit[1], 28);
    }

    if (Script_AllyUnit) Script_AllyUnit->UI_AbilityDetail();
    DB::Scene_Present = "Battle";

    C_Battle_AllyUnit::IsArtifactShowBattleStatus = false;
    MoneyNum = 0.0f;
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

    if (Obj_JoyStickBackGround && Obj_JoyStickFront) {
        engine::Vec3 back{}, front{};
        bool set = true;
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

    ApplyAreaTable(DB::Game_AreaID);

    DB::Game_SurvivalTime = 0.0f;
    Time_RewardPoint = 0.0f;
    Time_RewardPointInc = 0.02f;
    Kill_RewardPoint = 0.0f;
    Kill_RewardPointInc = 0.05f;
    Fix_XSignRan = 5;
    Fix_YSignRan = 5;
    Fix_XRan = 4;

    ScaleRosters();

    for (int k = 0; k < UnitEnemy11MaxNum; ++k) DB::List_UnitEnemyDistribution.push_back(11);
    for (int k = 0; k < static_cast<int>(std::floor(0.5f * static_cast<float>(UnitEnemy12MaxNum))); ++k)
        DB::List_UnitEnemyDistribution.push_back(12);
    List_ApplyUnitEnemyDistribution = DB::List_UnitEnemyDistribution;
    List_ApplyUnitEnemySpecialDistribution = DB::List_UnitEnemySpecialDistribution;

    BuildTerrain();

    if (Script_SoundManager) {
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
    List_Transform_ObjEGUnit.clear();
    List_TargetPriority_ObjEGUnit.clear();
    List_BattleUnitEnemy.clear();
    List_ApplyEnemyAbilityPossible = DB::List_EnemyAbilityPossible;

    StartRoutine("First_Fade_IN", First_Fade_IN());

    FillPools();
}

void C_Battle_Manager::ApplyAreaTable(int areaId) {
    if (areaId < 1 || areaId > 8) return;
    using DB = Z_Database;
    const int p = TableRowAt(DB::Dictionary_Explain, areaId).Int("구역 포인트 보상 배율");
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
    static constexpr Area kAreas[9] = {{},
                                       {100, 0, 0.5f, 0.027f, 0.0f, 0},
                                       {100, 5, 0.5f, 0.027f, 0.0f, 11},
                                       {0, 5, 0.5f, 0.027f, 0.2f, 12},
                                       {100, 10, 0.5f, 0.027f, 0.0f, 13},
                                       {100, 10, 0.5f, 0.027f, 0.0f, 14},
                                       {100, 15, 0.45f, 0.027f, 0.2f, 15},
                                       {100, 15, 0.5f, 0.028f, 0.0f, 16},
                                       {100, 20, 0.5f, 0.028f, 0.0f, 17}};
    const Area& a = kAreas[areaId];
    BounsPointRate = p + a.rateAdd;
    DB::Game_BattleLevel = a.battleLevel;
    EnemyCreateDelay = a.delay;
    EnemyCreateDelay_Dec = a.delayDec;
    UnitEnemyMaxNumBonus = a.maxBonus;
    if (areaId == 1)
        LandType = DB::Game_IsLoadAutoSave ? DB::Array_Int_AutoSaveGame[5] : Random::Range(1, 7);
    else
        LandType = a.land;
    if (areaId == 6) DB::ApplyStartAbilityNum += 10.0f;

    // Unlock level / cap per area; kNever keeps an id out for good.
    constexpr int N = 9999999;
    struct Roster {
        int level, cap;
    };
    static constexpr Roster kRoster[14][8] = {
        /*12*/ {{1, 40}, {1, 40}, {1, 40}, {1, 40}, {1, 40}, {1, 20}, {1, 20}, {1, 20}},
        /*13*/ {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 5}, {1, 10}},
        /*14*/ {{5, 10}, {5, 10}, {3, 10}, {3, 20}, {3, 15}, {1, 10}, {1, 5}, {3, 15}},
        /*15*/ {{15, 50}, {15, 60}, {N, 0}, {N, 0}, {12, 8}, {5, 10}, {N, 0}, {10, 10}},
        /*16*/ {{16, 10}, {16, 10}, {16, 5}, {1, 20}, {13, 8}, {6, 12}, {N, 0}, {11, 12}},
        /*17*/ {{5, 20}, {1, 20}, {2, 5}, {1, 20}, {1, 10}, {1, 10}, {1, 10}, {1, 10}},
        /*18*/ {{15, 12}, {8, 12}, {3, 5}, {10, 20}, {5, 10}, {1, 10}, {1, 10}, {3, 10}},
        /*20*/ {{18, 0}, {18, 0}, {15, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}},
        /*21*/ {{20, 2}, {20, 2}, {N, 0}, {N, 0}, {20, 2}, {5, 3}, {12, 5}, {12, 3}},
        /*22*/ {{N, 0}, {N, 0}, {1, 30}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {3, 10}},
        /*23*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {7, 5}, {N, 0}, {N, 0}, {N, 0}},
        /*24*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {5, 20}, {N, 0}},
        /*25*/ {{22, 25}, {22, 25}, {22, 25}, {22, 25}, {22, 25}, {12, 25}, {15, 25}, {15, 25}},
        /*26*/ {{N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {20, 5}, {22, 5}, {22, 5}}};
    int* levels[14] = {&UnitEnemy12LevelNum, &UnitEnemy13LevelNum, &UnitEnemy14LevelNum, &UnitEnemy15LevelNum,
                       &UnitEnemy16LevelNum, &UnitEnemy17LevelNum, &UnitEnemy18LevelNum, &UnitEnemy20LevelNum,
                       &UnitEnemy21LevelNum, &UnitEnemy22LevelNum, &UnitEnemy23LevelNum, &UnitEnemy24LevelNum,
                       &UnitEnemy25LevelNum, &UnitEnemy26LevelNum};
    int* caps[14] = {&UnitEnemy12MaxNum, &UnitEnemy13MaxNum, &UnitEnemy14MaxNum, &UnitEnemy15MaxNum, &UnitEnemy16MaxNum,
                     &UnitEnemy17MaxNum, &UnitEnemy18MaxNum, nullptr,           &UnitEnemy21MaxNum, &UnitEnemy22MaxNum,
                     &UnitEnemy23MaxNum, &UnitEnemy24MaxNum, &UnitEnemy25MaxNum, &UnitEnemy26MaxNum};
    for (int k = 0; k < 14; ++k) {
        *levels[k] = kRoster[k][areaId - 1].level;
        if (caps[k]) *caps[k] = kRoster[k][areaId - 1].cap;
    }
    UnitEnemy11MaxNum = 15;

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
    for (int k = 0; k < 8; ++k)
        *lists[k] = {kFirst[k][group], kRest[k][0], kRest[k][1], kRest[k][2], kRest[k][3]};
}

void C_Battle_Manager::ScaleRosters() {
    int* levels[14] = {&UnitEnemy12LevelNum, &UnitEnemy13LevelNum, &UnitEnemy14LevelNum, &UnitEnemy15LevelNum,
                       &UnitEnemy16LevelNum, &UnitEnemy17LevelNum, &UnitEnemy18LevelNum, &UnitEnemy20LevelNum,
                       &UnitEnemy21LevelNum, &UnitEnemy22LevelNum, &UnitEnemy23LevelNum, &UnitEnemy24LevelNum,
                       &UnitEnemy25LevelNum, &UnitEnemy26LevelNum};
    int* caps[14] = {&UnitEnemy12MaxNum, &UnitEnemy13MaxNum, &UnitEnemy14MaxNum, &UnitEnemy15MaxNum, &UnitEnemy16MaxNum,
                     &UnitEnemy17MaxNum, &UnitEnemy18MaxNum, nullptr,           &UnitEnemy21MaxNum, &UnitEnemy22MaxNum,
                     &UnitEnemy23MaxNum, &UnitEnemy24MaxNum, &UnitEnemy25MaxNum, &UnitEnemy26MaxNum};
    const float b = UnitEnemyMaxNumBonus;
    for (int k = 0; k < 14; ++k) {
        const float r = Random::Range(0.9f - b, 1.1f - b);
        *levels[k] = engine::RoundToInt(Clamp(r * static_cast<float>(*levels[k]), 1.0f, kNoLimit));
        if (caps[k]) *caps[k] = engine::RoundToInt(r * static_cast<float>(*caps[k]));
    }
}

void C_Battle_Manager::BuildTerrain() {
    using DB = Z_Database;
    List_LandDecoGroup_Location.clear();
    auto landSprite = [this](const auto& list) -> const engine::Sprite* {
        return LandType >= 0 && static_cast<std::size_t>(LandType) < list.size() ? list[static_cast<std::size_t>(LandType)]
                                                                                 : nullptr;
    };
    if (Obj_Land) Obj_Land->setSprite(landSprite(DB::SpriteList_Land));
    if (!Obj_LandDecoGroup || !Obj_FieldLandDeco) return;

    struct TrapBox {
        engine::Vec3 size, center;
    };
    static constexpr TrapBox kTrap[5] = {{},
                                         {{2.2f, 2.2f, 0.8f}, {0.0f, 0.0f, -79.0f}},
                                         {{1.0f, 2.1f, 0.8f}, {-0.52f, 0.0f, -79.0f}},
                                         {},
                                         {{0.88f, 0.88f, 0.8f}, {1.37f, 0.05f, -79.0f}}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            engine::GameObject* group = Make(Obj_LandDecoGroup, &Obj_FieldLandDeco->transform());
            group->transform().setLocalPosition({20.0f * static_cast<float>(j) - 20.0f, 20.0f - 20.0f * static_cast<float>(i), 92.0f});
            group->setName("8000");
            List_LandDecoGroup_Location.push_back(group);
            engine::Transform* items = group->transform().GetChild(0);
            for (int n = 0; n < 25; ++n) {
                engine::GameObject* item = Make(Obj_Item, items);
                item->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
                item->SetActive(true);
            }
            for (int k = 0; k < 4; ++k) {
                for (int l = 0; l < 4; ++l) {
                    engine::GameObject* deco = Make(Obj_LandDeco, &group->transform());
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
    for (int n = 0; n < 24; ++n)
        for (int g : {0, 1, 2, 3, 5, 6, 7, 8}) {
            engine::Transform* items = List_LandDecoGroup_Location[static_cast<std::size_t>(g)]->transform().GetChild(0);
            if (auto* item = items->GetChild(n)->gameObject()->GetComponent<C_Battle_Item>()) item->CreateItem();
        }
}

engine::GameObject* C_Battle_Manager::Make(const Template& t, engine::Transform* parent) {
    return gameObject()->scene()->Instantiate(t, parent);
}

// The pools and rosters are static and outlive the scene; once its objects are gone nothing may
// reach them through a stale pointer, so leaving the battle empties every list that points into it.
void C_Battle_Manager::OnDestroy() {
    enemyBySlot_.clear();
    List_Transform_ObjEGUnit.clear();
    List_TargetPriority_ObjEGUnit.clear();
    List_BattleUnitEnemy.clear();
    List_Item_MagicCircle.clear();
    List_Item_Enemy.clear();
    List_AbilitySheet_Empty.clear();
    List_LandDecoGroup_Location.clear();
    for (Pool* pool : {&List_BattleUnitEnemy_Empty, &List_BattleUnitEnemySpecial_Empty, &List_BattleUnitEnemyVoid_Empty,
                       &List_BulletHit_Empty, &List_BulletFire_Empty,
                       &List_BulletSmoke_Empty, &List_ExplosionEnemy_Empty, &List_BulletAlly_Empty, &List_BulletFireball_Empty,
                       &List_BulletConstellation_Empty, &List_BulletElectric_Empty, &List_BulletBallLightning_Empty,
                       &List_BulletArcaneRay_Empty, &List_BulletTsunami_Empty, &List_ExplosionAlly_Empty,
                       &List_ExplosionAlly_Thunder_Empty, &List_ExplosionAlly_Meteor_Empty, &List_ExplosionAlly_Blizzard_Empty,
                       &List_ExplosionAlly_Ghost_Empty, &List_ExplosionAlly_GravityOrb_Empty,
                       &List_ExplosionAlly_HpBallBomb_Empty, &List_ExplosionAlly_LevelUp_Empty, &List_IceNova_Empty,
                       &List_Tornado_Empty, &List_MeteorLand_Empty, &List_Incinerate_Empty, &List_EnergyBullet_Empty,
                       &List_SpiritBullet_Empty, &List_DestroyField_Empty, &List_Gaebolg_Empty, &List_TextEffect_Empty,
                       &List_WeatherObj_Empty})
        pool->clear();
}

void C_Battle_Manager::FillPool(Pool& pool, const Template& t, int count, engine::Vec3 at, engine::Transform* parent) {
    pool.clear();
    if (!t) return;
    for (int k = 0; k < count; ++k) {
        engine::GameObject* o = Make(t, parent);
        o->transform().setLocalPosition(at);
        pool.push_back(o);
    }
}

void C_Battle_Manager::FillPools() {
    engine::Transform* field = Obj_FieldEnemyUnit ? &Obj_FieldEnemyUnit->transform() : nullptr;
    const engine::Vec3 parked{999.0f, 999.0f, 999.0f};
    enemyBySlot_.clear();
    auto bodies = [&](Pool& pool, const Template& t, int count, int firstSlot) {
        pool.clear();
        if (!t) return;
        for (int k = 0; k < count; ++k) {
            engine::GameObject* o = Make(t, field);
            o->transform().setLocalPosition(parked);
            o->setName(std::to_string(10000 + firstSlot + k));
            pool.push_back(o);
            List_Transform_ObjEGUnit.push_back(&o->transform());
            List_TargetPriority_ObjEGUnit.push_back(1.0f);
            enemyBySlot_.push_back(o->GetComponent<C_Battle_EnemyUnit>());
        }
    };
    bodies(List_BattleUnitEnemy_Empty, Obj_UnitEnemy, kRegularBodies, 0);
    bodies(List_BattleUnitEnemySpecial_Empty, Obj_UnitEnemySpecial, kSpecialBodies, kRegularBodies);
    List_BattleUnitEnemyVoid_Empty.clear();
    voidByZone_.clear();
    if (Obj_UnitEnemyVoid)
        for (int k = 0; k < kVoidZones; ++k) {
            engine::GameObject* o = Make(Obj_UnitEnemyVoid, field);
            o->transform().setLocalPosition(parked);
            o->setName(std::to_string(9000 + k));
            List_BattleUnitEnemyVoid_Empty.push_back(o);
            voidByZone_.push_back(o->GetComponent<C_Battle_EnemyUnitVoid>());
        }

    auto items = [&](std::vector<engine::GameObject*>& list, int count) {
        list.clear();
        if (!Obj_Item) return;
        for (int k = 0; k < count; ++k) {
            engine::GameObject* o = Make(Obj_Item, Obj_FieldItem ? &Obj_FieldItem->transform() : nullptr);
            o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            list.push_back(o);
        }
    };
    items(List_Item_MagicCircle, 10);
    items(List_Item_Enemy, 100);

    const engine::Vec3 off{0.0f, 0.0f, 999.0f};
    auto Or = [this](const Template& t) -> const Template& { return t ? t : Obj_EffectObject; };
    FillPool(List_BulletHit_Empty, Obj_BulletHit, 300, off, nullptr);
    FillPool(List_BulletFire_Empty, Or(Obj_BulletFire), 10, off, nullptr);
    FillPool(List_BulletSmoke_Empty, Or(Obj_BulletSmoke), 1100, off, nullptr);
    FillPool(List_ExplosionEnemy_Empty, Obj_ExplosionEnemy, 100, off, nullptr);
    FillPool(List_BulletAlly_Empty, Or(Obj_BulletAlly), 500, off, nullptr);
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
    FillPool(List_IceNova_Empty, Obj_IceNova ? Obj_IceNova : Obj_ExplosionAlly, 10, off, nullptr);
    FillPool(List_Tornado_Empty, Obj_EffectObject, 250, off, nullptr);
    FillPool(List_MeteorLand_Empty, Obj_EffectObject, 80, off, nullptr);
    FillPool(List_Incinerate_Empty, Or(Obj_BulletAlly), 120, off, nullptr);
    FillPool(List_EnergyBullet_Empty, Or(Obj_BulletAllyOnChild), 300, off, nullptr);
    FillPool(List_SpiritBullet_Empty, Or(Obj_BulletAllyOnChild), 250, off, nullptr);
    FillPool(List_DestroyField_Empty, Obj_ExplosionAlly, 25, off, nullptr);
    FillPool(List_Gaebolg_Empty, Or(Obj_BulletAllyOnChild), 5, off, nullptr);
    FillPool(List_TextEffect_Empty, Obj_TextEffect, 20, {0.0f, 0.0f, 0.0f},
             Obj_FieldTextEffect ? &Obj_FieldTextEffect->transform() : nullptr);
    List_AbilitySheet_Empty.clear();
    if (Obj_AbilitySheet)
        for (int k = 0; k < 6; ++k) {
            engine::GameObject* o = Make(Obj_AbilitySheet, nullptr);
            o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            List_AbilitySheet_Empty.push_back(o);
        }
}

// ---------------------------------------------------------------- opening

engine::Routine C_Battle_Manager::First_Fade_IN() {
    using DB = Z_Database;
    if (DB::Game_IsLoadAutoSave) {
        // The snapshot restore belongs to the snapshot code; until it lands the unit starts as fresh.
        SetActive(Obj_UnitAlly, true);
    } else {
        SetActive(Obj_UnitAlly, true);
    }
    if (Script_GPGSManager) Script_GPGSManager->SaveLocalData(0);
    WeatherName = "";
    if (DB::Game_AreaID >= 1 && DB::Game_AreaID <= 8) {
        WeatherName = "Play_Weather_Area0" + std::to_string(DB::Game_AreaID);
        if (HasRoutineDefinition(WeatherName)) StartRoutine(WeatherName);
    }
    if (!DB::Game_IsStartBattle) {
        co_await engine::Wait(1.0f);
        DB::Game_IsStartBattle = true;
    }
    if (Img_ManaBar_Front) {
        if (DB::AllyUnitGlobal_Level >= 100) {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Max);
            Img_ManaBar_Front->setFillAmount(1.0f);
        } else {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Normal);
        }
    }
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_Fade, false);
    StartStopGame = true;

    if (DB::ApplyStartAbilityNum > 0.0f) {
        DB::IsAbilityLevelUp = true;
        if (Script_AbilityManager) Script_AbilityManager->Create_Ability();
    } else if (DB::ApplyStartArtifactLevel > 0.0f) {
        bool open = true;
        if (DB::ApplyStartArtifactLevel == 1.0f)
            DB::ArtifactType = 10;
        else if (DB::ApplyStartArtifactLevel == 2.0f)
            DB::ArtifactType = 11;
        else
            open = false;
        if (open && Script_ArtifactManager) Script_ArtifactManager->Create_Artifact();
        DB::AbilityActiveNum = 0;
        DB::ApplyStartArtifactLevel = 0.0f;
    }
    co_await engine::Wait(0.33f);
    StartRoutine("Play_Time", Play_Time());
    StartRoutine("EnemyLevelUp", EnemyLevelUp());
}

engine::Routine C_Battle_Manager::Fade_IN() {
    for (int i = 0; i <= 30; ++i) {
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 30.0f);
        co_await engine::Wait(0.025f);
    }
    SetActive(Obj_Fade, false);
}

// ---------------------------------------------------------------- clock, escalation, spawners

void C_Battle_Manager::ShowClock() {
    const float t = Z_Database::Game_SurvivalTime;
    Time_Min = static_cast<int>(std::floor(t / 60.0f));
    Time_Sec = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (Text_Time) Text_Time->setText(ClockText(t));
}

engine::Routine C_Battle_Manager::Play_Time() {
    ShowClock();
    for (;;) {
        co_await engine::Wait(1.0f);
        Z_Database::Game_SurvivalTime += 1.0f;
        Time_RewardPoint += Time_RewardPointInc;
        ShowClock();
    }
}

engine::Routine C_Battle_Manager::EnemyLevelUp() {
    using DB = Z_Database;
    const bool resumed = DB::Game_IsLoadAutoSave;
    if (resumed) {
        if (EnemyVoidON == 1) StartRoutine("Create_UnitEnemyVoid", Create_UnitEnemyVoid());
        if (DB::Game_AreaID == 2) {
            const float L = static_cast<float>(EnemyLevelNum);
            RushDelayBonus_Min = Clamp(L * 0.3f, 0.0f, 20.0f);
            RushDelayBonus_Max = Clamp(L * 0.3f, 0.0f, 30.0f);
            RushTimeBonus_Max = Clamp(L * 0.1f, 0.0f, 5.0f);
        }
        if (!IsRushON) {
            List_ApplyUnitEnemyDistribution = DB::List_UnitEnemyDistribution;
            List_ApplyUnitEnemySpecialDistribution = DB::List_UnitEnemySpecialDistribution;
        }
    } else {
        DB::ResetEnemyUnitVars();
        for (int i = 0; i < DB::Game_BattleLevel; ++i) {
            DB::EnemyUnitVar_HpMaxRatioU += 1.0f;
            if (i % 3 == 0) {
                DB::EnemyUnitVar_AttackRatioU += 1.0f;
                DB::EnemyUnitVar_MoveSpeedRatioU = Clamp(DB::EnemyUnitVar_MoveSpeedRatioU + 1.0f, 0.0f, 33.0f);
            }
        }
    }
    EnemySpecialCreateDelay = EnemyLevelNum <= 30 ? 5.0f : 3.0f;
    ArtifactDropRan = 15;
    StartRoutine("Create_UnitEnemy", Create_UnitEnemy());
    StartRoutine("Create_UnitEnemySpecial", Create_UnitEnemySpecial());
    int AutoSaveDelay = 0;
    if (EnemyLevelNum >= 1) co_await engine::Wait(30.0f);
    for (;;) {
        EnemyLevelUp_Step(AutoSaveDelay);
        co_await engine::Wait(30.0f);
    }
}

int C_Battle_Manager::AddRosterCopy(int level, int& counter, int cap, int id, std::vector<int>& into, int step) {
    if (EnemyLevelNum >= level && counter <= cap) {
        counter += step;
        for (int k = 0; k < step; ++k) into.push_back(id);
        return 1;
    }
    return 0;
}

void C_Battle_Manager::EnemyLevelUp_Step(int& AutoSaveDelay) {
    using DB = Z_Database;
    const int L = ++EnemyLevelNum;
    const std::vector<float>& g = L <= 10    ? List_ApplyUnitEnemyStatGrowth01
                                  : L <= 20  ? List_ApplyUnitEnemyStatGrowth02
                                  : L <= 30  ? List_ApplyUnitEnemyStatGrowth03
                                  : L <= 50  ? List_ApplyUnitEnemyStatGrowth04
                                  : L <= 70  ? List_ApplyUnitEnemyStatGrowth05
                                  : L <= 100 ? List_ApplyUnitEnemyStatGrowth06
                                  : L <= 120 ? List_ApplyUnitEnemyStatGrowth07
                                             : List_ApplyUnitEnemyStatGrowth08;
    EnemySpecialCreateDelay = L <= 30 ? 5.0f : 3.0f;
    ArtifactDropRan = 15;
    if (g.size() >= 5) {
        DB::EnemyUnitVar_HpMaxRatioU += g[0];
        DB::EnemyUnitVar_AttackRatioU += g[1];
        DB::EnemyUnitVar_HitDamageRatioD += g[2];
        DB::EnemyUnitVar_DefenseBreakNum += g[3];
        DB::EnemyUnitVar_MoveSpeedRatioU = Clamp(DB::EnemyUnitVar_MoveSpeedRatioU + g[4], 0.0f, 150.0f);
    }
    DB::EnemyUnitVar_DefenseBreakRatio = Clamp((100.0f - DB::EnemyUnitVar_DefenseBreakNum) * 0.01f, 0.5f, 1.0f);
    EnemyCreateDelay = Clamp(EnemyCreateDelay - EnemyCreateDelay_Dec, 0.02f, kNoLimit);
    EnemyCreateDelay_Dec = Clamp(EnemyCreateDelay_Dec - EnemyCreateDelay_DecNum, 0.002f, kNoLimit);
    EnemyVoidCreateDelay_Dec = Clamp(EnemyVoidCreateDelay_Dec + 0.025f, 0.0f, 4.0f);
    Time_EnemyManaObtainRatio = Clamp(Time_EnemyManaObtainRatio + 10.0f, 0.0f, kNoLimit);

    switch (L) {
        case 10: Kill_RewardPointInc -= 0.005f, Time_RewardPointInc -= 0.002f; break;
        case 20:
        case 30:
        case 50: Kill_RewardPointInc -= 0.007f, Time_RewardPointInc -= 0.002f; break;
        case 70:
        case 100: Kill_RewardPointInc -= 0.006f, Time_RewardPointInc -= 0.002f; break;
        case 120:
        case 180: Kill_RewardPointInc -= 0.003f, Time_RewardPointInc -= 0.002f; break;
        case 240: Kill_RewardPointInc -= 0.003f, Time_RewardPointInc = 0.0f; break;
        default: break;
    }
    Kill_RewardPointInc = Clamp(Kill_RewardPointInc, 0.0f, kNoLimit);
    Time_RewardPointInc = Clamp(Time_RewardPointInc, 0.0f, kNoLimit);

    auto& regular = DB::List_UnitEnemyDistribution;
    auto& special = DB::List_UnitEnemySpecialDistribution;
    AddRosterCopy(UnitEnemy12LevelNum, UnitEnemy12Num, UnitEnemy12MaxNum, 12, regular);
    AddRosterCopy(UnitEnemy13LevelNum, UnitEnemy13Num, UnitEnemy13MaxNum, 13, regular);
    AddRosterCopy(UnitEnemy14LevelNum, UnitEnemy14Num, UnitEnemy14MaxNum, 14, regular);
    AddRosterCopy(UnitEnemy15LevelNum, UnitEnemy15Num, UnitEnemy15MaxNum, 15, regular);
    AddRosterCopy(UnitEnemy16LevelNum, UnitEnemy16Num, UnitEnemy16MaxNum, 16, regular);
    AddRosterCopy(UnitEnemy17LevelNum, UnitEnemy17Num, UnitEnemy17MaxNum, 17, regular, 2);
    AddRosterCopy(UnitEnemy18LevelNum, UnitEnemy18Num, UnitEnemy18MaxNum, 18, regular);
    if (L >= UnitEnemy20LevelNum && EnemyVoidON == 0) {
        EnemyVoidON = 1;
        StartRoutine("Create_UnitEnemyVoid", Create_UnitEnemyVoid());
    }
    AddRosterCopy(UnitEnemy21LevelNum, UnitEnemy21Num, UnitEnemy21MaxNum, 21, regular);
    AddRosterCopy(UnitEnemy22LevelNum, UnitEnemy22Num, UnitEnemy22MaxNum, 22, regular);
    AddRosterCopy(UnitEnemy24LevelNum, UnitEnemy24Num, UnitEnemy24MaxNum, 24, regular);
    AddRosterCopy(UnitEnemy23LevelNum, UnitEnemy23Num, UnitEnemy23MaxNum, 23, special);
    AddRosterCopy(UnitEnemy25LevelNum, UnitEnemy25Num, UnitEnemy25MaxNum, 25, special);
    AddRosterCopy(UnitEnemy26LevelNum, UnitEnemy26Num, UnitEnemy26MaxNum, 26, special);

    if (DB::Game_AreaID == 2) {
        const float fl = static_cast<float>(L);
        RushDelayBonus_Min = Clamp(fl * 0.3f, 0.0f, 20.0f);
        RushDelayBonus_Max = Clamp(fl * 0.3f, 0.0f, 30.0f);
        RushTimeBonus_Max = Clamp(fl * 0.1f, 0.0f, 5.0f);
    }
    if (!IsRushON) {
        List_ApplyUnitEnemyDistribution = regular;
        List_ApplyUnitEnemySpecialDistribution = special;
    }
    if (AutoSaveDelay > 1 && Battle_IsPlay && C_Battle_AllyUnit::Unit_IsLive) {
        AutoSaveDelay = 0;
        DB::Game_ProgressNum = 0;
        StartAutoSave();
    } else {
        ++AutoSaveDelay;
    }
}

void C_Battle_Manager::PlaceEnemy(engine::GameObject* body, engine::Vec3 at, int id, float a, float b) {
    body->transform().setLocalPosition(at);
    body->SetActive(true);
    if (C_Battle_EnemyUnit* e = EnemyAtSlot(body->nameInt() - 10000)) e->Start_Unit(id, a, b);
}

engine::Routine C_Battle_Manager::Create_UnitEnemy() {
    float Apply_SpecialVarA = 0.0f;
    const float Apply_SpecialVarB = 0.0f;
    for (;;) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (List_BattleUnitEnemy_Empty.size() <= 150 || List_ApplyUnitEnemyDistribution.empty()) continue;
            const int id = List_ApplyUnitEnemyDistribution[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(List_ApplyUnitEnemyDistribution.size()) - 1))];
            AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemy_Empty);
            List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
            const float depth = (id == 17 || id == 18) ? 9.9f : 10.0f;
            if (id == 16) Apply_SpecialVarA = static_cast<float>(Random::Range(2, 3));

            const engine::Vec3 stick = V_JoyStickController::_moveVector;
            Fix_XSignRan = 5;
            Fix_YSignRan = 5;
            Fix_XRan = 4;
            if (stick.x > 0.42f)
                Fix_XSignRan = 8;
            else if (stick.x < -0.42f)
                Fix_XSignRan = -8;
            if (stick.y > 0.82f) {
                Fix_YSignRan = 8;
                Fix_XRan = 7;
            } else if (stick.y < -0.82f) {
                Fix_YSignRan = -8;
                Fix_XRan = 7;
            }
            const int a = Random::Range(1, 10);
            const int b = Random::Range(1, 10);
            const int c = Random::Range(1, 10);
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            float x, y;
            if (c > Fix_XRan) {
                const float s = a > Fix_XSignRan ? -1.0f : 1.0f;
                x = player.x + s * 5.2f * Random::Range(0.95f, 1.2f);
                y = Random::Range(player.y - 8.2f, player.y + 8.2f);
            } else {
                x = Random::Range(player.x - 5.2f, player.x + 5.2f);
                const float t = b > Fix_YSignRan ? -1.0f : 1.0f;
                y = player.y + t * 8.2f * Random::Range(0.95f, 1.2f);
            }
            PlaceEnemy(AObj_UnitEnemy, {x, y, depth}, id, Apply_SpecialVarA, Apply_SpecialVarB);
        }
        co_await engine::Wait(EnemyCreateDelay);
    }
}

engine::Routine C_Battle_Manager::Create_UnitEnemySpecial() {
    int UnitEnemyID = 0;
    int TerraDelayNum = 3;
    int ApplyCreateNum = 0;
    float ApplyCreateDelay = EnemySpecialCreateDelay;
    co_await engine::Wait(EnemySpecialCreateDelay);
    for (;;) {
        if (List_BattleUnitEnemySpecial_Empty.size() < 6 || List_ApplyUnitEnemySpecialDistribution.empty()) {
            co_await engine::Wait(ApplyCreateDelay);
            continue;
        }
        if (ApplyCreateNum <= 0)
            UnitEnemyID = List_ApplyUnitEnemySpecialDistribution[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(List_ApplyUnitEnemySpecialDistribution.size()) - 1))];
        if (UnitEnemyID == 0) {
            ApplyCreateDelay = EnemySpecialCreateDelay;
        } else {
            const float xSign = Random::Range(1, 10) < 6 ? 1.0f : -1.0f;
            const float ySign = Random::Range(1, 10) < 6 ? 1.0f : -1.0f;
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            const float Trans_x = player.x, Trans_y = player.y;
            auto place = [&](float x, float y) {
                AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemySpecial_Empty);
                List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
                PlaceEnemy(AObj_UnitEnemy, {x, y, 10.0f + Random::Range(0.001f, 0.0041f)}, UnitEnemyID, 0.0f, 0.0f);
            };
            if (UnitEnemyID == 23) {
                place(Trans_x + xSign * Random::Range(1.0f, 7.0f), Trans_y + ySign * 1.5f * Random::Range(1.0f, 7.0f));
                if (ApplyCreateNum >= 1) {
                    --ApplyCreateNum;
                    ApplyCreateDelay = 0.1f;
                } else {
                    ApplyCreateNum = Random::Range(2, UnitEnemy23LevelNum + 2);
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                }
            } else if (UnitEnemyID == 25) {
                const int d = Random::Range(1, 10);
                float x, y;
                if (d > Fix_XRan) {
                    x = Trans_x + xSign * 7.5f * Random::Range(1.0f, 1.15f);
                    y = Random::Range(Trans_y - 10.0f, Trans_y + 10.0f);
                } else {
                    x = Random::Range(Trans_x - 7.5f, Trans_x + 7.5f);
                    y = Trans_y + ySign * 10.0f * Random::Range(1.0f, 1.15f);
                }
                place(x, y);
                if (ApplyCreateNum < 1) {
                    ApplyCreateNum = Random::Range(0, 2);
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                } else {
                    --ApplyCreateNum;
                    ApplyCreateDelay = 0.1f;
                }
            } else if (UnitEnemyID == 26) {
                if (TerraDelayNum > 0) {
                    --TerraDelayNum;
                } else if (UnitEnemy26LiveNum > 0) {
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                } else {
                    place(Trans_x + xSign * 14.0f * Random::Range(1.0f, 1.4f), Trans_y + ySign * 16.0f * Random::Range(1.0f, 1.4f));
                    TerraDelayNum = 7;
                    ApplyCreateNum = 0;
                    UnitEnemy26LiveNum = 1;
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                }
            }
        }
        co_await engine::Wait(ApplyCreateDelay);
    }
}

engine::Routine C_Battle_Manager::Create_UnitEnemyVoid() {
    for (;;) {
        if (engine::GameObject* zone = TakeFromPool(List_BattleUnitEnemyVoid_Empty)) {
            AObj_UnitEnemyVoid = zone;
            const int n = zone->nameInt();
            const int c = Random::Range(1, 10);
            const int d = Random::Range(1, 10);
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            const float x = player.x + (c < 5 ? 7.0f : -7.0f) * Random::Range(1.0f, 4.0f);
            const float y = player.y + (d < 5 ? 12.0f : -12.0f) * Random::Range(1.0f, 4.0f);
            zone->transform().setLocalPosition({x, y, static_cast<float>(n - 9000) * 0.0001f + 12.2f});
            zone->SetActive(true);
            const int k = n - 9000;
            if (k >= 0 && static_cast<std::size_t>(k) < voidByZone_.size() && voidByZone_[static_cast<std::size_t>(k)])
                voidByZone_[static_cast<std::size_t>(k)]->Start_Unit();
        }
        co_await engine::Wait(8.0f - EnemyVoidCreateDelay_Dec);
    }
}

void C_Battle_Manager::Create_UnitEnemy_Minion(int PMinionID, int PCreateNum, float PVectorX, float PVectorY,
                                               float /*PVectorZ*/) {
    float r = 0.0f;
    float v = 0.0f;
    for (int k = 0; k < PCreateNum; ++k) {
        if (List_BattleUnitEnemy_Empty.size() <= 20) continue;
        AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemy_Empty);
        List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
        if (PMinionID == 16) {
            v = static_cast<float>(Random::Range(2, 3));
            r = 0.52f;
        }
        const int a = Random::Range(1, 10);
        const int b = Random::Range(1, 10);
        const int c = Random::Range(1, 10);
        float x, y;
        if (c > Fix_XRan) {
            x = PVectorX + r * (a > Fix_XSignRan ? -1.0f : 1.0f) * Random::Range(0.98f, 1.03f);
            y = Random::Range(PVectorY - r, PVectorY + r);
        } else {
            x = Random::Range(PVectorX - r, PVectorX + r);
            y = PVectorY + r * (b > Fix_YSignRan ? -1.0f : 1.0f) * Random::Range(0.98f, 1.03f);
        }
        PlaceEnemy(AObj_UnitEnemy, {x, y, 10.0f}, PMinionID, v, 999.0f);
    }
}

namespace {

C_Battle_Item* ItemOf(engine::GameObject* o) { return o ? o->GetComponent<C_Battle_Item>() : nullptr; }

// Switched off and on around the move, so a pickup already touching the spot sees a new contact.
void PlaceDrop(engine::GameObject* o, C_Battle_Item* item, engine::Vec3 at, int kind) {
    o->SetActive(false);
    o->transform().setLocalPosition(at);
    item->SetKind(kind);
    if (item->BoxCollider_ObjItem) item->BoxCollider_ObjItem->setEnabled(true);
    o->SetActive(true);
}

}  // namespace

int C_Battle_Manager::EnemyDropKind(int PCreateType, int roll) {
    switch (PCreateType) {
        case -2: return roll <= 125 ? 6 : 7;
        case -1: return roll <= 104 ? 2 : roll <= 109 ? 3 : roll <= 145 ? 5 : roll <= 149 ? 6 : 7;
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7: return PCreateType;
        default: return 0;
    }
}

int C_Battle_Manager::RingDropKind(int d, int hpBallCreateRan) {
    if (d <= 2) return 8;
    if (d < hpBallCreateRan) return 4;
    if (d <= 190) return 1;
    return d <= 199 ? 2 : 3;
}

void C_Battle_Manager::CreateItem_Enemy(int PCreateType, int PCreateNum, float PTransform_EnemyPositionX,
                                        float PTransform_EnemyPositionY) {
    for (int k = 0; k < PCreateNum && !List_Item_Enemy.empty(); ++k) {
        engine::GameObject* o = List_Item_Enemy.front();
        std::rotate(List_Item_Enemy.begin(), List_Item_Enemy.begin() + 1, List_Item_Enemy.end());
        const int kind = EnemyDropKind(PCreateType, PCreateType == -1 || PCreateType == -2 ? Random::Range(1, 150) : 0);
        C_Battle_Item* item = ItemOf(o);
        if (!item) continue;
        if (item->BoxCollider_ObjItem)
            item->BoxCollider_ObjItem->size = kind >= 5 && kind <= 7 ? engine::Vec3{0.55f, 0.5f, 2.0f}
                                                                     : engine::Vec3{0.24f, 0.24f, 2.0f};
        if (kind == 0) continue;
        PlaceDrop(o, item, {PTransform_EnemyPositionX, PTransform_EnemyPositionY, 20.0f}, kind);
    }
}

void C_Battle_Manager::CreateItem_Character(int PCreateNum) {
    const int n = std::min(PCreateNum, static_cast<int>(List_Item_MagicCircle.size()));
    for (int i = 0; i < n; ++i) {
        const float theta = Random::Value() * 2.0f * 3.14159265f;
        const int kind = RingDropKind(Random::Range(1, 200), C_Battle_AllyUnit::ApplyHpBallCreateRan);
        engine::GameObject* o = List_Item_MagicCircle[static_cast<std::size_t>(i)];
        C_Battle_Item* item = ItemOf(o);
        if (!item) continue;
        const engine::Vec3 p = Transform_UnitAlly ? Transform_UnitAlly->position() : engine::Vec3{};
        const float rx = Random::Range(1.8f, 2.5f);
        const float ry = Random::Range(1.8f, 2.5f);
        PlaceDrop(o, item, {p.x + std::cos(theta) * rx, p.y + std::sin(theta) * ry, 20.0f}, kind);
    }
}

int C_Battle_Manager::ItemCellValue(int ApplyCellID, float pointBonusRatio, int bounsPointRate) {
    const float m = std::floor((pointBonusRatio + static_cast<float>(bounsPointRate) + 100.0f) * 2.25f) * 0.01f;
    switch (ApplyCellID) {
        case 1: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(50, 70))));
        case 2: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(500, 700)) * 0.1f)) * 10;
        case 3: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(3000, 4000)) * 0.01f)) * 100;
        default: return 0;
    }
}

void C_Battle_Manager::ItemCellObtain(int ApplyCellID) {
    if (ApplyCellID < 1 || ApplyCellID > 3) return;
    const int v = ItemCellValue(ApplyCellID, Z_Database::AllyUnitVar_PointBonusRatio, BounsPointRate);
    Reward_ItemCellPoint += v;
    // Booked before the text: with no idle floating text the cell still counts.
    engine::GameObject* text = TakeFromPool(List_TextEffect_Empty);
    if (!text) return;
    text->transform().setLocalPosition({0.0f, 55.0f, 0.0f});
    text->SetActive(true);
    if (auto* effect = text->GetComponent<C_Battle_TextEffect>())
        effect->Start_TextEffect("P +" + std::to_string(v), 21, 0.0f, 1.0f, 1.0f);
}

void C_Battle_Manager::StartAutoSave() {}
void C_Battle_Manager::ArmageddonAttack() {}
void C_Battle_Manager::ArmageddonAttack_Stop() {}
void C_Battle_Manager::ArmageddonDelay_Apply(float) {}

// ---------------------------------------------------------------- pause, camera, HUD

void C_Battle_Manager::Update() {
    if (Transform_MainCamera && Transform_UnitAlly) {
        engine::Vec3 p = Transform_UnitAlly->position();
        Transform_MainCamera->setPosition({p.x, p.y, 0.0f});
    }
    if (!engine::Input::GetBackKeyDown()) return;
    if (IsActive(Obj_CanvasGameExit)) {
        Button_GameExit_OUT();
    } else if (IsActive(Obj_FieldAbilityShow)) {
        if (Script_AbilityShow) {
            Script_AbilityShow->Button_AbilityShow_OUT();
        } else {
            Z_Database::Scene_Present = "Battle";
            Obj_FieldAbilityShow->SetActive(false);
        }
    } else if (IsActive(Obj_FieldArtifactShow)) {
        if (Script_ArtifactShow) {
            Script_ArtifactShow->Button_ArtifactShow_OUT();
        } else {
            Z_Database::Scene_Present = "Battle";
            Obj_FieldArtifactShow->SetActive(false);
        }
    } else if (IsActive(Obj_FieldStop)) {
        Button_StopExit();
    } else if (Battle_IsPlay && !IsStopGame && StartStopGame) {
        IsStopGame = true;
        OpenPausePanel();
    }
}

void C_Battle_Manager::OnApplicationPause(bool pause) {
    if (pause) Button_StopGamePlay();
}

void C_Battle_Manager::StartButtonClickEffect(engine::Transform* Transform_Button) {
    if (Transform_Button) StartRoutine("ButtonClickEffect", ButtonClickEffect(Transform_Button));
}

engine::Routine C_Battle_Manager::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}

void C_Battle_Manager::Button_StopGamePlay() {
    if (!Battle_IsPlay || IsStopGame || !StartStopGame) return;
    IsStopGame = true;
    if (Obj_ButtonStop) StartButtonClickEffect(&Obj_ButtonStop->transform());
    OpenPausePanel();
}

void C_Battle_Manager::OpenPausePanel() {
    if (Script_AllyUnit) Script_AllyUnit->Display_BattleStatus();
    if (Text_Stop_CharacterLevel)
        Text_Stop_CharacterLevel->setText(Label(1) + " : " + std::to_string(Z_Database::AllyUnitGlobal_Level));
    if (Text_Stop_Time) Text_Stop_Time->setText(Label(2) + " " + (Text_Time ? Text_Time->text() : std::string{}));
    if (Text_Stop_KillCount) Text_Stop_KillCount->setText(Label(3) + " " + std::to_string(Z_Database::Game_KillMonsterNum));
    SetActive(Obj_FieldStop, true);
    engine::Time::setTimeScale(0.0f);
}

void C_Battle_Manager::Button_StopExit() {
    if (Obj_ButtonStopExit) StartButtonClickEffect(&Obj_ButtonStopExit->transform());
    SetActive(Obj_FieldStop, false);
    if (Z_Database::Scene_PresentAdd != "Ability" && Z_Database::Scene_PresentAdd != "Artifact")
        StartRoutine("Fade_StopExit", Fade_StopExit());
    else
        IsStopGame = false;
}

void C_Battle_Manager::ApplyTimeScaleOfPlay() {
    engine::Time::setTimeScale(1.0f + Z_Database::AllyUnitVar_TimeSpeedRatio * 0.01f);
}

engine::Routine C_Battle_Manager::Fade_StopExit() {
    SetActive(Obj_FadeStop, true);
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_FadeStop, 1.0f, 1.0f, 1.0f, 0.25f - 0.0125f * static_cast<float>(i));
        co_await engine::WaitRealtime(0.055f);
    }
    SetActive(Obj_FadeStop, false);
    ApplyTimeScaleOfPlay();
    IsStopGame = false;
}

void C_Battle_Manager::Instant_StopExit() {
    SetActive(Obj_FieldStop, false);
    SetActive(Obj_FadeStop, false);
    IsStopGame = false;
}

void C_Battle_Manager::Button_GameGiveUp_IN() {
    if (Obj_ButtonGameGiveUp_IN) StartButtonClickEffect(&Obj_ButtonGameGiveUp_IN->transform());
    SetActive(Obj_CanvasGameGiveUp, true);
}

void C_Battle_Manager::Button_GameGiveUp_OUT() {
    if (Obj_ButtonGameGiveUp_OUT) StartButtonClickEffect(&Obj_ButtonGameGiveUp_OUT->transform());
    SetActive(Obj_CanvasGameGiveUp, false);
}

void C_Battle_Manager::Button_GameGiveUp_ON() {
    if (Obj_ButtonGameGiveUp_ON) StartButtonClickEffect(&Obj_ButtonGameGiveUp_ON->transform());
    SetActive(Obj_FieldStop, false);
    SetActive(Obj_CanvasGameGiveUp, false);
    ApplyTimeScaleOfPlay();
    if (C_Battle_AllyUnit::Unit_IsLive) {
        IsRewardAdShow = 1;
        Z_Database::AllyUnitVar_AriseRatio = 0.0f;
        C_Battle_AllyUnit::Unit_Hp = 0.0f;
        if (Script_AllyUnit) Script_AllyUnit->Unit_StatBar();
    }
}

void C_Battle_Manager::Button_GameExit_IN() {
    if (Obj_ButtonGameExit_IN) StartButtonClickEffect(&Obj_ButtonGameExit_IN->transform());
    SetActive(Obj_CanvasGameExit, true);
}

void C_Battle_Manager::Button_GameExit_OUT() {
    if (Obj_ButtonGameExit_OUT) StartButtonClickEffect(&Obj_ButtonGameExit_OUT->transform());
    SetActive(Obj_CanvasGameExit, false);
}

void C_Battle_Manager::Button_GameExit_ON() {
    if (Obj_ButtonGameExit_ON) StartButtonClickEffect(&Obj_ButtonGameExit_ON->transform());
    engine::Engine::Quit();
}

// ---------------------------------------------------------------- run end

int C_Battle_Manager::RunRewardPoint(float pointBonusRatio, int bounsPointRate, float timeReward, float killReward) {
    const float F = std::floor((pointBonusRatio + static_cast<float>(bounsPointRate + 100)) * 2.0f);
    const float e = std::floor(F * (timeReward + killReward) * 0.01f);
    return static_cast<int>(Clamp(e, 0.0f, 2147483520.0f));
}

int C_Battle_Manager::ScienceTally(int rewardPoint) {
    int N = static_cast<int>(std::floor(static_cast<float>(rewardPoint) * 0.44f));
    if (N >= 151) {
        N = static_cast<int>(std::floor(static_cast<float>(N) * 0.75f));
        if (N >= 251) N = static_cast<int>(std::floor(static_cast<float>(N) * 0.7f));
    }
    return Clamp(N, 0, 300);
}

void C_Battle_Manager::End_Battle() {
    using DB = Z_Database;
    // Once per battle, and before anything is booked: a second call must not pay twice.
    if (Battle_IsEndFade) return;
    Battle_IsEndFade = true;

    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 2);
    for (const char* r : {"Play_Time", "EnemyLevelUp", "Create_UnitEnemy", "Create_UnitEnemySpecial", "Create_UnitEnemyVoid"})
        StopRoutine(r);
    Battle_IsPlay = false;
    if (Script_AllyUnit) Script_AllyUnit->Display_BattleStatus();

    const float t = DB::Game_SurvivalTime;
    const int area = DB::Game_AreaID;
    const TableRow& E = TableRowAt(DB::Dictionary_Explain, area);
    int titleRow = 0;
    if (t >= static_cast<float>(E.Int("결과04"))) {
        titleRow = Random::Range(7, 10);
        ExplainColor_R = 0.0f, ExplainColor_G = 1.0f, ExplainColor_B = 1.0f;
    } else if (t >= static_cast<float>(E.Int("결과03"))) {
        titleRow = Random::Range(4, 6);
        ExplainColor_R = 150.0f / 255.0f, ExplainColor_G = 200.0f / 255.0f, ExplainColor_B = 0.0f;
    } else if (t >= static_cast<float>(E.Int("결과02"))) {
        titleRow = Random::Range(2, 3);
        ExplainColor_R = 150.0f / 255.0f, ExplainColor_G = 100.0f / 255.0f, ExplainColor_B = 0.0f;
    } else if (t >= static_cast<float>(E.Int("결과01"))) {
        titleRow = 1;
        ExplainColor_R = 150.0f / 255.0f, ExplainColor_G = 100.0f / 255.0f, ExplainColor_B = 0.0f;
    }
    const std::string bestLabel = "-" + E.Text("구역 이름") + " " + NameCell(1, "전투 기록") + " ";

    RewardPoint += RunRewardPoint(DB::AllyUnitVar_PointBonusRatio, BounsPointRate, Time_RewardPoint, Kill_RewardPoint);
    RewardPoint_Practice = Clamp(static_cast<int>(std::floor(static_cast<float>(RewardPoint) * 0.025f)), 0, 50);
    RewardPoint += Reward_ItemCellPoint;
    DB::Game_Point += RewardPoint;

    const TableRow& title = TableRowAt(DB::Dictionary_Explain, titleRow);
    if (Text_ResultTitle) Text_ResultTitle->setText(title.Text("사망 이름"));
    if (Text_ResultExplain) {
        std::string explain;
        for (int k = 1; k <= 5; ++k) {
            if (k > 1) explain += "\n";
            explain += title.Text(("사망 설명줄0" + std::to_string(k)).c_str());
        }
        Text_ResultExplain->setText(explain);
    }
    const std::string clock = Text_Time ? Text_Time->text() : ClockText(t);
    if (Text_ResultTime) Text_ResultTime->setText(Label(2) + " " + clock);
    if (Text_ResultCount) Text_ResultCount->setText(Label(3) + " " + std::to_string(DB::Game_KillMonsterNum));
    if (Text_ResultPoint) Text_ResultPoint->setText(Label(8) + " +" + std::to_string(RewardPoint));
    const std::string level = Label(7) + " : " + std::to_string(DB::AllyUnitGlobal_Level);
    if (Text_ResultCharacterLevel) Text_ResultCharacterLevel->setText(level);
    if (Text_ResultStatus_CharacterLevel) Text_ResultStatus_CharacterLevel->setText(level);
    if (Text_ResultCellPoint)
        Text_ResultCellPoint->setText(Reward_ItemCellPoint < 1 ? std::string{}
                                                               : Label(9) + " " + std::to_string(Reward_ItemCellPoint));

    if (area >= 0 && static_cast<std::size_t>(area) < DB::Array_AreaBestScoreNum.size()) {
        int& best = DB::Array_AreaBestScoreNum[static_cast<std::size_t>(area)];
        if (t > static_cast<float>(best) && t < 999999.0f) best = engine::RoundToInt(t);
        if (Text_AreaBestScore)
            Text_AreaBestScore->setText(bestLabel + TwoDigits(best / 60) + " : " + TwoDigits(best % 60) + "-");
    }

    if (Script_GPGSManager) {
        Script_GPGSManager->SaveLocalData(0);
        Script_GPGSManager->AutoSaveLocalData_SaveReset();
    }

    List_ApplyJournalID.clear();
    auto visit = [&](int r) {
        const TableRow& row = TableRowAt(DB::Dictionary_Explain, r);
        if (row.Int("일지 구역ID") != area || r < 0 || static_cast<std::size_t>(r) >= DB::Array_JournalProgress.size()) return;
        int& p = DB::Array_JournalProgress[static_cast<std::size_t>(r)];
        const int A = row.Int("일지 조건 값A");
        const int B = row.Int("일지 조건 값B");
        if (p >= A) return;
        const std::string& type = row.Text("일지 조건 유형");
        if (type == "생존횟수") {
            if (t >= static_cast<float>(B * 60)) p += 1;
        } else if (type == "적 처치횟수") {
            p = Clamp(p + DB::Game_KillMonsterNum, 0, A);
        }
        if (p >= A) List_ApplyJournalID.push_back(r);
    };
    // Journal rows run 1 to 40 and 41 to 79 (the progress array's size): a damaged count must not
    // drive the loops past them.
    const int nA = Clamp(TableRowAt(DB::Dictionary_Explain, 0).Int("일지개수"), 0, 40);
    const int nB = Clamp(TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수"), 0, 39);
    for (int r = 1; r <= nA; ++r) visit(r);
    for (int r = 41; r <= 40 + nB; ++r) visit(r);

    // The journal pop-ups are the journal code's; until they land the result screen follows at once.
    StartRoutine("Fade_OUT", Fade_OUT());
}

void C_Battle_Manager::SetResultAlpha(float a, float bestAlpha) {
    SetAlpha(Img_EndingPortrait, 90.0f / 255.0f, 30.0f / 255.0f, 10.0f / 255.0f, a);
    SetAlpha(Text_ResultTitle, 1.0f, 0.0f, 0.0f, a);
    SetAlpha(Text_ResultExplain, ExplainColor_R, ExplainColor_G, ExplainColor_B, a);
    SetAlpha(Text_ResultTime, 1.0f, 80.0f / 255.0f, 0.0f, a);
    SetAlpha(Text_ResultCount, 1.0f, 80.0f / 255.0f, 0.0f, a);
    SetAlpha(Text_ResultPoint, 0.0f, 1.0f, 1.0f, a);
    SetAlpha(Text_ResultCellPoint, 0.0f, 180.0f / 255.0f, 180.0f / 255.0f, a);
    SetAlpha(Text_AreaBestScore, 1.0f, 80.0f / 255.0f, 0.0f, bestAlpha);
    SetAlpha(Text_ResultCharacterLevel, 1.0f, 150.0f / 255.0f, 0.0f, a);
}

engine::Routine C_Battle_Manager::Fade_OUT() {
    SetActive(Obj_FieldResult, true);
    SetActive(Obj_Fade, true);
    engine::Time::setTimeScale(1.0f);
    for (int i = 0; i <= 30; ++i) {
        const float a = static_cast<float>(i) / 30.0f;
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, a);
        SetResultAlpha(a, static_cast<float>(i) / 50.0f);
        SetAlpha(Text_ResultStatus_IN, 1.0f, 1.0f, 225.0f / 255.0f, a);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_ArmageddonGround_Destroy, true);
    SetInteractable(Obj_ButtonEnd, true);
    SetInteractable(Obj_ButtonAbilityShow_IN, true);
    SetInteractable(Obj_ButtonArtifactShow_IN, true);
}

void C_Battle_Manager::Button_SceneMove() { StartRoutine("Fade_OUT_ScienceMove", Fade_OUT_ScienceMove()); }

engine::Routine C_Battle_Manager::Fade_OUT_ScienceMove() {
    using DB = Z_Database;
    List_ApplyAbilityClassReward.clear();
    List_ApplyAbilityClassPossible.clear();
    const int cost = DB::Game_SciencePointCost > 0 ? DB::Game_SciencePointCost : 200;
    float ApplySciencePointNum_Past = static_cast<float>(DB::Game_SciencePoint % cost);
    const int N = ScienceTally(RewardPoint);
    const int s = N + DB::Game_SciencePoint;
    RewardLevelUp = s / cost;
    DB::Game_SciencePoint = s - RewardLevelUp * cost;
    for (int id = 41; id <= 64; ++id)
        if (std::find(DB::List_AbilityClassObtain.begin(), DB::List_AbilityClassObtain.end(), id) ==
            DB::List_AbilityClassObtain.end())
            List_ApplyAbilityClassPossible.push_back(id);
    for (int k = 0; k < RewardLevelUp; ++k) {
        if (List_ApplyAbilityClassPossible.empty()) break;
        const int idx = Random::Range(0, static_cast<int>(List_ApplyAbilityClassPossible.size()) - 1);
        const int id = List_ApplyAbilityClassPossible[static_cast<std::size_t>(idx)];
        List_ApplyAbilityClassPossible.erase(List_ApplyAbilityClassPossible.begin() + idx);
        List_ApplyAbilityClassReward.push_back(id);
        DB::List_AbilityClassObtain.push_back(id);
    }
    const int c = DB::Game_BattleClassID;
    if (c >= 41 && c <= 69) {
        const std::size_t k = static_cast<std::size_t>(c - 41);
        PracticePointNum_Past = DB::Array_AbilityClassPractice[k];
        if (PracticePointNum_Past <= 99 && RewardPoint_Practice > 0) {
            DB::Array_AbilityClassPractice[k] += RewardPoint_Practice;
            if (Img_PracticeBar_Front) Img_PracticeBar_Front->setFillAmount(static_cast<float>(PracticePointNum_Past) / 100.0f);
            if (Text_PracticePoint) Text_PracticePoint->setText(std::to_string(PracticePointNum_Past) + "%");
        }
    }
    if (Script_GPGSManager) Script_GPGSManager->SaveLocalData(0);

    if (List_ApplyAbilityClassPossible.empty() || N < 1) {
        Button_RewardClass();
        co_return;
    }
    SetInteractable(Obj_ButtonEnd, false);
    for (int i = 0; i <= 20; ++i) {
        const float a = static_cast<float>(20 - i) / 20.0f;
        SetResultAlpha(a, (30.0f - 1.5f * static_cast<float>(i)) / 50.0f);
        SetAlpha(Text_ResultAbilityInf, 1.0f, 1.0f, 225.0f / 255.0f, a);
        SetAlpha(Text_ResultArtifactInf, 1.0f, 1.0f, 225.0f / 255.0f, a);
        co_await engine::Wait(0.02f);
    }
    auto showBar = [&] {
        if (Img_ScienceBar_Front) Img_ScienceBar_Front->setFillAmount(ApplySciencePointNum_Past / static_cast<float>(cost));
        if (Text_SciencePoint)
            Text_SciencePoint->setText(std::to_string(static_cast<int>(ApplySciencePointNum_Past)) + "/" + std::to_string(cost));
    };
    SetActive(Obj_FieldScienceClass, true);
    showBar();
    if (Text_RewardPoint_Science) Text_RewardPoint_Science->setText(Label(11) + " " + std::to_string(N) + " P");
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade_ScienceClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_Fade_ScienceClass, false);
    SetActive(Obj_FieldResult, false);
    int Display_ScienceLevelNum = 0;
    for (int l = 0; l < N;) {
        const float d = static_cast<float>(N) - ApplySciencePointNum_Past;
        const int step = d > 50.0f ? 3 : d > 20.0f ? 2 : 1;
        ApplySciencePointNum_Past += static_cast<float>(step);
        if (ApplySciencePointNum_Past >= static_cast<float>(cost)) {
            ApplySciencePointNum_Past = 0.0f;
            ++Display_ScienceLevelNum;
        }
        if (Display_ScienceLevelNum > 0 && Text_ScienceLevelNum)
            Text_ScienceLevelNum->setText(Label(12) + " : " + std::to_string(Display_ScienceLevelNum));
        showBar();
        co_await engine::Wait(static_cast<float>(l + step - 1) / (static_cast<float>(N) * 1000.0f));
        l += step;
    }
    SetActive(Obj_Button_RewardClass, true);
}

void C_Battle_Manager::Button_RewardClass() {
    SetActive(Obj_Fade_RewardClass, true);
    SetActive(Obj_Button_RewardClass, false);
    StartRoutine("Fade_RewardClass", Fade_RewardClass());
}

engine::Routine C_Battle_Manager::Fade_RewardClass() {
    using DB = Z_Database;
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    auto portrait = [](int id) -> const engine::Sprite* {
        return id >= 0 && static_cast<std::size_t>(id) < DB::SpriteList_AbilityPortrait.size()
                   ? DB::SpriteList_AbilityPortrait[static_cast<std::size_t>(id)]
                   : nullptr;
    };
    if (!List_ApplyAbilityClassReward.empty()) {
        const int id = List_ApplyAbilityClassReward.front();
        List_ApplyAbilityClassReward.erase(List_ApplyAbilityClassReward.begin());
        if (Img_RewardClassPortrait) Img_RewardClassPortrait->setSprite(portrait(id));
        if (Text_RewardClassName) Text_RewardClassName->setText(TableRowAt(DB::Dictionary_Ability, id).Text("이름"));
        SetActive(Obj_FieldRewardClass, true);
        SetActive(Obj_FieldScienceClass, false);
        for (int i = 0; i <= 20; ++i) {
            SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
            co_await engine::Wait(0.02f);
        }
        SetActive(Obj_Fade_RewardClass, false);
        SetActive(Obj_Button_RewardClass, true);
    } else if (RewardPoint_Practice >= 1 && DB::Game_BattleClassID <= 69) {
        const int c = DB::Game_BattleClassID;
        if (Img_PracticeClassPortrait) Img_PracticeClassPortrait->setSprite(portrait(c));
        if (Text_PracticeClassName) Text_PracticeClassName->setText(TableRowAt(DB::Dictionary_Ability, c).Text("이름"));
        SetActive(Obj_FieldRewardClass, false);
        SetActive(Obj_FieldScienceClass, false);
        SetActive(Obj_FieldPracticeClass, true);
        for (int i = 0; i <= 20; ++i) {
            SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
            co_await engine::Wait(0.02f);
        }
        SetActive(Obj_Fade_RewardClass, false);
        for (int j = 0; j < RewardPoint_Practice; ++j) {
            ++PracticePointNum_Past;
            if (Img_PracticeBar_Front) Img_PracticeBar_Front->setFillAmount(static_cast<float>(PracticePointNum_Past) / 100.0f);
            if (PracticePointNum_Past < 100) {
                if (Text_PracticePoint) Text_PracticePoint->setText(std::to_string(PracticePointNum_Past) + "%");
                co_await engine::Wait(static_cast<float>(j) / (static_cast<float>(RewardPoint_Practice) * 50.0f));
            } else {
                const engine::Color mastered{1.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1.0f};
                if (Text_PracticePoint) {
                    Text_PracticePoint->setText(NameCell(20, "전투 정보"));
                    Text_PracticePoint->setColor(mastered);
                }
                if (Img_PracticeBar_Front) Img_PracticeBar_Front->setColor(mastered);
                break;
            }
        }
        RewardPoint_Practice = 0;
        SetActive(Obj_Button_RewardClass, true);
    } else {
        Scene_Moving("A_MainMenu", "");
    }
}

void C_Battle_Manager::Button_Status_IN_Result() {
    if (Obj_FieldStatusGround && Obj_FieldResultStatus)
        Obj_FieldStatusGround->transform().SetParent(&Obj_FieldResultStatus->transform(), true);
    if (Obj_ButtonStatus_IN_Result) StartButtonClickEffect(&Obj_ButtonStatus_IN_Result->transform());
    SetActive(Obj_FieldResultStatus, true);
}

void C_Battle_Manager::Button_Status_OUT_Result() {
    if (Obj_ButtonStatus_OUT_Result) StartButtonClickEffect(&Obj_ButtonStatus_OUT_Result->transform());
    SetActive(Obj_FieldResultStatus, false);
}

void C_Battle_Manager::Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName) {
    Z_Database::Scene_Moving(Scene_PresentName, Scene_PresentAddName);
}
