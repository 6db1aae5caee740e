#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/io/FileIo.h"
#include "game/battle/C_Battle_Manager.h"
#include "engine/ui/Button.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/GameTables.h"
#include "game/state/RunSnapshot.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

namespace {

using DB = Z_Database;
using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;

// What the run held when its snapshot was written, sent from the played process to the test.
struct Held {
    float survival = 0.0f, hp = 0.0f, hpGrowth = 0.0f;
    int level = 0, enemyLevel = 0, kills = 0, equip1 = 0, learnedCount = 0, learnedLast = 0;
};

engine::GameObject* Camera() { return engine::SceneManager::Active().Find("Main Camera"); }
A_MainMenuInformation* Menu() {
    engine::GameObject* cam = Camera();
    return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
}
BM* Battle() {
    engine::GameObject* cam = Camera();
    return cam ? cam->GetComponent<BM>() : nullptr;
}

bool Read(int fd, void* into, std::size_t n, int timeoutMs) {
    auto* p = static_cast<char*>(into);
    while (n > 0) {
        pollfd pf{fd, POLLIN, 0};
        if (::poll(&pf, 1, timeoutMs) <= 0) return false;
        const ssize_t got = ::read(fd, p, n);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

class ResumeE2E : public GameFixture {
protected:
    // A first start with an empty data folder, then the menu's own battle start in area 1.
    void StartBattle() {
        DB::Game_IsIntro = false;
        DB::Game_IsStartBattle = false;
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        A_MainMenuInformation* menu = Menu();
        ASSERT_NE(menu, nullptr);
        DB::Game_IsIntro = true;
        menu->MainMenuInformation();
        DB::Game_AreaID = 1;
        if (menu->SelectClassID != 41) menu->Select_Class(41);
        menu->Button_AreaStart();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 120));
        engine::Engine::RunFrame();
    }

    // The played process: a battle that takes no harm, with a picked-up artifact and a lowered
    // HP, until its first periodic snapshot; it reports the run as it stood then and plays on
    // until it is killed.
    [[noreturn]] void PlayUntilKilled(int out) {
        StartBattle();
        DB::List_ArtifactEquip[1] = 101;
        bool reported = false;
        for (int frame = 0;; ++frame) {
            AU::IsDivine = true;
            TakeOffers();
            if (DB::Game_SurvivalTime >= 40.0f && AU::Unit_Hp > 123.0f) AU::Unit_Hp = 123.0f;
            const int before = DB::Array_Int_AutoSaveGame[0];
            engine::Engine::RunFrame();
            if (!reported && before == 0 && DB::Array_Int_AutoSaveGame[0] == 1) {
                reported = true;
                Held h;
                h.survival = DB::Game_SurvivalTime;
                h.hp = AU::Unit_Hp;
                h.hpGrowth = DB::EnemyUnitVar_HpMaxRatioU;
                h.level = DB::AllyUnitGlobal_Level;
                h.enemyLevel = Battle() ? Battle()->EnemyLevelNum : -1;
                h.kills = DB::Game_KillMonsterNum;
                h.equip1 = DB::List_ArtifactEquip[1];
                h.learnedCount = static_cast<int>(DB::List_AllyAbilityLearn.size());
                h.learnedLast = DB::List_AllyAbilityLearn.empty() ? 0 : DB::List_AllyAbilityLearn.back();
                if (::write(out, &h, sizeof h) != static_cast<ssize_t>(sizeof h)) ::_exit(3);
            }
            if (frame > 60 * 600) ::_exit(2);
        }
    }

    // The player of these runs takes the first card of a level-up and leaves every artifact, so
    // no choice holds the clock.
    void TakeOffers() {
        engine::GameObject* cam = Camera();
        if (!cam) return;
        auto press = [](engine::GameObject* o) {
            auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
            if (b && b->interactable() && o->activeInHierarchy() && b->onClick) b->onClick();
        };
        if (DB::Scene_PresentAdd == "Ability") {
            auto* offer = cam->GetComponent<V_Ability_Manager>();
            if (offer && !offer->List_ObjAbility.empty()) press(offer->List_ObjAbility.front());
        } else if (DB::Scene_PresentAdd == "Artifact") {
            auto* choice = cam->GetComponent<V_Artifact_Manager>();
            if (choice && choice->Obj_CanvasArtifact && choice->Obj_CanvasArtifact->activeSelf())
                press(choice->Obj_Button_ArtifactDiscard_S);
        }
    }

    void EnterMenu() {
        DB::Game_IsStart = false;
        DB::Game_IsPassword.clear();
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
    }

};

// A run killed part-way offers "continue" at the next start, and continuing brings back the run
// as its snapshot held it.
TEST_F(ResumeE2E, AKilledRunContinuesFromItsSnapshot) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFd[0]);
        engine::Random::Seed(2468);
        PlayUntilKilled(pipeFd[1]);
    }
    ::close(pipeFd[1]);
    Held held;
    const bool got = Read(pipeFd[0], &held, sizeof held, 120000);
    // A little more play after the snapshot, then the process dies without a clean exit.
    ::usleep(200 * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFd[0]);
    ASSERT_TRUE(got) << "the played run wrote no snapshot; status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_GE(held.survival, 60.0f);
    EXPECT_EQ(held.hp, 123.0f);

    EnterMenu();
    A_MainMenuInformation* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(DB::Game_IsAutoSave);
    ASSERT_TRUE(menu->Obj_FieldAutoSave->activeSelf()) << "continue is offered";
    EXPECT_FALSE(menu->Obj_FieldAutoSave_Restore->activeSelf());
    menu->Button_AutoSave_IN();
    ASSERT_TRUE(RunUntilScene("C_BattleField", 200));
    engine::Engine::RunFrame();
    BM* bm = Battle();
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(DB::Game_SurvivalTime, held.survival);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, held.level);
    EXPECT_EQ(static_cast<int>(DB::List_AllyAbilityLearn.size()), held.learnedCount);
    EXPECT_EQ(DB::List_AllyAbilityLearn.back(), held.learnedLast);
    EXPECT_EQ(DB::List_AllyAbilityLearn.front(), 41);
    EXPECT_EQ(DB::List_ArtifactEquip[1], held.equip1);
    EXPECT_EQ(AU::Unit_Hp, held.hp);
    EXPECT_EQ(DB::EnemyUnitVar_HpMaxRatioU, held.hpGrowth);
    EXPECT_EQ(bm->EnemyLevelNum, held.enemyLevel);
    EXPECT_EQ(DB::Game_KillMonsterNum, held.kills);
    EXPECT_TRUE(bm->Obj_UnitAlly->activeSelf());
}

