/*
 * Runs the loading scene and checks what it leaves behind: the language, the steps of the loading
 * bar, the scene names and the sprite and sound banks in Z_Database. Loading the scene already
 * settles the language and the texts; stepping frames then leads to A_MainMenu, by which time the
 * tables and banks are filled. Settings and marker files therefore have to be in the data
 * directory before StartLoading is called. The bank tests walk kBankFamilies and compare loading
 * by parts with loading whole stages, and the loaded clips with the WAV files on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/SpriteCache.h"
#include "engine/audio/Wav.h"
#include "engine/io/Device.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AssetBanks.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"
#include "support/GameFixture.h"
#include "support/CaseNames.h"

namespace {

class StartupLoaderTest : public GameFixture {
protected:
    // The scene is loaded at once, without stepping a frame, so callers can read the language and
    // the texts right after the call. The result is null when the scene has no Main Camera, so
    // tests that use it check it first.
    Z_Database* StartLoading() {
        engine::SceneManager::LoadSceneNow("A_Loading");
        engine::GameObject* cam = scene().Find("Main Camera");
        return cam ? cam->GetComponent<Z_Database>() : nullptr;
    }
    // The name is appended to the directory path as plain text, so it must begin with a slash. A
    // file already there is overwritten.
    void WriteDataFile(const char* name, const std::string& text) {
        std::ofstream(data.path().string() + name) << text;
    }
};

TEST_F(StartupLoaderTest, FreshInstallFadesInFillsTheBarInStagesAndEntersTheMenu) {
    Z_Database* db = StartLoading();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(Z_Database::Game_IsStart);
    EXPECT_EQ(Z_Database::Game_SystemLanguage, 2);
    // English replaces the two loading texts.
    EXPECT_EQ(db->Array_TextLanguage_Loading[1]->text(), "Loading ...");
    EXPECT_EQ(db->Array_TextLanguage_Loading[1]->fontSize(), 28);

    engine::Image* bar = db->Img_LoadingBarFront;
    engine::Image* fade = db->Img_Fade;
    EXPECT_FLOAT_EQ(fade->color().a, 1.0f);
    std::vector<float> fills;
    int fadeDoneFrame = -1;
    // A fill is kept only when it differs from the last one kept, so the list shows the steps of
    // the bar and not the frames. The bound of 400 ends the loop if the menu is never reached.
    for (int frame = 1; frame < 400 && engine::SceneManager::ActiveName() == "A_Loading"; ++frame) {
        if (fills.empty() || fills.back() != bar->fillAmount()) fills.push_back(bar->fillAmount());
        // The alpha is read before the frame with this number runs, so 41 means that forty frames
        // have passed, two for each of 20 waits.
        if (fadeDoneFrame < 0 && fade->color().a == 0.0f) fadeDoneFrame = frame;
        Frames(1);
    }
    // The full bar (1) is set in the frame whose end loads the menu, so it is never seen here.
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.25f, 0.4f, 0.6f, 0.7f, 0.85f}));
    // 20 waits of 0.02 s (two frames each) before the last fade step.
    EXPECT_EQ(fadeDoneFrame, 41);
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    EXPECT_EQ(Z_Database::Scene_Present, "A_MainMenu");
    EXPECT_EQ(Z_Database::Scene_PresentAdd, "");
    EXPECT_EQ(Z_Database::Scene_Past, "");

    // The loader filled the banks and read the tables of the language.
    EXPECT_FALSE(Z_Database::Dictionary_Ability.empty());
    EXPECT_FALSE(Z_Database::Dictionary_Name.empty());
    // Sound numbers start at 1, so slot 0 stays null.
    EXPECT_EQ(Z_Database::SoundList_UI[0], nullptr);
    EXPECT_NE(Z_Database::SoundList_UI[1], nullptr);
    EXPECT_GT(Z_Database::LSoundList_UI[1], 0.0f);
    EXPECT_NE(Z_Database::Sprite_Trans, nullptr);
    EXPECT_EQ(Z_Database::SpriteDict_UnitMotion_DeathA.size(), 27u);
    EXPECT_FLOAT_EQ(Z_Database::Game_SoundVolume, 0.1f);
}

TEST_F(StartupLoaderTest, KoreanDeviceKeepsTheSceneTexts) {
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
    Z_Database* db = StartLoading();
    EXPECT_EQ(Z_Database::Game_SystemLanguage, 1);
    EXPECT_EQ(db->Array_TextLanguage_Loading[1]->text(), "로딩 중 ...");
}

struct SavedLanguageCase {
    const char* name;
    const char* settingsFile;  // plain JSON as an older version wrote it; empty for none
    engine::SystemLanguage device;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup and then names the case in its output instead
// of dumping the struct's bytes.
void PrintTo(const SavedLanguageCase& c, std::ostream* os) { *os << c.name; }

class SavedLanguageTest : public StartupLoaderTest, public ::testing::WithParamInterface<SavedLanguageCase> {};

TEST_P(SavedLanguageTest, SavedLanguageWinsOverTheDeviceOnlyWhenChosen) {
    const auto& c = GetParam();
    if (*c.settingsFile) WriteDataFile("/List_GlobalValue.json", c.settingsFile);
    // Has to come before StartLoading, which picks the language while the scene loads.
    engine::Device::SetSystemLanguage(c.device);
    StartLoading();
    EXPECT_EQ(Z_Database::Game_SystemLanguage, c.expected);
}

// The language is the eleventh entry of the settings array. A "2" there beats a Korean device,
// while "0", an array of ten entries, the text "x", an unreadable file or no file at all falls
// back to the device: 1 for Korean, 2 for English.
INSTANTIATE_TEST_SUITE_P(
    Files, SavedLanguageTest,
    ::testing::Values(
        SavedLanguageCase{"englishChosen", R"(["True","True","True","0","0","2","0","3","0","1","2"])", engine::SystemLanguage::Korean, 2},
        SavedLanguageCase{"noneChosen", R"(["True","True","True","0","0","2","0","3","0","1","0"])", engine::SystemLanguage::Korean, 1},
        SavedLanguageCase{"olderShortFile", R"(["True","True","True","0","0","2","0","3","0","1"])", engine::SystemLanguage::Korean, 1},
        SavedLanguageCase{"notJson", "not json at all", engine::SystemLanguage::English, 2},
        SavedLanguageCase{"notANumber", R"(["a","b","c","d","e","f","g","h","i","j","x"])", engine::SystemLanguage::Korean, 1},
        SavedLanguageCase{"noFile", "", engine::SystemLanguage::English, 2}),
    ByCaseName());

// The stored language is read whatever the marker file holds, as the save reader reads it.
TEST_F(StartupLoaderTest, StoredLanguageIsReadWithTheMarkerFileMissingOrDamaged) {
    // A null marker leaves the file absent, while an empty string writes a file of no bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"no marker file", nullptr}, {"empty", ""}, {"not json", "garbage"},
        {"another marker", R"(["ABCDEFG"])"}, {"empty array", "[]"},
    };
    const std::string options = R"(["True","True","True","False","False","2","0","3","False","1","2"])";
    for (const auto& [what, marker] : cases) {
        SCOPED_TRACE(what);
        // All cases share one data directory, so a marker from the case before must go first, or
        // the case without a marker file would still find one.
        std::filesystem::remove(data.path() / "List_FirstValue.json");
        if (marker) WriteDataFile("/List_FirstValue.json", marker);
        // Encrypted here, unlike the plain settings in the parameterized cases above; the loader
        // takes both forms.
        WriteDataFile("/List_GlobalValue.json", *Z_AESCrypto::AESEncrypt128(options));
        // With a Korean device, a result of 2 can only come from the stored file.
        engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
        // These statics outlive a scene load. Clearing them makes each case go through the
        // start-up anew, and a 2 left by the case before cannot satisfy the check.
        Z_Database::Game_SystemLanguage = 0;
        Z_Database::Game_IsStart = false;
        Z_Database* db = StartLoading();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(Z_Database::Game_SystemLanguage, 2);
        EXPECT_EQ(db->Array_TextLanguage_Loading[1]->text(), "Loading ...");
    }
}

// A save killed between its write and its rename leaves a temporary; the next start removes it.
TEST_F(StartupLoaderTest, StartUpRemovesTemporariesOfKilledSaves) {
    const std::string own = std::to_string(::getpid());
    // The name is built as .file.tmp.pid.number with this process's own id. The joined string
    // lives until the call has returned, so its c_str() stays valid throughout.
    WriteDataFile(("/.List_SingleValue.json.tmp." + own + ".4").c_str(), "half a save");
    // A file that merely shares the List_ prefix must survive the clean-up.
    WriteDataFile("/List_Notes.txt", "kept");
    StartLoading();
    EXPECT_FALSE(std::filesystem::exists(data.path() / (".List_SingleValue.json.tmp." + own + ".4")));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "List_Notes.txt"));
}

TEST_F(StartupLoaderTest, ReenteringTheMenuNeverRepeatsTheStartUp) {
    StartLoading();
    ASSERT_TRUE(RunUntilScene("A_MainMenu", 400));
    // Scene_Past was empty after the start-up, so finding the menu's name there shows that the
    // move from the menu to itself really took place. A single frame is enough for it.
    Z_Database::Scene_Moving("A_MainMenu", "");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    EXPECT_EQ(Z_Database::Scene_Past, "A_MainMenu");
    EXPECT_TRUE(Z_Database::Game_IsStart);
}

// Everything a stage's bank members hold, and a way to empty them again.
struct StageBanks {
    // Slot contents in the order of the bank table, with null for an empty slot, so two snapshots
    // can be compared with ==.
    std::vector<const void*> items;
    std::vector<float> lengths;
};

// Takes a snapshot of one stage's banks and, if asked, empties each slot after recording it. Slots
// are read up to the member's capacity, not just the numbers in use, so an entry written to a
// wrong slot shows up as a difference. A member has only some of the arrays, hence the null test
// before each use.
StageBanks ReadStageBanks(int stage, bool empty) {
    StageBanks b;
    for (const BankFamily& f : kBankFamilies) {
        if (f.stage != stage) continue;
        for (const BankMember& m : f.members) {
            for (int i = 0; i < m.capacity; ++i) {
                if (m.pictures) b.items.push_back(m.pictures[i]);
                if (m.clips) b.items.push_back(m.clips[i]);
                if (m.clipLengths) b.lengths.push_back(m.clipLengths[i]);
                if (empty && m.pictures) m.pictures[i] = nullptr;
                if (empty && m.clips) m.clips[i] = nullptr;
                if (empty && m.clipLengths) m.clipLengths[i] = 0.0f;
            }
            if (m.frameMaps) {
                for (const FrameMap& map : *m.frameMaps)
                    for (const auto& [frame, sprite] : map) b.items.push_back(sprite);
                b.items.push_back(nullptr);  // keeps map boundaries apart
                if (empty) m.frameMaps->clear();
            }
        }
    }
    return b;
}

TEST_F(StartupLoaderTest, LoadingAStagePartByPartFillsWhatTheWholeStageFills) {
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        Z_Database::LoadStage(stage);
        // Emptied after reading, so the load by parts cannot pass on what the whole load left
        // behind.
        const StageBanks whole = ReadStageBanks(stage, true);
        // Two snapshots of nothing but nulls would be equal too, so at least one item must have
        // been loaded.
        ASSERT_NE(std::count_if(whole.items.begin(), whole.items.end(), [](const void* p) { return p != nullptr; }), 0);
        const int parts = Z_Database::StagePartCount(stage);
        // Ranges are half-open and run from the last part to the first: three parts load as [2,3),
        // [1,2), [0,1). This shows that no part depends on an earlier one.
        for (int p = parts - 1; p >= 0; --p) Z_Database::LoadStageParts(stage, p, p + 1);
        const StageBanks split = ReadStageBanks(stage, true);
        // Items are compared by address, so this also needs a path to give the same object each
        // time it is loaded.
        EXPECT_EQ(split.items, whole.items);
        EXPECT_EQ(split.lengths, whole.lengths);
        // Whole families filled at once, as the bank table gives them, are the reference.
        for (const BankFamily& f : kBankFamilies) {
            // Other stages are skipped, because the snapshot below covers this stage alone.
            if (f.stage != stage) continue;
            if (f.kind == BankKind::Sound)
                FillSoundBankFamily(f, [](const std::string& p) { return engine::AudioClips::Load(p); });
            else
                FillBankFamily(f, [](const std::string& p) { return engine::SpriteCache::Load(p); }, Z_Database::Game_SystemLanguage);
        }
        const StageBanks families = ReadStageBanks(stage, false);
        EXPECT_EQ(families.items, whole.items);
        EXPECT_EQ(families.lengths, whole.lengths);
    }
}

// The sound files are read on a worker while the screen fades in; the banks the loading screen
// fills hold what the files hold, each clip and length where its file is and nothing elsewhere.
TEST_F(StartupLoaderTest, SoundBanksFilledByTheLoadingScreenHoldTheFilesClips) {
    StartLoading();
    ASSERT_TRUE(RunUntilScene("A_MainMenu", 400));
    int clips = 0;
    for (const BankFamily& f : kBankFamilies) {
        if (f.kind != BankKind::Sound) continue;
        for (const BankMember& m : f.members) {
            // Walks the full capacity, so that slots before the first and after the last number
            // are checked to be empty as well.
            for (int n = 0; n < m.capacity; ++n) {
                const std::string path = BankItemPath(f, m, n, 0);
                SCOPED_TRACE(path);
                const engine::AudioClip* clip = m.clips[n];
                // Bank paths carry no extension, so it is added for the file only; clip->path is
                // compared without it below.
                std::ifstream in(engine::Device::ResolveAssetPath(path + ".wav"), std::ios::binary);
                const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
                engine::AudioClip expected;
                // The stream iterators read the buffer directly and do not set the stream's fail
                // state at the end, so !in still tells only whether the file opened. ParseWav
                // comes last because it also fills expected, which the checks below rely on.
                if (n < f.first || n > f.last || !in || !engine::ParseWav(bytes, expected)) {
                    EXPECT_EQ(clip, nullptr);
                    // The length must be 0 along with the null clip, since the two are kept in
                    // separate lists.
                    EXPECT_EQ(m.clipLengths[n], 0.0f);
                    continue;
                }
                ASSERT_NE(clip, nullptr);
                ++clips;
                EXPECT_EQ(clip->path, path);
                EXPECT_EQ(clip->sampleRate, expected.sampleRate);
                EXPECT_EQ(clip->channels, expected.channels);
                EXPECT_EQ(clip->samples, expected.samples);
                EXPECT_EQ(m.clipLengths[n], expected.length);
            }
        }
    }
    // Every clip the game plays has its file.
    int inUse = 0;
    // The ranges include both ends, so numbers 3 to 7 count as five clips. The bank may hold more
    // than these, hence at least and not equal.
    for (const BankFamily& f : kBankFamilies)
        for (const BankMember& m : f.members)
            for (const ClipNumbers& r : m.clipsInUse) inUse += r.last - r.first + 1;
    EXPECT_GE(clips, inUse);
}

}  // namespace
