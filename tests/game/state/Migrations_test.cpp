/*
 * Runs LoadLocalData on hand-made save files and checks which one-off migrations act, what they
 * pay, clear or renumber, and what they leave on disk. A typical test sets Z_Database fields,
 * writes them as progress files, lowers the flags of the migrations it wants through WriteFlags
 * and then loads. A flag of 0 makes its migration due; flag 7 is due at 1 as well and ends at 2.
 * WriteWaitingSnapshot adds a snapshot for the migrations that turn one into points. Z_Database is
 * static state shared by all cases, so several loops reset the fields and clear the data folder
 * before each case.
 */
#include "game/state/DataMigrations.h"

#include "engine/io/JsonArray.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/UpdateNoticePanel.h"
#include "game/state/IdFamilies.h"
#include "tests/game/state/SaveFixture.h"
#include "support/KilledAtWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

class MigrationsTest : public SaveFixture {
protected:
    // The notice panel has to exist before the first load, because the tests read its texts and
    // its active state through saves.
    void SetUp() override {
        SaveFixture::SetUp();
        // Research prices and journal minutes of rows 0 to 14, as the shipped table has them.
        DB::Dictionary_Explain = Z_CSVReader::ReadText(
            "ID,연구포인트 누적,일지 조건 값B\n"
            "0,0,0\n1,80,10\n2,170,10\n3,270,10\n4,380,15\n5,510,15\n6,650,10\n7,810,20\n8,990,20\n"
            "9,1190,0\n10,1410,0\n11,1660,0\n12,1940,0\n13,2250,0\n14,2600,0\n");
        // Row 8 is the text that the notice's OK button has to show.
        DB::Dictionary_Name = Z_CSVReader::ReadText("ID,자동 저장\n0,-\n1,a\n2,b\n3,c\n4,d\n5,e\n6,f\n7,g\n8,Confirm\n");
        engine::GameObject* canvas = engine::CreateCanvas("Canvas");
        BuildUpdateNoticePanel(*saves, &canvas->transform());
        // Payouts are read as the difference from 1000. Where no single-value file is on disk, the
        // load leaves this balance as it stands in memory.
        DB::Game_Point = 1000;
    }

    // Flags 1 to 7 as the flag file holds them.
    void WriteFlags(std::array<int, 7> flags) {
        // flags[0] is flag 1 and lands at index 1, flags[6] is flag 7 at index 7. Items 0, 8 and 9
        // are written as 0.
        DB::Array_RestoreValue = {0, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], 0, 0};
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::RestoreValue);
    }

    // The worked example: I[203] = 50, F[202] = 120.5, F[204] = 30.7, I[3] = 20, waiting.
    void WriteWaitingSnapshot() {
        // The value 1 in item 0 marks the snapshot as waiting; the kill test below reads the same
        // item to tell whether a snapshot has been emptied.
        DB::Array_Int_AutoSaveGame[0] = 1;
        DB::Array_Int_AutoSaveGame[3] = 20;
        DB::Array_Int_AutoSaveGame[203] = 50;
        // The float casts matter for 30.7, which has no exact binary form: the array holds the
        // nearest single-precision value, widened to double.
        DB::Array_Float_AutoSaveGame[202] = static_cast<double>(120.5f);
        DB::Array_Float_AutoSaveGame[204] = static_cast<double>(30.7f);
        DB::List_AllyAbilityLearn_AutoSave = {41, 1};
        saves->AutoSaveLocalData_Save();
        // Both arrays are emptied after the save, so a payout proves that the load read the
        // snapshot files.
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
    }

    const std::string& Text(engine::Text* t) const { return t->text(); }
    bool NoticeShown() const { return saves->Obj_FieldUpdateNotice->activeSelf(); }
};

