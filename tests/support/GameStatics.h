#pragma once

#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/AssetBanks.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

// Puts the game's lasting static state back to what a process has when it starts, so a test never
// sees the progress, flags, run values, tables or pictures an earlier test left behind.
inline void ResetGameStatics() {
    using DB = Z_Database;
    using AU = C_Battle_AllyUnit;
    using BM = C_Battle_Manager;
    // A save still on its way lands, and is reported, before the next test's files.
    SaveFiles::FinishDeferredWrites();

    // Settings and lasting progress.
    DB::Game_Point = 0;
    DB::Game_SurvivalTime = 0.0f;
    DB::Game_SciencePoint = 0;
    DB::Game_JournalLevel = 0;
    DB::Game_ADStack = 0;
    DB::Game_ResearchPoint = 0;
    DB::Game_ResearchLevel = 0;
    DB::Game_AreaID = 0;
    DB::Game_IsSaveData = false;
    DB::Game_IsSound = false;
    DB::Game_IsIntro = false;
    DB::Game_JoyStickLocation = 0;
    DB::Game_JoyStickFix = 0;
    DB::Game_JoyStickSize = 0;
    DB::Game_ApplyExperimentID = 0;
    DB::Game_SystemLanguage = 0;
    DB::Game_IsPassword.clear();
    DB::Array_AreaBestScoreNum.fill(0);
    DB::Array_AbilityClassPractice.fill(0);
    DB::Array_Research_Level.fill(0);
    DB::Array_ExperimentON.fill(false);
    DB::Array_JournalProgress.fill(0);
    DB::Array_RestoreValue.fill(0);
    DB::List_AbilityClassObtain.clear();
    DB::List_Book_CoreAbility.clear();
    DB::List_Book_Artifact.clear();

    // Process flags and the run.
    DB::Game_IsStart = false;
    DB::Game_SoundVolume = 0.0f;
    DB::Game_IsStartBattle = false;
    DB::Game_IsAutoSave = false;
    DB::Game_IsLoadAutoSave = false;
    DB::Game_AreaMaxNum = 0;
    DB::Game_BattleClassID = 0;
    DB::Game_BattleLevel = 0;
    DB::Game_KillMonsterNum = 0;
    DB::Game_ProgressNum = 0;
    DB::Game_RunID = 0;
    DB::Game_PaidRunID = 0;
    DB::Game_JournalPointsDue = 0;
    DB::Game_PaidClassCount = 0;
    DB::Game_SciencePointCost = 0;
    DB::AllyUnitGlobal_Level = 0;
    DB::AllyUnitGlobal_ManaCost = 0.0f;
    DB::AllyUnitGlobal_ManaStock = 0.0f;
    DB::AllyUnitGlobal_ManaObtainLimitRatio = 0.0f;
    DB::AllyUnitGlobal_ManaObtainLimit = 0.0f;
    DB::AllyUnitGlobal_StartAbilityNum = 0.0f;
    DB::ApplyStartAbilityNum = 0.0f;
    DB::ApplyStartArtifactLevel = 0.0f;
    DB::Array_MagicDPS.fill(0.0f);
    DB::ArtifactType = 0;
    DB::AbilityFix1ID = 0;
    DB::AbilityFix2ID = 0;
    DB::AbilityFix3ID = 0;
    DB::ApplyAbilityNum = 0;
    DB::IsAbilityRune = false;
    DB::IsAbilityLevelUp = false;
    DB::AbilityActiveNum = 0;

    for (std::vector<int>* list :
         {&DB::List_AllyAbilityLearn, &DB::List_AllyAbilityPossible, &DB::List_AllyAbilityCorePossible,
          &DB::List_AbilitySelect, &DB::List_UnitAbilityCh, &DB::List_ArtifactObtainLimit,
          &DB::List_ArtifactObtainLimit_Reset, &DB::List_ArtifactPossibleGrade_C, &DB::List_ArtifactPossibleGrade_B,
          &DB::List_ArtifactPossibleGrade_A, &DB::List_ArtifactPossibleGrade_S, &DB::List_UnitEnemyDistribution,
          &DB::List_UnitEnemySpecialDistribution, &DB::List_EnemyAbilityPossible,
          &DB::List_ArtifactPossibleGrade_C_AutoSave, &DB::List_ArtifactPossibleGrade_B_AutoSave,
          &DB::List_ArtifactPossibleGrade_A_AutoSave, &DB::List_ArtifactPossibleGrade_S_AutoSave,
          &DB::List_ArtifactEquip_AutoSave, &DB::List_ArtifactObtainLimit_AutoSave,
          &DB::List_AllyAbilityLearn_AutoSave, &DB::List_AllyAbilityPossible_AutoSave,
          &DB::List_AllyAbilityCorePossible_AutoSave, &DB::List_UnitEnemyDistribution_AutoSave,
          &DB::List_UnitEnemySpecialDistribution_AutoSave, &DB::List_ApplyEnemyAbilityPossible_AutoSave})
        list->clear();
    DB::List_ArtifactEquip.assign(20, 0);
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::Array_Float_AutoSaveGame.fill(0.0);

    DB::Scene_Present.clear();
    DB::Scene_PresentAdd.clear();
    DB::Scene_Past.clear();
    DB::Scene_PastAdd.clear();

#define EF_RESET_STAT_VARIABLE(name, rebuildStart, resets) DB::name = 0.0f;
    EF_STAT_VARIABLES(EF_RESET_STAT_VARIABLE)
#undef EF_RESET_STAT_VARIABLE

    // Tables and banks: empty, as before the loader ran.
    for (Table* table : {&DB::Dictionary_UnitStat, &DB::Dictionary_Ability, &DB::Dictionary_ArtifactReinforce,
                         &DB::Dictionary_Explain, &DB::Dictionary_Name})
        table->clear();
    for (std::string& text : DB::Array_TextLanguage_AbilityStatus) text.clear();
    for (const BankFamily& family : kBankFamilies) {
        if (family.kind == BankKind::Sound)
            FillSoundBankFamily(family, [](const std::string&) -> const engine::AudioClip* { return nullptr; });
        else
            FillBankFamily(family, [](const std::string&) -> const engine::Sprite* { return nullptr; }, 0);
    }

    Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword);
    SaveSettings::FormatMarker = SaveSettings::kDefaultFormatMarker;

    V_Ability_Manager::Ability_SelectON = false;
    V_Ability_Manager::AbilityRetrunNum = 0;
    V_Ability_Manager::Armageddon_LevelON = 0;
    V_Ability_Manager::AbilityChID = 0;
    V_Ability_Manager::AbilityChLevel = 0;
    V_Ability_Manager::AbilityChSelectID = 0;

    BM::Battle_IsPlay = false;
    BM::Battle_IsEndFade = false;
    BM::IsStopGame = false;
    BM::IsRewardAdShow = 0;
    BM::MoneyNum = 0.0f;
    BM::Kill_RewardPoint = 0.0f;

    // The unit's life and the run-wide values its skills share.
    AU::Unit_IsLive = false;
    AU::Unit_Hp = 0.0f;
    AU::Unit_HpPlus = 0.0f;
    AU::Unit_HpRecovery = 0.0f;
    AU::Unit_IsArise = 0;
    AU::IsDivine = false;
    AU::IsGhostProgress = false;
    AU::SpecialValue_GhostManaRatioNum = 0.0f;
    AU::SpecialValue_GhostVampireRatioNum = 0.0f;
    AU::IsLevelUpON = false;
    AU::IsArtifactShowBattleStatus = false;
    AU::ShieldFirstON = 0;
    AU::SpecialValue_ElectricZone = 0.0f;
    AU::ApplyEvolutionTime = 0;
    AU::ApplyHpballUpHpMaxNum = 0;
    AU::ApplyShieldHpRegenPlus = 0.0f;
    C_Battle_AllyUnit_Shield::IsShieldActive = false;
    C_Battle_AllyUnit_Shield::ShieldNum = 0;
    C_Battle_AllyUnit_Shield::ShieldMaxNum = 0;

    V_JoyStickController::_moveVector = {};
    V_JoyStickController::_moveVectorLast = {};
    V_JoyStickController::UnitAlly_MoveSpeed = 0.0f;
    V_JoyStickController::UnitAlly_MoveSpeedBonus = 0.0f;
    V_JoyStickController::StopHpRegenRateNum = 0.0f;
}
