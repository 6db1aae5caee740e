// The process start of Z_Database: first start, the loading screen's fade and the seven loader
// stages, and scene changes that keep the scene state pair.
#include "game/state/Z_Database.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "engine/io/InvariantNumber.h"
#include "engine/io/JsonArray.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AssetBanks.h"
#include "game/state/GameTables.h"
#include "game/state/LoaderSchedule.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/StateSeams.h"
#include "game/state/Z_AESCrypto.h"

namespace {

std::optional<std::string> ReadDataFile(const char* name) {
    return engine::ReadWholeFile(engine::Device::PersistentDataPath() + name);
}

// Item `index` of a progress file's list of texts, or nothing when the file is missing, damaged
// or too short. Start-up must always reach the loader, so every failure reads as absent.
std::optional<std::string> ReadListItem(const char* name, std::size_t index, bool mayBeEnciphered) {
    std::optional<std::string> text = ReadDataFile(name);
    if (!text) return std::nullopt;
    if (mayBeEnciphered && text->find('[') == std::string::npos) {
        text = Z_AESCrypto::AESDecrypt128(*text);
        if (!text) return std::nullopt;
    }
    if (text->find('[') == std::string::npos) return std::nullopt;
    auto items = engine::ReadJsonStrings(*text);
    if (!items || items->size() <= index) return std::nullopt;
    return (*items)[index];
}

const engine::Sprite* LoadSprite(const std::string& path) { return engine::SpriteCache::Load(path); }
const engine::AudioClip* LoadClip(const std::string& path) { return engine::AudioClips::Load(path); }

// Every clip path the sound banks look up, in their order. The files (about 13 MB) are read on a
// worker while the screen fades in; stage 0 still fills the banks, taking the clips over.
void ReadSoundBanksAhead() {
    for (const BankFamily& family : kBankFamilies) {
        if (family.kind != BankKind::Sound) continue;
        for (const BankMember& m : family.members)
            for (int n = family.first; n <= family.last; ++n) engine::AudioClips::ReadAhead(BankItemPath(family, m, n, 0));
    }
}

// Every picture path the banks look up, stage by stage: the loader reads each one's header on
// the game thread, and a header not in the system's file cache (the first start after a reboot,
// or after other work pushed it out) waits on the disk.
void ReadPictureBanksAhead(int language) {
    std::vector<std::string> paths;
    for (int stage = 0; stage < 6; ++stage)
        for (const BankFamily& family : kBankFamilies)
            if (family.stage == stage && family.kind != BankKind::Sound)
                for (std::string& p : BankFamilyPaths(family, language)) paths.push_back(std::move(p));
    engine::SpriteCache::ReadHeadersAhead(paths);
}

}  // namespace

void Z_Database::FirstStart() {
    Game_IsStart = true;
    // The screen itself (720 x 1280, never sleeping, 60 frames a second) is the window's business.
    SaveSettings::Load();
    SaveFiles::RemoveStaleTemporaries();
    // Before the language is read: a cloud load cut short by a kill is finished or dropped here.
    SaveFiles::FinishInterruptedProgressReplace();
    if (StateSeams::StartGameServices) StateSeams::StartGameServices();

    if (auto marker = ReadListItem("/List_FirstValue.json", 0, false)) Game_IsPassword = *marker;
    // Deciphered whatever the marker holds, as the save reader does: a lost marker must not load
    // the tables in the device language while the options show the stored one.
    std::optional<std::string> language = ReadListItem("/List_GlobalValue.json", 10, true);
    if (!language) language = ReadListItem(SaveFiles::LastGoodName("/List_GlobalValue.json").c_str(), 10, true);
    if (language) {
        if (auto v = engine::ParseInt(*language)) Game_SystemLanguage = *v;
    }
    if (Game_SystemLanguage != 1 && Game_SystemLanguage != 2) Game_SystemLanguage = 0;
    if (Game_SystemLanguage == 0)
        Game_SystemLanguage = engine::Device::GetSystemLanguage() == engine::SystemLanguage::Korean ? 1 : 2;

    if (Game_SystemLanguage != 1) {
        // English for every language but Korean: the game has no Chinese tables to go with them.
        if (engine::Text* t = Array_TextLanguage_Loading[1]) {
            t->setText("Loading ...");
            t->setFontSize(28);
        }
        if (engine::Text* t = Array_TextLanguage_Loading[2]) t->setText("Uninstalling the game deletes the game data.");
    }
    ReadSoundBanksAhead();
    ReadPictureBanksAhead(Game_SystemLanguage);
    StartRoutine("Fade_IN", Fade_IN());
}