// Flag 7 alone is due, with a snapshot waiting. One load has to pay the snapshot, empty it on
// disk, raise the flag to 2 and show the notice; the frames after it follow the cover's fade, the
// press on OK and the closing.
TEST_F(MigrationsTest, DifficultyChangePaysTheSnapshotInSinglePrecisionAndShowsItsNotice) {
    struct Case {
        int language;
        const char* title;
        const char* pointsLine;
        const char* noteStart;
        // Expected size of the second text line, which depends on the language: 22 for language 1,
        // 18 for language 2.
        int changeFontSize;
    };
    const Case cases[] = {
        {1, "업데이트", "포인트 획득량 : 360", "이번 업데이트에서 저장 데이터가 변경되어\n자동 저장", 22},
        {2, "Update", "Points Earned : 360", "Autosave data has been changed in this update,\nso autosave data", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ResetSavedFields();
        ClearDataFolder();
        // The case before has raised the balance, so it is set to 1000 again.
        DB::Game_Point = 1000;
        DB::Game_SystemLanguage = c.language;
        WriteFlags({1, 1, 1, 1, 1, 1, 0});
        WriteWaitingSnapshot();

        saves->LoadLocalData();

        // s = 120 + 30 + 50 + 100 = 300, r = 120; 36000 x 0.01f is 360 in float (359.99... in double).
        EXPECT_EQ(DB::Game_Point, 1360);
        // The payout uses the snapshot up: it is no longer offered, its ability list is empty, and
        // item 0 of the array on disk is back at 0. Were it still waiting, the player could be
        // paid and also resume it.
        EXPECT_FALSE(DB::Game_IsAutoSave);
        EXPECT_TRUE(DB::List_AllyAbilityLearn_AutoSave.empty());
        EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
        EXPECT_EQ(ReadDeciphered("/Array_Int_AutoSaveGame.json").substr(0, 3), "[0,");
        ASSERT_TRUE(NoticeShown());
        EXPECT_TRUE(saves->Obj_FadeA->activeSelf());
        EXPECT_EQ(Text(saves->Text_UpdateNoticeName), c.title);
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain01), "v 0.821");
        // Three line breaks make four lines in both languages.
        EXPECT_EQ(std::count(Text(saves->Text_UpdateNoticeExplain02).begin(),
                             Text(saves->Text_UpdateNoticeExplain02).end(), '\n'),
                  3);
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test; the rest of the note is not compared.
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain03).rfind(c.noteStart, 0), 0u)
            << Text(saves->Text_UpdateNoticeExplain03);
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain04), c.pointsLine);
        EXPECT_EQ(Text(saves->Text_UpdateNoticeOK), "Confirm");
        EXPECT_EQ(saves->Text_UpdateNoticeExplain02->fontSize(), c.changeFontSize);

        // The cover fades out over 21 waits of 0.02 s (two frames each) and then goes.
        Frames(20);
        // After 20 frames about 10 of the 21 waits are over, so the cover is still active but
        // partly transparent. The whole fade takes about 42 frames, and 50 have passed when it is
        // checked again.
        EXPECT_TRUE(saves->Obj_FadeA->activeSelf());
        EXPECT_LT(saves->Img_FadeA->color().a, 1.0f);
        Frames(30);
        EXPECT_FALSE(saves->Obj_FadeA->activeSelf());
        EXPECT_TRUE(NoticeShown());

        // The press brings the cover back and shrinks the button to 0.95 at once. The button is
        // back at full size after 13 frames, and after 50 both the notice and the cover are gone.
        saves->Button_UpdateNoticeOK();
        EXPECT_TRUE(saves->Obj_FadeA->activeSelf());
        EXPECT_EQ(saves->Obj_ButtonUpdateNoticeOK->transform().localScale().x, 0.95f);
        Frames(13);  // 0.2 s of real time, frame-quantised
        EXPECT_EQ(saves->Obj_ButtonUpdateNoticeOK->transform().localScale().x, 1.0f);
        Frames(37);
        EXPECT_FALSE(NoticeShown());
        EXPECT_FALSE(saves->Obj_FadeA->activeSelf());
        // The alpha is back at 1 although the cover is hidden, so the next time it is shown it
        // starts opaque.
        EXPECT_EQ(saves->Img_FadeA->color().a, 1.0f);
    }
}

