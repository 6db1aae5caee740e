/*
 * Checks the battle's autosave from the live run to the files and back. StartAutoSave copies the
 * run's fields into an int array, a double array and a set of lists; SaveFiles carries these to
 * disk; RunSnapshot judges whether they may be resumed; RestoreAutoSave puts them back into the
 * fields. Nearly all of this state is static and shared between tests, so each test sets what it
 * relies on and the fixture clears up afterwards. A test that looks at the disk must call
 * FinishDeferredWrites first, and empties the memory before reading so that old values cannot pass
 * for loaded ones.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/io/FileIo.h"
#include "engine/ui/Text.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/RunSnapshot.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_AESCrypto.h"
#include "support/ResumableSnapshot.h"

#include <cmath>
#include <limits>
#include <set>

namespace {
using AU = C_Battle_AllyUnit;
}

// The snapshot arrays are zeroed on both sides of a test: before, so that a slot nobody wrote
// reads 0, and after, so that no later battle finds a snapshot left here.
class RunSnapshotTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
    }
    void TearDown() override {
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        // A flag left on would make the next battle entered try to resume instead of starting
        // fresh.
        DB::Game_IsLoadAutoSave = false;
        // The slot map reaches far: put back what other suites read.
        DB::ResetEnemyUnitVars();
        // These statics are set by hand because the restore test loads slot-derived numbers into
        // mapped fields, far from anything a normal battle holds. A field newly added to the slot
        // map may need its starting value put back here too.
        BM::MoneyNum = BM::Kill_RewardPoint = BM::Time_EnemyManaObtainRatio = 0.0f;
        BM::Kill_RewardPointInc = 0.05f;
        BM::ArtifactCostRatio = 1.0f;
        BM::ItemCreateRan = 255;
        BM::ArtifactDropRan = 18;
        BM::IsRewardAdShow = BM::UnitEnemy22Num = BM::UnitEnemy24Num = 0;
        AU::Unit_IsArise = AU::ShieldFirstON = AU::ApplyEvolutionTime = AU::ApplyHpballUpHpMaxNum = 0;
        AU::Unit_Hp = AU::Unit_HpPlus = 0.0f;
        V_Ability_Manager::AbilityRetrunNum = V_Ability_Manager::Armageddon_LevelON = 0;
        // The base goes last, mirroring SetUp, where it goes first.
        BattleFixture::TearDown();
    }
};

// Every mapped slot is written from its field and read back into it: values put in the slots,
// restored and written again come out unchanged, except the phase, which a restore makes 0.
// Slots outside the map stay as they were, but for the stamp that ties the files together.
TEST_F(RunSnapshotTest, EveryMappedSlotIsWrittenAndReadBack) {
    EnterBattle();
    bm->StopAllRoutines();
    const std::vector<int> ints = BM::SnapshotIntSlots();
    const std::vector<int> reals = BM::SnapshotFloatSlots();
    // A set drops duplicates, so equal sizes mean that no two fields share a slot. If two did, the
    // later write would silently replace the earlier one.
    EXPECT_EQ(std::set<int>(ints.begin(), ints.end()).size(), ints.size()) << "no slot twice";
    EXPECT_EQ(std::set<int>(reals.begin(), reals.end()).size(), reals.size());
    // The value depends on the slot, so a field wired to the wrong slot shows up: slot 6 holds 19,
    // slot 9 holds 28, slot 224 holds 673.
    for (int slot : ints) DB::Array_Int_AutoSaveGame[static_cast<std::size_t>(slot)] = 3 * slot + 1;
    // Halves of this size are exact in both float and double, so the trip through a float field
    // and back loses nothing and the checks can ask for plain equality.
    for (int slot : reals) DB::Array_Float_AutoSaveGame[static_cast<std::size_t>(slot)] = static_cast<double>(slot) + 0.5;
    // Slot 20 is the phase. It gets a real phase value instead of the pattern's 61.
    DB::Array_Int_AutoSaveGame[20] = 1;
    // Index 299 serves as a marker in both arrays: the save must leave 77 and 7.25 as they are.
    DB::Array_Int_AutoSaveGame[299] = 77;
    DB::Array_Float_AutoSaveGame[299] = 7.25;
    const auto wantInts = DB::Array_Int_AutoSaveGame;
    const auto wantReals = DB::Array_Float_AutoSaveGame;
    // The fill is wanted for what it sets up besides the two arrays, such as the lists. Its array
    // values are replaced by the pattern right after, so the order of these three lines matters.
    FillResumableSnapshot(1);
    DB::Array_Int_AutoSaveGame = wantInts;
    DB::Array_Float_AutoSaveGame = wantReals;
    bm->Script_AbilityManager = nullptr;  // the learned list of this test is not a real run's
    bm->RestoreAutoSave();
    EXPECT_EQ(DB::Game_ProgressNum, 0);
    // A few fields by name, as the slot map has them.
    EXPECT_EQ(bm->EnemyLevelNum, 3 * 6 + 1);
    EXPECT_EQ(DB::Game_KillMonsterNum, 3 * 9 + 1);
    EXPECT_EQ(bm->UnitEnemy12Num, 3 * 22 + 1);
    EXPECT_EQ(bm->UnitEnemy26MaxNum, 3 * 76 + 1);
    EXPECT_EQ(bm->UnitEnemy20LevelNum, 3 * 110 + 1);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 3 * 202 + 1);
    EXPECT_EQ(AU::ApplyHpballUpHpMaxNum, 3 * 224 + 1);
    EXPECT_EQ(DB::Game_SurvivalTime, 201.5f);
    EXPECT_EQ(AU::Unit_Hp, 206.5f);
    EXPECT_EQ(AU::Unit_HpPlus, 212.5f);
    EXPECT_EQ(BM::MoneyNum, 2.5f);
    EXPECT_EQ(bm->EnemyVoidCreateDelay_Dec, 154.5f);

    // The restore has just made the phase 0. Setting it to 1 lets the save write slot 20 as it was
    // before, so one comparison covers it along with the rest.
    DB::Game_ProgressNum = 1;
    bm->StartAutoSave();
    // Picks out the slots the save fills with its own stamp: the run from the generation slot to
    // the kill reward bits, both ends included, and twelve list digests. The same indexes are
    // skipped in both arrays, so a stamp that grows must be widened here too.
    auto stamp = [](std::size_t k) {
        const int slot = static_cast<int>(k);
        return (slot >= RunSnapshot::kGenerationSlot && slot <= RunSnapshot::kKillRewardBitsSlot) ||
               (slot >= RunSnapshot::kFirstListDigestSlot && slot < RunSnapshot::kFirstListDigestSlot + 12);
    };
    for (std::size_t k = 0; k < 300; ++k) {
        if (stamp(k)) continue;
        // Slot 0 marks that a snapshot exists, so a save leaves 1 there whatever it held before.
        // Only the int array has such exceptions; the doubles must match at each index compared.
        const int want = k == 20 ? 1 : k == 0 ? 1 : wantInts[k];
        EXPECT_EQ(DB::Array_Int_AutoSaveGame[k], want) << "int slot " << k;
        EXPECT_EQ(DB::Array_Float_AutoSaveGame[k], wantReals[k]) << "double slot " << k;
    }
}

// The defence-break factor is not kept: the restore derives it from the kept break number.
TEST_F(RunSnapshotTest, DefenceBreakFactorIsDerivedOnRestore) {
    EnterBattle();
    bm->StopAllRoutines();
    bm->Script_AbilityManager = nullptr;
    struct Case {
        double breakNum;
        float factor;
    };
    // A break of 30 gives (100 - 30) * 0.01 = 0.7. A break of 80 would give 0.2 and is held at
    // 0.5; one of -20 would give 1.2 and is held at 1.
    for (Case c : {Case{0.0, 1.0f}, Case{30.0, 0.7f}, Case{80.0, 0.5f}, Case{-20.0, 1.0f}}) {
        FillResumableSnapshot(1);
        DB::Array_Float_AutoSaveGame[24] = c.breakNum;
        // 0 lies outside the range of 0.5 to 1, so a restore that left the factor alone would fail
        // in each case.
        DB::EnemyUnitVar_DefenseBreakRatio = 0.0f;
        bm->RestoreAutoSave();
        EXPECT_EQ(DB::EnemyUnitVar_DefenseBreakRatio, engine::Clamp((100.0f - static_cast<float>(c.breakNum)) * 0.01f, 0.5f, 1.0f))
            << c.breakNum;
        EXPECT_EQ(DB::EnemyUnitVar_DefenseBreakRatio, c.factor) << c.breakNum;
    }
}

// What a snapshot must hold to be resumed; anything else is settled.
TEST_F(RunSnapshotTest, ChecksBeforeAResume) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures. That is why the shared
        // stamping helper below is static constexpr: the rows can call it without capturing it.
        void (*spoil)();
        bool resumable;
    };
    // Stamped as a battle stamps it, for run 5 while run 4 is the last paid.
    static constexpr void (*stamped)() = [] {
        // A run counts as paid when its id is not above the last paid one: 5 against 4 is still
        // open, 5 against 5 or 9 is not. Id 0 stays resumable while nothing has been paid.
        DB::Game_PaidRunID = 4;
        RunSnapshot::Stamp(5);
    };
    // Each row alters a sound snapshot and gives the verdict expected. Rows that move the class
    // also rewrite the learned list, whose first entry must be the class, so that only the range
    // decides. A reinforced artifact is stored as a negative id and checked by its size: with a
    // table of N rows, 1 - N passes and -N fails. The rows place the bounds at areas 1 to 8,
    // classes 41 to 99, enemy kinds 11 to 26, and ability ids from 1 to the table's last row.
    const Case cases[] = {
        {"a sound snapshot", [] {}, true},
        {"a sound stamped snapshot", [] { RunSnapshot::Stamp(0); }, true},
        {"a stamped snapshot of an unpaid run", stamped, true},
        {"the run is paid", [] { DB::Game_PaidRunID = 5, RunSnapshot::Stamp(5); }, false},
        {"an older run than the paid one", [] { DB::Game_PaidRunID = 9, RunSnapshot::Stamp(5); }, false},
        {"no HP", [] { DB::Array_Float_AutoSaveGame[206] = 0.0; }, false},
        {"negative HP", [] { DB::Array_Float_AutoSaveGame[206] = -4.0; }, false},
        {"no mana cost", [] { DB::Array_Float_AutoSaveGame[208] = 0.0; }, false},
        {"no spawn period", [] { DB::Array_Float_AutoSaveGame[3] = 0.0; }, false},
        {"a clock at 0", [] { DB::Array_Float_AutoSaveGame[201] = 0.0; }, false},
        {"the double file of the stamp lost", [] { stamped(), DB::Array_Float_AutoSaveGame.fill(0.0); }, false},
        {"the double file of another snapshot",
         [] { stamped(), DB::Array_Float_AutoSaveGame[RunSnapshot::kGenerationSlot] += 1.0; }, false},
        {"the double file of another run", [] { stamped(), DB::Array_Float_AutoSaveGame[RunSnapshot::kRunIdSlot] = 6.0; }, false},
        {"a list of another snapshot", [] { stamped(), DB::List_AllyAbilityLearn_AutoSave.push_back(2); }, false},
        {"the pool of another snapshot", [] { stamped(), DB::List_UnitEnemyDistribution_AutoSave.pop_back(); }, false},
        {"a stamped double file beside an unstamped int file",
         [] { DB::Array_Float_AutoSaveGame[RunSnapshot::kGenerationSlot] = 3.0; }, false},
        {"written at death", [] { DB::Array_Int_AutoSaveGame[20] = 1; }, false},
        {"no snapshot", [] { DB::Array_Int_AutoSaveGame[0] = 0; }, false},
        {"area 0", [] { DB::Array_Int_AutoSaveGame[1] = 0; }, false},
        {"area 9", [] { DB::Array_Int_AutoSaveGame[1] = 9; }, false},
        {"terrain out of the list", [] { DB::Array_Int_AutoSaveGame[5] = 500; }, false},
        {"a class that is no class", [] { DB::Array_Int_AutoSaveGame[201] = 3; }, false},
        {"learned list of another class", [] { DB::List_AllyAbilityLearn_AutoSave = {42, 1}; }, false},
        {"empty learned list", [] { DB::List_AllyAbilityLearn_AutoSave.clear(); }, false},
        {"learned id past the table", [] { DB::List_AllyAbilityLearn_AutoSave.push_back(100000); }, false},
        {"equipment 19 long", [] { DB::List_ArtifactEquip_AutoSave.resize(19); }, false},
        {"equipment 21 long", [] { DB::List_ArtifactEquip_AutoSave.resize(21); }, false},
        {"a reinforced artifact equipped", [] { DB::List_ArtifactEquip_AutoSave[1] = -101; }, true},
        {"an artifact past the table", [] { DB::List_ArtifactEquip_AutoSave[1] = 100000; }, false},
        {"empty regular pool", [] { DB::List_UnitEnemyDistribution_AutoSave.clear(); }, false},
        {"empty special pool", [] { DB::List_UnitEnemySpecialDistribution_AutoSave.clear(); }, false},
        {"an enemy kind that is none", [] { DB::List_UnitEnemyDistribution_AutoSave.push_back(40); }, false},
        {"negative level", [] { DB::Array_Int_AutoSaveGame[202] = -1; }, false},
        {"negative roster counter", [] { DB::Array_Int_AutoSaveGame[22] = -3; }, false},
        {"a clock that is not a number", [] { DB::Array_Float_AutoSaveGame[201] = std::nan(""); }, false},
        {"infinite HP", [] { DB::Array_Float_AutoSaveGame[206] = std::numeric_limits<double>::infinity(); }, false},
        // Each range at its last value taken and its first refused.
        {"area 1", [] { DB::Array_Int_AutoSaveGame[1] = 1; }, true},
        {"area 8", [] { DB::Array_Int_AutoSaveGame[1] = 8; }, true},
        {"the first terrain", [] { DB::Array_Int_AutoSaveGame[5] = 0; }, true},
        {"terrain before the first", [] { DB::Array_Int_AutoSaveGame[5] = -1; }, false},
        {"the last terrain", [] { DB::Array_Int_AutoSaveGame[5] = static_cast<int>(DB::SpriteList_Land.size()) - 1; }, true},
        {"terrain just past the list", [] { DB::Array_Int_AutoSaveGame[5] = static_cast<int>(DB::SpriteList_Land.size()); }, false},
        {"class just below the first", [] { DB::Array_Int_AutoSaveGame[201] = 40; DB::List_AllyAbilityLearn_AutoSave = {40, 1}; }, false},
        {"the last class", [] { DB::Array_Int_AutoSaveGame[201] = 99; DB::List_AllyAbilityLearn_AutoSave = {99, 1}; }, true},
        {"class just past the last", [] { DB::Array_Int_AutoSaveGame[201] = 100; DB::List_AllyAbilityLearn_AutoSave = {100, 1}; }, false},
        {"level 0", [] { DB::Array_Int_AutoSaveGame[202] = 0; }, true},
        {"the first counter below zero", [] { DB::Array_Int_AutoSaveGame[2] = -1; }, false},
        {"the first roster counter below zero", [] { DB::Array_Int_AutoSaveGame[22] = -1; }, false},
        {"the last roster counter below zero", [] { DB::Array_Int_AutoSaveGame[116] = -1; }, false},
        {"the last counter below zero", [] { DB::Array_Int_AutoSaveGame[224] = -1; }, false},
        {"learned id of the last row", [] { DB::List_AllyAbilityLearn_AutoSave.push_back(static_cast<int>(DB::Dictionary_Ability.size()) - 1); }, true},
        {"learned id just past the table", [] { DB::List_AllyAbilityLearn_AutoSave.push_back(static_cast<int>(DB::Dictionary_Ability.size())); }, false},
        {"learned id 0", [] { DB::List_AllyAbilityLearn_AutoSave.push_back(0); }, false},
        {"offered id just past the table", [] { DB::List_AllyAbilityPossible_AutoSave = {static_cast<int>(DB::Dictionary_Ability.size())}; }, false},
        {"core offer id just past the table", [] { DB::List_AllyAbilityCorePossible_AutoSave = {static_cast<int>(DB::Dictionary_Ability.size())}; }, false},
        {"artifact of the last row", [] { DB::List_ArtifactEquip_AutoSave[1] = static_cast<int>(DB::Dictionary_Ability.size()) - 1; }, true},
        {"reinforced artifact of the last row", [] { DB::List_ArtifactEquip_AutoSave[1] = 1 - static_cast<int>(DB::Dictionary_Ability.size()); }, true},
        {"reinforced artifact just past the table", [] { DB::List_ArtifactEquip_AutoSave[1] = -static_cast<int>(DB::Dictionary_Ability.size()); }, false},
        {"graded artifact just past the table", [] { DB::List_ArtifactPossibleGrade_S_AutoSave = {static_cast<int>(DB::Dictionary_Ability.size())}; }, false},
        {"the first enemy kind", [] { DB::List_UnitEnemyDistribution_AutoSave = {11}; }, true},
        {"enemy kind just below the first", [] { DB::List_UnitEnemyDistribution_AutoSave = {10}; }, false},
        {"the last enemy kind", [] { DB::List_UnitEnemySpecialDistribution_AutoSave = {26}; }, true},
        {"enemy kind just past the last", [] { DB::List_UnitEnemySpecialDistribution_AutoSave = {27}; }, false},
        {"a value at the float limit", [] { DB::Array_Float_AutoSaveGame[100] = -3.0e38; }, true},
        {"a value just past it", [] { DB::Array_Float_AutoSaveGame[100] = std::nextafter(3.0e38, 4.0e38); }, false},
        // A live run's clock has moved: 0 is the first value refused.
        {"the clock just above 0", [] { DB::Array_Float_AutoSaveGame[201] = 1e-9; }, true},
        {"the clock at 0", [] { DB::Array_Float_AutoSaveGame[201] = 0.0; }, false},
        {"HP just below 0", [] { DB::Array_Float_AutoSaveGame[206] = -1e-9; }, false},
    };
    // The spoilers write to static state, so the paid id, the snapshot and the lists are rebuilt
    // for each row. Otherwise the damage of one row would decide the verdict of the next.
    for (const Case& c : cases) {
        DB::Game_PaidRunID = 0;
        FillResumableSnapshot(3);
        // The lists some cases spoil that the fill leaves as they were.
        DB::List_AllyAbilityPossible_AutoSave.clear();
        DB::List_AllyAbilityCorePossible_AutoSave.clear();
        DB::List_ArtifactPossibleGrade_S_AutoSave.clear();
        c.spoil();
        EXPECT_EQ(RunSnapshot::IsResumable(), c.resumable) << c.what;
    }
    // The stamped rows leave a paid id behind, which would make later runs with low ids look paid.
    DB::Game_PaidRunID = 0;
}

// A resumed battle comes back with the snapshot's clock, level, learned list, equipment, HP and
// enemy growth, and the money text; a fresh one after it starts clean.
TEST_F(RunSnapshotTest, AResumedBattleContinuesTheRun) {
    DB::Game_AreaID = 2;
    DB::Game_BattleClassID = 41;
    // The learned list opens with the class id. A list that opens with another class is refused by
    // the resume check.
    DB::List_AllyAbilityLearn = {41, 1};
    EnterBattle();
    Seconds(2.0f);
    DB::Game_SurvivalTime = 95.0f;
    DB::AllyUnitGlobal_Level = 7;
    DB::List_AllyAbilityLearn.push_back(2);
    DB::List_ArtifactEquip[1] = 101;
    AU::Unit_Hp = 33.0f;
    DB::EnemyUnitVar_HpMaxRatioU = 41.0f;
    BM::MoneyNum = 12.75f;
    bm->EnemyLevelNum = 4;
    // Copied now, because the run reset below works on the live list and the expected value has to
    // outlive it.
    const std::vector<int> learned = DB::List_AllyAbilityLearn;
    // Phase 0 marks a run still being played. With 1 in its place the snapshot would count as
    // written at death and the assertion below would fail.
    DB::Game_ProgressNum = 0;
    bm->StartAutoSave();
    ASSERT_TRUE(RunSnapshot::IsResumable());

    // What the menu leaves for a resume: a reset run and the flag.
    DB::ResetRunInformation();
    // A value the run never had: finding 41 later proves that the snapshot was read, not that the
    // old field survived.
    DB::EnemyUnitVar_HpMaxRatioU = 999.0f;
    DB::Game_IsLoadAutoSave = true;
    DB::Game_AreaID = 2;
    EnterBattle();
    // Exact equality also shows that entering the battle does not itself move the restored clock.
    EXPECT_EQ(DB::Game_SurvivalTime, 95.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 7);
    EXPECT_EQ(DB::List_AllyAbilityLearn, learned);
    EXPECT_EQ(DB::List_ArtifactEquip[1], 101);
    EXPECT_EQ(DB::List_ArtifactEquip.size(), 20u);
    EXPECT_EQ(AU::Unit_Hp, 33.0f);
    EXPECT_EQ(DB::EnemyUnitVar_HpMaxRatioU, 41.0f);
    EXPECT_EQ(bm->EnemyLevelNum, 4);
    // 12.75 shows as 12: the text drops the fraction and does not round. It also shows that the
    // label is refreshed on a resume, not just the number behind it.
    EXPECT_EQ(bm->Text_Money->text(), "12");
    EXPECT_TRUE(bm->Obj_UnitAlly->activeSelf());
}

// The battle's snapshot is written on the file worker: what lands is the run as it stood at the
// call, not what the run became while the files were on their way.
TEST_F(RunSnapshotTest, ASnapshotLandsAsTheRunStoodWhenItWasTaken) {
    EnterBattle();
    ASSERT_NE(bm->Script_GPGSManager, nullptr);
    DB::Game_SurvivalTime = 61.0f;
    DB::List_AllyAbilityLearn.push_back(3);
    DB::Game_ProgressNum = 0;
    bm->StartAutoSave();
    std::vector<std::optional<std::string>> taken;
    // Taken straight after the call, while memory still equals what was handed over. Comparing
    // encrypted text with the files relies on the same text encrypting to the same bytes.
    for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i) taken.push_back(Z_AESCrypto::AESEncrypt128(SaveFiles::AutoSaveJson(i)));

    // The run goes on before the worker is done.
    DB::Array_Int_AutoSaveGame[20] = 1;
    // The changes touch the int array, the double array and two lists, so a worker that read live
    // state late would be caught in several files.
    DB::Array_Float_AutoSaveGame[201] = 999.0;
    DB::List_AllyAbilityLearn_AutoSave.push_back(4);
    DB::List_UnitEnemyDistribution_AutoSave.clear();
    SaveFiles::FinishDeferredWrites();
    for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i) {
        const std::string_view name = SaveFiles::kAutoSaveFileNames[static_cast<std::size_t>(i)];
        // Two empty optionals compare equal, so without this check a failed encryption could match
        // a failed read.
        ASSERT_TRUE(taken[static_cast<std::size_t>(i)].has_value()) << name;
        EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(name)), taken[static_cast<std::size_t>(i)]) << name;
    }
}

// A fall writes the settle-only snapshot. The free revival after it writes none, so the fall's
// snapshot is what a kill leaves; an arise writes a resumable one at the end of its fade.
TEST_F(RunSnapshotTest, TheFreeRevivalWritesNoSnapshotAndAnAriseDoes) {
    struct Case {
        const char* what;
        float ariseRatio;
        int phaseOnDisk;
    };
    // With a ratio of 0 the fall leads to the free revival, and the disk keeps phase 1 from the
    // fall. With 1 it leads to an arise, whose later snapshot replaces it with phase 0.
    for (const Case c : {Case{"the free revival", 0.0f, 1}, Case{"an arise", 1.0f, 0}}) {
        SCOPED_TRACE(c.what);
        EnterBattle();
        ASSERT_NE(bm->Script_AllyUnit, nullptr);
        Seconds(2.0f);
        DB::Game_SurvivalTime = 70.0f;
        DB::AllyUnitVar_AriseRatio = c.ariseRatio;
        AU::IsDivine = false;
        AU::Unit_Hp = 0.0f;
        // Called directly with the HP at 0, this sets off the fall without needing an enemy to
        // land a hit.
        bm->Script_AllyUnit->Unit_StatBar();
        // Long enough for the fall, the return to life and the fade to finish; the arise writes
        // its snapshot only when that fade ends.
        Seconds(2.0f);
        EXPECT_TRUE(AU::Unit_IsLive);
        SaveFiles::FinishDeferredWrites();
        // Emptied after the pending writes are done, so the phase checked below can only come from
        // the file.
        DB::Array_Int_AutoSaveGame.fill(0);
        ASSERT_EQ(SaveFiles::ReadAutoSaveFile(0), SaveFiles::ReadOutcome::Read);
        EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 1);
        EXPECT_EQ(DB::Array_Int_AutoSaveGame[20], c.phaseOnDisk);
        // These statics outlive the battle, so they are cleared for the second case to start like
        // the first.
        DB::AllyUnitVar_AriseRatio = 0.0f;
        AU::Unit_IsArise = 0;
        BM::IsRewardAdShow = 0;
    }
}

// The run end books the run's id in the file that holds its points. Its snapshot, left on the
// disk by a kill before the emptied one lands, is then neither resumed nor settled.
TEST_F(RunSnapshotTest, TheRunEndBooksItsIdWithItsPoints) {
    DB::Game_PaidRunID = 6;
    EnterBattle();
    ASSERT_NE(bm->Script_GPGSManager, nullptr);
    // A new run takes the id after the last paid one: 6 is paid, so this run is 7.
    EXPECT_EQ(DB::Game_RunID, 7);
    Seconds(2.0f);
    DB::Game_SurvivalTime = 80.0f;
    bm->Time_RewardPoint = 40.0f;
    DB::Game_ProgressNum = 1;
    bm->StartAutoSave();
    SaveFiles::FinishDeferredWrites();
    ASSERT_TRUE(RunSnapshot::IsWhole());
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[RunSnapshot::kRunIdSlot], 7);
    // The snapshot is worth points before the run is paid. This gives the 0 at the end its
    // meaning: the id withholds them, not an empty run.
    EXPECT_GT(A_MainMenuInformation::AutoSaveSettlementPoints(), 10);
    std::vector<std::optional<std::string>> deathSnapshot;
    // The raw file contents are kept because the end of the battle replaces the files, and the
    // test needs these exact ones again.
    for (std::string_view name : SaveFiles::kAutoSaveFileNames)
        deathSnapshot.push_back(engine::ReadWholeFile(SaveFiles::PathOf(name)));

    const int before = DB::Game_Point;
    bm->End_Battle();
    SaveFiles::FinishDeferredWrites();
    const int paid = DB::Game_Point;
    ASSERT_GT(paid, before);
    // Both values are wiped in memory, so one read of a single file has to bring back the points
    // and the paid id together. Kept in separate files, a kill between the writes could leave
    // points booked for a run that still looks unpaid.
    DB::Game_Point = 0;
    DB::Game_PaidRunID = 0;
    ASSERT_EQ(SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue), SaveFiles::ReadOutcome::Read);
    EXPECT_EQ(DB::Game_Point, paid);
    EXPECT_EQ(DB::Game_PaidRunID, 7);

    // The fall's snapshot back on the disk, as a kill between the two writes leaves it.
    for (std::size_t k = 0; k < deathSnapshot.size(); ++k) {
        // Guards the dereference on the next line, should a file have failed to read earlier.
        ASSERT_TRUE(deathSnapshot[k].has_value());
        ASSERT_TRUE(engine::WriteFileAtomic(SaveFiles::PathOf(SaveFiles::kAutoSaveFileNames[k]), *deathSnapshot[k]));
    }
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::Array_Float_AutoSaveGame.fill(0.0);
    ASSERT_EQ(SaveFiles::ReadAutoSaveFile(0), SaveFiles::ReadOutcome::Read);
    ASSERT_EQ(SaveFiles::ReadAutoSaveFile(1), SaveFiles::ReadOutcome::Read);
    // The snapshot really is back and present; what follows is decided by its run id, 7, against
    // the last paid id, also 7.
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 1);
    EXPECT_TRUE(RunSnapshot::IsPaid());
    EXPECT_FALSE(RunSnapshot::IsResumable());
    EXPECT_EQ(A_MainMenuInformation::AutoSaveSettlementPoints(), 0);
}