engine::Routine Z_Database::Fade_IN() {
    for (int i = 0; i <= 20; ++i) {
        if (Img_Fade) Img_Fade->setColor({0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
    StartRoutine("Start_DataBase", Start_DataBase());
}

void Z_Database::LoadStage(int stage) { LoadStageParts(stage, 0, StagePartCount(stage)); }

int Z_Database::StagePartCount(int stage) { return static_cast<int>(StageParts(stage).size()); }

void Z_Database::LoadStageParts(int stage, int first, int end) {
    if (stage == 0 && first <= 0) {
        Game_IsSound = true;
        Game_SoundVolume = 0.1f;
        Game_JoyStickSize = 3;
        Game_JoyStickFix = 0;
        Game_JoyStickLocation = 2;
    }
    const std::span<const StagePart> parts = StageParts(stage);
    const int count = static_cast<int>(parts.size());
    for (int p = std::max(0, first); p < std::min(end, count); ++p) {
        const StagePart& part = parts[static_cast<std::size_t>(p)];
        const BankFamily& family = *part.family;
        const BankMember& member = family.members[static_cast<std::size_t>(part.member)];
        if (family.kind == BankKind::PictureList) {
            // The list's own items of this run; those outside the family's range stay empty.
            for (int item = part.from; item < part.to; ++item)
                member.pictures[item] = item >= family.first && item <= family.last
                                            ? LoadSprite(BankItemPath(family, member, item, Game_SystemLanguage))
                                            : nullptr;
            continue;
        }
        // The fillers work member by member, so a family narrowed to one member fills just it.
        BankFamily one = family;
        one.members = family.members.subspan(static_cast<std::size_t>(part.member), 1);
        if (one.kind == BankKind::Sound)
            FillSoundBankFamily(one, LoadClip);
        else
            FillBankFamily(one, LoadSprite, Game_SystemLanguage);
    }
    if (stage == 5 && end >= count) LoadGameTables(Game_SystemLanguage);
}

engine::Routine Z_Database::Start_DataBase() {
    struct Stage {
        float fill;
        float wait;
    };
    static constexpr Stage kStages[] = {{0.0f, 0.05f}, {0.25f, 0.4f}, {0.4f, 0.6f},
                                        {0.6f, 0.3f},  {0.7f, 0.4f},  {0.85f, 0.1f}};
    for (int s = 0; s < 6; ++s) {
        if (Img_LoadingBarFront) Img_LoadingBarFront->setFillAmount(kStages[s].fill);
        // The stage's loads are spread over the frames of its wait by the files they look for,
        // so no frame reads thousands of files; the stage still ends when its wait would.
        const double start = engine::Time::GameTimeExact();
        const int parts = StagePartCount(s);
        const int frames = std::max(1, static_cast<int>(static_cast<double>(kStages[s].wait) * 60.0 + 1e-4));
        const std::vector<int> frameOf = SpreadOverFrames(StagePartLookups(s), frames);
        for (int frame = 0, first = 0;; ++frame) {
            int end = first;
            while (end < parts && frameOf[static_cast<std::size_t>(end)] <= frame) ++end;
            if (end > first) LoadStageParts(s, first, end);  // the first part always in frame 0
            first = end;
            if (first >= parts) break;
            co_await engine::NextFrame();
        }
        const double waited = engine::Time::GameTimeExact() - start;
        co_await engine::WaitAwaiter{static_cast<double>(kStages[s].wait) - waited, engine::Routine::Clock::Game};
    }
    if (Img_LoadingBarFront) Img_LoadingBarFront->setFillAmount(1.0f);
    Scene_Moving("A_MainMenu", "");
}

void Z_Database::Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName) {
    Scene_Past = Scene_Present;
    Scene_PastAdd = Scene_PresentAdd;
    Scene_Present = Scene_PresentName;
    Scene_PresentAdd = Scene_PresentAddName;
    engine::SceneManager::LoadScene(Scene_Present);
}
