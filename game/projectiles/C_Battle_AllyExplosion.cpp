/*
 * Runs an ally explosion from launch to its return to a pool. ExplosionAttack stores the blast's
 * values, clears what an earlier use may have left, applies the table row of the id and starts the
 * matching routines. Those draw the frames and open or close the hit box, and a contact passes the
 * stored values to an enemy that the hit list admits. The references must be wired before anything
 * else, since several are used without a null check. The stored id also decides which pool takes
 * the object back, so it is set before any path that can end the explosion.
 */
#include "game/projectiles/C_Battle_AllyExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

using ally_attack::Hit;

// Fills in just the references that are still null, so those set by the builder are kept and
// repeated calls change nothing. The root is the pooled object if known, else the parent, else
// this object itself.
void C_Battle_AllyExplosion::Wire() {
    if (!Obj_Explosion) {
        engine::Transform* parent = transform()->parent();
        Obj_Explosion = pooledRoot_ ? pooledRoot_ : parent ? parent->gameObject() : gameObject();
    }
    // Has to follow the root's choice, as it takes the address of that object's transform. The
    // sprite's transform is this object's own, so scaling the blast leaves the root's scale alone.
    if (!Transform_ObjExplosion) Transform_ObjExplosion = &Obj_Explosion->transform();
    if (!Transform_ObjExplosionSprite) Transform_ObjExplosionSprite = transform();
    if (!SpriteRenderer_Explosion) SpriteRenderer_Explosion = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!BoxCollider_ObjExplosionSprite)
        BoxCollider_ObjExplosionSprite = gameObject()->GetComponent<engine::BoxCollider>();
    if (!Script_SoundManager) Script_SoundManager = frames::SceneSoundPlayer(*gameObject());
}

// The look is passed separately from the id because a blast may borrow another's frames, as 64
// does with look 50.
void C_Battle_AllyExplosion::Show(int frame, int look) {
    if (SpriteRenderer_Explosion) SpriteRenderer_Explosion->setSprite(frames::Explosion(frame, look));
}

// Swaps in the transparent sprite and leaves the renderer enabled, so the next Show is visible
// without further steps.
void C_Battle_AllyExplosion::Blank() {
    if (SpriteRenderer_Explosion) SpriteRenderer_Explosion->setSprite(Z_Database::Sprite_Trans);
}

void C_Battle_AllyExplosion::ScaleFromBase(float factor) {
    Transform_ObjExplosionSprite->setLocalScale({BaseExplosionScale.x * ApplyExplosionArea * factor,
                                                 BaseExplosionScale.y * ApplyExplosionArea * factor, 1.0f});
}

// Emptying the list starts a new round of hits: an enemy struck in an earlier window can be struck
// again in this one.
void C_Battle_AllyExplosion::OpenWindow() {
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->setEnabled(true);
}

// Closing first gives the box a real change from off to on; opening alone would leave an already
// enabled box as it was.
void C_Battle_AllyExplosion::ReArm() {
    CloseWindow();
    OpenWindow();
}

// The hit list is kept until the next opening.
void C_Battle_AllyExplosion::CloseWindow() {
    if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->setEnabled(false);
}

void C_Battle_AllyExplosion::PlayExplosionSound(int clip) {
    if (Script_SoundManager) Script_SoundManager->PlaySound("Explosion", clip);
}

