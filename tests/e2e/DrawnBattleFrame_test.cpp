// Battle frames as the game draws them: the unit's life bar with one HP left still shows where
// it is and how much is left on every ground, and the ground's tiles join without a seam.
#include <gtest/gtest.h>

#include "engine/render/StbPictures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/AssetBanks.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

Frame LoadFrame(const std::string& file) {
    Frame f;
    if (!engine::DecodePictureWithStb(file, f.w, f.h, f.rgba)) return {};
    return f;
}

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(const std::uint8_t* p) {
    return 0.2126 * Linear(p[0] / 255.0) + 0.7152 * Linear(p[1] / 255.0) + 0.0722 * Linear(p[2] / 255.0);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A rectangle in frame pixels.
struct Box {
    int x0, y0, x1, y1;  // x1, y1 past the end
};

// Mean luminance over a box, clipped to the frame.
double MeanLuminance(const Frame& f, Box b) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(f.h, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(f.w, b.x1); ++x) sum += Luminance(f.At(x, y)), ++n;
    return n ? sum / n : 0.0;
}

// The accessibility guidelines' ratio for the graphical parts a user must make out.
constexpr double kReadableContrast = 3.0;
// A mark the eye picks out at a glance: no fewer pixels than a 5 x 5 square.
constexpr int kLeastFillPixels = 25;

class DrawnBattleFrameE2E : public GameFixture {
protected:
    BM* Enter() {
        engine::Random::Seed(3);
        engine::SceneManager::LoadSceneNow("A_Loading");
        EXPECT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41};
        if (engine::GameObject* menuCam = engine::SceneManager::Active().Find("Main Camera"))
            if (auto* abilities = menuCam->GetComponent<V_Ability_Manager>()) abilities->Start_Ability();
        DB::Scene_Moving("C_BattleField", "");
        EXPECT_TRUE(RunUntilScene("C_BattleField", 10));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }

    // The box a part of the life bar covers in the drawn frame.
    static Box BoxOf(const engine::Camera& camera, engine::GameObject* part) {
        const auto* rect = part->GetComponent<engine::RectTransform>();
        const engine::Vec2 c = camera.WorldToCanvas(part->transform().position());
        const float s = part->transform().lossyScale().x * camera.PixelsPerUnit();
        const float hw = rect->size().x * 0.5f * s, hh = rect->size().y * 0.5f * s;
        return {static_cast<int>(std::lround(c.x - hw)), static_cast<int>(std::lround(c.y - hh)),
                static_cast<int>(std::lround(c.x + hw)), static_cast<int>(std::lround(c.y + hh))};
    }
};

