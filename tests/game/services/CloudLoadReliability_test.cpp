#include "game/services/OnlineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

// Ten thousand damaged copies of a real snapshot go through the load's answer, as the cloud
// would hand them over. None may crash; every one refused leaves the progress files and the
// state exactly as they were; every one taken is the reader's own result.
class CloudLoadReliability : public OnlineFixture {
protected:
    static void RestoreFiles(const Files& files) {
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
            std::ofstream out(SaveFiles::PathOf(SaveFiles::kProgressFileNames[static_cast<std::size_t>(i)]),
                              std::ios::binary | std::ios::trunc);
            out << files[static_cast<std::size_t>(i)].value_or("");
        }
    }
};

std::string Mutate(std::string text, std::mt19937& rng) {
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // No digits: a digit for a digit is mostly still a valid snapshot, and a taken copy costs a
    // full save; those come from the in-place digit change below.
    static const std::string kAlphabet = "-+.,/ eETrueFalsx\xff";
    // Two edits at least: a copy that stays valid is taken and costs a full save on disk.
    const int edits = 2 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = pick(text.size());
        switch (pick(7)) {
            case 0: text[at] = kAlphabet[pick(kAlphabet.size())]; break;
            case 1: text.erase(at, 1 + pick(3)); break;
            case 2: text.insert(at, 1, kAlphabet[pick(kAlphabet.size())]); break;
            case 3: text.resize(at); break;
            case 4: text.insert(at, 1, '/'); break;
            case 5: {
                // A digit changed in place: often still a valid snapshot, so kept rare, since a
                // taken copy costs a full save.
                if (pick(4) == 0 && text[at] >= '0' && text[at] <= '8') ++text[at];
                break;
            }
            default: {
                // A whole field replaced by a large or negative number.
                const std::size_t start = text.rfind('/', at);
                const std::size_t from = start == std::string::npos ? 0 : start + 1;
                const std::size_t end = text.find('/', at);
                text = text.substr(0, from) + (pick(2) ? "-7" : "99999999999") +
                       (end == std::string::npos ? std::string() : text.substr(end));
                break;
            }
        }
    }
    return text;
}

TEST_F(CloudLoadReliability, TenThousandMutatedSnapshotsNeverDamageTheLocalProgress) {
    DB::Game_Point = 5000;
    DB::List_Book_Artifact = {101, 150, 190};
    DB::Array_AreaBestScoreNum[1] = 321;
    online->SaveLocalData(0);
    const Files baselineFiles = ReadFiles();
    const CloudSnapshot::Progress baseline = CloudSnapshot::Capture();
    const std::string good = CloudSnapshot::Write(baseline);

    std::mt19937 rng(20261227u);
    int refused = 0;
    int taken = 0;
    for (int n = 0; n < 10000; ++n) {
        const std::string text = Mutate(good, rng);
        online->CloudID = 0;
        online->OnSavedGameDataRead(engine::ServiceStatus::Success, std::vector<std::uint8_t>(text.begin(), text.end()));
        const CloudSnapshot::ReadResult read = CloudSnapshot::Read(text);
        if (online->CloudID == 5) {
            ++refused;
            ASSERT_FALSE(read.progress) << text;
            ASSERT_EQ(CloudSnapshot::Capture(), baseline) << text;
            ASSERT_EQ(ReadFiles(), baselineFiles) << text;
        } else {
            ++taken;
            ASSERT_EQ(online->CloudID, 3) << text;
            ASSERT_TRUE(read.progress) << text;
            CloudSnapshot::Progress expected = *read.progress;
            expected.Game_IsSaveData = true;
            ASSERT_EQ(CloudSnapshot::Capture(), expected) << text;
            // Back to the baseline for the next copy.
            CloudSnapshot::Apply(baseline);
            RestoreFiles(baselineFiles);
        }
        online->Obj_FieldCloudResult->SetActive(false);
    }
    // Both roads were walked.
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 0);
    RecordProperty("refused", refused);
    RecordProperty("taken", taken);
}

}  // namespace