// Flag 7 at 1 still makes the difficulty change due, but without a snapshot there is nothing to
// pay: the balance stays at 1000 and the note and points lines are empty. The first load leaves
// the flag at 2, which keeps the second one quiet.
TEST_F(MigrationsTest, DifficultyChangeWithoutSnapshotShowsNoPointsAndALaterLoadNoNotice) {
    WriteFlags({1, 1, 1, 1, 1, 1, 1});
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 1000);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain01), "v 0.821");
    EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain03), "");
    EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain04), "");

    // Hidden by hand, so that a notice seen after the second load would have to be a new one.
    saves->Obj_FieldUpdateNotice->SetActive(false);
    saves->LoadLocalData();
    EXPECT_FALSE(NoticeShown());
}

// Flags 1, 6 and 7 are all due in the same load. The id change pays the snapshot without the
// percentage, 300 and not 360, and the notice on screen is its own, v 0.806, although the
// difficulty change was due as well.
TEST_F(MigrationsTest, IdChangePaysTheSnapshotOnceAndSpeaksThePlayersLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* pointsLine;
        const char* noteStart;
    };
    const Case cases[] = {
        {1, "업데이트", "포인트 획득량 : 300", "이번 업데이트에서 일부 컨텐츠가 변경되어"},
        {2, "Update", "Points Earned : 300", "Some content has been changed in this update,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ResetSavedFields();
        ClearDataFolder();
        DB::Game_Point = 1000;
        DB::Game_SystemLanguage = c.language;
        WriteFlags({0, 1, 1, 1, 1, 0, 0});
        WriteWaitingSnapshot();

        saves->LoadLocalData();

        // 120 + 30 + 50 + 100, paid by the id change; the difficulty change finds nothing to pay.
        EXPECT_EQ(DB::Game_Point, 1300);
        ASSERT_TRUE(NoticeShown());
        EXPECT_EQ(Text(saves->Text_UpdateNoticeName), c.title);
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain01), "v 0.806");
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain03).rfind(c.noteStart, 0), 0u);
        EXPECT_EQ(Text(saves->Text_UpdateNoticeExplain04), c.pointsLine);
    }
}

