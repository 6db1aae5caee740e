// The online half of the save manager: sign-in and the area leaderboards, the cloud save and
// load with their panels, and the result panel.
#include "game/services/Z_GPGSManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "game/services/CloudSnapshot.h"
#include "game/services/LeaderboardOverlay.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

using DB = Z_Database;
using engine::ServiceStatus;

// Saving and loading use this same name, so there is one cloud copy and each save goes to the one
// the next load opens.
constexpr const char* kCloudSaveName = "CloudData_Base";
// At 200 lines the oldest is dropped before the next is added.
constexpr std::size_t kConsoleLogKept = 200;
constexpr int kAreaCount = 8;

// One outcome of a cloud operation: the id passed to Show_CloudResult, the two Dictionary_Name
// rows with its title and body, and the opening colour tags. Show_CloudResult adds the closing
// tag.
struct ResultText {
    int id;
    int titleRow;
    int bodyRow;
    const char* titleColour;
    const char* bodyColour;
};

// As the callers use them: -1 is no internet, 1 saved, 2 save failed, 3 loaded, 4 load failed and
// 5 a snapshot that was refused. The two successes are cyan, the rest red.
constexpr ResultText kResults[] = {
    {-1, 10, 11, "<color=#FF0000>", "<color=#FF3232>"}, {1, 12, 13, "<color=#00FFFF>", "<color=#00C8C8>"},
    {2, 14, 15, "<color=#FF0000>", "<color=#FF3232>"},  {3, 16, 17, "<color=#00FFFF>", "<color=#00C8C8>"},
    {4, 18, 19, "<color=#FF0000>", "<color=#FF3232>"},  {5, 20, 21, "<color=#FF0000>", "<color=#FF3232>"},
};

// May be null, so callers check it. It is asked for again at each step instead of being carried
// through the callbacks, because the active client could differ by the time an answer arrives.
engine::GameServicesClient* Client() { return engine::GameServices::Active(); }

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Looks at the object's own active flag, not at its parents; a null object counts as hidden.
bool IsShown(const engine::GameObject* object) { return object && object->activeSelf(); }

void SetText(engine::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

// The description: the device's local clock in the form of the device's language.
std::string SavedGameDescription() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CloudSnapshot::Description(local, engine::Device::GetSystemLanguage() == engine::SystemLanguage::Korean);
}

}  // namespace

