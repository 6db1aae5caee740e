#include "game/services/OnlineFixture.h"

#include "engine/io/Device.h"
#include "game/state/Z_AESCrypto.h"
#include "support/KillAtDiskCall.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A cloud load killed at each of its disk calls in turn, then a new start on the same folder.
class CloudLoadKill : public OnlineFixture {
protected:
    static void CopyFolder(const fs::path& from, const fs::path& to) {
        for (const auto& entry : fs::directory_iterator(to)) fs::remove_all(entry.path());
        fs::copy(from, to, fs::copy_options::recursive);
    }

    // What a new start reads: the interrupted swap settled first, then the eleven files.
    static CloudSnapshot::Progress ReadAsANewStart() {
        SaveFiles::RemoveStaleTemporaries();
        SaveFiles::FinishInterruptedProgressReplace();
        CloudSnapshot::Apply(CloudSnapshot::Progress{});
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i));
        return CloudSnapshot::Capture();
    }

    // Every file the swap or the save beside it leaves must read whole: nothing half-written,
    // nothing left over.
    static void ExpectNothingLeftOver(const fs::path& folder, int k) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << ", killed at disk call " << k;
            EXPECT_EQ(name.find(SaveFiles::kStagedSuffix), std::string::npos) << name << ", killed at disk call " << k;
            EXPECT_NE("/" + name, SaveFiles::kReplaceMarkName) << "killed at disk call " << k;
            EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name << ", killed at disk call " << k;
            if (name.size() > SaveFiles::kLastGoodSuffix.size() && name.ends_with(SaveFiles::kLastGoodSuffix)) {
                const auto bytes = engine::ReadWholeFile(entry.path());
                ASSERT_TRUE(bytes) << name;
                const auto text = Z_AESCrypto::AESDecrypt128(*bytes);
                EXPECT_TRUE(text && text->starts_with("[")) << name << ", killed at disk call " << k;
            }
        }
    }
};

TEST_F(CloudLoadKill, EveryKillLeavesAllTheOldProgressOrAllTheCloudsAfterTheNextStart) {
    if (!kCanKillAtDiskCalls) GTEST_SKIP() << "the disk calls are known only on x86-64";
    DB::Game_Point = 5000;
    DB::Array_AreaBestScoreNum[1] = 321;
    DB::List_Book_Artifact = {101, 150};
    online->SaveLocalData(0);
    // A second save, so that the files already have last good copies to replace.
    DB::Game_Point = 5100;
    online->SaveLocalData(0);
    SaveFiles::FinishDeferredWrites();
    const CloudSnapshot::Progress old = CloudSnapshot::Capture();

    // The cloud's copy differs from the device's in most files.
    CloudSnapshot::Progress cloud = old;
    cloud.Game_Point = 4321;
    cloud.Game_IsSound = !old.Game_IsSound;
    cloud.Array_AreaBestScoreNum[2] = 615;
    cloud.List_AbilityClassObtain = {41, 47};
    cloud.Array_AbilityClassPractice[3] = 9;
    cloud.List_Book_Artifact = {120, 101};
    cloud.Array_JournalProgress[1] = 4;
    const std::string text = CloudSnapshot::Write(cloud);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    CloudSnapshot::Progress taken = cloud;
    taken.Game_IsSaveData = true;

    const fs::path folder = engine::Device::PersistentDataPath();
    TempFolder before;
    fs::copy(folder, before.path(), fs::copy_options::recursive);

    int k = 1;
    for (;; ++k) {
        CopyFolder(before.path(), folder);
        CloudSnapshot::Apply(old);
        const KilledRun run = RunKilledAtDiskCall(k, [&] { online->OnSavedGameDataRead(engine::ServiceStatus::Success, bytes); });
        if (run == KilledRun::Untraceable) GTEST_SKIP() << "no process may trace its child here";
        ASSERT_NE(run, KilledRun::Failed) << "disk call " << k;
        const CloudSnapshot::Progress now = ReadAsANewStart();
        if (run == KilledRun::Finished) {
            EXPECT_EQ(now, taken);
            ExpectNothingLeftOver(folder, k);
            break;
        }
        EXPECT_TRUE(now == old || now == taken) << "killed at disk call " << k << ": points " << now.Game_Point
                                                << ", best of area 2 " << now.Array_AreaBestScoreNum[2];
        ExpectNothingLeftOver(folder, k);
        // A kill that came after the mark landed keeps the load.
        ASSERT_LT(k, 500) << "the load never finished";
    }
    RecordProperty("kill points", k - 1);
}

}  // namespace