// A kill at each write of a load whose migration pays the old snapshot: the start after it has
// paid the snapshot once or not yet, and once the emptied snapshot has landed, paid it.
TEST_F(MigrationsTest, AKillAtAnyWriteOfAPayingMigrationPaysTheSnapshotOnce) {
    struct Case {
        const char* what;
        std::array<int, 7> flags;
        int paid;
    };
    // Each case has one migration due and the same snapshot. The old snapshot migration pays 120 +
    // 30 + 50 = 200, the id change adds a flat 100, and the difficulty change pays 120 percent of
    // those 300, which is 360.
    const Case cases[] = {
        {"the old snapshot migration", {1, 1, 1, 0, 1, 1, 2}, 200},
        {"the id change", {1, 1, 1, 1, 1, 0, 2}, 300},
        {"the difficulty change", {1, 1, 1, 1, 1, 1, 1}, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSavedFields();
        ClearDataFolder();
        DB::Game_Point = 1000;
        WriteFlags(c.flags);
        WriteWaitingSnapshot();
        struct Start {
            bool emptied;  // the snapshot the kill left is no longer waiting
            int points;
            bool waits;
        };
        // The first function is the run that gets killed; the second is the start after it and
        // fills in what that start found.
        const std::vector<Start> starts = KillAtEachWrite<Start>(
            40,
            [&] {
                saves->LoadLocalData();
                // A load hands its writes to the file worker. Waiting here keeps them inside the
                // run that is killed.
                SaveFiles::FinishDeferredWrites();
            },
            [&](Start& s) {
                // Has to come before the second load: that load pays and empties a snapshot still
                // waiting, and the state the kill left could then no longer be seen.
                SaveFiles::ReadAutoSaveFile(0);
                s.emptied = DB::Array_Int_AutoSaveGame[0] != 1;
                saves->Obj_FieldUpdateNotice->SetActive(false);
                saves->LoadLocalData();
                SaveFiles::FinishDeferredWrites();
                s.points = DB::Game_Point;
                s.waits = DB::Game_IsAutoSave;
            });
        // With no starts recorded, the loop below would pass without checking a thing.
        ASSERT_GE(starts.size(), 3u);
        for (std::size_t n = 0; n < starts.size(); ++n) {
            SCOPED_TRACE("killed at write " + std::to_string(n + 1));
            EXPECT_TRUE(starts[n].points == 1000 || starts[n].points == 1000 + c.paid) << starts[n].points;
            // A balance of 1000 is acceptable only while the snapshot still waits. Once it is
            // emptied on disk nothing is left to pay from, so the payment must have reached the
            // disk no later than the emptied snapshot.
            if (starts[n].emptied) EXPECT_EQ(starts[n].points, 1000 + c.paid);
            EXPECT_FALSE(starts[n].waits) << "offered again after the migration";
        }
    }
}

// Without a flag file all migrations are due. On start values they must change nothing the player
// could notice: the balance, the research level and the single class 41 stay, and no notice opens,
// yet the flags end as done.
TEST_F(MigrationsTest, FreshInstallationRunsEverythingOnStartValuesAndShowsNoNotice) {
    std::filesystem::remove(PathOf("/Array_RestoreValue.json"));
    DB::Array_RestoreValue = {};
    saves->LoadLocalData();
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(DB::Game_Point, 1000);
    EXPECT_EQ(DB::Game_ResearchLevel, 0);
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41}));
    // No best time has been set, so none of the journals 1 to 8 may open.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(DB::Array_JournalProgress[n], 0);
    EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
}

// Flag 7 also corrects best times. With journal 44 at 3, area 4 is set to 1800 although it held
// 100. In the other areas -5 becomes 0, 1100 stays as it is and 5000 comes down to 1200.
TEST_F(MigrationsTest, BestTimesAreCappedOrSetByTheFinalJournal) {
    DB::Array_JournalProgress[44] = 3;
    DB::Array_AreaBestScoreNum[4] = 100;
    DB::Array_AreaBestScoreNum[1] = -5;
    DB::Array_AreaBestScoreNum[7] = 1100;
    DB::Array_AreaBestScoreNum[8] = 5000;
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::JournalProgress);
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::AreaBestScoreNum);
    WriteFlags({1, 1, 1, 1, 1, 1, 0});

    saves->LoadLocalData();

    EXPECT_EQ(DB::Array_AreaBestScoreNum[4], 1800);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[1], 0);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[7], 1100);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[8], 1200);

    // Second round without the final journal: area 4 now comes down from 1000 to 900. The flag is
    // written as 1, which is still due.
    DB::Array_JournalProgress[44] = 0;
    DB::Array_AreaBestScoreNum[4] = 1000;
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::JournalProgress);
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::AreaBestScoreNum);
    WriteFlags({1, 1, 1, 1, 1, 1, 1});
    saves->LoadLocalData();
    EXPECT_EQ(DB::Array_AreaBestScoreNum[4], 900);
}

