#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "engine/io/JsonArray.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveFiles.h"
#include "game/state/Table.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/ChildProcess.h"
#include "support/ForkedRuns.h"
#include "support/GameStatics.h"
#include "support/MenuTaps.h"
#include "support/TempFolder.h"

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;

constexpr int kKilled = 77;

// The hooks run on whichever thread writes; a kill there ends the whole process at once. The
// files the play starts from are given, not written by it.
std::atomic<int> writesSeen{0};
int killAt = 0;
std::atomic<bool> preparing{false};
void CountOrKill(const std::filesystem::path&, std::string_view) {
    if (!preparing && ++writesSeen == killAt) ::_exit(kKilled);
}

// The uninterrupted play's writes, in the order they replaced their files.
struct Write {
    std::string name;
    std::string bytes;
};
std::mutex recordMutex;
std::vector<Write> record;
void Record(const std::filesystem::path& path, std::string_view bytes) {
    if (preparing) return;
    std::lock_guard lock(recordMutex);
    record.push_back({"/" + path.filename().string(), std::string(bytes)});
}

std::size_t Hash(const std::optional<std::string>& bytes) { return bytes ? std::hash<std::string>{}(*bytes) + 1 : 0; }

std::optional<std::vector<int>> SnapshotInts(const std::string& enciphered) {
    std::optional<std::string> plain = Z_AESCrypto::AESDecrypt128(enciphered);
    return plain ? engine::ReadJsonInts(*plain) : std::nullopt;
}

// The lasting progress the checks compare, as read back from the progress files.
struct Progress {
    int points = 0;
    int science = 0;  // science points plus a step for each class owned: a tally spends the one for the other
    int research = 0;
    int journal = 0;
    int best[9] = {};
    int endings = 0;
    int firstJournal = 0;  // progress of journal 1, which the play completes
};

Progress ReadProgress() {
    Progress p;
    p.points = DB::Game_Point;
    p.science = DB::Game_SciencePoint + DB::Game_SciencePointCost * static_cast<int>(DB::List_AbilityClassObtain.size());
    p.research = DB::Game_ResearchLevel;
    for (int level : DB::Array_Research_Level) p.research += level;
    for (int progress : DB::Array_JournalProgress) p.journal += progress;
    for (int a = 1; a <= 8; ++a) p.best[a] = DB::Array_AreaBestScoreNum[static_cast<std::size_t>(a)];
    p.endings = DB::Game_JournalLevel;
    p.firstJournal = DB::Array_JournalProgress[1];
    return p;
}

// What a start after the kill found and did.
struct Outcome {
    bool started = false;
    int damaged = 0;  // progress files that could not be read, and files set aside
    int pointsAtEntry = 0;
    std::size_t snapshot[SaveFiles::kAutoSaveFileCount] = {};  // hashes of the snapshot files found
    bool waiting = false;  // the int file found says a snapshot waits
    bool offeredResume = false;
    bool settled = false;
    int settledPoints = 0;
    bool resumed = false;
    float resumedHp = 0.0f;
    float resumedClock = 0.0f;
    bool resumedPlays = false;
    Progress after;
};

class KillAtEveryWrite : public MenuTapFixture {
protected:
    // Every file of this game's data folder written from scratch, as a process that has just
    // started with `folder` as its data folder.
    void FreshProcess(const std::filesystem::path& folder) {
        engine::Engine::Reset();
        engine::Random::Seed(engine::Random::kStartSeed);
        engine::Engine::SetBackend(&backend);
        ResetGameStatics();
        engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
        engine::Device::SetPersistentDataPath(folder);
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Audio::UseRecordingSink();
        RegisterGameScenes();
    }