// Wraps a callback so that it runs only while this component exists. The wrapper holds a weak
// reference to alive_, which the component alone owns, so the reference expires with the component
// and the captured this is not touched afterwards. Any callback that captures this and is handed
// to a client needs this wrapper, since the answer may come after a scene change.
template <typename F>
auto Z_GPGSManager::Guarded(F f) {
    return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)](auto&&... args) {
        if (alive.expired()) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

Z_GPGSManager::~Z_GPGSManager() = default;

void Z_GPGSManager::LoadLeaderboardIds() {
    engine::Settings s =
        engine::Settings::LoadShippedWithOverride(engine::Device::AssetRoot(), engine::Device::PersistentDataPath());
    // Fills slots 1 to 8. Without a setting "leaderboard_area3", for example, area 3 gets
    // "endless_field_area_3".
    for (int area = 1; area <= kAreaCount; ++area) {
        const std::string key = "leaderboard_area" + std::to_string(area);
        LeaderboardIds[static_cast<std::size_t>(area)] = s.GetOr(key, "endless_field_area_" + std::to_string(area));
    }
}

void Z_GPGSManager::Log(std::string line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
    if (ConsoleLog.size() >= kConsoleLogKept) ConsoleLog.erase(ConsoleLog.begin());
    ConsoleLog.push_back(std::move(line));
}

void Z_GPGSManager::Feedback(engine::GameObject* button) {
    if (button) StartRoutine("ButtonClickEffect", ButtonClickEffect(&button->transform()));
}

// ---- Sign-in and leaderboards ----

// A failed sign-in is said on the rank panel, in the player's language, in the failure colour of
// the cloud results: the console line alone left the player tapping a button that did nothing.
void Z_GPGSManager::ShowLoginResult(int nameRow) {
    // A manager made by Instance in a scene without one has no such text; the failure is then only
    // logged.
    if (!Text_LoginResult) return;
    SetText(Text_LoginResult, nameRow == 0 ? std::string()
                                           : "<color=#FF3232>" + TableRowAt(DB::Dictionary_Name, nameRow).Text("메인 메뉴") + "</color>");
}

void Z_GPGSManager::OnLogin() {
    // Clears the message of an earlier attempt, so an old failure is not shown while the new
    // attempt is pending.
    ShowLoginResult(0);
    if (!engine::Device::IsInternetReachable()) {
        Log("인터넷 연결 : X");
        ShowLoginResult(kLoginNoInternetRow);
        return;
    }
    engine::GameServicesClient* client = Client();
    if (!client) {
        Log("Fall");
        ShowLoginResult(kLoginFailedRow);
        return;
    }
    client->Authenticate(false, Guarded([this](ServiceStatus status) {
        if (status != ServiceStatus::Success) {
            Log("Fall");
            ShowLoginResult(kLoginFailedRow);
            return;
        }
        engine::GameServicesClient* c = Client();
        Log("Success : " + (c ? c->UserName() : std::string()));
        // A successful sign-in goes straight on to report the records and open the board.
        OnShowLeaderBoard();
    }));
}

void Z_GPGSManager::OnLogOut() {
    if (engine::GameServicesClient* client = Client()) client->SignOut();
}

// Sends the best record of each area, zeros included, and only then asks for the screen, so the
// reports are issued ahead of the standings being requested. The report callbacks capture nothing
// and call a static method, so they need no Guarded. Without a client only the press feedback
// runs.
void Z_GPGSManager::OnShowLeaderBoard() {
    if (engine::GameServicesClient* client = Client()) {
        for (int area = kAreaCount; area >= 1; --area) {
            const std::int64_t score = DB::Array_AreaBestScoreNum[static_cast<std::size_t>(area)];
            client->ReportScore(score, LeaderboardIds[static_cast<std::size_t>(area)], [](ServiceStatus status) {
                Log(status == ServiceStatus::Success ? "ReportLeaderBoard Success" : "ReportLeaderBoard Fall");
            });
        }
        client->ShowLeaderboard("", {});
    }
    // The feedback scales the object that carries this component, not a button.
    StartRoutine("ButtonClickEffect", ButtonClickEffect(&gameObject()->transform()));
}

bool Z_GPGSManager::CheckLogin() const {
    engine::GameServicesClient* client = Client();
    return client && client->IsAuthenticated();
}

// Takes the first manager found under the scene's roots. One created here has none of its scene
// pointers set, which is why the panel and text helpers accept null.
Z_GPGSManager* Z_GPGSManager::Instance() {
    Z_GPGSManager* found = nullptr;
    for (engine::GameObject* root : engine::SceneManager::Active().roots()) {
        if ((found = root->GetComponentInChildren<Z_GPGSManager>(true))) break;
    }
    if (!found) found = engine::SceneManager::Active().CreateObject("GPGSManager")->AddComponent<Z_GPGSManager>();
    return found;
}

// ---- The cloud panels ----

void Z_GPGSManager::Button_CloudSave_Option() {
    Feedback(Obj_ButtonCloudSave_Option);
    SetActive(Obj_FieldCloudSaveWarning, true);
}

void Z_GPGSManager::Button_CloudSave_Exit() {
    Feedback(Obj_ButtonCloudSave_Exit);
    SetActive(Obj_FieldCloudSaveWarning, false);
}

void Z_GPGSManager::Button_CloudLoad_Option() {
    Feedback(Obj_ButtonCloudLoad_Option);
    SetActive(Obj_FieldCloudLoadWarning, true);
}

void Z_GPGSManager::Button_CloudLoad_Exit() {
    Feedback(Obj_ButtonCloudLoad_Exit);
    SetActive(Obj_FieldCloudLoadWarning, false);
}

// The leaderboard overlay counts as well, because it handles the back key itself. It still counts
// during the frame it is being closed in, so the press that closes it is not also used by the menu
// beneath.
bool Z_GPGSManager::IsCloudModal() const {
    return IsShown(Obj_FieldCloudWait) || IsShown(Obj_FieldCloudResult) || LeaderboardOverlay::Shown() != nullptr;
}

bool Z_GPGSManager::BackKey_CloudWarnings() {
    if (IsShown(Obj_FieldCloudSaveWarning)) {
        // While the wait panel is up the press is taken but the warning stays, so the key can
        // neither cancel a running operation nor fall through to the menu.
        if (!IsShown(Obj_FieldCloudWait)) Button_CloudSave_Exit();
        return true;
    }
    if (IsShown(Obj_FieldCloudLoadWarning)) {
        if (!IsShown(Obj_FieldCloudWait)) Button_CloudLoad_Exit();
        return true;
    }
    return false;
}

bool Z_GPGSManager::BackKey_CloudResult() {
    // Returns false while the wait panel is up, leaving the press to the caller; IsCloudModal
    // still reports the screen as held then.
    if (!IsShown(Obj_FieldCloudResult) || IsShown(Obj_FieldCloudWait)) return false;
    Button_CloudResult();
    return true;
}

void Z_GPGSManager::Show_CloudResult(int ResultID) {
    for (const ResultText& r : kResults) {
        if (r.id != ResultID) continue;
        SetText(Text_CloudResultName,
                std::string(r.titleColour) + TableRowAt(DB::Dictionary_Name, r.titleRow).Text("구글 클라우드") + "</color>");
        SetText(Text_CloudResultExplain,
                std::string(r.bodyColour) + TableRowAt(DB::Dictionary_Name, r.bodyRow).Text("구글 클라우드") + "</color>");
    }
    // Button_CloudResult reads this later to tell a finished load from every other outcome.
    CloudID = ResultID;
    // The result goes up before the wait panel comes down, so IsCloudModal stays true throughout
    // the change.
    SetActive(Obj_FieldCloudResult, true);
    SetActive(Obj_FieldCloudWait, false);
}

// After a load the scene is loaded again so that it is built from the new progress. The result
// panel is left up under the fade, which keeps the back key blocked until the scene is replaced.
// Other outcomes changed nothing the scene shows, so closing the panels is enough.
void Z_GPGSManager::Button_CloudResult() {
    if (CloudID == 3) {
        SetActive(Obj_FadeGPGS, true);
        if (cloudLanguageChanged_) {
            // The other language's tables are loaded only by the start-up, as a language change does.
            DB::Game_IsStart = false;
            engine::SceneManager::LoadScene("A_Loading");
        } else {
            engine::SceneManager::LoadScene(engine::SceneManager::ActiveName());
        }
        return;
    }
    SetActive(Obj_FieldCloudWait, false);
    SetActive(Obj_FieldCloudResult, false);
}

// ---- Cloud save ----

void Z_GPGSManager::Button_CloudSave_Apply() {
    // The wait panel goes up before anything can fail or wait. Each way out of the save must end
    // in Show_CloudResult, which takes it down; a path that returned without it would leave the
    // player behind the panel.
    SetActive(Obj_FieldCloudWait, true);
    SetActive(Obj_FieldCloudSaveWarning, false);
    Feedback(Obj_ButtonCloudSave_Apply);
    engine::GameServicesClient* client = Client();
    // Checked ahead of the client, so being offline is reported as -1 even when no client is
    // active.
    if (!engine::Device::IsInternetReachable()) {
        Show_CloudResult(-1);
        return;
    }
    if (!client) {
        Show_CloudResult(2);
        return;
    }
    client->Authenticate(false, Guarded([this](ServiceStatus status) {
        if (status != ServiceStatus::Success) {
            Show_CloudResult(2);
            return;
        }
        // Type 1 writes the local progress files first and then calls SaveToCloud, so the local
        // save has been attempted even if the cloud half fails.
        SaveLocalData(1);
    }));
}

void Z_GPGSManager::SaveToCloud() {
    // Asks for the sign-in state again instead of relying on the earlier answer, as the local
    // files were written in between.
    if (!CheckLogin()) {
        Show_CloudResult(2);
        return;
    }
    FileName_Save = kCloudSaveName;
    OpenSavedGame(FileName_Save, true);
}

// The shared opening step of save and load. bSave picks both the handler for the answer and the
// failure shown: 2 for a save, 4 for a load.
void Z_GPGSManager::OpenSavedGame(const std::string& filename, bool bSave) {
    engine::GameServicesClient* client = Client();
    if (!client) {
        Show_CloudResult(bSave ? 2 : 4);
        return;
    }
    // With this policy a conflict is settled by total play time, so the total that
    // OnSavedGameOpenedToSave works out decides which version survives.
    client->OpenSavedGame(filename, engine::ConflictPolicy::LongestPlaytime,
                          Guarded([this, bSave](ServiceStatus status, const engine::SavedGame& game) {
                              if (bSave) {
                                  OnSavedGameOpenedToSave(status, game);
                              } else {
                                  OnSavedGameOpenedToRead(status, game);
                              }
                          }));
}

// The snapshot is taken from the live fields once the game is open, not from the files. Its play
// time is the opened version's total plus the real time since the last sync: with 3600 seconds
// stored, a sync at 100 and the clock now at 700, the new total is 4200. A negative span counts as
// zero, so the total never drops below the stored one.
void Z_GPGSManager::OnSavedGameOpenedToSave(ServiceStatus status, const engine::SavedGame& game) {
    if (status != ServiceStatus::Success) {
        Show_CloudResult(2);
        return;
    }
    const std::string text = CloudSnapshot::Write(CloudSnapshot::Capture());
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Total play time, never the time of day: a version saved after more play wins a conflict.
    const double played = game.totalPlayTimeSeconds + std::max(0.0, engine::Time::RealTimeExact() - LastCloudSyncRealTime);
    SaveGame(game, std::move(bytes), played);
}

void Z_GPGSManager::SaveGame(const engine::SavedGame& game, std::vector<std::uint8_t> savedData, double totalPlaytime) {
    engine::GameServicesClient* client = Client();
    if (!client) {
        Show_CloudResult(2);
        return;
    }
    // The play time must travel with the data; without it the next conflict would be judged on an
    // outdated total.
    engine::SavedGameMetadataUpdate update;
    update.totalPlayTimeSeconds = totalPlaytime;
    update.description = SavedGameDescription();
    client->CommitSavedGame(game, std::move(savedData), std::move(update),
                            Guarded([this](ServiceStatus status) { OnSavedGameWritten(status); }));
}

void Z_GPGSManager::OnSavedGameWritten(ServiceStatus status) {
    if (status == ServiceStatus::Success) {
        // Moved only on success. After a failed save the span stays uncounted and goes into the
        // next attempt, while after a good one it is not added twice.
        LastCloudSyncRealTime = engine::Time::RealTimeExact();
        Show_CloudResult(1);
    } else {
        Show_CloudResult(2);
    }
}

// ---- Cloud load ----

void Z_GPGSManager::Button_CloudLoad_Apply() {
    // Follows the save's pattern: wait panel first, then internet, client and sign-in. Nothing
    // local is written or replaced until the downloaded text has been read and accepted.
    SetActive(Obj_FieldCloudWait, true);
    SetActive(Obj_FieldCloudLoadWarning, false);
    Feedback(Obj_ButtonCloudLoad_Apply);
    engine::GameServicesClient* client = Client();
    if (!engine::Device::IsInternetReachable()) {
        Show_CloudResult(-1);
        return;
    }
    if (!client) {
        Show_CloudResult(4);
        return;
    }
    client->Authenticate(false, Guarded([this](ServiceStatus status) {
        if (status != ServiceStatus::Success) {
            Show_CloudResult(4);
            return;
        }
        LoadFromCloud();
    }));
}

void Z_GPGSManager::LoadFromCloud() {
    if (!CheckLogin()) {
        Show_CloudResult(4);
        return;
    }
    FileName_Load = kCloudSaveName;
    // False sends the answer to OnSavedGameOpenedToRead and makes a missing client show 4 instead
    // of 2.
    OpenSavedGame(FileName_Load, false);
}

void Z_GPGSManager::OnSavedGameOpenedToRead(ServiceStatus status, const engine::SavedGame& game) {
    if (status != ServiceStatus::Success) {
        Show_CloudResult(4);
        return;
    }
    LoadGameData(game);
}

void Z_GPGSManager::LoadGameData(const engine::SavedGame& game) {
    engine::GameServicesClient* client = Client();
    if (!client) {
        Show_CloudResult(4);
        return;
    }
    client->ReadSavedGame(game, Guarded([this](ServiceStatus status, const std::vector<std::uint8_t>& data) {
        OnSavedGameDataRead(status, data);
    }));
}

void Z_GPGSManager::OnSavedGameDataRead(ServiceStatus status, const std::vector<std::uint8_t>& data) {
    if (status != ServiceStatus::Success) {
        Show_CloudResult(4);
        return;
    }
    // Built from the whole byte range, so a zero byte does not cut the text short and reaches the
    // reader like any other character.
    const std::string text(data.begin(), data.end());
    const CloudSnapshot::ReadResult read = CloudSnapshot::Read(text);
    // A refused text has its own result, 5, apart from the transfer and write failures shown as 4.
    // The live state has not been changed at this point.
    if (!read.progress) {
        Show_CloudResult(5);
        return;
    }
    if (!ApplyCloudProgress(*read.progress)) {
        Show_CloudResult(4);
        return;
    }
    // Play time before the load belongs to the progress just replaced, so counting starts afresh
    // here; otherwise the next save would add it to the cloud copy's total.
    LastCloudSyncRealTime = engine::Time::RealTimeExact();
    Show_CloudResult(3);
}

bool Z_GPGSManager::ApplyCloudProgress(const CloudSnapshot::Progress& progress) {
    // Taken before Apply overwrites the fields. It serves twice: to put the state back when
    // writing fails, and to compare the languages afterwards.
    const CloudSnapshot::Progress live = CloudSnapshot::Capture();
    CloudSnapshot::Apply(progress);
    // Must come after Apply, which brings in the snapshot's own value of this flag, and before the
    // write, so that the files hold true. Putting the old state back undoes it too.
    DB::Game_IsSaveData = true;
    // All eleven files or none: half a new progress is worse than none, also after a kill.
    if (!SaveFiles::WriteProgressFilesAsOne()) {
        CloudSnapshot::Apply(live);
        return false;
    }
    // The marker is written only once the progress files are in place, so a failed load leaves it
    // as it was.
    DB::Game_IsPassword = SaveSettings::FormatMarker;
    SaveFiles::WriteMarkerFile();
    // Compares the loaded language with the one in use before: going from 0 to 1 sets the flag and
    // the OK button restarts the loading, while equal values clear it and only the current scene
    // is reloaded.
    cloudLanguageChanged_ = progress.Game_SystemLanguage != live.Game_SystemLanguage;
    return true;
}