// With flag 1 due, a list that holds more than the start class 41 becomes all 24 classes in the
// old numbering, while a lone 41 stays. With flag 6 due, old ids move to the new numbering, 95 to
// 45 for example, and ids already in the new one stay.
TEST_F(MigrationsTest, ClassListsOfTheOlderFormat) {
    struct Case {
        std::vector<int> owned;
        std::array<int, 7> flags;
        std::vector<int> expected;
    };
    std::vector<int> old24, new24;
    for (int i = 0; i < 24; ++i) {
        old24.push_back(kOldClassFirstId + i);
        new24.push_back(kClassFirstId + i);
    }
    // The third case depends on the order: with flags 1 and 6 both due the list is first filled
    // with the 24 old ids and then renumbered. The other way round it would end in the old
    // numbering.
    const Case cases[] = {
        {{41}, {0, 1, 1, 1, 1, 1, 2}, {41}},
        {{41, 45}, {0, 1, 1, 1, 1, 1, 2}, old24},
        {{41, 45}, {0, 1, 1, 1, 1, 0, 2}, new24},
        // 120 is a class in neither numbering: dropped on reading, before the renumbering.
        {{41, 95, 120}, {1, 1, 1, 1, 1, 0, 2}, {41, 45}},
    };
    for (const Case& c : cases) {
        ResetSavedFields();
        ClearDataFolder();
        DB::List_AbilityClassObtain = c.owned;
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::AbilityClassObtain);
        WriteFlags(c.flags);
        saves->LoadLocalData();
        EXPECT_EQ(DB::List_AbilityClassObtain, c.expected);
        // The file must match as well. With its flag already raised, a list changed only in memory
        // would stay unmigrated on disk.
        EXPECT_EQ(ReadDeciphered("/List_AbilityClassObtain.json"), engine::WriteJsonInts(c.expected));
    }
}

// A refund worth exactly a cumulative price reaches it; one point short does not.
TEST_F(MigrationsTest, ResearchRefundAtThePriceBandEdge) {
    // Row 12 costs exactly the refund of 1680 in the first round, so 12 rows are reached. At 1681
    // the last price reached is row 11's 1660.
    for (auto [price12, levels] : {std::pair{1680, 12}, {1681, 11}}) {
        SCOPED_TRACE(price12);
        DB::Dictionary_Explain = Z_CSVReader::ReadText(
            "ID,연구포인트 누적,일지 조건 값B\n"
            "0,0,0\n1,80,10\n2,170,10\n3,270,10\n4,380,15\n5,510,15\n6,650,10\n7,810,20\n8,990,20\n"
            "9,1190,0\n10,1410,0\n11,1660,0\n12," + std::to_string(price12) + ",0\n13,2250,0\n14,2600,0\n");
        DB::Array_Research_Level.fill(0);
        DB::Array_Research_Level[5] = 2;  // 2 levels x 840 = 1680
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::ResearchCore_Level);
        WriteFlags({1, 0, 1, 1, 1, 1, 2});
        saves->LoadLocalData();
        EXPECT_EQ(DB::Game_ResearchLevel, levels);
        EXPECT_EQ(DB::Game_ResearchPoint, levels);
    }
}

// The refund replaces the saved research level and points and is not added to them: 9 and 4 on
// disk both become 13. The levels that were refunded go to 0, in memory and on disk, or they would
// be counted twice.
TEST_F(MigrationsTest, ResearchRefundCountsThePricesReached) {
    DB::Array_Research_Level[1] = 2;
    DB::Array_Research_Level[20] = 1;
    DB::Game_ResearchLevel = 9;
    DB::Game_ResearchPoint = 4;
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::ResearchCore_Level);
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::SingleValue);
    WriteFlags({1, 0, 1, 1, 1, 1, 2});

    saves->LoadLocalData();

    // 3 levels x 840 = 2520 reaches the prices of rows 1 to 13 (2250) but not row 14 (2600).
    EXPECT_EQ(DB::Game_ResearchLevel, 13);
    EXPECT_EQ(DB::Game_ResearchPoint, 13);
    EXPECT_EQ(DB::Array_Research_Level[1], 0);
    EXPECT_EQ(DB::Array_Research_Level[20], 0);
    EXPECT_EQ(ReadDeciphered("/Array_ResearchCore_Level.json").substr(0, 6), "[0,0,0");
}

