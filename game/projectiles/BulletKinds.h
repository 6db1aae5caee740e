#pragma once

// The projectile factory's bullet ids, one row each: which launcher starts the kind, from which
// pool, with which start, explosion and magic ids, and the constants that set one id of a
// family apart from the others. C_Battle_AllyUnit::Bullet_Create looks its id up here and calls
// the row's launcher; an id without a row launches nothing.

#include "game/state/BattleBoard.h"

#include <array>
#include <cstdint>

namespace bullet_kinds {

// One launcher per family; the factory keeps them in this order.
enum class Launcher : std::uint8_t {
    MagicBullet,
    Fireball,
    Electric,
    ArcaneRay,
    Thunder,
    Meteor,
    IceNova,
    Tornado,
    Tsunami,
    Incinerate,
    EnergyBullet,
    Blizzard,
    Spirit,
    Spear,
    GhostBlast,
    DestroyField,
    GravityOrb,
    HpBallBomb,
    LevelUpBlast,
    LavaField,
    Count
};

// A uniform draw U(lo, hi); the empty span draws nothing.
struct Span {
    float lo = 0.0f, hi = 0.0f;
    constexpr bool drawn() const { return lo != hi; }
};

// The depth jitter of the stars, tornadoes 39 and 60 and the lava field.
inline constexpr Span kDepthJitter{0.001f, 0.0041f};

// Where a row's spread or pierce is the skill's applied value instead of a constant.
inline constexpr float kSkillValue = -1.0f;
// The destroy field's magic id comes from the caller's special value.
inline constexpr int kMagicFromCaller = -1;

// What sets an id apart where a constant cannot say it.
enum Quirk : std::uint16_t {
    kPowerScaled = 1u << 0,   // fireball 6: the cast power scales every shot's damage, area and size
    kStar = 1u << 1,          // 75: every shot from the constellation hub onto one drawn landing point
    kWithArea = 1u << 2,      // magic bullet 8: explodes with the magic-bullet area
    kAtAim = 1u << 3,         // placed at the aim point instead of the caster (ice nova 35, spirit 56)
    kFollowUps = 1u << 4,     // thunder 38: 0 to 2 follow-up strikes in special value 1
    kCountsNovas = 1u << 5,   // ice nova 35: carries the unit's nova count, then raises it
    kStuns = 1u << 6,         // ice nova 48: stuns for the unit's stun time instead of freezing
    kNoFreeze = 1u << 7,      // blizzard 50
    kDirections = 1u << 8,    // tsunami 49: one of seven directions from the special value, freezing
    kFromCaster = 1u << 9,    // tsunami 63: from the caster to the aim point
    kCountsFlames = 1u << 10, // incinerate 47: carries the unit's flame count in special value 1
    kSharedDraw = 1u << 11,   // energy bullet 33: one draw sizes the bullet and its explosion
    kFromNowhere = 1u << 12,  // spirit 43, 56: launched from (0, 0), so the spread turns them any way
    kNoTarget = 1u << 13,     // spirit 43: aimed at (0, 0) too
    kSunk = 1u << 14,         // tornadoes 39, 60: placed below `z` (0: the caster's depth) by the jitter
};

struct BulletKind {
    int id = 0;
    Launcher launcher = Launcher::Count;
    BattleBoard::Pool* pool = nullptr;
    int startId = 0;      // the bullet, explosion, tornado or ground-patch id of the start call
    int explosionId = 0;  // a projectile's own explosion
    int magicId = 0;      // the damage statistics entry its hits count toward
    const char* sound = nullptr;  // played, with soundNum, before the launch
    int soundNum = 0;
    float spread = 0.0f;
    float pierce = 0.0f;
    float z = 0.0f;       // the placement's world depth, where the family has a fixed one
    Span sizeRan{};       // the random factor of the size (of the area, for an explosion)
    Span speedRan{};
    Span dx{}, dy{};      // the random placement offsets around the caster
    float toX = 0.0f, toY = 0.0f;  // a wave's target beside the aim point
    float size = 0.0f, speed = 0.0f;  // a kind's own size and speed where no applied value gives them
    float extraSize = 0.0f;  // the size share of a fireball's extra shots
    int shots = 1;        // objects per call
    float turn = 0.0f;    // the offset of the second shot; a third takes its negative
    float sv1 = 0.0f, sv4 = 0.0f;  // constant special values
    std::uint16_t quirks = 0;

