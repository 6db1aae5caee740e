#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

// One learned spell (with its trait variant) and the magic id its hits book to.
struct SpellCase {
    const char* name;
    std::vector<int> learned;
    int magicId;
    int area;
};

std::ostream& operator<<(std::ostream& os, const SpellCase& c) { return os << c.name; }

// A battle begun as the menu would begin it, with the class and the given spells learned; the
// unit stands still with its basic attack stopped, and every offer is answered with the card of
// a spell already learned when there is one (so no other attack joins in), else the first card.
class AreaSpellsE2E : public GameFixture {
protected:
    BM* Enter(const std::vector<int>& learned, int area, std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("A_Loading");
        EXPECT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = area;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41};
        DB::List_AllyAbilityLearn.insert(DB::List_AllyAbilityLearn.end(), learned.begin(), learned.end());
        if (engine::GameObject* menuCam = engine::SceneManager::Active().Find("Main Camera"))
            if (auto* abilities = menuCam->GetComponent<V_Ability_Manager>()) abilities->Start_Ability();
        DB::Scene_Moving("C_BattleField", "");
        EXPECT_TRUE(RunUntilScene("C_BattleField", 10));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        bm = cam ? cam->GetComponent<BM>() : nullptr;
        offer = cam ? cam->GetComponent<V_Ability_Manager>() : nullptr;
        return bm;
    }

    bool Tap(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
        Frames(3);
        return true;
    }

    // One frame of play: answers an open offer, keeps the basic attack off.
    void Step(const std::vector<int>& learned) {
        bm->Script_AllyUnit->StopRoutine("Unit_DistanceAttack");
        if (DB::Scene_PresentAdd == "Ability" && offer && !offer->List_ObjAbility.empty()) {
            engine::GameObject* pick = offer->List_ObjAbility.front();
            for (engine::GameObject* card : offer->List_ObjAbility) {
                auto* c = card ? card->GetComponent<X_Select_Ability>() : nullptr;
                if (c && std::find(learned.begin(), learned.end(), c->Apply_AbilityID) != learned.end()) pick = card;
            }
            if (Tap(pick)) return;
        }
        Frames(1);
    }

    static float Booked(int magicId) { return DB::Array_MagicDPS[static_cast<std::size_t>(magicId)]; }

    BM* bm = nullptr;
    V_Ability_Manager* offer = nullptr;
};

class AreaSpellKills : public AreaSpellsE2E, public ::testing::WithParamInterface<SpellCase> {};

// Each spell alone hurts and kills in a real battle; the shot taken at its first hits is kept
// beside the test binary as <name>_screenshot.png.
TEST_P(AreaSpellKills, CastsHitsAndKills) {
    const SpellCase& c = GetParam();
    ASSERT_NE(Enter(c.learned, c.area, 7), nullptr);
    const std::string shot = (std::filesystem::current_path() / (std::string(c.name) + "_screenshot.png")).string();
    bool requested = false;
    float firstHitAt = -1.0f;
    for (int f = 0; f < 60 * 120 && DB::Game_KillMonsterNum < 3 && !BM::Battle_IsEndFade; ++f) {
        Step(c.learned);
        if (!requested && Booked(c.magicId) > 0.0f) {
            firstHitAt = DB::Game_SurvivalTime;
            backend.RequestScreenshot(shot, engine::Time::frameCount() + 30);
            requested = true;
        }
    }
    for (int f = 0; f < 40 && !BM::Battle_IsEndFade; ++f) Step(c.learned);
    std::printf("%s: first hit at %.0f s, %d kills by %.0f s, damage %.0f\n", c.name, firstHitAt,
                DB::Game_KillMonsterNum, DB::Game_SurvivalTime, Booked(c.magicId));
    EXPECT_GT(Booked(c.magicId), 0.0f);
    EXPECT_GE(DB::Game_KillMonsterNum, 3);
    // Nothing else of the unit's did damage: the kills are the spell's.
    for (int id = 1; id < static_cast<int>(DB::Array_MagicDPS.size()); ++id)
        if (id != c.magicId) EXPECT_EQ(Booked(id), 0.0f) << "magic id " << id;
    EXPECT_TRUE(backend.screenshotWritten());
}

INSTANTIATE_TEST_SUITE_P(
    EverySpellAndVariant, AreaSpellKills,
    ::testing::Values(SpellCase{"IceNova", {2}, 2, 1}, SpellCase{"IceNova_Chain", {2, 372}, 2, 2},
                      SpellCase{"IceNova_Shatter", {2, 373}, 2, 3}, SpellCase{"Meteor", {10}, 10, 1},
                      SpellCase{"Meteor_Volcano", {10, 446}, 10, 2}, SpellCase{"Meteor_Cataclysm", {10, 448}, 10, 4},
                      SpellCase{"Tsunami", {9}, 9, 1}, SpellCase{"Tsunami_Maelstrom", {9, 437}, 9, 2},
                      SpellCase{"Tsunami_Torrent", {9, 438}, 9, 5}, SpellCase{"Tsunami_GreatWave", {9, 439}, 9, 3},
                      SpellCase{"Incinerate", {15}, 15, 1}, SpellCase{"Incinerate_Spreading", {15, 491}, 15, 2},
                      SpellCase{"Incinerate_BlueFlame", {15, 492}, 15, 7},
                      SpellCase{"Incinerate_Trident", {15, 493}, 15, 8}, SpellCase{"LavaField", {20}, 20, 2},
                      SpellCase{"Blizzard", {17}, 17, 1}, SpellCase{"Blizzard_IceComet", {17, 510}, 17, 3},
                      SpellCase{"Blizzard_FireRain", {17, 511}, 17, 2},
                      SpellCase{"Blizzard_EternalWinter", {17, 507}, 17, 4}),
    [](const ::testing::TestParamInfo<SpellCase>& i) { return std::string(i.param.name); });