// Flags 4 and 5 are due. A journal opens when the best time in seconds reaches the table's
// minutes: 600 seconds meet the 10 minutes of area 1, while 599 are one short for area 2. The old
// snapshot migration clears the best time of area 5 together with journals 6 and 45.
TEST_F(MigrationsTest, JournalsOpenFromBestTimesAndTheOldSnapshotMigrationClearsArea5) {
    DB::Array_AreaBestScoreNum[1] = 600;  // 10 minutes: reached
    DB::Array_AreaBestScoreNum[2] = 599;
    DB::Array_AreaBestScoreNum[4] = 900;  // 15 minutes: reached
    DB::Array_AreaBestScoreNum[5] = 700;
    DB::Array_JournalProgress[6] = 1;
    DB::Array_JournalProgress[45] = 1;
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::AreaBestScoreNum);
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::JournalProgress);
    WriteFlags({1, 1, 1, 0, 0, 1, 2});
    WriteWaitingSnapshot();

    saves->LoadLocalData();

    // This migration pays the three snapshot values alone, without the flat 100 of the id change.
    EXPECT_EQ(DB::Game_Point, 1000 + 120 + 30 + 50);
    EXPECT_FALSE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[5], 0);
    EXPECT_EQ(DB::Array_JournalProgress[6], 0);
    EXPECT_EQ(DB::Array_JournalProgress[45], 0);
    EXPECT_EQ(DB::Array_JournalProgress[1], 1);
    EXPECT_EQ(DB::Array_JournalProgress[2], 0);
    EXPECT_EQ(DB::Array_JournalProgress[4], 1);
    // Points were paid, yet this migration opens no notice.
    EXPECT_FALSE(NoticeShown());
}

// Experiment 5 is applied but not owned, which sets off the repair; no flag is lowered for it.
// Ownership is rewritten to ids 1 to 4, so 7 is lost, while the applied id stays at 5 although it
// is still not owned.
TEST_F(MigrationsTest, ExperimentRepairOwnsOneToFourAndKeepsTheAppliedId) {
    DB::Game_ApplyExperimentID = 5;
    DB::Array_ExperimentON[7] = true;
    saves->LoadLocalData();
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(DB::Array_ExperimentON[i]) << i;
    EXPECT_FALSE(DB::Array_ExperimentON[5]);
    EXPECT_FALSE(DB::Array_ExperimentON[7]);
    EXPECT_EQ(DB::Game_ApplyExperimentID, 5);
    // The 27 characters cover items 0 to 4 with their commas: one false and four times true.
    EXPECT_EQ(ReadDeciphered("/Array_ExperimentON.json").substr(0, 27), "[false,true,true,true,true,");
}

// The repair acts on an applied experiment from 2 up to the last of the array that is not owned;
// 0 and 1 (the free body) and owned ones are left alone.
TEST_F(MigrationsTest, ExperimentRepairActsFromTheSecondIdToTheLast) {
    const int last = static_cast<int>(DB::Array_ExperimentON.size()) - 1;
    struct Case {
        int applied;
        bool owned;
        bool repaired;
    };
    for (Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}, Case{last, false, true}, Case{last, true, false}}) {
        SCOPED_TRACE(c.applied);
        DB::Array_ExperimentON.fill(false);
        // Experiment 7 is the witness: a repair drops it, and an array left alone still has it.
        DB::Array_ExperimentON[7] = true;
        if (c.owned) DB::Array_ExperimentON[static_cast<std::size_t>(c.applied)] = true;
        const auto before = DB::Array_ExperimentON;
        DB::Game_ApplyExperimentID = c.applied;
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::ExperimentON);
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::GlobalValue);
        saves->LoadLocalData();
        EXPECT_EQ(DB::Game_ApplyExperimentID, c.applied);
        if (c.repaired) {
            for (int i = 0; i <= last; ++i) EXPECT_EQ(DB::Array_ExperimentON[static_cast<std::size_t>(i)], i >= 1 && i <= 4) << i;
        } else {
            EXPECT_EQ(DB::Array_ExperimentON, before);
        }
    }
}

