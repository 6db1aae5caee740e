#include <gtest/gtest.h>

#include <string>

#include "tests/game/state/SaveFixture.h"

namespace {

using DeferredWritesTest = SaveFixture;

std::string Enciphered(SaveFiles::ProgressFile f) { return Z_AESCrypto::AESEncrypt128(SaveFiles::ProgressJson(f)).value_or(""); }

std::string NameOf(SaveFiles::ProgressFile f) { return std::string(SaveFiles::kProgressFileNames[static_cast<std::size_t>(f)]); }

// The bytes are those of the call: a field changed afterwards is not in the file, and a later
// direct write of the same file comes after the queued one.
TEST_F(DeferredWritesTest, QueuedSavesKeepTheBytesOfTheirCallAndTheOrderOfTheCalls) {
    using SaveFiles::ProgressFile;
    DB::Game_Point = 5;
    std::string atCall;
    {
        SaveFiles::DeferredWrites deferred;
        saves->SaveLocalData(0);
        atCall = Enciphered(ProgressFile::SingleValue);
        DB::Game_Point = 6;
    }
    SaveFiles::FinishDeferredWrites();
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
        const auto f = static_cast<ProgressFile>(i);
        SCOPED_TRACE(NameOf(f));
        ASSERT_TRUE(engine::IsRegularFile(SaveFiles::PathOf(NameOf(f))));
    }
    EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(NameOf(ProgressFile::SingleValue))), atCall);

    {
        SaveFiles::DeferredWrites deferred;
        saves->SaveLocalData(0);  // with 6 points
    }
    DB::Game_Point = 7;
    saves->SaveLocalData(0);  // direct, while the queued one may still be on its way
    DB::Game_Point = 0;
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 7);
}

TEST_F(DeferredWritesTest, AQueuedSaveThatFailsIsSaidOnceNamingTheFolder) {
    TempFolder root;
    // A data folder that is a file: no write can land in it.
    const std::filesystem::path folder = root.path() / "file";
    ASSERT_TRUE(engine::WriteFileAtomic(folder, "x"));
    engine::Device::SetPersistentDataPath(folder);
    {
        SaveFiles::DeferredWrites deferred;
        EXPECT_TRUE(SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::SingleValue)) << "a queued write counts as done";
        saves->SaveLocalData(0);
    }
    EXPECT_TRUE(engine::Log::Lines().empty()) << "nothing is said before the writes land";
    SaveFiles::FinishDeferredWrites();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find(folder.string()), std::string::npos) << engine::Log::Lines()[0];
    EXPECT_NE(engine::Log::Lines()[0].find("progress cannot be saved"), std::string::npos) << engine::Log::Lines()[0];
    engine::Device::SetPersistentDataPath(data.path());
}

}  // namespace
