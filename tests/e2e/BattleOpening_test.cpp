#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileIo.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/C_ScenePrefetch.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "support/MenuTaps.h"

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;

// The menu's hand-over to a battle, as a new player's first run makes it.
class BattleOpeningTest : public MenuTapFixture {
protected:
    // No picture decoded yet, as in a process that has just started: the tests before this one
    // in the same process may have decoded what the battle shows.
    void SetUp() override {
        MenuTapFixture::SetUp();
        engine::SpriteCache::Clear();
    }

    // The pictures of every shown renderer and image of the scene.
    static void ShownPictures(std::set<const engine::Sprite*>& out) {
        std::vector<engine::SpriteRenderer*> renderers;
        std::vector<engine::Image*> images;
        for (engine::GameObject* root : engine::SceneManager::Active().roots()) {
            if (!root->activeInHierarchy()) continue;
            root->GetComponentsInChildren<engine::SpriteRenderer>(renderers, false);
            root->GetComponentsInChildren<engine::Image>(images, false);
        }
        for (const engine::SpriteRenderer* r : renderers)
            if (r->enabled() && r->sprite()) out.insert(r->sprite());
        for (const engine::Image* i : images)
            if (i->enabled() && i->sprite()) out.insert(i->sprite());
    }
};

class BattleOpeningPicturesTest : public BattleOpeningTest, public ::testing::WithParamInterface<int> {};

// Every picture the opening's first seconds show was decoded before the battle or asked for by
// the battle's prefetch in its first frame, a second before the black starts to lift: none is
// decoded on the frame it first shows. Headless frames draw nothing, so a picture is decoded
// here only if something asked for it ahead.
TEST_P(BattleOpeningPicturesTest, TheFirstSecondsShowOnlyPicturesGotReadyUnderTheBlack) {
    const int area = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartFirstBattle(area));
    Frames(1);
    engine::GameObject* cam = Find("Main Camera");
    auto* prefetch = cam ? cam->GetComponent<C_ScenePrefetch>() : nullptr;
    ASSERT_NE(prefetch, nullptr);
    const std::set<const engine::Sprite*> asked(prefetch->asked().begin(), prefetch->asked().end());
    EXPECT_FALSE(asked.empty());
    Frames(1);
    ASSERT_TRUE(BM::Battle_IsPlay);

    // Until the first enemies have walked in, been shot and dropped what they carry.
    std::set<const engine::Sprite*> shown;
    const double end = engine::Time::GameTimeExact() + 7.0;
    while (engine::Time::GameTimeExact() < end) {
        Frames(6);
        ShownPictures(shown);
    }
    EXPECT_GT(DB::Game_KillMonsterNum, 0) << "the run should have shot something by now";
    for (const engine::Sprite* s : shown)
        EXPECT_TRUE(s->decoded || s->decodingAhead) << "area " << area << ": " << s->path << " was not got ready ahead";
    int fromPrefetch = 0;
    for (const engine::Sprite* s : shown) fromPrefetch += asked.count(s) ? 1 : 0;
    EXPECT_GT(fromPrefetch, 0);
}

INSTANTIATE_TEST_SUITE_P(Areas, BattleOpeningPicturesTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Area" + std::to_string(info.param); });

// The opening's save goes through the file worker: once it has landed the progress files hold
// what the same save written directly leaves.
TEST_F(BattleOpeningTest, TheOpeningsSaveLandsAsADirectSaveWould) {
    ASSERT_NO_FATAL_FAILURE(StartFirstBattle(1));
    auto files = [] {
        SaveFiles::FinishDeferredWrites();
        std::vector<std::optional<std::string>> out;
        for (std::string_view name : SaveFiles::kProgressFileNames) out.push_back(engine::ReadWholeFile(SaveFiles::PathOf(name)));
        return out;
    };
    // Something the opening's save carries that the disk does not hold yet.
    const auto before = files();
    DB::Game_Point += 7;
    Frames(1);
    const auto opened = files();
    EXPECT_NE(opened, before) << "the opening should save the run's start";
    engine::GameObject* cam = Find("Main Camera");
    auto* bm = cam ? cam->GetComponent<BM>() : nullptr;
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bm->Script_GPGSManager, nullptr);
    bm->Script_GPGSManager->SaveLocalData(0);
    const auto direct = files();
    ASSERT_EQ(opened.size(), direct.size());
    for (std::size_t i = 0; i < direct.size(); ++i) {
        ASSERT_TRUE(direct[i].has_value()) << SaveFiles::kProgressFileNames[i];
        EXPECT_EQ(opened[i], direct[i]) << SaveFiles::kProgressFileNames[i];
    }
}

}  // namespace