// The ghost form: after its cooldown the bar fills back while the unit stands among enemies and
// loses no life, then the next cooldown empties the bar again.
TEST_F(AreaSpellsE2E, GhostFormIsUntouchableAndItsBarFills) {
    const std::vector<int> learned = {11};
    ASSERT_NE(Enter(learned, 1, 11), nullptr);
    AU* unit = bm->Script_AllyUnit;
    // A first cooldown that ends once the first walkers have reached the standing unit and
    // while it still lives.
    unit->UnitApply_GhostPSpeed = 28.0f;
    unit->StopRoutine("Play_Ghost");
    unit->StartRoutine("Play_Ghost");
    int touchingInForm = 0;
    float minFill = 1.0f;
    bool formSeen = false;
    float hpAtForm = 0.0f, lowestInForm = 0.0f, maxFillInForm = 0.0f;
    const std::string shot = (std::filesystem::current_path() / "Ghost_screenshot.png").string();
    for (int f = 0; f < 60 * 80 && !BM::Battle_IsEndFade; ++f) {
        Step(learned);
        if (!unit->Img_CooltimeBarF_Ghost) break;
        const float fill = unit->Img_CooltimeBarF_Ghost->fillAmount();
        if (!AU::IsGhostProgress) {
            if (!formSeen) minFill = std::min(minFill, fill);
            if (formSeen) break;
            continue;
        }
        if (!formSeen) {
            formSeen = true;
            hpAtForm = AU::Unit_Hp;
            lowestInForm = AU::Unit_Hp;
            backend.RequestScreenshot(shot, engine::Time::frameCount() + 30);
        }
        lowestInForm = std::min(lowestInForm, AU::Unit_Hp);
        const engine::Vec3 at = unit->Transform_ObjUnit->position();
        for (engine::Transform* body : BM::List_Transform_ObjEGUnit) {
            const engine::Vec3 p = body->position();
            if (body->gameObject()->activeInHierarchy() && std::abs(p.x - at.x) < 0.5f && std::abs(p.y - at.y) < 0.5f)
                ++touchingInForm;
        }
        maxFillInForm = std::max(maxFillInForm, fill);
        EXPECT_EQ(unit->Motion_Unit->color().a, 0.3f);
    }
    std::printf("ghost: form over at %.1f s, hp %.0f -> lowest %.0f, bar low %.2f, high %.2f, enemies %zu\n",
                DB::Game_SurvivalTime, hpAtForm, lowestInForm, minFill, maxFillInForm, BM::List_BattleUnitEnemy.size());
    ASSERT_TRUE(formSeen);
    // Enemies stood on the unit during the form, and it lost nothing.
    EXPECT_GT(touchingInForm, 0);
    EXPECT_LT(minFill, 0.05f);
    EXPECT_GT(maxFillInForm, 0.95f);
    EXPECT_EQ(lowestInForm, hpAtForm);
    EXPECT_FALSE(AU::IsGhostProgress);
    EXPECT_EQ(unit->Motion_Unit->color().a, unit->ApplyUnitSpriteAlpha);
    EXPECT_TRUE(backend.screenshotWritten());
}

// The magic circle with the meteor: a phase shows the circle, cuts the meteor's period to its
// factor of the snapshot and lifts skill damage; after it, both are back.
TEST_F(AreaSpellsE2E, MagicCirclePhasesShortenTheMeteor) {
    const std::vector<int> learned = {19, 10};
    ASSERT_NE(Enter(learned, 2, 19), nullptr);
    AU* unit = bm->Script_AllyUnit;
    const std::string shot = (std::filesystem::current_path() / "MagicCircle_screenshot.png").string();
    bool phaseSeen = false, endSeen = false;
    for (int f = 0; f < 60 * 120 && !endSeen && !BM::Battle_IsEndFade; ++f) {
        // The standing unit would fall before a whole phase has passed; this test is not about it.
        AU::IsDivine = true;
        Step(learned);
        if (unit->MagicCirclePlayON && !phaseSeen) {
            phaseSeen = true;
            backend.RequestScreenshot(shot, engine::Time::frameCount() + 20);
            EXPECT_TRUE(unit->Obj_MagicCircleMid->activeSelf());
            EXPECT_EQ(unit->UnitApply_MeteorPSpeed,
                      unit->BUnitApply_MeteorPSpeed * unit->UnitApply_MagicCirclePSpeedEffectNum);
            EXPECT_GT(unit->UnitApply_MeteorDamage, unit->BUnitApply_MeteorDamage);
        }
        if (phaseSeen && !unit->MagicCirclePlayON && DB::Scene_PresentAdd != "Ability") endSeen = true;
    }
    std::printf("circle: phase %d, end %d at %.1f s, hp %.0f\n", phaseSeen, endSeen, DB::Game_SurvivalTime, AU::Unit_Hp);
    ASSERT_TRUE(phaseSeen);
    ASSERT_TRUE(endSeen);
    EXPECT_FALSE(unit->Obj_MagicCircleMid->activeSelf());
    EXPECT_EQ(unit->UnitApply_MeteorPSpeed, unit->BUnitApply_MeteorPSpeed);
    EXPECT_GT(Booked(10), 0.0f);
    EXPECT_TRUE(backend.screenshotWritten());
}

}  // namespace