    A_MainMenuInformation* Menu() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    }
    BM* Battle() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }

    bool EnterMenu() {
        DB::Game_IsStart = false;
        engine::SceneManager::LoadSceneNow("A_Loading");
        if (!RunUntilScene("A_MainMenu", 2000)) return false;
        Frames(5);
        // Data of an older version opens the update notice first; its OK leads into the menu.
        engine::GameObject* notice = Find("Obj_FieldUpdateNotice");
        if (notice && notice->activeInHierarchy()) {
            if (!TapWhenUncovered("Obj_ButtonUpdateNoticeOK")) return false;
            Frames(60);
        }
        return Menu() != nullptr;
    }

    // The play starts on an older version's data: a class, science a point short of a step, the
    // difficulty change still due and a snapshot of that version waiting, which it pays.
    void PrepareOlderSave(const std::filesystem::path& folder) {
        FreshProcess(folder);
        preparing = true;
        DB::ResetRunInformation();
        DB::Game_IsIntro = true;
        DB::Game_IsSaveData = true;
        DB::Game_SystemLanguage = 2;
        DB::Game_SciencePoint = DB::Game_SciencePointCost - 1;
        DB::List_AbilityClassObtain = {41};
        DB::Array_ExperimentON[1] = true;
        DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) SaveFiles::WriteProgressFile(static_cast<SaveFiles::ProgressFile>(i));
        DB::Array_Int_AutoSaveGame[0] = 1;
        DB::Array_Int_AutoSaveGame[3] = 20;
        DB::Array_Int_AutoSaveGame[203] = 50;
        DB::Array_Float_AutoSaveGame[202] = 120.0;
        DB::Array_Float_AutoSaveGame[204] = 30.0;
        DB::List_AllyAbilityLearn_AutoSave = {41};
        SaveFiles::WriteAutoSaveFiles();
        SaveFiles::FinishDeferredWrites();
        preparing = false;
    }

    // Taps the named button once nothing lies over it, as a player waits for the menu's fade.
    bool TapWhenUncovered(const std::string& name, int maxFrames = 240) {
        for (int i = 0; i < maxFrames; ++i) {
            engine::GameObject* o = Find(name);
            if (o && o->activeInHierarchy()) {
                const engine::Vec3 at = o->transform().position();
                engine::GameObject* hit = engine::EventSystem::Raycast({at.x, at.y});
                while (hit && hit != o) hit = hit->transform().parent() ? hit->transform().parent()->gameObject() : nullptr;
                if (hit == o && TapObject(o)) return true;
            }
            Frames(1);
        }
        return false;
    }

    bool StartBattle(int area) {
        A_MainMenuInformation* menu = Menu();
        if (!menu) return false;
        DB::Game_AreaMaxNum = std::max(DB::Game_AreaMaxNum, area);
        DB::Game_AreaID = area;
        if (menu->SelectClassID != 41) menu->Select_Class(41);
        menu->Button_AreaStart();
        return RunUntilScene("C_BattleField", 120);
    }

    // The first card of a level-up, and every artifact left.
    void TakeOffers() {
        engine::GameObject* cam = Find("Main Camera");
        if (!cam) return;
        if (DB::Scene_PresentAdd == "Ability") {
            auto* offer = cam->GetComponent<V_Ability_Manager>();
            if (offer && !offer->List_ObjAbility.empty()) TapObject(offer->List_ObjAbility.front());
        } else if (DB::Scene_PresentAdd == "Artifact") {
            auto* choice = cam->GetComponent<V_Artifact_Manager>();
            if (choice && choice->Obj_CanvasArtifact && choice->Obj_CanvasArtifact->activeSelf())
                TapObject(choice->Obj_Button_ArtifactDiscard_S);
        }
    }

    // Plays unharmed until `done` holds; false when it never does.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames = 60 * 300) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            AU::IsDivine = true;
            TakeOffers();
            Frames(1);
        }
        return done();
    }

    bool AliveSnapshotTaken() { return DB::Array_Int_AutoSaveGame[0] == 1 && DB::Array_Int_AutoSaveGame[20] == 0; }

    // The give-up, then every screen of the end tapped away until the menu.
    bool GiveUpToTheMenu() {
        if (!PlayUntil([] { return DB::Scene_PresentAdd != "Ability" && DB::Scene_PresentAdd != "Artifact"; }, 600)) return false;
        AU::IsDivine = false;
        if (!TapWhenUncovered("Obj_ButtonStop") || !TapWhenUncovered("Obj_ButtonGameGiveUp_IN") ||
            !TapWhenUncovered("Obj_ButtonGameGiveUp_ON"))
            return false;
        bool ended = false;
        for (int i = 0; i < 6000 && !ended; ++i) {
            ended = TapObject(Find("Obj_ButtonEnd"));
            if (!ended && !TapObject(Find("Obj_FieldJournal"))) Frames(1);
        }
        for (int i = 0; i < 6000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
            if (!TapObject(Find("Obj_Button_RewardClass"))) Frames(1);
        }
        if (!RunUntilScene("A_MainMenu", 600)) return false;
        Frames(30);
        return ended;
    }

    // The scripted game: a first start; a battle with a level-up and a snapshot, a fall and the
    // revival, and an end that completes a journal; a battle that falls, the application closed
    // on its fall and the run settled at the next start; a battle closed after its snapshot and
    // resumed at the next start, then ended. `paid` gets the points right after each run is paid.
    // The line of the play's step that did not come, for the failure message.
    int failedAt = 0;
    bool Fail(int line) {
        failedAt = line;
        return false;
    }

    bool Play(const std::filesystem::path& folder, std::vector<int>* paid) {
        PrepareOlderSave(folder);
        FreshProcess(folder);
        DB::Game_IsIntro = true;
        if (!EnterMenu()) return Fail(__LINE__);

        // A: up to the first snapshot, a level-up on the way; the fall and the revival; the
        // clock moved close to the first journal's time; the end.
        if (!StartBattle(1)) return Fail(__LINE__);
        if (!PlayUntil([&] { return AliveSnapshotTaken() && DB::AllyUnitGlobal_Level >= 2; })) return Fail(__LINE__);
        AU::IsDivine = false;
        AU::Unit_Hp = 0.0f;
        if (BM* bm = Battle(); bm && bm->Script_AllyUnit) bm->Script_AllyUnit->Unit_StatBar();
        if (!PlayUntil([] { return BM::IsRewardAdShow == 1 && AU::Unit_IsLive; }, 600)) return Fail(__LINE__);
        const float journalTime = static_cast<float>(TableRowAt(DB::Dictionary_Explain, 1).Int("일지 조건 값B") * 60);
        DB::Game_SurvivalTime = journalTime - 2.0f;
        if (!PlayUntil([&] { return DB::Game_SurvivalTime >= journalTime; }, 600)) return Fail(__LINE__);
        if (!GiveUpToTheMenu()) return Fail(__LINE__);
        if (paid) paid->push_back(DB::Game_Point - TableRowAt(DB::Dictionary_Explain, 1).Int("일지 보상 포인트"));

        // B: up to a snapshot worth a settlement, then the fall; closed there. The next start
        // settles it.
        if (!StartBattle(2)) return Fail(__LINE__);
        if (!PlayUntil([&] { return AliveSnapshotTaken() && A_MainMenuInformation::AutoSaveSettlementPoints() > 10; }, 60 * 1200))
            return Fail(__LINE__);
        AU::IsDivine = false;
        AU::Unit_Hp = 0.0f;
        if (BM* bm = Battle(); bm && bm->Script_AllyUnit) bm->Script_AllyUnit->Unit_StatBar();
        Frames(3);
        SaveFiles::FinishDeferredWrites();
        if (DB::Array_Int_AutoSaveGame[20] != 1) return Fail(__LINE__);
        FreshProcess(folder);
        if (!EnterMenu()) return Fail(__LINE__);
        if (!TapWhenUncovered("Obj_ButtonAutoSave_Restore_OUT")) return Fail(__LINE__);
        if (paid) paid->push_back(DB::Game_Point);
        Frames(30);

        // C: up to the first snapshot; closed there. The next start resumes it; then the end.
        if (!StartBattle(1)) return Fail(__LINE__);
        if (!PlayUntil([&] { return AliveSnapshotTaken(); })) return Fail(__LINE__);
        SaveFiles::FinishDeferredWrites();
        FreshProcess(folder);
        if (!EnterMenu()) return Fail(__LINE__);
        if (!TapWhenUncovered("Obj_ButtonAutoSave_IN")) return Fail(__LINE__);
        if (!RunUntilScene("C_BattleField", 120)) return Fail(__LINE__);
        if (!PlayUntil([] { return BM::Battle_IsPlay; }, 600)) return Fail(__LINE__);
        Frames(60);
        if (!GiveUpToTheMenu()) return Fail(__LINE__);
        if (paid) paid->push_back(DB::Game_Point);
        SaveFiles::FinishDeferredWrites();
        return true;
    }

    // The start after a kill: what the menu offers, taken as a player would, and the progress.
    void Restart(const std::filesystem::path& folder, Outcome& out) {
        FreshProcess(folder);
        for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i)
            out.snapshot[i] = Hash(engine::ReadWholeFile(SaveFiles::PathOf(SaveFiles::kAutoSaveFileNames[static_cast<std::size_t>(i)])));
        if (auto ints = engine::ReadWholeFile(SaveFiles::PathOf(SaveFiles::kAutoSaveFileNames[0]))) {
            const auto slots = SnapshotInts(*ints);
            out.waiting = slots && !slots->empty() && (*slots)[0] == 1;
        }
        DB::Game_IsIntro = true;
        if (!EnterMenu()) return;
        out.started = true;
        out.pointsAtEntry = DB::Game_Point;
        A_MainMenuInformation* menu = Menu();
        if (menu->Obj_FieldAutoSave_Restore->activeInHierarchy()) {
            out.settledPoints = menu->AutoSave_RestorePointNum;
            out.settled = TapWhenUncovered("Obj_ButtonAutoSave_Restore_OUT");
        } else if (menu->Obj_FieldAutoSave->activeInHierarchy()) {
            out.offeredResume = true;
            if (TapWhenUncovered("Obj_ButtonAutoSave_IN") && RunUntilScene("C_BattleField", 120)) {
                for (int f = 0; f < 600 && !BM::Battle_IsPlay; ++f) {
                    TakeOffers();
                    Frames(1);
                }
                out.resumed = BM::Battle_IsPlay;
                out.resumedHp = AU::Unit_Hp;
                out.resumedClock = DB::Game_SurvivalTime;
                PlayUntil([&] { return DB::Game_SurvivalTime > out.resumedClock + 1.0f; }, 900);
                out.resumedPlays = BM::Battle_IsPlay && AU::Unit_IsLive && DB::Game_SurvivalTime > out.resumedClock;
            }
        }
        SaveFiles::FinishDeferredWrites();
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i)
            if (SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i)) == SaveFiles::ReadOutcome::Damaged) ++out.damaged;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++out.damaged;
        out.after = ReadProgress();
    }
};

