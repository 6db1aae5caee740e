#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"
#include "support/GameFixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

class UnitWalkE2E : public GameFixture {
protected:
    // Start-up, the menu, and a battle of area 1 with the first class, up to the unit's first
    // recompute; the floating stick is the default option.
    BM* EnterBattle() {
        engine::Random::Seed(20261227);
        engine::SceneManager::LoadSceneNow("A_Loading");
        EXPECT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41, 1};
        DB::ApplyStartAbilityNum = 0.0f;
        DB::ApplyStartArtifactLevel = 0.0f;
        DB::Game_JoyStickFix = 0;
        DB::Scene_Moving("C_BattleField", "");
        EXPECT_TRUE(RunUntilScene("C_BattleField", 10));
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        BM* bm = cam ? cam->GetComponent<BM>() : nullptr;
        if (!bm) return nullptr;
        // Until the opening's fade is gone it takes every press.
        for (int f = 0; f < 600 && (!AU::Unit_IsLive || bm->Obj_Fade->activeInHierarchy()); ++f) Frames(1);
        return bm;
    }
    void Pointer(engine::InputKind kind, float x, float y) {
        backend.Queue(engine::Time::frameCount() + 1, {kind, x, y});
        Frames(1);
    }
    // Slides the finger from where it is to (x, y) in `steps` frames.
    void Slide(float fromX, float fromY, float x, float y, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(engine::InputKind::PointerMove, fromX + (x - fromX) * t, fromY + (y - fromY) * t);
        }
    }
    engine::Vec3 UnitAt(BM* bm) const { return bm->Obj_UnitAlly->transform().position(); }
};

// A finger drags the floating stick right and then up in the real battle scene: the unit walks
// right, then up, at its applied speed, and stops when the finger lifts. A screenshot taken
// mid-drag shows the unit, the stick and the life bar.
TEST_F(UnitWalkE2E, DraggingTheStickWalksTheUnit) {
    BM* bm = EnterBattle();
    ASSERT_NE(bm, nullptr);
    ASSERT_TRUE(AU::Unit_IsLive);
    AU* unit = bm->Script_AllyUnit;
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->Obj_UnitHpBar->activeInHierarchy());
    EXPECT_FLOAT_EQ(unit->Img_UnitHpBar_Front->fillAmount(), 1.0f);
    // Kept safe from enemy contacts so the walk alone moves it.
    AU::IsDivine = true;

    const engine::Vec3 start = UnitAt(bm);
    Pointer(engine::InputKind::PointerDown, 360.0f, 1000.0f);
    EXPECT_TRUE(bm->Obj_JoyStickBackGround->activeSelf());
    Slide(360.0f, 1000.0f, 450.0f, 1000.0f, 6);
    Frames(54);
    const engine::Vec3 afterRight = UnitAt(bm);
    std::printf("right: %.3f %.3f\n", afterRight.x - start.x, afterRight.y - start.y);
    // About one second at 2.72 units a second, straight to the right.
    EXPECT_GT(afterRight.x - start.x, 2.2f);
    EXPECT_LT(afterRight.x - start.x, 3.2f);
    EXPECT_NEAR(afterRight.y, start.y, 0.3f);

    Slide(450.0f, 1000.0f, 360.0f, 910.0f, 6);
    const std::string shot = (std::filesystem::current_path() / "UnitWalk_screenshot.png").string();
    backend.RequestScreenshot(shot, engine::Time::frameCount() + 20);
    Frames(54);
    const engine::Vec3 afterUp = UnitAt(bm);
    std::printf("up: %.3f %.3f\nscreenshot: %s\n", afterUp.x - afterRight.x, afterUp.y - afterRight.y, shot.c_str());
    EXPECT_GT(afterUp.y - afterRight.y, 2.0f);
    EXPECT_NEAR(afterUp.x, afterRight.x, 0.6f);
    EXPECT_TRUE(backend.screenshotWritten());
    EXPECT_TRUE(std::filesystem::exists(shot));
    // Walking up shows the upward walk.
    EXPECT_EQ(bm->Obj_UnitAlly->GetComponent<V_JoyStickController>()->UnitMotionNumP, 1);

    Pointer(engine::InputKind::PointerUp, 360.0f, 910.0f);
    Frames(2);
    const engine::Vec3 stopped = UnitAt(bm);
    Frames(30);
    EXPECT_FALSE(bm->Obj_JoyStickBackGround->activeSelf());
    EXPECT_EQ(V_JoyStickController::_moveVector, engine::Vec3{});
    EXPECT_NEAR(UnitAt(bm).y, stopped.y, 0.05f);
    EXPECT_EQ(bm->Obj_UnitAlly->GetComponent<V_JoyStickController>()->UnitMotionNumP, 9);
}

}  // namespace
