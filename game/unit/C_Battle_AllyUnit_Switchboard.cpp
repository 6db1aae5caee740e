// The second half of the recompute: every skill, trait variant, passive and zone started or
// stopped by name against its running flag, the ids the learned traits choose, the cooldown
// bars, the snapshots, the level-up blast and, on the first run of a battle, the unit's life.
// Every decision is taken anew at each recompute; the flags make a repeated start harmless.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleFlow.h"
#include "game/state/ElectricZoneBoard.h"
#include "game/state/ShieldBoard.h"
#include "game/state/Z_Database.h"
#include "game/unit/UnitSkillObjects.h"

#include <algorithm>
#include <cmath>

namespace {

using DB = Z_Database;
using engine::Clamp;
using engine::kNoLimit;

// Tells whether the id is in the learned list. A duplicate entry has no further effect, so a
// trait's multiplier is applied once per recompute however often its id is listed.
bool Learned(int id) {
    const auto& list = DB::List_AllyAbilityLearn;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// A missing object counts as hidden, which lets the bar placement below treat an absent bar like
// one that is switched off.
bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }
void Place(engine::GameObject* o, float x, float y) {
    if (o) o->transform().setLocalPosition({x, y, 0.0f});
}
void Tint(engine::SpriteRenderer* r, engine::Color c) {
    if (r) r->setColor(c);
}
engine::Color Rgb255(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Frames are looked up under key 1, not 0. An item outside the list or a map without that key
// gives null, and `find` leaves the shared map unchanged where the index operator would insert an
// entry.
const engine::Sprite* FirstFrame(const std::vector<FrameMap>& maps, int item) {
    if (item < 0 || item >= static_cast<int>(maps.size())) return nullptr;
    auto it = maps[static_cast<std::size_t>(item)].find(1);
    return it == maps[static_cast<std::size_t>(item)].end() ? nullptr : it->second;
}

}  // namespace

// Acts on changes only: the flag remembers whether the routine was started, so repeated recomputes
// neither restart it nor stop it twice. `on` and `off` are separate because a caller's value may
// satisfy neither, and then the present state is kept.
void C_Battle_AllyUnit::SwitchRoutine(std::string_view name, bool on, bool off, bool& flag) {
    if (on && !flag) {
        // The flag is written before the start, so a routine that looks at it from its first step
        // finds it set.
        flag = true;
        StartRoutine(name);
    } else if (off && flag) {
        flag = false;
        StopRoutine(name);
    }
}

// A one-way swap from a skill's base routine to its trait variant. The flag is not cleared here,
// and SwitchSkillRoutines reads it later to pick the right name when the skill is switched back
// on.
void C_Battle_AllyUnit::ReplaceRoutine(bool& traitFlag, std::string_view from, std::string_view to) {
    if (traitFlag) return;
    traitFlag = true;
    StopRoutine(from);
    StartRoutine(to);
}

// Runs the recompute in a fixed order: derived values, default ids, routines, traits, companions,
// passives, bars, snapshots, then HP. Later steps read what earlier ones wrote, so moving a call
// can change the result even where the code still builds.
void C_Battle_AllyUnit::StartInformation_B() {
    // Body.
    if (Rigidbody_ObjUnit) Rigidbody_ObjUnit->isKinematic = false;
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(true);
    if (Obj_Unit) {
        // A unit whose object name is not a number gets 0, so test IsNameNum before relying on
        // Unit_NameInt.
        IsNameNum = Obj_Unit->nameIsInt();
        Unit_NameInt = IsNameNum ? Obj_Unit->nameInt() : 0;
    }
    SoundEffect_Death = 1;

    // The trait steps multiply applied fields in place and count on this call having set them
    // afresh. Were a field left over from the previous run, a factor of 2.5 would become 6.25 at
    // the second recompute.
    DeriveAppliedValues();

    // Look. Experiment 0 (none) and unknown ids wear look 1, so the unit always has walk frames.
    if (DB::Game_AreaID == 3) Show(Obj_Vision01, true);
    switch (DB::Game_ApplyExperimentID) {
        case 2: DB::Dictionary_ApplyUnitAllyMotion = DB::Dictionary_UnitAllyMotion02; break;
        case 3: DB::Dictionary_ApplyUnitAllyMotion = DB::Dictionary_UnitAllyMotion03; break;
        case 4: DB::Dictionary_ApplyUnitAllyMotion = DB::Dictionary_UnitAllyMotion04; break;
        case 5: DB::Dictionary_ApplyUnitAllyMotion = DB::Dictionary_UnitAllyMotion05; break;
        default: DB::Dictionary_ApplyUnitAllyMotion = DB::Dictionary_UnitAllyMotion01; break;
    }
    ApplyUnitSpriteAlpha = 1.0f;
    Tint(Motion_Unit, {1.0f, 1.0f, 1.0f, 1.0f});

    // Counters run by routines.
    if (ApplySecSumHitDamageRatio == 0.0f) {
        SecSumHitDamagePlayON = false;
        // The status panel multiplies by this factor, so it has to return to the neutral 1 when
        // the counter is switched off.
        ApplySecSumHitDamageRatio_Cal = 1.0f;
        ApplySecSumHitDamageRatio_Count = 0.0f;
        StopRoutine("Play_SecSumHitDamageCount");
    } else if (!SecSumHitDamagePlayON) {
        // The counter is reset only on the change from off to on. A recompute in the middle of a
        // battle therefore leaves the accumulated value alone.
        SecSumHitDamagePlayON = true;
        ApplySecSumHitDamageRatio_Cal = 1.0f;
        ApplySecSumHitDamageRatio_Count = 0.0f;
        StartRoutine("Play_SecSumHitDamageCount");
    }
    if (DB::AllyUnitVar_EvolutionValueNum > 0.0f) {
        if (!EvolutionPlayON) {
            EvolutionPlayON = true;
            StartRoutine("Play_EvolutionStat");
        }
        // The flag stays set, so the finished evolution is not started again.
        if (ApplyEvolutionTime > 19) StopRoutine("Play_EvolutionStat");
    }

    // Default ids before the traits change them.
    BulletID_Fireball = 6;
    BulletID_Tsunami = 14;
    BulletID_Meteor = 9;
    BulletID_Electric = 2;
    BulletID_MagicBullet = 1;
    BulletID_IceNova = 12;
    BulletID_Spirit = 19;
    BulletID_Thunder = 7;
    BulletID_Incinerate = 15;
    BulletID_EnergyBullet = 16;
    BulletID_Blizzard = 17;
    BulletID_ArcaneRay = 4;
    BulletID_LavaField = 62;
    SoundID_BlizzardFall = 13;
    SoundID_TornadoCreate = 7;
    // Returns to 1 at each recompute. SwitchElectricZone writes 2 again while the zone is on and
    // trait 427 is learned, even if the zone was started long before.
    ApplyID_ElectricZone = 1;
    ApplyID_Tornado = 13;
    LavaField_SpecialVar01 = UnitApply_LavaFieldHitDamageRatioNum > 0.0f ? 62 : 0;
    ApplyID_Satellite = UnitApply_SatelliteExplosionArea > 0.0f ? 5 : 4;

    // Must come before ApplyTraits: a newly switched-on skill starts its base routine here, and
    // the trait step then swaps it for the variant. In the reverse order the swap would stop a
    // base routine that had not started yet.
    SwitchSkillRoutines();
    ApplyTraits();
    SwitchArmageddonGhostShield();
    SetUpCompanions();
    SwitchPassives();
    // Counts the visible bars, so it has to follow the two steps that show or hide them: the
    // Armageddon and ghost switches and the Spring passive.
    PlaceCooldownBars();
    // Taken after the traits, so the snapshots include their multipliers: a magic bullet damage of
    // 10 with trait 362 is stored as 25.
    TakeSnapshots();

    // The death frames use the raw experiment id, without the fallback to look 1 that the walk
    // frames have. They stay null when the id has no entry.
    Motion_DeathA = FirstFrame(DB::SpriteDict_UnitMotion_DeathA, DB::Game_ApplyExperimentID);
    Motion_DeathB = FirstFrame(DB::SpriteDict_UnitMotion_DeathB, DB::Game_ApplyExperimentID);
    Motion_DeathC = FirstFrame(DB::SpriteDict_UnitMotion_DeathC, DB::Game_ApplyExperimentID);
    ShaderGUItext = engine::Shader::Find(engine::Shader::kGuiText);
    ShaderSpritesDefault = engine::Shader::Find(engine::Shader::kSpritesDefault);

    if (IsLevelUpON) {
        // Cleared before the blast is considered, so a level-up is used up by this run even when
        // the conditions below prevent the blast.
        IsLevelUpON = false;
        if (DB::AllyUnitVar_LvUpExplosionRatio > 0.0f && DB::ApplyStartAbilityNum <= 1.0f)
            Bullet_Create(Transform_ObjUnit, 71, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }

    Unit_StatBuff();
    StartLife();
}

void C_Battle_AllyUnit::SwitchSkillRoutines() {
    // A skill whose trait replaced its routine is stopped and started under the variant's name.
    struct Row {
        std::string_view name;
        // At 1 or more the skill is on, at exactly 0 it is off; a value in between changes
        // nothing.
        float sw;
        // Points at the member itself, so the loop's writes outlast this local table, which is
        // rebuilt on each call.
        bool* flag;
        // Null for a skill with no variant routine, and the loop checks this before reading it.
        bool* variantFlag;
        std::string_view variant;
    };
    const Row rows[] = {
        {"Unit_DistanceAttack", UnitApply_MagicBullet_P, &IsMagicBullet_P, &IsWildShot_P, "Play_WildShot"},
        {"Play_Fireball", UnitApply_Fireball_P, &IsFireball_P, &IsConstellation_P, "Play_IsConstellation"},
        {"Play_ThunderA", UnitApply_Thunder_P, &IsThunderA_P, &IsThunderC_P, "Play_ThunderC"},
        {"Play_Electric", UnitApply_Electric_P, &IsElectric_P, &IsSuperconductivity_P, "Play_Superconductivity"},
        {"Play_IceNova", UnitApply_IceNova_P, &IsIceNova_P, nullptr, {}},
        {"Play_Tornado", UnitApply_Tornado_P, &IsTornado_P, &IsVoid_P, "Play_Void"},
        {"Play_Tsunami", UnitApply_Tsunami_P, &IsTsunami_P, nullptr, {}},
        {"Play_Meteor", UnitApply_Meteor_P, &IsMeteor_P, nullptr, {}},
        {"Play_Incinerate", UnitApply_Incinerate_P, &IsIncinerate_P, nullptr, {}},
        {"Play_EnergyBullet", UnitApply_EnergyBullet_P, &IsEnergyBullet_P, &IsFlare_P, "Play_Flare"},
        {"Play_Blizzard", UnitApply_Blizzard_P, &IsBlizzard_P, &IsBlaze_P, "Play_Blaze"},
        {"Play_ArcaneRay", UnitApply_ArcaneRay_P, &IsArcaneRay_P, &IsElectromagnetic_P, "Play_ArcaneRay_Electromagnetic"},
        {"Play_LavaField", UnitApply_LavaField_P, &IsLavaField_P, nullptr, {}},
    };
    for (const Row& r : rows) {
        // True once a trait has replaced the routine in an earlier recompute. With trait 421 the
        // first run starts Play_Fireball and ReplaceRoutine swaps it for Play_IsConstellation. If
        // the skill goes to 0 and later returns to 1, the variant starts directly, since
        // ReplaceRoutine then finds its flag set and does nothing.
        const bool variant = r.variantFlag && *r.variantFlag;
        if (r.sw >= 1.0f && !*r.flag) {
            *r.flag = true;
            StartRoutine(variant ? r.variant : r.name);
        } else if (r.sw == 0.0f && *r.flag) {
            *r.flag = false;
            // The base name is stopped in either case, the variant only if it was in use. The
            // variant flag stays set for the next start.
            StopRoutine(r.name);
            if (variant) StopRoutine(r.variant);
        }
    }

    // Either source is enough to keep the circle available: with the skill at 0 and the cast value
    // at 1 the sum is 1. It is switched off when the sum is exactly 0.
    const float circle = UnitApply_MagicCircle_P + UnitApply_MagicCircleCastPossibleValue;
    if (circle >= 1.0f && !IsMagicCircle_P) {
        IsMagicCircle_P = true;
        StartRoutine("Play_MagicCircle");
        // The default tint is given at the start only. Traits 524 to 526 run later in the same
        // recompute and paint over it.
        Tint(SpriteRenderer_MagicCircleA, Rgb255(255.0f, 225.0f, 125.0f));
        Tint(SpriteRenderer_MagicCircleB, Rgb255(255.0f, 225.0f, 125.0f));
    } else if (circle == 0.0f && IsMagicCircle_P) {
        IsMagicCircle_P = false;
        StopRoutine("Play_MagicCircle");
        // Has to be cleared by hand, because the routine is stopped from outside. If it stayed
        // true, TakeSnapshots would go on shortening the skill periods and the status panel would
        // go on counting the circle's factor.
        MagicCirclePlayON = false;
        Show(Obj_MagicCircleMid, false);
        StopRoutine("Play_MagicCircleEffectA");
        StopRoutine("Play_MagicCircleEffectB");
    }
}

// Each strike adds 20 points to the area bonus, the down value multiplies and stops at 0, and the
// product is rounded in hundredths. With a base of 100, three strikes and no other changes: 100 *
// 1.6 = 160, which returns 1.6.
float C_Battle_AllyUnit::ThunderStrikeArea(float strikes) const {
    return Clamp(std::nearbyint(UnitBase_ThunderArea *
                                ((DB::AllyUnitVar_ThunderAreaU + 100.0f + Clamp(strikes * 20.0f, 0.0f, kNoLimit)) * 0.01f) *
                                Clamp((100.0f - DB::AllyUnitVar_ThunderAreaD) * 0.01f, 0.0f, kNoLimit) * UnitApply_MagicAreaRatio) *
                     0.01f,
                 0.0f, kNoLimit);
}

// Losing a trait is not handled evenly: the ids and multipliers follow the learned list at each
// run, while a swapped routine and its flag stay as they are. IsDestroyField_P and IsRapture_P are
// assigned directly and so can turn false again.
void C_Battle_AllyUnit::ApplyTraits() {
    ApplyTraits_MagicBullet();
    ApplyTraits_IceNovaToFireball();
    SwitchElectricZone();
    ApplyTraits_TsunamiToRapture();
    ApplyTraits_IncinerateToLavaField();
}

void C_Battle_AllyUnit::ApplyTraits_MagicBullet() {
    if (Learned(362)) {
        BulletID_MagicBullet = 3;
        UnitApply_MagicBulletDamage *= 2.5f;
    }
    if (Learned(363)) {
        BulletID_MagicBullet = 8;
        // Replaces the derived area instead of scaling it, so for this trait the general magic
        // area ratio is the whole value.
        UnitApply_MagicBulletArea = UnitApply_MagicAreaRatio;
    }
    if (Learned(364)) BulletID_MagicBullet = 10;
    if (Learned(366)) {
        UnitApply_MagicBulletAccuracyAim = 900.0f;
        ReplaceRoutine(IsWildShot_P, "Unit_DistanceAttack", "Play_WildShot");
    }
    if (Learned(367)) {
        // Refreshed outside the start guard below, so the doubles follow a change of attack speed
        // at the next recompute.
        Doppelganger_MagicBulletASpeed = UnitApply_MagicBulletASpeed;
        // The doubles copy the sprite's x and y, including the sign of x, and get a depth of 1.
        // Without a sprite they fall back to a scale of 1. Their arrays are used from index 1 to
        // 3.
        const engine::Vec3 s = Transform_ObjUnitSprite ? Transform_ObjUnitSprite->localScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
        for (int k = 1; k <= 3; ++k)
            if (Transform_ObjUnitDoppelganger[k]) Transform_ObjUnitDoppelganger[k]->setLocalScale({s.x, s.y, 1.0f});
        if (!IsDoppelganger_P) {
            IsDoppelganger_P = true;
            for (int k = 1; k <= 3; ++k) Show(Obj_UnitDoppelganger[k], true);
            // The doubles have attack routines of their own, so the plain attack is stopped before
            // those start. The guard keeps a later recompute from launching all seven again.
            StopRoutine("Unit_DistanceAttack");
            for (std::string_view n : {"Play_Doppelganger_MotionAll", "Play_Doppelganger01_Motion", "Play_Doppelganger02_Motion",
                                       "Play_Doppelganger03_Motion", "Play_Doppelganger01_Attack",
                                       "Play_Doppelganger02_Attack", "Play_Doppelganger03_Attack"})
                StartRoutine(n);
        }
    }
}

void C_Battle_AllyUnit::ApplyTraits_IceNovaToFireball() {
    if (Learned(372)) BulletID_IceNova = 35;
    if (Learned(373)) {
        BulletID_IceNova = 48;
        UnitApply_IceNovaDamage *= 2.5f;
    }
    if (Learned(401)) BulletID_Thunder = 38;
    if (Learned(402)) {
        BulletID_Thunder = 41;
        ReplaceRoutine(IsThunderC_P, "Play_ThunderA", "Play_ThunderC");
    }
    if (Learned(403)) {
        BulletID_Thunder = 58;
        // Turns the strike count into area: ThunderNum 3 adds 60 points to the bonus. The area is
        // computed anew from the base, which overwrites the derived value, while damage and period
        // are scaled from theirs.
        UnitApply_ThunderArea = ThunderStrikeArea(UnitApply_ThunderNum);
        UnitApply_ThunderDamage *= 5.0f;
        UnitApply_ThunderPSpeed *= 2.0f;
    }
    // Both values are filled in whether or not trait 409 is learned, and TakeSnapshots copies the
    // damage in either case. The flag below tells whether the trait is active.
    UnitApply_DestroyFieldDamage = 100.0f;
    UnitApply_DestroyFieldArea = UnitApply_MagicAreaRatio;
    IsDestroyField_P = Learned(409);
    if (Learned(420)) BulletID_Fireball = 52;
    if (Learned(421)) {
        BulletID_Fireball = 75;
        // Written before the swap, so the variant routine finds its duration when it starts. A
        // duration ratio of 1.2 gives 120.
        ConstellationTime = engine::RoundToInt(UnitApply_MagicDurationRatio * 100.0f);
        ReplaceRoutine(IsConstellation_P, "Play_Fireball", "Play_IsConstellation");
    }
}

void C_Battle_AllyUnit::ApplyTraits_TsunamiToRapture() {
    // The checks are independent and the last match wins the id: with 438 and 439 both learned it
    // ends as 37. Reordering them changes which trait prevails, while multipliers apply for each
    // learned trait.
    if (Learned(437)) BulletID_Tsunami = 49;
    if (Learned(438)) BulletID_Tsunami = 63;
    if (Learned(439)) {
        BulletID_Tsunami = 37;
        UnitApply_TsunamiDamage *= 2.0f;
    }
    if (Learned(446)) {
        BulletID_Meteor = 32;
        VolcanoTime = UnitApply_MagicDurationRatio * 4.0f;
    }
    if (Learned(448)) {
        BulletID_Meteor = 54;
        UnitApply_MeteorDamage *= 2.0f;
    }
    if (Learned(465)) {
        ApplyID_Tornado = 60;
        SoundID_TornadoCreate = 30;
    }
    if (Learned(466)) {
        ApplyID_Tornado = 39;
        SoundID_TornadoCreate = 21;
        UnitApply_TornadoSizeExpand *= 9.0f;
        // This is a period, so 2.5 makes the skill rarer: 4 becomes 10. The magic circle's factor
        // is applied on top of that in TakeSnapshots.
        UnitApply_TornadoPSpeed *= 2.5f;
        ReplaceRoutine(IsVoid_P, "Play_Tornado", "Play_Void");
    }
    if (Learned(473)) BulletID_Electric = 59;
    if (Learned(475)) {
        BulletID_Electric = 57;
        UnitApply_ElectricDamage *= 3.0f;
        ReplaceRoutine(IsSuperconductivity_P, "Play_Electric", "Play_Superconductivity");
    }
    IsRapture_P = Learned(480);
}

void C_Battle_AllyUnit::ApplyTraits_IncinerateToLavaField() {
    if (Learned(491)) BulletID_Incinerate = 47;
    if (Learned(492)) BulletID_Incinerate = 64;
    if (Learned(493)) BulletID_Incinerate = 65;
    if (Learned(500)) BulletID_EnergyBullet = 66;
    if (Learned(501)) {
        BulletID_EnergyBullet = 36;
        UnitApply_EnergyBulletTime *= 2.5f;
    }
    if (Learned(502)) {
        BulletID_EnergyBullet = 33;
        ReplaceRoutine(IsFlare_P, "Play_EnergyBullet", "Play_Flare");
    }
    // Set but not cleared here, unlike the flags assigned straight from Learned.
    if (Learned(507)) IsEternalWinter_P = true;
    if (Learned(510)) {
        SoundID_BlizzardFall = 16;
        BulletID_Blizzard = 34;
        UnitApply_BlizzardDamage *= 2.0f;
        UnitApply_BlizzardASpeed *= 2.2f;
    }
    if (Learned(511)) {
        SoundID_BlizzardFall = 0;
        BulletID_Blizzard = 50;
        ReplaceRoutine(IsBlaze_P, "Play_Blizzard", "Play_Blaze");
    }
    if (Learned(518)) BulletID_ArcaneRay = 51;
    if (Learned(519)) {
        BulletID_ArcaneRay = 67;
        UnitApply_ArcaneRayDamage *= 2.2f;
        // The rotation runs beside the normal ray routine instead of replacing it, so a plain
        // start behind its own flag is used. The damage factor above stays outside the guard
        // because it must be applied at each recompute.
        if (!IsHyperBeam_P) {
            IsHyperBeam_P = true;
            StartRoutine("Play_ArcaneRayMid_Rotation");
        }
    }
    if (Learned(520)) {
        BulletID_ArcaneRay = 40;
        UnitApply_ArcaneRayTime *= 4.0f;
        UnitApply_ArcaneRayTimePowerValue *= 4.0f;
        ReplaceRoutine(IsElectromagnetic_P, "Play_ArcaneRay", "Play_ArcaneRay_Electromagnetic");
    }
    // The three circle traits paint the same two sprites, so the last learned one in this order
    // decides the colour. Trait 526 also changes the size and the effect value, and those hold
    // whichever colours came before.
    if (Learned(524)) {
        Tint(SpriteRenderer_MagicCircleA, Rgb255(125.0f, 225.0f, 255.0f));
        Tint(SpriteRenderer_MagicCircleB, Rgb255(125.0f, 225.0f, 255.0f));
    }
    if (Learned(525)) {
        Tint(SpriteRenderer_MagicCircleA, Rgb255(40.0f, 20.0f, 40.0f));
        Tint(SpriteRenderer_MagicCircleB, Rgb255(40.0f, 20.0f, 40.0f));
    }
    if (Learned(526)) {
        if (Transform_ObjMagicCircleA) Transform_ObjMagicCircleA->setLocalScale({1.2f, 1.2f, 1.0f});
        if (Transform_ObjMagicCircleB) Transform_ObjMagicCircleB->setLocalScale({1.2f, 1.2f, 1.0f});
        Tint(SpriteRenderer_MagicCircleA, Rgb255(255.0f, 40.0f, 10.0f));
        Tint(SpriteRenderer_MagicCircleB, Rgb255(255.0f, 40.0f, 10.0f));
        UnitApply_MagicCircleEffectNum *= 2.0f;
    }
    if (Learned(535)) {
        UnitApply_LavaFieldSize *= 2.0f;
        UnitApply_LavaFieldPSpeed *= 3.0f;
    }
}

void C_Battle_AllyUnit::SwitchElectricZone() {
    // Null when the zone object or its component is missing. The flags and board values below are
    // still updated, and just the calls to the component are left out.
    auto* zone = Obj_ElectricZone ? Obj_ElectricZone->GetComponent<ElectricZoneCalls>() : nullptr;
    // Here anything below 1 turns the zone off, whereas the skill table asks for exactly 0.
    if (UnitApply_ElectricZone_P >= 1.0f) {
        // Outside the start guard, so a zone already running gets the new delay as well.
        ElectricZoneBoard::ElectricZone_ADelay = UnitApply_ElectricZoneADelay;
        if (!IsElectricZone_P) {
            ApplyID_ElectricZone = 1;
            ApplyID_ElectricZoneSound = 2;
            IsElectricZone_P = true;
            Show(Obj_ElectricZone, true);
            if (zone) zone->Start_ElectricZone();
        }
        // The scale follows the area: an area of 2 gives 1.65, and the fire ring widens that by
        // 1.4 to 2.31.
        const float r = UnitApply_ElectricZoneArea * 0.825f;
        // Tested before 426, so the fire ring takes precedence when both traits are learned.
        if (Learned(427)) {
            if (Transform_ObjElectricZone) Transform_ObjElectricZone->setLocalScale({1.4f * r, 1.4f * r, 1.0f});
            ApplyID_ElectricZone = 2;
            ApplyID_ElectricZoneSound = 24;
            // The ring has its own flag because trait 427 may be learned while the zone is already
            // running. On a fresh start the zone call above comes first and this one follows in
            // the same run.
            if (!IsFireRing_P) {
                IsFireRing_P = true;
                if (zone) zone->Start_FireRing();
            }
        } else if (Learned(426)) {
            SpecialValue_ElectricZone = 426.0f;
            ElectricZoneBoard::ElectricZone_AniDelay = 0.09f;
            if (Transform_ObjElectricZone) Transform_ObjElectricZone->setLocalScale({r, r, 1.0f});
            Tint(SpriteRenderer_ObjElectricZone, {0.0f, 1.0f, 0.78f, 1.0f});
        } else {
            ElectricZoneBoard::ElectricZone_AniDelay = 0.09f;
            if (Transform_ObjElectricZone) Transform_ObjElectricZone->setLocalScale({r, r, 1.0f});
        }
    } else if (IsElectricZone_P) {
        // Cleared as well, so the zone starts again should its switch come back on.
        IsElectricZone_P = false;
        IsFireRing_P = false;
        Show(Obj_ElectricZone, false);
    }
}

void C_Battle_AllyUnit::SwitchArmageddonGhostShield() {
    BattleFlow* bm = BattleManager();
    if (UnitApply_Armageddon_P >= 1.0f && !IsArmageddon_P) {
        IsArmageddon_P = true;
        // The bars stack downwards in steps of 98. Armageddon takes the top place at 485 and
        // pushes the ghost bar to 387; switching it off moves the ghost bar up again.
        Place(Obj_CooltimeBar_Armageddon, -303.0f, 485.0f);
        Place(Obj_CooltimeBar_Ghost, -303.0f, 387.0f);
        Show(Obj_CooltimeBar_Armageddon, true);
        if (bm) bm->ArmageddonAttack();
    } else if (UnitApply_Armageddon_P == 0.0f && IsArmageddon_P) {
        IsArmageddon_P = false;
        Place(Obj_CooltimeBar_Ghost, -303.0f, 485.0f);
        Show(Obj_CooltimeBar_Armageddon, false);
        if (bm) bm->ArmageddonAttack_Stop();
    }

    if (UnitApply_Ghost_P >= 1.0f && !IsGhost_P) {
        IsGhost_P = true;
        // Reads whether the Armageddon bar is visible, so the block above must have run already
        // for the ghost bar to get the right place.
        Place(Obj_CooltimeBar_Ghost, -303.0f, Shown(Obj_CooltimeBar_Armageddon) ? 387.0f : 485.0f);
        Show(Obj_CooltimeBar_Ghost, true);
        StartRoutine("Play_Ghost");
    } else if (UnitApply_Ghost_P == 0.0f && IsGhost_P) {
        IsGhost_P = false;
        Show(Obj_CooltimeBar_Ghost, false);
        StopRoutine("Play_Ghost");
    }

    // A shield whose maximum comes out at 0 is off as well: left on it would stand with no
    // charge and block every hit.
    auto* shield = Obj_Shield ? Obj_Shield->GetComponent<ShieldCalls>() : nullptr;
    // The two tests are not exact opposites. A switch value of 0.5 with a maximum of 3 meets
    // neither, and the shield then keeps its present state.
    const bool shieldOn = UnitApply_Shield_P >= 1.0f && UnitApply_ShieldMaxNum > 0;
    const bool shieldOff = UnitApply_Shield_P == 0.0f || UnitApply_ShieldMaxNum <= 0;
    if (shieldOn && !IsShield_P) {
        IsShield_P = true;
        StartRoutine("Play_Shield");
    } else if (shieldOff && IsShield_P) {
        StopRoutine("Play_Shield");
        // The regeneration bonus belongs to a standing shield, so it is withdrawn together with
        // the charges and the active mark on the shared board.
        ApplyShieldHpRegenPlus = 0.0f;
        ShieldBoard::ShieldNum = 0;
        ShieldBoard::IsShieldActive = false;
        Show(Obj_Shield, false);
        IsShield_P = false;
    }
    // Runs at each recompute while the shield is on, including the one that started it, so a
    // changed maximum reaches the shield object. The bonus is granted only if a charge is present.
    if (!shieldOff && IsShield_P) {
        if (shield) shield->Change_ShieldMax();
        if (ShieldBoard::ShieldNum > 0) ApplyShieldHpRegenPlus = ApplyShieldHpRegenNum;
    }
}

void C_Battle_AllyUnit::SwitchPassives() {
    struct Row {
        std::string_view name;
        bool on;
        bool off;
        bool* flag;
    };
    // Two rows differ from the rest: the DeathsScythe and FairyWand routines stop at exactly 0, so
    // a negative cooldown would leave them as they are, while the others stop at 0 or below.
    const Row rows[] = {
        {"Play_Enchantress", ApplyEnchantressCooldown > 0.0f, ApplyEnchantressCooldown <= 0.0f, &IsEnchantress_P},
        {"Play_DeathBellTime", ApplyDeathBellCooldown >= 1, ApplyDeathBellCooldown < 1, &IsEnemyDeathTime_P},
        {"Play_Pandora", ApplyPandoraCooldown > 0.0f, ApplyPandoraCooldown <= 0.0f, &IsPandora_P},
        {"Play_DeathsScythe", ApplyDeathsScytheCooldown > 0.0f, ApplyDeathsScytheCooldown == 0.0f, &ApplyDeathsScytheON},
        {"Play_FairyWand", ApplyFairyWandCooldown > 0.0f, ApplyFairyWandCooldown == 0.0f, &ApplyFairyWandON},
        {"Play_GravityOrb", ApplyGravityOrbCooldown > 0.0f, ApplyGravityOrbCooldown <= 0.0f, &ApplyGravityOrbON},
    };
    for (const Row& r : rows) SwitchRoutine(r.name, r.on, r.off, *r.flag);

    // Any ratio other than 0 turns the zone on, a negative one too. It is driven by its own
    // component instead of a named routine, so it cannot go through SwitchRoutine.
    if (DB::AllyUnitVar_HydraHpRatio != 0.0f && !ApplyHydraON) {
        ApplyHydraON = true;
        Show(Obj_HydraZone, true);
        if (Obj_HydraZone)
            if (auto* hydra = Obj_HydraZone->GetComponent<HydraZoneCalls>()) hydra->Start_HydraZone();
    } else if (DB::AllyUnitVar_HydraHpRatio == 0.0f && ApplyHydraON) {
        ApplyHydraON = false;
        Show(Obj_HydraZone, false);
    }

    SwitchRoutine("Play_Gaebolg", ApplyGaebolgCooldown > 0.0f, ApplyGaebolgCooldown <= 0.0f, ApplyGaebolgON);
    // SwitchRoutine does not report a change, so the flag is compared before and after. The bar is
    // then touched only when the passive really starts or stops.
    const bool springWas = IsSpring_P;
    SwitchRoutine("Play_Spring", ApplySpringCooldown > 0.0f, ApplySpringCooldown <= 0.0f, IsSpring_P);
    if (IsSpring_P != springWas) Show(Obj_CooltimeBar_Spring, IsSpring_P);
}

void C_Battle_AllyUnit::PlaceCooldownBars() {
    // The count gives the next free place below the visible bars. With ghost and Spring shown it
    // is 2: ghost sits at 485, Spring goes to 387 and Divine to 289. A hidden Spring bar is moved
    // too, which has no visible effect.
    Unit_CoolTimeNum = (Shown(Obj_CooltimeBar_Armageddon) ? 1 : 0) + (Shown(Obj_CooltimeBar_Ghost) ? 1 : 0) +
                       (Shown(Obj_CooltimeBar_Spring) ? 1 : 0);
    switch (Unit_CoolTimeNum) {
        case 0: Place(Obj_CooltimeBar_Divine, -303.0f, 485.0f); break;
        case 1:
            Place(Obj_CooltimeBar_Spring, -303.0f, 485.0f);
            Place(Obj_CooltimeBar_Divine, -303.0f, 387.0f);
            break;
        case 2:
            Place(Obj_CooltimeBar_Spring, -303.0f, 387.0f);
            Place(Obj_CooltimeBar_Divine, -303.0f, 289.0f);
            break;
        default:
            Place(Obj_CooltimeBar_Spring, -303.0f, 289.0f);
            Place(Obj_CooltimeBar_Divine, -303.0f, 191.0f);
            break;
    }
}

// Keeps the values as they are before the temporary effects of the circle and the evasion bonus.
// The copying must come first, or a passing effect would become part of the stored value.
void C_Battle_AllyUnit::TakeSnapshots() {
    BUnitApply_MagicBulletDamage = UnitApply_MagicBulletDamage;
    BUnitApply_FireballDamage = UnitApply_FireballDamage;
    BUnitApply_ThunderDamage = UnitApply_ThunderDamage;
    BUnitApply_TsunamiDamage = UnitApply_TsunamiDamage;
    BUnitApply_SpiritDamage = UnitApply_SpiritDamage;
    BUnitApply_ElectricZoneDamage = UnitApply_ElectricZoneDamage;
    BUnitApply_SatelliteDamage = UnitApply_SatelliteDamage;
    BUnitApply_MeteorDamage = UnitApply_MeteorDamage;
    BUnitApply_IceNovaDamage = UnitApply_IceNovaDamage;
    BUnitApply_TornadoDamage = UnitApply_TornadoDamage;
    BUnitApply_ElectricDamage = UnitApply_ElectricDamage;
    BUnitApply_IncinerateDamage = UnitApply_IncinerateDamage;
    BUnitApply_EnergyBulletDamage = UnitApply_EnergyBulletDamage;
    BUnitApply_BlizzardDamage = UnitApply_BlizzardDamage;
    BUnitApply_ArcaneRayDamage = UnitApply_ArcaneRayDamage;
    BUnitApply_DestroyFieldDamage = UnitApply_DestroyFieldDamage;
    BUnitApply_LavaFieldDamage = UnitApply_LavaFieldDamage;
    BUnitApply_GhostExplosionDamage = UnitApply_GhostExplosionDamage;

    // The fifteen periods the magic circle shortens, with their snapshots; the circle's own
    // period is snapshotted but never shortened.
    std::pair<float*, float*> periods[] = {
        {&UnitApply_FireballPSpeed, &BUnitApply_FireballPSpeed},     {&UnitApply_ThunderPSpeed, &BUnitApply_ThunderPSpeed},
        {&UnitApply_ShieldPSpeed, &BUnitApply_ShieldPSpeed},         {&UnitApply_TsunamiPSpeed, &BUnitApply_TsunamiPSpeed},
        {&UnitApply_MeteorPSpeed, &BUnitApply_MeteorPSpeed},         {&UnitApply_GhostPSpeed, &BUnitApply_GhostPSpeed},
        {&UnitApply_IceNovaPSpeed, &BUnitApply_IceNovaPSpeed},       {&UnitApply_TornadoPSpeed, &BUnitApply_TornadoPSpeed},
        {&UnitApply_ElectricPSpeed, &BUnitApply_ElectricPSpeed},     {&UnitApply_ArmageddonPSpeed, &BUnitApply_ArmageddonPSpeed},
        {&UnitApply_IncineratePSpeed, &BUnitApply_IncineratePSpeed}, {&UnitApply_EnergyBulletPSpeed, &BUnitApply_EnergyBulletPSpeed},
        {&UnitApply_BlizzardPSpeed, &BUnitApply_BlizzardPSpeed},     {&UnitApply_ArcaneRayPSpeed, &BUnitApply_ArcaneRayPSpeed},
        {&UnitApply_LavaFieldPSpeed, &BUnitApply_LavaFieldPSpeed},
    };
    // Both halves of a pair point at members, so this loop and the one below write to the unit
    // itself.
    for (auto& [value, snapshot] : periods) *snapshot = *value;
    BUnitApply_MagicCirclePSpeed = UnitApply_MagicCirclePSpeed;
    BUnitApply_EvasionChance = UnitApply_EvasionChance;

    // Added after the snapshot, so the stored evasion chance stays free of this bonus.
    if (DB::AllyUnitVar_DamageEvasionChanceRatio > 0.0f) UnitApply_EvasionChance += ApplyDamageEvasionChanceUp;

    // Scales from the snapshot, not from the current value, so the factor cannot build up. A
    // stored period of 10 with a factor of 0.5 becomes 5, and the snapshot still holds 10.
    const float f = UnitApply_MagicCirclePSpeedEffectNum;
    if (MagicCirclePlayON && f != 1.0f)
        for (auto& [value, snapshot] : periods) *value = f * *snapshot;
}

void C_Battle_AllyUnit::StartLife() {
    // Splits the first run of a battle, which sets up life and its lasting routines, from later
    // recomputes, which only settle HP. The early return keeps the two apart.
    if (!IsFirstInformation) {
        IsFirstInformation = true;
        Unit_IsLive = true;
        // A resumed battle keeps the HP its snapshot restore wrote.
        if (!DB::Game_IsLoadAutoSave) Unit_Hp = UnitApply_HpMax;
        Unit_StatBar();
        StartRoutine("Play_Regen");
        StartRoutine("Play_HurtGround");
        // Decided on the first run only; this method does not look at the value again on later
        // recomputes.
        if (DB::AllyUnitVar_TimeRecovery > 0.0f) StartRoutine("Play_TimeRecovery");
        if (Transform_ObjUnitSprite) {
            engine::Vec3 s = Transform_ObjUnitSprite->localScale();
            // Dropping the sign of x removes any mirroring left on the sprite, while its size
            // stays the same.
            Transform_ObjUnitSprite->setLocalScale({std::fabs(s.x), s.y, s.z});
        }
        return;
    }
    // Pays out the pending recovery within the new maximum: 90 + 30 with a maximum of 100 gives
    // 100. The clamp also lowers HP when the maximum has dropped beneath it, so 90 with a maximum
    // of 80 becomes 80.
    Unit_Hp = Clamp(Unit_Hp + Unit_HpRecovery, 0.0f, UnitApply_HpMax);
    // Emptied once paid, since the next recompute would otherwise heal the same amount again.
    Unit_HpRecovery = 0.0f;
    Unit_StatBar();
}