// Exactly the eight items every version wrote, each flag at its top, is a sound flag file.
TEST_F(MigrationsTest, AFlagFileOfExactlyTheFlagsEachAtItsTopIsRead) {
    // Progress that a wrongly run migration would change: the two classes would grow to 24 and the
    // research level would fall to 0.
    DB::List_AbilityClassObtain = {41, 45};
    DB::Array_Research_Level[3] = 2;
    DB::Array_AreaBestScoreNum[3] = 500;
    for (auto f : {SaveFiles::ProgressFile::AbilityClassObtain, SaveFiles::ProgressFile::ResearchCore_Level,
                   SaveFiles::ProgressFile::AreaBestScoreNum})
        SaveFiles::WriteProgressFile(f);
    WriteEnciphered("/Array_RestoreValue.json", "[0,1,1,1,1,1,1,2]");

    saves->LoadLocalData();

    EXPECT_FALSE(Exists(Corrupt("/Array_RestoreValue.json")));
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 45}));
    EXPECT_EQ(DB::Array_Research_Level[3], 2);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[3], 500);
    EXPECT_FALSE(NoticeShown());
}

// Only a flag file that never existed means data from before the flags; a damaged one must not
// run the one-off migrations over current progress again.
TEST_F(MigrationsTest, AnUnreadableFlagFileCountsAsAllDoneAndAMissingOneRunsThem) {
    DB::List_AbilityClassObtain = {41, 45};
    DB::Array_Research_Level[3] = 2;
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::AbilityClassObtain);
    SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::ResearchCore_Level);
    WriteRaw("/Array_RestoreValue.json", "garbage");

    saves->LoadLocalData();

    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 45}));
    EXPECT_EQ(DB::Array_Research_Level[3], 2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(ReadRaw(Corrupt("/Array_RestoreValue.json")), "garbage");
    // A new flag file with everything done has taken the damaged one's place, so the next start
    // finds a sound one.
    EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");

    // The same progress with the flag file gone: now the migrations do run, the class list grows
    // to 24 and the research level is refunded to 0.
    std::filesystem::remove(PathOf("/Array_RestoreValue.json"));
    saves->LoadLocalData();
    EXPECT_EQ(DB::List_AbilityClassObtain.size(), 24u);
    EXPECT_EQ(DB::Array_Research_Level[3], 0);
}