// A damaged or foreign snapshot is never resumed: it is offered for its points only, and the
// player's progress files are left as they were.
TEST_F(ResumeE2E, ADamagedOrForeignSnapshotIsOnlySettled) {
    struct Case {
        const char* what;
        void (*spoil)();
    };
    const Case cases[] = {
        {"damaged list file",
         [] { engine::WriteFileAtomic(SaveFiles::PathOf("/List_AllyAbilityLearn_AutoSave.json"), "half a list"); }},
        {"learned list of another class", [] {
             DB::List_AllyAbilityLearn_AutoSave = {57, 1};
             SaveFiles::WriteAutoSaveFiles();
         }},
        {"enemy pool of another game", [] {
             DB::List_UnitEnemyDistribution_AutoSave = {11, 11, 99};
             SaveFiles::WriteAutoSaveFiles();
         }},
    };
    for (const Case& c : cases) {
        EnterMenu();
        DB::Game_Point = 5000;
        // A player past the intro, in the area the menu opens on: the menu itself saves nothing new.
        DB::Game_IsIntro = true;
        DB::Game_AreaID = 1;
        Camera()->GetComponent<Z_GPGSManager>()->SaveLocalData(0);
        // A run's snapshot worth some points.
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        DB::Array_Int_AutoSaveGame[0] = 1;
        DB::Array_Int_AutoSaveGame[1] = 1;
        DB::Array_Int_AutoSaveGame[5] = 2;
        DB::Array_Int_AutoSaveGame[201] = 41;
        DB::Array_Float_AutoSaveGame[202] = 80.0;
        // The clock, HP, mana cost and spawn period of a live run.
        for (int slot : {3, 201, 206, 208}) DB::Array_Float_AutoSaveGame[static_cast<std::size_t>(slot)] = 30.0;
        DB::List_AllyAbilityLearn_AutoSave = {41, 1};
        DB::List_ArtifactEquip_AutoSave.assign(20, 0);
        DB::List_ArtifactObtainLimit_AutoSave.assign(501, 0);
        DB::List_UnitEnemyDistribution_AutoSave.assign(15, 11);
        DB::List_UnitEnemySpecialDistribution_AutoSave.assign(12, 0);
        SaveFiles::WriteAutoSaveFiles();
        ASSERT_TRUE(RunSnapshot::IsResumable());
        c.spoil();
        std::vector<std::string> before;
        for (auto name : SaveFiles::kProgressFileNames) before.push_back(engine::ReadWholeFile(SaveFiles::PathOf(name)).value_or("<missing>"));

        EnterMenu();
        A_MainMenuInformation* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->Obj_FieldAutoSave->activeSelf()) << c.what << ": no continue";
        EXPECT_TRUE(menu->Obj_FieldAutoSave_Restore->activeSelf()) << c.what << ": settled for its points";
        menu->Button_AutoSave_IN();
        EXPECT_FALSE(DB::Game_IsLoadAutoSave) << c.what;
        std::size_t k = 0;
        for (auto name : SaveFiles::kProgressFileNames)
            EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(name)).value_or("<missing>"), before[k++]) << c.what << ": " << name;
        EXPECT_EQ(DB::Game_Point, 5000) << c.what;
    }
}

}  // namespace