TEST_F(KillAtEveryWrite, EveryWriteOfAScriptedGameMayBeTheLast) {
    // The uninterrupted play, with every write it makes.
    TempFolder reference;
    std::vector<int> paid;
    engine::SetBeforeReplaceHook(Record);
    const bool played = Play(reference.path(), &paid);
    engine::SetBeforeReplaceHook(nullptr);
    ASSERT_TRUE(played) << "the scripted game did not play through: line " << failedAt;
    ASSERT_EQ(paid.size(), 3u);
    const int cost = DB::Game_SciencePointCost;
    ASSERT_GT(cost, 0);
    const int firstReward = TableRowAt(DB::Dictionary_Explain, 1).Int("일지 보상 포인트");
    const int firstTarget = TableRowAt(DB::Dictionary_Explain, 1).Int("일지 조건 값A");
    ASSERT_GT(DB::List_AbilityClassObtain.size(), 1u) << "the play's tallies award a class";
    const std::vector<Write> writes = record;
    const int count = static_cast<int>(writes.size());
    ASSERT_GT(count, 0);

    // The disk after each write: the progress it holds, the whole snapshots (the int file lands
    // last) and which run's fall each snapshot int file belongs to.
    TempFolder scratch;
    std::vector<Progress> landed(static_cast<std::size_t>(count) + 1);
    std::map<std::string, std::string> disk;
    struct Whole {
        std::vector<std::size_t> files;
        bool alive;
    };
    std::vector<Whole> wholes;
    std::map<std::size_t, int> runOfSnapshot;  // int file hash of a waiting snapshot -> run index
    {
        PrepareOlderSave(scratch.path());
        for (std::string_view name : SaveFiles::kAutoSaveFileNames)
            if (auto bytes = engine::ReadWholeFile(SaveFiles::PathOf(name))) disk[std::string(name)] = *bytes;
        engine::Device::SetPersistentDataPath(scratch.path());
        int run = 0;
        for (int w = 0; w <= count; ++w) {
            if (w > 0) {
                const Write& write = writes[static_cast<std::size_t>(w - 1)];
                disk[write.name] = write.bytes;
                ASSERT_TRUE(engine::WriteFileAtomic(SaveFiles::PathOf(write.name), write.bytes));
                if (write.name == SaveFiles::kAutoSaveFileNames[0]) {
                    Whole whole;
                    for (std::string_view name : SaveFiles::kAutoSaveFileNames)
                        whole.files.push_back(Hash(disk.count(std::string(name)) ? std::optional(disk[std::string(name)]) : std::nullopt));
                    const auto ints = SnapshotInts(write.bytes);
                    ASSERT_TRUE(ints && ints->size() > 20);
                    whole.alive = (*ints)[0] == 1 && (*ints)[20] == 0;
                    wholes.push_back(whole);
                    if ((*ints)[0] == 1) runOfSnapshot[Hash(write.bytes)] = run;
                }
            }
            ResetGameStatics();
            engine::Device::SetPersistentDataPath(scratch.path());
            for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i));
            DB::Game_SciencePointCost = cost;
            landed[static_cast<std::size_t>(w)] = ReadProgress();
            // A run is paid once the points on the disk reach what they were right after it was.
            while (run < 3 && landed[static_cast<std::size_t>(w)].points >= paid[static_cast<std::size_t>(run)]) ++run;
        }
    }
    // What a start may pay beyond the points on the disk: no more than the save in flight would
    // have landed, the points of the next points file the play wrote.
    std::vector<int> entryBound(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        int next = k;
        while (next < count && writes[static_cast<std::size_t>(next)].name != SaveFiles::kProgressFileNames[0]) ++next;
        entryBound[static_cast<std::size_t>(k)] = std::max(landed[static_cast<std::size_t>(k)].points,
                                                           landed[static_cast<std::size_t>(std::min(next + 1, count))].points);
    }
    std::set<int> runs;
    for (const auto& [hash, run] : runOfSnapshot) runs.insert(run);
    ASSERT_EQ(runs.size(), 3u) << "snapshots of each of the three runs";

    // Each write in turn the last: the play killed there, then started again on its folder.
    engine::SetBeforeReplaceHook(CountOrKill);
    const std::vector<std::optional<Outcome>> outcomes = RunForked<Outcome>(
        static_cast<std::size_t>(count),
        [this](std::size_t k, Outcome& out) {
            TempFolder folder;
            const pid_t player = ::fork();
            if (player == 0) {
                writesSeen = 0;
                killAt = static_cast<int>(k) + 1;
                Play(folder.path(), nullptr);
                ::_exit(1);
            }
            const int status = WaitOrKill(player, 240);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != kKilled) return false;
            killAt = 0;
            engine::SetBeforeReplaceHook(nullptr);
            Restart(folder.path(), out);
            return out.started;
        },
        600);
    engine::SetBeforeReplaceHook(nullptr);

    int settled = 0, resumed = 0, offered = 0, refused = 0, refusedPaid = 0, waiting = 0;
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k + 1) + " of " + std::to_string(count) + " (" +
                     writes[static_cast<std::size_t>(k)].name + ")");
        const auto& o = outcomes[static_cast<std::size_t>(k)];
        ASSERT_TRUE(o.has_value()) << "the play was not killed there, or the start after it failed";
        EXPECT_EQ(o->damaged, 0) << "a file left unreadable";
        if (o->waiting) ++waiting;

        // Progress never goes back behind anything the disk held before the kill.
        const Progress& now = o->after;
        for (int w = 0; w <= k; ++w) {
            const Progress& then = landed[static_cast<std::size_t>(w)];
            EXPECT_GE(now.points, then.points) << "points, against write " << w;
            EXPECT_GE(now.science, then.science) << "science, against write " << w;
            EXPECT_GE(now.research, then.research) << "research, against write " << w;
            EXPECT_GE(now.journal, then.journal) << "journal progress, against write " << w;
            EXPECT_GE(now.endings, then.endings) << "endings, against write " << w;
            for (int a = 1; a <= 8; ++a) EXPECT_GE(now.best[a], then.best[a]) << "best time of area " << a << ", against write " << w;
        }

        EXPECT_LE(o->pointsAtEntry, entryBound[static_cast<std::size_t>(k)]) << "the start paid what the disk had paid";
        // The first journal's reward stands in the points exactly when the journal is complete:
        // else a later run pays it again, or it is lost.
        EXPECT_EQ(o->pointsAtEntry >= paid[0] + firstReward, now.firstJournal >= firstTarget)
            << "points " << o->pointsAtEntry << " beside journal progress " << now.firstJournal;

        // A settlement pays only a run that the points on the disk do not hold yet.
        if (o->settled) {
            ++settled;
            const auto run = runOfSnapshot.find(o->snapshot[0]);
            ASSERT_NE(run, runOfSnapshot.end()) << "settled a snapshot the play never wrote";
            EXPECT_LT(o->pointsAtEntry, paid[static_cast<std::size_t>(run->second)]) << "run " << run->second << " paid twice";
            EXPECT_EQ(now.points, o->pointsAtEntry + o->settledPoints);
        } else {
            EXPECT_EQ(now.points, o->pointsAtEntry) << "points changed without a settlement";
        }

        // A resume is of one whole snapshot, written alive, and plays on.
        if (o->offeredResume) {
            ++offered;
            const std::vector<std::size_t> found(std::begin(o->snapshot), std::end(o->snapshot));
            const bool whole = std::any_of(wholes.begin(), wholes.end(), [&](const Whole& s) { return s.alive && s.files == found; });
            EXPECT_TRUE(whole) << "offered to resume files of more than one snapshot";
            EXPECT_TRUE(o->resumed);
            EXPECT_GT(o->resumedHp, 0.0f);
            EXPECT_GT(o->resumedClock, 0.0f);
            EXPECT_TRUE(o->resumedPlays) << "the resumed run did not play on";
            if (o->resumed) ++resumed;
        } else if (o->waiting && !o->settled) {
            ++refused;
            const auto run = runOfSnapshot.find(o->snapshot[0]);
            if (run != runOfSnapshot.end() && o->pointsAtEntry >= paid[static_cast<std::size_t>(run->second)]) ++refusedPaid;
        }
    }
    std::printf("[ kills    ] %d write points; a snapshot waited at %d of the starts after them, which settled %d, resumed %d "
                "of %d offered and threw %d away (%d of a run the disk had paid)\n",
                count, waiting, settled, resumed, offered, refused, refusedPaid);
}

}  // namespace