// A flag file that parses but lacks flags or holds values no version wrote is as damaged as
// one that does not parse: kept aside, every migration counted done, current progress untouched.
TEST_F(MigrationsTest, FlagFilesShortOrOutOfRangeAreDamagedAndRunNoMigration) {
    // Flag 7 sits at index 7, so seven items are one short. The tops are 1 for flags 1 to 6 and 2
    // for flag 7, which puts 5 and 3 out of range.
    const std::pair<const char*, const char*> cases[] = {
        {"empty", "[]"},
        {"one flag", "[0]"},
        {"short", "[0,1,1]"},
        {"seven items", "[0,1,1,1,1,1,1]"},
        {"negative flag", "[0,1,-1,1,1,1,1,2,0,0]"},
        {"flag above 1", "[0,1,1,1,1,5,1,2,0,0]"},
        {"flag 7 above 2", "[0,1,1,1,1,1,1,3,0,0]"},
    };
    for (const auto& [what, json] : cases) {
        SCOPED_TRACE(what);
        ClearDataFolder();
        DB::List_AbilityClassObtain = {41, 45};
        DB::List_Book_CoreAbility = {7};
        DB::Array_Research_Level[3] = 2;
        DB::Array_AreaBestScoreNum[3] = 500;
        // Area 5's best time and journal 45 are what the old snapshot migration clears, so a run
        // of it by mistake would show here.
        DB::Array_AreaBestScoreNum[5] = 1000;
        DB::Array_JournalProgress[45] = 1;
        for (auto f : {SaveFiles::ProgressFile::AbilityClassObtain, SaveFiles::ProgressFile::Book_CoreAbility,
                       SaveFiles::ProgressFile::ResearchCore_Level, SaveFiles::ProgressFile::AreaBestScoreNum,
                       SaveFiles::ProgressFile::JournalProgress})
            SaveFiles::WriteProgressFile(f);
        WriteEnciphered("/Array_RestoreValue.json", json);

        saves->LoadLocalData();

        EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 45}));
        EXPECT_EQ(DB::List_Book_CoreAbility, (std::vector<int>{7}));
        EXPECT_EQ(DB::Array_Research_Level[3], 2);
        EXPECT_EQ(DB::Array_AreaBestScoreNum[3], 500);
        EXPECT_EQ(DB::Array_AreaBestScoreNum[5], 1000);
        EXPECT_EQ(DB::Array_JournalProgress[45], 1);
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(ReadDeciphered(Corrupt("/Array_RestoreValue.json")), json);
        EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
    }
}

// Calls the payout functions directly, without files or a load. The snapshot is worth items 202
// and 204 of the float array plus item 203 of the int array, with fractions cut off; the
// difficulty change adds 100 and applies a rate of 100 plus item 3 percent.
TEST_F(MigrationsTest, PayoutsAreWideNaNFreeAndClamped) {
    struct Case {
        const char* what;
        double f202, f204;
        int i203, i3;
        int pointsBefore;
        // Wider than int because the sum may leave its range; it is brought back into range when
        // it is added to the balance.
        std::int64_t snapshotPoints;
        int difficultyPoints;
        int pointsAfterSnapshotPayout;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first case gives 120 + 30 + 50 = 200, and (200 + 100) x 120 / 100 = 360. 16777217 needs
    // one bit more than a float holds and becomes 16777216. With item 3 at -150 the rate is -50
    // percent, so (100 + 100) x -50 / 100 gives -100: this payout may be negative.
    const Case cases[] = {
        {"worked example", 120.5, 30.7, 50, 20, 1000, 200, 360, 1200},
        {"NaN counts as 0", nan, 10.9, 5, 0, 0, 15, 115, 15},
        {"narrowed to float first", 16777217.0, 0.0, 0, 0, 0, 16777216, 16777316, 16777216},
        {"beyond int", 3e9, 3e9, kIntMax, 0, 10, 6000000000LL + kIntMax, kIntMax, kIntMax},
        {"below int", -3e9, -3e9, -kIntMax, 0, -10, -6000000000LL - kIntMax, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::min()},
        {"rate below zero", 100.0, 0.0, 0, -150, 0, 100, -100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::Array_Float_AutoSaveGame[202] = c.f202;
        DB::Array_Float_AutoSaveGame[204] = c.f204;
        DB::Array_Int_AutoSaveGame[203] = c.i203;
        DB::Array_Int_AutoSaveGame[3] = c.i3;
        EXPECT_EQ(DataMigrations::SnapshotPoints(), c.snapshotPoints);
        EXPECT_EQ(DataMigrations::DifficultyChangePoints(), c.difficultyPoints);
        DB::Game_Point = c.pointsBefore;
        // The addition stops at the borders of int. In the fourth case 10 plus about 8.1 billion
        // ends at the largest int, and in the fifth the balance ends at the smallest; neither
        // wraps round.
        DataMigrations::AddPoints(DataMigrations::SnapshotPoints());
        EXPECT_EQ(DB::Game_Point, c.pointsAfterSnapshotPayout);
    }
}

}  // namespace