    constexpr bool has(Quirk q) const { return (quirks & q) != 0; }
};

using L = Launcher;
using BM = BattleBoard;

// Tsunami 49's directions 1 to 7 (0: none), seven points about 9.595 from the start.
inline constexpr float kTsunamiDx[8] = {0.0f, -6.259f, -9.588f, -5.697f, 2.484f, 8.795f, 8.483f, 1.782f};
inline constexpr float kTsunamiDy[8] = {0.0f, -7.272f, 0.359f, 7.721f, 9.268f, 3.836f, -4.484f, -9.428f};

// clang-format off
inline constexpr std::array kRows{
    // Magic bullets.
    BulletKind{.id = 1, .launcher = L::MagicBullet, .pool = &BM::List_BulletAlly_Empty, .startId = 1, .magicId = 1, .pierce = kSkillValue},
    BulletKind{.id = 3, .launcher = L::MagicBullet, .pool = &BM::List_BulletAlly_Empty, .startId = 3, .magicId = 1, .pierce = 999.0f},
    BulletKind{.id = 8, .launcher = L::MagicBullet, .pool = &BM::List_BulletAlly_Empty, .startId = 8, .explosionId = 8, .magicId = 1, .pierce = kSkillValue, .quirks = kWithArea},
    BulletKind{.id = 10, .launcher = L::MagicBullet, .pool = &BM::List_BulletAlly_Empty, .startId = 10, .magicId = 1, .pierce = kSkillValue},
    // Fireballs and stars.
    BulletKind{.id = 6, .launcher = L::Fireball, .pool = &BM::List_BulletFireball_Empty, .startId = 6, .explosionId = 6, .magicId = 7, .extraSize = 0.6f, .quirks = kPowerScaled},
    BulletKind{.id = 52, .launcher = L::Fireball, .pool = &BM::List_BulletFireball_Empty, .startId = 52, .explosionId = 52, .magicId = 7, .extraSize = 0.5f},
    BulletKind{.id = 75, .launcher = L::Fireball, .pool = &BM::List_BulletConstellation_Empty, .startId = 75, .explosionId = 75, .magicId = 7, .extraSize = 0.5f, .quirks = kStar},
    // Electric bolts.
    BulletKind{.id = 2, .launcher = L::Electric, .pool = &BM::List_BulletElectric_Empty, .startId = 2, .magicId = 13, .spread = 900.0f, .pierce = 999.0f, .z = 9.999f, .sizeRan = {0.92f, 1.15f}},
    BulletKind{.id = 57, .launcher = L::Electric, .pool = &BM::List_BulletElectric_Empty, .startId = 57, .magicId = 13, .spread = 60.0f, .pierce = 999.0f, .z = 9.999f},
    // -1 asks the first bolt of a chain to draw its counter.
    BulletKind{.id = 59, .launcher = L::Electric, .pool = &BM::List_BulletElectric_Empty, .startId = 59, .magicId = 13, .spread = 900.0f, .pierce = 999.0f, .z = 9.999f, .sizeRan = {0.92f, 1.15f}, .sv1 = -1.0f},
    // Arcane rays.
    BulletKind{.id = 4, .launcher = L::ArcaneRay, .pool = &BM::List_BulletArcaneRay_Empty, .startId = 4, .magicId = 18},
    BulletKind{.id = 40, .launcher = L::ArcaneRay, .pool = &BM::List_BulletArcaneRay_Empty, .startId = 40, .magicId = 18},
    BulletKind{.id = 51, .launcher = L::ArcaneRay, .pool = &BM::List_BulletArcaneRay_Empty, .startId = 51, .magicId = 18, .shots = 2, .turn = 180.0f},
    BulletKind{.id = 67, .launcher = L::ArcaneRay, .pool = &BM::List_BulletArcaneRay_Empty, .startId = 67, .magicId = 18},
    // Thunder strikes.
    BulletKind{.id = 7, .launcher = L::Thunder, .pool = &BM::List_ExplosionAlly_Thunder_Empty, .startId = 7, .magicId = 5, .z = 10.0f},
    BulletKind{.id = 38, .launcher = L::Thunder, .pool = &BM::List_ExplosionAlly_Thunder_Empty, .startId = 38, .magicId = 5, .z = 10.0f, .quirks = kFollowUps},
    BulletKind{.id = 41, .launcher = L::Thunder, .pool = &BM::List_ExplosionAlly_Thunder_Empty, .startId = 41, .magicId = 5, .z = 10.0f, .dx = {-3.1f, 3.1f}, .dy = {-4.5f, 4.5f}},
    BulletKind{.id = 58, .launcher = L::Thunder, .pool = &BM::List_ExplosionAlly_Thunder_Empty, .startId = 58, .magicId = 5, .z = 10.0f},
    // Meteors.
    BulletKind{.id = 9, .launcher = L::Meteor, .pool = &BM::List_ExplosionAlly_Meteor_Empty, .startId = 9, .magicId = 10, .z = 10.0f, .dx = {-2.625f, 2.625f}, .dy = {-2.625f, 2.625f}},
    BulletKind{.id = 32, .launcher = L::Meteor, .pool = &BM::List_ExplosionAlly_Meteor_Empty, .startId = 32, .magicId = 10, .z = 10.0f, .dx = {-2.625f, 2.625f}, .dy = {-2.625f, 2.625f}},
    BulletKind{.id = 54, .launcher = L::Meteor, .pool = &BM::List_ExplosionAlly_Meteor_Empty, .startId = 54, .magicId = 10, .z = 10.0f, .dx = {-2.45f, 2.45f}, .dy = {-2.55f, 2.55f}},
    // Ice novas.
    BulletKind{.id = 12, .launcher = L::IceNova, .pool = &BM::List_IceNova_Empty, .startId = 12, .magicId = 2, .z = 50.03f},
    BulletKind{.id = 35, .launcher = L::IceNova, .pool = &BM::List_IceNova_Empty, .startId = 35, .magicId = 2, .z = 50.03f, .quirks = kAtAim | kCountsNovas},
    BulletKind{.id = 48, .launcher = L::IceNova, .pool = &BM::List_IceNova_Empty, .startId = 48, .magicId = 2, .z = 50.03f, .quirks = kStuns},
    // Tornadoes.
    BulletKind{.id = 13, .launcher = L::Tornado, .pool = &BM::List_Tornado_Empty, .startId = 13, .magicId = 12, .spread = 120.0f},
    BulletKind{.id = 39, .launcher = L::Tornado, .pool = &BM::List_Tornado_Empty, .startId = 39, .magicId = 12, .spread = 120.0f, .z = 50.02f, .quirks = kSunk},
    BulletKind{.id = 60, .launcher = L::Tornado, .pool = &BM::List_Tornado_Empty, .startId = 60, .magicId = 12, .spread = 180.0f, .quirks = kSunk},
    // Tsunami waves: from the aim point toward a point beside it.
    BulletKind{.id = 14, .launcher = L::Tsunami, .pool = &BM::List_BulletTsunami_Empty, .startId = 14, .magicId = 9, .pierce = 999.0f, .z = 50.01f, .sizeRan = {0.9f, 1.1f}, .toX = 4.9f, .toY = -8.25f},
    BulletKind{.id = 37, .launcher = L::Tsunami, .pool = &BM::List_BulletTsunami_Empty, .startId = 37, .magicId = 9, .pierce = 999.0f, .z = 50.01f, .sizeRan = {0.9f, 1.1f}, .toX = 6.37f, .toY = -10.725f},
    BulletKind{.id = 49, .launcher = L::Tsunami, .pool = &BM::List_BulletTsunami_Empty, .startId = 49, .magicId = 9, .pierce = 999.0f, .z = 50.01f, .sizeRan = {0.9f, 1.1f}, .quirks = kDirections},
    BulletKind{.id = 63, .launcher = L::Tsunami, .pool = &BM::List_BulletTsunami_Empty, .startId = 63, .magicId = 9, .pierce = 999.0f, .z = 50.01f, .sizeRan = {0.9f, 1.1f}, .quirks = kFromCaster},
    // Incinerate flames; 10015 is the stacking tag of the enemy's damage intake.
    BulletKind{.id = 15, .launcher = L::Incinerate, .pool = &BM::List_Incinerate_Empty, .startId = 15, .magicId = 15, .spread = 80.0f, .pierce = 999.0f, .sv4 = 10015.0f},
    BulletKind{.id = 47, .launcher = L::Incinerate, .pool = &BM::List_Incinerate_Empty, .startId = 47, .magicId = 15, .spread = 80.0f, .pierce = 999.0f, .sv4 = 10015.0f, .quirks = kCountsFlames},
    BulletKind{.id = 64, .launcher = L::Incinerate, .pool = &BM::List_Incinerate_Empty, .startId = 64, .magicId = 15, .spread = 80.0f, .pierce = 999.0f, .sv4 = 10015.0f},
    BulletKind{.id = 65, .launcher = L::Incinerate, .pool = &BM::List_Incinerate_Empty, .startId = 65, .magicId = 15, .spread = 0.0f, .pierce = 999.0f, .shots = 3, .turn = 40.0f, .sv4 = 10015.0f},
    // Energy bullets.
    BulletKind{.id = 16, .launcher = L::EnergyBullet, .pool = &BM::List_EnergyBullet_Empty, .startId = 16, .magicId = 16, .spread = 220.0f, .pierce = 999.0f, .sizeRan = {0.5f, 1.2f}, .speedRan = {0.6f, 1.25f}},
    BulletKind{.id = 33, .launcher = L::EnergyBullet, .pool = &BM::List_EnergyBullet_Empty, .startId = 33, .magicId = 16, .spread = 900.0f, .pierce = 999.0f, .sizeRan = {0.5f, 1.2f}, .speedRan = {0.6f, 1.5f}, .quirks = kSharedDraw},
    BulletKind{.id = 36, .launcher = L::EnergyBullet, .pool = &BM::List_EnergyBullet_Empty, .startId = 36, .magicId = 16, .spread = 220.0f, .pierce = 999.0f, .sizeRan = {0.6f, 1.1f}, .speedRan = {0.6f, 1.25f}},
    BulletKind{.id = 66, .launcher = L::EnergyBullet, .pool = &BM::List_EnergyBullet_Empty, .startId = 66, .magicId = 16, .spread = 220.0f, .pierce = 999.0f, .sizeRan = {0.5f, 1.2f}, .speedRan = {0.5f, 1.2f}},
    // Blizzards.
    BulletKind{.id = 17, .launcher = L::Blizzard, .pool = &BM::List_ExplosionAlly_Blizzard_Empty, .startId = 17, .magicId = 17, .z = 10.0f, .dx = {-2.72f, 2.72f}, .dy = {-3.45f, 3.45f}},
    BulletKind{.id = 34, .launcher = L::Blizzard, .pool = &BM::List_ExplosionAlly_Blizzard_Empty, .startId = 34, .magicId = 17, .z = 10.0f, .dx = {-2.72f, 2.72f}, .dy = {-3.45f, 3.45f}},
    BulletKind{.id = 50, .launcher = L::Blizzard, .pool = &BM::List_ExplosionAlly_Blizzard_Empty, .startId = 50, .magicId = 17, .z = 10.0f, .sizeRan = {0.85f, 1.15f}, .dx = {-1.8f, 1.8f}, .dy = {-1.9f, 1.9f}, .quirks = kNoFreeze},
    // Spirit bullets.
    BulletKind{.id = 19, .launcher = L::Spirit, .pool = &BM::List_SpiritBullet_Empty, .startId = 19, .magicId = 3, .spread = 10.0f, .pierce = 999.0f, .z = 9.999f},
    BulletKind{.id = 31, .launcher = L::Spirit, .pool = &BM::List_SpiritBullet_Empty, .startId = 31, .magicId = 3, .spread = 10.0f, .pierce = 999.0f, .z = 9.999f},
    BulletKind{.id = 43, .launcher = L::Spirit, .pool = &BM::List_SpiritBullet_Empty, .startId = 43, .magicId = 3, .spread = 900.0f, .pierce = 999.0f, .z = 9.999f, .quirks = kFromNowhere | kNoTarget},
    BulletKind{.id = 56, .launcher = L::Spirit, .pool = &BM::List_SpiritBullet_Empty, .startId = 56, .magicId = 3, .spread = 900.0f, .pierce = 999.0f, .z = 9.999f, .quirks = kAtAim | kFromNowhere},
    // Single kinds.
    BulletKind{.id = 69, .launcher = L::Spear, .pool = &BM::List_Gaebolg_Empty, .startId = 69, .magicId = 57, .spread = 30.0f, .pierce = 999.0f, .size = 1.0f, .speed = 0.067f},
    BulletKind{.id = 18, .launcher = L::GhostBlast, .pool = &BM::List_ExplosionAlly_Ghost_Empty, .startId = 18, .magicId = 11},
    BulletKind{.id = 53, .launcher = L::DestroyField, .pool = &BM::List_DestroyField_Empty, .startId = 53, .magicId = kMagicFromCaller},
    // 100182 is the pull tag of the enemy's damage intake.
    BulletKind{.id = 68, .launcher = L::GravityOrb, .pool = &BM::List_ExplosionAlly_GravityOrb_Empty, .startId = 68, .magicId = 53, .sv1 = 100182.0f},
    BulletKind{.id = 70, .launcher = L::HpBallBomb, .pool = &BM::List_ExplosionAlly_HpBallBomb_Empty, .startId = 70, .magicId = 55},
    BulletKind{.id = 71, .launcher = L::LevelUpBlast, .pool = &BM::List_ExplosionAlly_LevelUp_Empty, .startId = 71, .magicId = 51},
    // The lava field starts ground patch 4.
    BulletKind{.id = 62, .launcher = L::LavaField, .pool = &BM::List_MeteorLand_Empty, .startId = 4, .magicId = 20, .sound = "Explosion", .soundNum = 62, .z = 50.09f, .dx = {-3.3f, 3.3f}, .dy = {-5.5f, 5.5f}},
};
// clang-format on

inline constexpr int kMaxId = 75;

namespace detail {
constexpr std::array<std::int8_t, kMaxId + 1> Index() {
    std::array<std::int8_t, kMaxId + 1> index{};
    for (auto& i : index) i = -1;
    for (std::size_t r = 0; r < kRows.size(); ++r) index[static_cast<std::size_t>(kRows[r].id)] = static_cast<std::int8_t>(r);
    return index;
}
inline constexpr std::array<std::int8_t, kMaxId + 1> kIndex = Index();
}  // namespace detail

// The row of a bullet id, or null for an id outside 1 to 75 or without a kind.
constexpr const BulletKind* Find(int id) {
    if (static_cast<unsigned>(id - 1) >= static_cast<unsigned>(kMaxId)) return nullptr;
    const int r = detail::kIndex[static_cast<std::size_t>(id)];
    return r < 0 ? nullptr : &kRows[static_cast<std::size_t>(r)];
}

}  // namespace bullet_kinds