namespace {

// Runs killed with SIGKILL at random frames of play while the game writes its progress and its
// snapshot every frame: afterwards every file holds a whole old or new content, and no point
// that a save had booked is lost. EF_KILL_RUNS sets the number of runs (10 by default).
class KilledWritesE2E : public ResumeE2E {};

TEST_F(KilledWritesE2E, KilledRunsLeaveWholeFilesAndKeepBookedPoints) {
    const char* env = std::getenv("EF_KILL_RUNS");
    const int runs = env ? std::max(1, std::atoi(env)) : 10;
    int torn = 0, lost = 0, leftovers = 0, resumable = 0, mixed = 0;
    // The checks of a snapshot read the tables, as the menu that reads it has them.
    ASSERT_TRUE(LoadGameTables(2).empty());
    for (int run = 0; run < runs; ++run) {
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            engine::Random::Seed(static_cast<std::uint64_t>(1000 + run));
            StartBattle();
            Z_GPGSManager* saves = Camera()->GetComponent<Z_GPGSManager>();
            BM* bm = Battle();
            // Past the opening: a snapshot holds a run that has started.
            for (int f = 0; f < 600 && DB::Game_SurvivalTime < 1.0f; ++f) {
                AU::IsDivine = true;
                TakeOffers();
                engine::Engine::RunFrame();
            }
            for (;;) {
                AU::IsDivine = true;
                TakeOffers();
                engine::Engine::RunFrame();
                DB::Game_Point += 1;
                saves->SaveLocalData(0);
                const int booked = DB::Game_Point;
                DB::Game_ProgressNum = 0;
                bm->StartAutoSave();
                // The snapshot is written on the file worker: it is booked once it has landed.
                SaveFiles::FinishDeferredWrites();
                if (::write(pipeFd[1], &booked, sizeof booked) != static_cast<ssize_t>(sizeof booked)) ::_exit(3);
            }
        }
        ::close(pipeFd[1]);
        // Kill after a random number of booked frames, while the next frame writes.
        const int target = 1 + static_cast<int>((static_cast<std::uint64_t>(run) * 2654435761u) % 240u);
        int booked = 0, reports = 0;
        while (reports < target && Read(pipeFd[0], &booked, sizeof booked, 60000)) ++reports;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(reports, target) << "run " << run << " stopped on its own";
        // The child may have run frames ahead of this reader before the kill landed: its last
        // report is the last booked save.
        for (int later = 0; Read(pipeFd[0], &later, sizeof later, 0);) booked = later;
        ::close(pipeFd[0]);

        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i)
            if (SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i)) != SaveFiles::ReadOutcome::Read) ++torn;
        // The points in the file are the last booked ones or those of the save in flight.
        if (DB::Game_Point < booked || DB::Game_Point > booked + 1) ++lost;
        // The lists are read by appending, as the menu reads them into emptied ones.
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        DB::List_AllyAbilityLearn_AutoSave.clear();
        DB::List_ArtifactEquip_AutoSave.clear();
        DB::List_ArtifactObtainLimit_AutoSave.clear();
        DB::List_UnitEnemyDistribution_AutoSave.clear();
        DB::List_UnitEnemySpecialDistribution_AutoSave.clear();
        DB::List_AllyAbilityPossible_AutoSave.clear();
        DB::List_AllyAbilityCorePossible_AutoSave.clear();
        for (auto* l : {&DB::List_ArtifactPossibleGrade_C_AutoSave, &DB::List_ArtifactPossibleGrade_B_AutoSave,
                        &DB::List_ArtifactPossibleGrade_A_AutoSave, &DB::List_ArtifactPossibleGrade_S_AutoSave,
                        &DB::List_ApplyEnemyAbilityPossible_AutoSave})
            l->clear();
        for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i)
            if (SaveFiles::ReadAutoSaveFile(i) != SaveFiles::ReadOutcome::Read) ++torn;
        // A kill inside a snapshot's writes leaves files of two snapshots: never resumed. Every
        // whole one is.
        if (RunSnapshot::IsResumable()) ++resumable;
        if (!RunSnapshot::IsWhole()) ++mixed;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            if (entry.path().extension() != ".json") ++leftovers;  // a write's temporary file
    }
    std::printf("killed runs %d: torn files %d, runs that lost booked points %d, stray files %d, resumable snapshots %d, "
                "snapshots of mixed files %d\n",
                runs, torn, lost, leftovers, resumable, mixed);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(resumable + mixed, runs);
}

}  // namespace
