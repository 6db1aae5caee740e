// The end of a run gets its result screen ready ahead (its font sizes when the unit falls, its
// texts laid out while the fade-in is still at 0): the frames drawn are those drawn without it.
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/ui/TextRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Device.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;

std::uint64_t Fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

class ResultAheadTest : public MenuTapFixture {
protected:
    struct Run {
        std::vector<std::uint64_t> frames;  // the drawn frames from the end of the run on
        std::uint64_t layoutsAtFirstShow = 0;  // texts laid out by the frame the title first shows
    };

    // A seeded first run of the first class in area 1; a few seconds in the unit falls for good.
    // `ahead` false drops every request to get something ready before each frame is drawn.
    Run PlayToTheResult(bool ahead) {
        Run run;
        engine::Random::Seed(20261228);
        DB::Game_IsIntro = true;
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AbilityClassObtain = {41};
        engine::SceneManager::LoadSceneNow("A_Loading");
        if (!RunUntilScene("A_MainMenu", 2000)) { ADD_FAILURE() << "no menu"; return run; }
        DB::List_AllyAbilityLearn = {41, 1};
        engine::SceneManager::Active().Find("Main Camera")->GetComponent<V_Ability_Manager>()->Start_Ability();
        if (!RunUntilScene("C_BattleField", 200)) { ADD_FAILURE() << "no battle"; return run; }
        Frames(1);
        BM* bm = Find("Main Camera")->GetComponent<BM>();
        for (int f = 0; f < 600 && !bm->StartStopGame; ++f) Frames(1);
        Frames(30);
        BM::IsRewardAdShow = 1;  // the free revival spent
        AU::Unit_Hp = 0.0f;
        bm->Script_AllyUnit->Unit_Death();
        std::vector<std::uint8_t> frame;
        bool shown = false;
        for (int f = 0; f < 120 && run.frames.size() < 8; ++f) {
            Frames(1);
            if (!ahead) engine::RenderPrefetch::Clear();
            if (!BM::Battle_IsEndFade) {
                engine::SoftwareFrame::Render(scene(), frame);  // the fall's frames open the fonts asked for
                continue;
            }
            const bool showing = bm->Text_ResultTitle->color().a > 0.0f;
            const std::uint64_t before = engine::TextRenderer::renderCount();
            if (!engine::SoftwareFrame::Render(scene(), frame)) { ADD_FAILURE() << "no frame"; return run; }
            if (showing && !shown) run.layoutsAtFirstShow = engine::TextRenderer::renderCount() - before;
            shown = shown || showing;
            run.frames.push_back(Fnv(frame));
        }
        return run;
    }

    TempFolder second;
};

TEST_F(ResultAheadTest, TheResultsFadeInDrawsTheSameFramesWithItsTextsLaidOutAhead) {
    const Run ahead = PlayToTheResult(true);
    // The same start again: a fresh engine, game state and data folder.
    TearDown();
    SetUp();
    engine::Device::SetPersistentDataPath(second.path());
    const Run plain = PlayToTheResult(false);
    ASSERT_EQ(ahead.frames.size(), 8u);
    EXPECT_EQ(ahead.frames, plain.frames);
    EXPECT_GT(plain.layoutsAtFirstShow, 0u) << "the check below would prove nothing";
    EXPECT_EQ(ahead.layoutsAtFirstShow, 0u) << "the fade-in's first visible frame laid texts out";
}

}  // namespace
