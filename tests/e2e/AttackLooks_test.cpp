// Every attack the unit makes is something a player sees on a phone: at the size it has at the
// start of a run, its picture covers at least a minimum area of the 720 x 1280 canvas. Each
// projectile kind is launched through the unit's own factory in a real battle, and the spirit
// companion is learned as a player learns it; what each draws is measured as the camera draws it.
//
// The minimum: 576 canvas pixels of solid body (24 x 24 px, each at least half covered). On a
// phone of 6 inches the canvas is about 68 mm wide, so 24 px is about 2.3 mm: the smallest icon
// size phone guidelines draw, a little above the height of the small letters a player reads at
// arm's length. Anything smaller reads as a speck.
// A frame of each launch is left as a PNG in the working folder, for the eye.

#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/core/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

constexpr double kMinimumArea = 576.0;

// Pixels of a picture at least half covered.
int SolidPixels(const engine::Sprite& s) {
    static std::map<const engine::Sprite*, int> cache;
    if (auto it = cache.find(&s); it != cache.end()) return it->second;
    const std::vector<std::uint8_t>& px = s.pixels();
    int n = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) n += px[i] >= 128 ? 1 : 0;
    return cache[&s] = n;
}

// The game hides an object it keeps shown by giving it the blank picture.
bool Drawing(const engine::SpriteRenderer& r) {
    return r.enabled() && r.gameObject()->activeInHierarchy() && r.sprite() && r.sprite() != DB::Sprite_Trans &&
           r.color().a >= 0.5f;
}

// The canvas pixels a renderer's solid body covers.
double BodyArea(const engine::SpriteRenderer& r) {
    const engine::Sprite& s = *r.sprite();
    const engine::Vec3 scale = r.gameObject()->transform().lossyScale();
    const double k = static_cast<double>(engine::Camera::main()->PixelsPerUnit()) / static_cast<double>(s.pixelsPerUnit);
    return SolidPixels(s) * std::fabs(scale.x * k) * std::fabs(scale.y * k);
}

// The attack object a renderer belongs to: the nearest object up its parents that carries one
// of the unit's attack components, or null.
const engine::GameObject* AttackOf(const engine::SpriteRenderer& r) {
    for (const engine::Transform* t = &r.gameObject()->transform(); t; t = t->parent()) {
        const engine::GameObject* o = t->gameObject();
        if (o->GetComponent<C_Battle_AllyBullet>() || o->GetComponent<C_Battle_AllyExplosion>() ||
            o->GetComponent<C_Battle_AllyArcaneRay>() || o->GetComponent<C_Battle_AllyTornado>() ||
            o->GetComponent<C_Battle_AllyMeteorLand>())
            return o;
    }
    return nullptr;
}

class AttackLooks : public MenuTapFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        DB::Game_IsIntro = true;
        DB::Game_SystemLanguage = 0;
        DB::List_AbilityClassObtain = {41};
    }

    // Frames of play with the unit kept alive and no enemy coming: only the attacks draw.
    void Play(int frames) { PlayDivine(frames); }

    BM* StartBattle() {
        BM* battle = StartDivineBattle(20261228, {41});
        if (battle)
            for (const char* spawner : {"Create_UnitEnemy", "Create_UnitEnemySpecial", "Create_UnitEnemyVoid", "EnemyLevelUp"})
                battle->StopRoutine(spawner);
        return battle;
    }

    // For each object that starts drawing after `launch`, the largest area it covers in one frame
    // over the next second and a half. An object seen only as faint frames (a tail fading out
    // of a blast begun before) has nothing solid to judge and is left out. `group` names the object a renderer belongs to, or null to leave it out.
    template <typename Launch, typename Group>
    std::map<const engine::GameObject*, double> LargestAreas(Launch launch, Group group, const std::string& picture) {
        std::set<const engine::SpriteRenderer*> before;
        for (const engine::SpriteRenderer* r : engine::SpriteRenderer::All())
            if (Drawing(*r)) before.insert(r);
        launch();
        std::map<const engine::GameObject*, double> largest;
        for (int f = 0; f < 90; ++f) {
            Play(1);
            std::map<const engine::GameObject*, double> area;
            for (const engine::SpriteRenderer* r : engine::SpriteRenderer::All()) {
                if (before.count(r) || !Drawing(*r)) continue;
                const engine::GameObject* o = group(*r);
                const double a = o ? BodyArea(*r) : 0.0;
                if (a > 0.0) area[o] += a;
            }
            for (const auto& [o, a] : area) largest[o] = std::max(largest[o], a);
            if (f == 15) {
                std::vector<std::uint8_t> frame;
                if (engine::SoftwareFrame::Render(engine::SceneManager::Active(), frame))
                    engine::SoftwareFrame::SavePng((std::filesystem::current_path() / picture).string(), frame,
                                                   static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));
            }
        }
        return largest;
    }
};

TEST_F(AttackLooks, EveryAttackCoversAMinimumAreaAtItsStartSize) {
    BM* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    AU* unit = battle->Script_AllyUnit;
    ASSERT_NE(unit, nullptr);
    // The unit's own casts stay out of the measure: only what each launch makes draws anew.
    unit->StopAllRoutines();
    int measured = 0;
    for (int id = 1; id <= 75; ++id) {
        const engine::Vec3 at = unit->Transform_ObjUnit->position();
        // Many kinds draw their size, speed or path at launch, so one shot is judged by the middle
        // of a few: five launches from one seed per kind, which also keeps what ran before (a
        // scene load that took more frames with a cold cache) from moving the draws.
        const auto areas = LargestAreas(
            [&] {
                engine::Random::Seed(20261228u + static_cast<unsigned>(id));
                for (int shot = 0; shot < 5; ++shot)
                    unit->Bullet_Create(unit->Transform_ObjUnit, id, at.x + 3.0f, at.y + 2.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
            },
            AttackOf, "Attack_" + std::to_string(id) + ".png");
        Play(60);
        std::map<std::string, std::vector<double>> byPart;
        for (const auto& [object, area] : areas) byPart[object->name()].push_back(area);
        for (auto& [part, list] : byPart) {
            ++measured;
            std::sort(list.begin(), list.end());
            const double middle = list[list.size() / 2];
            EXPECT_GE(middle, kMinimumArea) << "projectile kind " << id << ": " << part << " covers " << middle
                                            << " px at its start size (the middle of " << list.size()
                                            << " launches; the least " << list.front() << ")";
        }
    }
    EXPECT_GT(measured, 0);
}

// The spirit companion appears beside the unit as soon as its spell is learned.
TEST_F(AttackLooks, TheSpiritCompanionCoversAMinimumArea) {
    BM* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    AU* unit = battle->Script_AllyUnit;
    const auto areas = LargestAreas(
        [&] {
            DB::List_AllyAbilityLearn.push_back(3);
            Find("Main Camera")->GetComponent<V_Ability_Manager>()->AbilityStatApply(2);
        },
        [&](const engine::SpriteRenderer& r) -> const engine::GameObject* {
            for (engine::GameObject* spirit : unit->Obj_UnitSpirit)
                if (spirit && (r.gameObject() == spirit || r.gameObject()->transform().IsChildOf(&spirit->transform()))) return spirit;
            return nullptr;
        },
        "Attack_spirit.png");
    ASSERT_FALSE(areas.empty()) << "no spirit appeared";
    for (const auto& [spirit, area] : areas) {
        EXPECT_GE(area, kMinimumArea) << spirit->name() << " covers " << area << " px";
    }
}

}  // namespace