namespace {

// One row of the explosion table: base scale, collider, and the sound played at the start
// (0 for none; those that sound later do it from their routine).
struct ExplosionRow {
    // The box sizes are local and are scaled along with the sprite, so the area does not have to
    // be multiplied into them.
    int id;
    float s;
    float boxX, boxY;
    int sound;
};

constexpr ExplosionRow kRows[] = {
    {5, 1.2f, 1.1f, 1.1f, 5},     {6, 0.8f, 2.4f, 2.4f, 6},     {8, 0.95f, 2.0f, 2.0f, 8},
    {9, 1.24f, 3.0f, 2.5f, 0},    {32, 1.178f, 3.15f, 2.625f, 0}, {54, 1.22f, 6.8f, 5.0f, 0},
    {12, 0.82f, 5.4f, 5.4f, 12},  {17, 0.7f, 1.5f, 1.5f, 0},    {18, 1.66f, 4.0f, 4.0f, 41},
    {24, 1.0f, 2.2f, 2.2f, 24},   {33, 1.0f, 1.3f, 1.3f, 33},   {34, 0.9f, 2.5f, 2.5f, 0},
    {35, 0.82f, 5.4f, 5.4f, 35},  {48, 0.82f, 5.4f, 5.4f, 48},  {50, 0.6f, 1.7f, 1.7f, 0},
    {52, 1.6f, 1.2f, 1.2f, 52},   {53, 1.0f, 4.0f, 4.0f, 53},   {64, 0.5f, 1.7f, 1.7f, 64},
    {68, 0.25f, 3.0f, 3.0f, 0},   {70, 2.0f, 4.5f, 4.5f, 70},   {71, 1.4f, 4.0f, 4.0f, 71},
    {75, 1.6f, 1.2f, 1.2f, 75},
    // Thunder; 58's collider grows with the area, set with the strike.
    {7, 0.88f, 0.9f, 0.9f, 0},    {38, 0.88f, 0.9f, 0.9f, 38},  {41, 0.88f, 0.9f, 0.9f, 41},
    {58, 1.22f, 1.66f, 1.66f, 0},
};

// Returns null for an id without a row, which the launch treats as nothing to play.
const ExplosionRow* RowOf(int id) {
    for (const ExplosionRow& r : kRows)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace

void C_Battle_AllyExplosion::ExplosionAttack(int PApply_ExplosionID, int PApply_MagicID, float EUnitApply_Damage,
                                             int EUnitApply_CriRan, float EUnitApply_CriMultiplier,
                                             float EUnitApply_ExplosionArea, float EUnitApply_SpecialVar01,
                                             float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                                             float EUnitApply_SpecialVar04, float EUnitApply_StunTime,
                                             float EUnitApply_FreezeTime) {
    ally_attack::Blast v;
    v.explosionId = PApply_ExplosionID;
    v.magicId = PApply_MagicID;
    v.damage = EUnitApply_Damage;
    v.criRan = EUnitApply_CriRan;
    v.criMul = EUnitApply_CriMultiplier;
    v.area = EUnitApply_ExplosionArea;
    v.sv1 = EUnitApply_SpecialVar01;
    v.sv2 = EUnitApply_SpecialVar02;
    v.sv3 = EUnitApply_SpecialVar03;
    v.sv4 = EUnitApply_SpecialVar04;
    v.stun = EUnitApply_StunTime;
    v.freeze = EUnitApply_FreezeTime;
    ExplosionAttack(v);
}

// The order matters: wiring, stored values, reset, table row, adjustments by id, and the routines
// after that, so they start from finished values.
void C_Battle_AllyExplosion::ExplosionAttack(const ally_attack::Blast& v) {
    Wire();
    // Marks the object as in use before the unknown-id path below can send it back.
    pooled_ = false;
    Apply_ExplosionID = v.explosionId;
    Apply_MagicID = v.magicId;
    UnitApply_Damage = v.damage;
    UnitApply_CriRan = v.criRan;
    UnitApply_CriMultiplier = v.criMul;
    UnitApply_ExplosionArea = v.area;
    UnitApply_SpecialVar01 = v.sv1;
    UnitApply_SpecialVar02 = v.sv2;
    UnitApply_SpecialVar03 = v.sv3;
    UnitApply_SpecialVar04 = v.sv4;
    UnitApply_StunTime = v.stun;
    UnitApply_FreezeTime = v.freeze;

    // A box left open by the previous use must not hit while it is being resized.
    CloseWindow();
    Delay_BoxCollider = 0.07f;
    BaseExplosionScale = {1.0f, 1.0f, 1.0f};
    ApplyExplosionArea = v.area;
    // The gravity orb leaves a green, nearly transparent colour behind and explosion 8 a random
    // angle, so both are reset for the next blast.
    if (SpriteRenderer_Explosion) SpriteRenderer_Explosion->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    Transform_ObjExplosionSprite->setLocalEulerZ(0.0f);

    const ExplosionRow* row = RowOf(Apply_ExplosionID);
    if (!row) {
        // An id without a set-up here (the thunder strikes and meteors among them) has nothing
        // to play, so the object goes back to its pool at once instead of staying out of it.
        Explosion_Destroy();
        return;
    }
    // This copy keeps the table's id when 75 replaces the stored one with a random look further
    // down.
    const int id = row->id;
    const float area = v.area;
    BaseExplosionScale = {row->s, row->s, 1.0f};
    if (BoxCollider_ObjExplosionSprite) {
        BoxCollider_ObjExplosionSprite->size = {row->boxX, row->boxY, 4.0f};
        // Shifts the box's centre to the wanted world depth, converted to local units. For a depth
        // of 2, a sprite at z = 10 and a z scale of 0.5 the centre is (2 - 10) / 0.5 = -16. A zero
        // scale falls back to 0 to avoid the division.
        if (HitDepth != 0.0f) {
            const float z = Transform_ObjExplosionSprite->position().z;
            const float zs = Transform_ObjExplosionSprite->lossyScale().z;
            BoxCollider_ObjExplosionSprite->center.z = zs != 0.0f ? (HitDepth - z) / zs : 0.0f;
        }
    }

    switch (id) {
        case 8:
            Transform_ObjExplosionSprite->setLocalEulerZ(static_cast<float>(engine::Random::Range(0, 359)));
            break;
        case 12:
        // The nova time becomes the length of the hit window's main wait, so a longer time also
        // holds that frame longer.
        case 48: Delay_BoxCollider = C_Battle_AllyUnit::UnitApply_IceNovaTime; break;
        case 35:
            Delay_BoxCollider = UnitApply_SpecialVar01 < 2.0f ? 0.05f : C_Battle_AllyUnit::UnitApply_IceNovaTime;
            // Special value 1 gives 1.5 times the area and 2 doubles it; from 2 on the window also
            // lasts the nova time instead of 0.05 s.
            ApplyExplosionArea *= 1.0f + UnitApply_SpecialVar01 * 0.5f;
            break;
        // The routines of 52 never scale from the base; they grow whatever scale is set here.
        case 52: Transform_ObjExplosionSprite->setLocalScale({1.6f * area, 1.6f * area, 1.0f}); break;
        // The orb's routine changes scale and colour but never picks a frame, so its picture is
        // set here.
        case 68: Show(1, 68); break;
        case 54: SetBox(6.8f, 5.0f, 0.0f, 0.5f); break;
        // Changes the frames drawn and the id used for the pool lookup, while routine and sound
        // still follow row 75.
        case 75: Apply_ExplosionID = engine::Random::Range(75, 77); break;
        case 7:
        case 38:
        case 41:
        case 58: ThunderSetUp(id, area); break;
        default: break;
    }

    switch (id) {
        case 9: StartRoutine("MeteorA_Animation", MeteorA_Animation()); break;
        case 32: StartRoutine("MeteorB_Animation", MeteorB_Animation()); break;
        case 54:
            StartRoutine("MeteorC_AnimationA", MeteorC_AnimationA());
            StartRoutine("MeteorC_AnimationB", MeteorC_AnimationB());
            break;
        case 17: StartRoutine("BlizzardA_Animation", BlizzardA_Animation()); break;
        case 18:
            StartRoutine("Explosion18_Animation", Explosion18_Animation());
            StartRoutine("GhostExplosion_Animation",
                         GroundGlow(Obj_EffectGround_GhostExplosion, SpriteRenderer_EffectGround_GhostExplosion));
            break;
        case 34: StartRoutine("BlizzardB_Animation", BlizzardB_Animation()); break;
        case 48: StartRoutine("Explosion48_Animation", Explosion48_Animation()); break;
        case 50: StartRoutine("Explosion50_Animation", Explosion50_Animation()); break;
        case 52:
            StartRoutine("Explosion52_Animation_A", Explosion52_Animation_A());
            StartRoutine("Explosion52_Animation_B", Explosion52_Animation_B());
            break;
        case 53: StartRoutine("DestroyField_Animation", DestroyField_Animation()); break;
        case 64: StartRoutine("Explosion64_Animation", Explosion64_Animation()); break;
        case 68: StartRoutine("GravityOrb_Animation", GravityOrb_Animation()); break;
        case 7:
        case 38:
        case 41:
        case 58: StartThunder(id); break;
        case 71:
            // 71 shares the frame routine of 18 and still shows its own frames, because that
            // routine draws by the stored id.
            StartRoutine("Explosion18_Animation", Explosion18_Animation());
            StartRoutine("LevelUpExplosion_Animation",
                         GroundGlow(Obj_EffectGround_LevelUpExplosion, SpriteRenderer_EffectGround_LevelUpExplosion));
            break;
        default: StartRoutine("Explosion_Animation", Explosion_Animation()); break;
    }
    if (id == 53 && Script_SoundManager) Script_SoundManager->PlaySound("Etc", 27);
    if (row->sound != 0) PlayExplosionSound(row->sound);
}

// The hit is built from the values at the moment of contact, so damage lowered by a routine
// between windows counts from then on.
void C_Battle_AllyExplosion::OnContactEnter(engine::Collider& other) {
    C_Battle_EnemyUnit* enemy = nullptr;
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy) || !enemy) return;
    enemy->Unit_Damage(Hit{Apply_MagicID, UnitApply_Damage, UnitApply_CriRan, UnitApply_CriMultiplier,
                           UnitApply_SpecialVar01, UnitApply_SpecialVar02, UnitApply_SpecialVar03,
                           UnitApply_SpecialVar04, UnitApply_StunTime, UnitApply_FreezeTime});
}

// Wires first because it needs the root even if no launch came before. The pool of the id is
// preferred, then the home pool, then the general explosion list.
void C_Battle_AllyExplosion::Explosion_Destroy() {
    Wire();
    Blank();
    BattleBoard::Pool* pool = ally_pools::ExplosionPool(Apply_ExplosionID);
    ReturnTo(pool ? pool : HomePool ? HomePool : &BattleBoard::List_ExplosionAlly_Empty,
                         Obj_Explosion);
}