TEST_F(DrawnBattleFrameE2E, OneHpLeftStillReadsOnEveryGround) {
    BM* bm = Enter();
    ASSERT_NE(bm, nullptr);
    AU* unit = bm->Script_AllyUnit;
    ASSERT_NE(unit, nullptr);
    // Past the battle's opening fade, before the first walkers reach the unit; no shots, so no
    // smoke drifts over the bar.
    for (int f = 0; f < 240; ++f) {
        unit->StopRoutine("Unit_DistanceAttack");
        Frames(1);
    }
    AU::Unit_Hp = 1.0f;
    unit->Unit_StatBar();
    ASSERT_GT(AU::UnitApply_HpMax, 100.0f) << "one HP would not be a sliver";
    const auto* camera = bm->Obj_MainCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::Transform& bar = unit->Obj_UnitHpBar->transform();
    engine::GameObject* frameObj = bar.Find("Obj_UnitHpBar_Frame") ? bar.Find("Obj_UnitHpBar_Frame")->gameObject() : nullptr;
    ASSERT_NE(frameObj, nullptr);
    const engine::Color fill = unit->Img_UnitHpBar_Front->color();

    const BankFamily* grounds = nullptr;
    for (const BankFamily& f : kBankFamilies)
        if (f.name == "ground tiles") grounds = &f;
    ASSERT_NE(grounds, nullptr);
    for (int land = grounds->first; land <= grounds->last; ++land) {
        bm->Obj_Land->setSprite(DB::SpriteList_Land[static_cast<std::size_t>(land)]);
        const std::string shot = (std::filesystem::current_path() / ("LifeBar_Land" + std::to_string(land) + "_screenshot.png")).string();
        backend.RequestScreenshot(shot, engine::Time::frameCount() + 2);
        unit->StopRoutine("Unit_DistanceAttack");
        Frames(3);
        const Frame f = LoadFrame(shot);
        ASSERT_GT(f.w, 0) << shot;
        const Box outer = BoxOf(*camera, frameObj), well = BoxOf(*camera, unit->Obj_UnitHpBar_Back),
                  front = BoxOf(*camera, unit->Obj_UnitHpBar_Front);

        // How much is left: the fill's own colour over a mark the eye picks out.
        int filled = 0;
        for (int y = front.y0; y < front.y1; ++y)
            for (int x = front.x0; x < front.x1; ++x) {
                const std::uint8_t* p = f.At(x, y);
                filled += std::abs(p[0] - fill.r * 255.0f) < 26.0f && std::abs(p[1] - fill.g * 255.0f) < 26.0f &&
                                  std::abs(p[2] - fill.b * 255.0f) < 26.0f
                              ? 1
                              : 0;
            }
        EXPECT_GE(filled, kLeastFillPixels) << "land " << land;

        // Where the bar is: its frame or the well inside it stands out from the ground just below
        // (above it stands the unit).
        const double ground = MeanLuminance(f, {outer.x0, outer.y1 + 3, outer.x1, outer.y1 + 9});
        const int mid = (outer.x0 + outer.x1) / 2, span = (outer.x1 - outer.x0) / 3;
        const double rim = MeanLuminance(f, {mid - span, outer.y1 - 2, mid + span, outer.y1 - 1});
        const double empty = MeanLuminance(f, {well.x1 - 12, well.y0 + 2, well.x1 - 3, well.y1 - 2});
        EXPECT_GE(std::max(Contrast(rim, ground), Contrast(empty, ground)), kReadableContrast)
            << "land " << land << ": frame " << rim << ", empty part " << empty << ", ground " << ground;
        // And the fill stands out from the empty part beside it.
        const double left = MeanLuminance(f, {front.x0 + 1, front.y0 + 1, front.x0 + 4, front.y1 - 1});
        EXPECT_GE(Contrast(left, empty), kReadableContrast) << "land " << land;
    }
}

// Wherever the view stands against the tiles, no row or column of the ground shows the camera's
// clear colour between two tiles.
TEST_F(DrawnBattleFrameE2E, GroundTilesJoinWithoutASeam) {
    BM* bm = Enter();
    ASSERT_NE(bm, nullptr);
    AU* unit = bm->Script_AllyUnit;
    ASSERT_NE(unit, nullptr);
    for (int f = 0; f < 240; ++f) Frames(1);
    const auto* camera = bm->Obj_MainCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Color clear = camera->backgroundColor();
    const std::uint8_t cr = static_cast<std::uint8_t>(std::lround(clear.r * 255.0f)),
                       cg = static_cast<std::uint8_t>(std::lround(clear.g * 255.0f)),
                       cb = static_cast<std::uint8_t>(std::lround(clear.b * 255.0f));
    // Steps of a third of a screen pixel, so the tiles' edges fall on every rounding case.
    const float step = 1.0f / (3.0f * camera->PixelsPerUnit());
    for (int k = 0; k < 6; ++k) {
        engine::Vec3 p = bm->Transform_UnitAlly->position();
        bm->Transform_UnitAlly->setPosition({p.x + step * 7.0f, p.y + step * 5.0f, p.z});
        const std::string shot = (std::filesystem::current_path() / ("GroundSeams" + std::to_string(k) + "_screenshot.png")).string();
        backend.RequestScreenshot(shot, engine::Time::frameCount() + 1);
        Frames(2);
        const Frame f = LoadFrame(shot);
        ASSERT_GT(f.w, 0) << shot;
        auto isClear = [&](int x, int y) {
            const std::uint8_t* q = f.At(x, y);
            return q[0] == cr && q[1] == cg && q[2] == cb;
        };
        // Below the top bar of the interface, down to the bottom edge.
        const int top = f.h / 8;
        for (int x = 0; x < f.w; ++x) {
            int n = 0;
            for (int y = top; y < f.h; ++y) n += isClear(x, y) ? 1 : 0;
            EXPECT_LT(n, (f.h - top) / 2) << "column " << x << " in " << shot;
        }
        for (int y = top; y < f.h; ++y) {
            int n = 0;
            for (int x = 0; x < f.w; ++x) n += isClear(x, y) ? 1 : 0;
            EXPECT_LT(n, f.w / 2) << "row " << y << " in " << shot;
        }
    }
}

}  // namespace
