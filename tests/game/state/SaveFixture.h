#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "engine/io/Log.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_CSVReader.h"
#include "game/state/Z_Database.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"

// A save manager on a camera object over a fresh data folder, with every saved field at the
// start values of a menu entry and the migration flags all done (in memory and on disk), so a
// load only reads. The camera carries no menu, so the hand-over at the end of a load goes nowhere.
class SaveFixture : public EngineFixture {
protected:
    using DB = Z_Database;

    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameStatics();
        engine::Device::SetPersistentDataPath(data.path());
        ResetSavedFields();
        ClearDataFolder();
        SaveFiles::ResetWriteFailureReport();
        engine::Log::Clear();
        camera = scene().CreateObject("Main Camera");
        saves = camera->AddComponent<Z_GPGSManager>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Device::SetPersistentDataPath({});
        Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword);
        SaveSettings::FormatMarker = SaveSettings::kDefaultFormatMarker;
    }

    static void ResetSavedFields() {
        DB::Game_Point = 0;
        DB::Game_SurvivalTime = 0.0f;
        DB::Game_SciencePoint = 0;
        DB::Game_JournalLevel = 0;
        DB::Game_ADStack = 0;
        DB::Game_ResearchPoint = 0;
        DB::Game_ResearchLevel = 0;
        DB::Game_AreaID = 1;
        DB::Game_PaidRunID = 0;
        DB::Game_IsSaveData = false;
        DB::Game_IsSound = true;
        DB::Game_IsIntro = false;
        DB::Game_JoyStickLocation = 2;
        DB::Game_JoyStickFix = 0;
        DB::Game_JoyStickSize = 3;
        DB::Game_ApplyExperimentID = 1;
        DB::Game_SystemLanguage = 2;
        DB::Game_IsPassword = SaveSettings::FormatMarker;
        DB::Game_IsAutoSave = false;
        DB::Game_IsStart = true;
        DB::Array_AreaBestScoreNum.fill(0);
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_Research_Level.fill(0);
        DB::Array_ExperimentON.fill(false);
        DB::Array_ExperimentON[1] = true;
        DB::Array_JournalProgress.fill(0);
        DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};
        DB::List_AbilityClassObtain = {41};
        DB::List_Book_CoreAbility.clear();
        DB::List_Book_Artifact.clear();
        DB::List_ArtifactObtainLimit_Reset.assign(501, 0);
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        for (auto* list : SnapshotLists()) list->clear();
        DB::List_ArtifactObtainLimit_AutoSave = DB::List_ArtifactObtainLimit_Reset;
    }

    // An empty data folder but for the flag file of a save whose migrations are all done.
    void ClearDataFolder() const {
        // The folder is emptied behind the file functions' back: the queued writes land first.
        SaveFiles::FinishDeferredWrites();
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::RestoreValue);
    }

    // The twelve snapshot lists in the order of their files (autosave files 2 to 13).
    static std::array<std::vector<int>*, 12> SnapshotLists() {
        std::array<std::vector<int>*, 12> lists{};
        for (int i = 0; i < 12; ++i) lists[static_cast<std::size_t>(i)] = SaveFiles::AutoSaveList(i + 2);
        return lists;
    }

    std::filesystem::path PathOf(std::string_view fileName) const { return SaveFiles::PathOf(fileName); }

    void WriteRaw(std::string_view fileName, const std::string& bytes) const {
        ASSERT_TRUE(engine::WriteFileAtomic(PathOf(fileName), bytes));
    }
    void WriteEnciphered(std::string_view fileName, const std::string& json) const {
        WriteRaw(fileName, *Z_AESCrypto::AESEncrypt128(json));
    }
    std::string ReadRaw(std::string_view fileName) const {
        return engine::ReadWholeFile(PathOf(fileName)).value_or("<missing>");
    }
    std::string ReadDeciphered(std::string_view fileName) const {
        auto text = engine::ReadWholeFile(PathOf(fileName));
        if (!text) return "<missing>";
        return Z_AESCrypto::AESDecrypt128(*text).value_or("<not deciphered>");
    }
    bool Exists(std::string_view fileName) const { return engine::IsRegularFile(PathOf(fileName)); }
    std::string Corrupt(std::string_view fileName) const { return std::string(fileName) + ".corrupt"; }

    TempFolder data;
    engine::GameObject* camera = nullptr;
    Z_GPGSManager* saves = nullptr;
};
