#pragma once

// The player's unit. The battle scene builder makes its object with BuildAllyUnit
// (game/scenes/AllyUnitBuilder.h), which returns the object with its components, colliders,
// children and HUD wired; the builder then only hands it the scene-wide references.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/state/AllyUnitBoard.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class Shader;
class BoxCollider;
class Collider;
class Rigidbody;
class Image;
class Text;
class RectTransform;
struct Sprite;
}  // namespace engine

class BattleFlow;
class V_SoundManager;

// The controller on the player's unit: its scene references, its defaults (UnitBase_*), the
// applied values derived from them and the stat variables (UnitApply_*, Apply*), the pre-buff
// snapshots (BUnitApply_*), the bullet and variant ids, one running flag per timed routine, and
// the battle-wide statics that enemies, projectiles, items and panels read (AllyUnitBoard).
//
// Statics keep their values from one battle to the next; the battle set-up puts some of them
// back, and the first recompute of a battle overwrites the applied ones.
class C_Battle_AllyUnit : public engine::Component, public AllyUnitBoard {
public:
    C_Battle_AllyUnit();
    // The routines end while the unit's own fields still stand: several of them put their
    // flags and shown objects back when they are stopped.
    ~C_Battle_AllyUnit() override { StopAllRoutines(); }

    // The recompute runs once when the unit comes up; the stat rebuild after the opening offer
    // runs it again, so the order against the battle controller's start does not matter.
    void Start() override { StartInformation_A(); }
    void OnContactStay(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Stay; }

    // ---- The recompute.
    // Writes the defaults and, only while the scene state is "Battle", derives everything anew.
    void StartInformation_A();
    void StartInformation_B();
    // The damage-power factor and the rescaling of the skill damages from their snapshots.
    void Unit_StatBuff();
    // An HP gain without the full recompute; ApplyID 1 runs the full recompute after it.
    void Unit_HpMaxUp(int ApplyID, float HpBonus);
    // The thunder area under trait 403: each strike a cast would have had adds 20 area points to
    // its one strike. The recompute and every cast take it from here.
    float ThunderStrikeArea(float strikes) const;

    // ---- Damage intake and invulnerability. Types: 0 contact, 1 enemy explosion, 2 trap or void zone.
    void Unit_Damage(float EUnitApply_Damage, float EUnitApply_SpecialVar, int EIsDamageType);
    void Unit_DamageDivine();
    void Unit_BombDivine();
    void Unit_AbilityDivine();
    void Unit_ShieldDivine();
    void Unit_ShieldChargeDivine();
    void Unit_ItemDivine();
    void Unit_AriseDivine();
    void Unit_HpBallDivine();

    // ---- Life: every HP change ends here; 0 HP starts the death sequence.
    void Unit_StatBar();
    void Unit_Death();
    void Unit_RevivalON();
    // The final death, which ends in C_Battle_Manager.End_Battle.
    void Unit_DeathON();

    // ---- The battle status panel (pause screen and end of run).
    void Display_BattleStatus();

    // ---- Skills (their own code fills these in).
    // The projectile factory: takes a pooled attack object for the bullet id and starts it.
    void Bullet_Create(engine::Transform* Transform_CreateUnit, int BulletID, float EGUnit_X, float EGUnit_Y,
                       float EGUnit_Z, float AccuracyAimPlus, float PowerVar01, float PowerVar02, float SpecialVar);
    // Called by a chain-lightning bolt at each link: one chain sound per 0.1 s however many links.
    void ChainLightning_Sound();
    // Places the ability detail panel's label and value columns for the text language.
    void UI_AbilityDetail();

    // The routine names the switchboard starts and stops for the skills, passives and zones
    // whose behaviour lives with the skills code; each is defined under its name on the unit.
    static const std::vector<std::string_view>& SkillRoutineNames();

    // ---- Scene references (wired by BuildAllyUnit and the battle scene builder).
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_Vision01 = nullptr;
    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_UnitSprite = nullptr;
    engine::GameObject* Obj_UnitShadow = nullptr;
    engine::GameObject* Obj_EGUnit = nullptr;
    engine::GameObject* Obj_Bullet = nullptr;
    engine::GameObject* Obj_BulletFire = nullptr;
    engine::GameObject* Obj_Fade_White = nullptr;
    engine::GameObject* Obj_FieldAllyUnit = nullptr;
    engine::GameObject* Obj_FieldEnemyUnit = nullptr;
    engine::GameObject* Obj_BulletHit = nullptr;
    engine::GameObject* Obj_Explosion = nullptr;
    engine::GameObject* Obj_Explosion_Thunder = nullptr;
    engine::GameObject* Obj_Explosion_Meteor = nullptr;

    engine::GameObject* Obj_Shield = nullptr;
    engine::GameObject* Obj_ElectricZone = nullptr;
    engine::GameObject* Obj_HydraZone = nullptr;
    engine::GameObject* Obj_UnitConstellationMid = nullptr;
    engine::GameObject* Obj_UnitDestroyFieldMid = nullptr;
    engine::GameObject* Obj_UnitArcaneRayMid = nullptr;
    engine::GameObject* Obj_UnitGravityOrbMid = nullptr;
    engine::GameObject* Obj_MagicCircleMid = nullptr;
    // Item k is Obj_UnitDoppelganger0k (1 to 3), Obj_UnitSpirit01 to 10 likewise; item 0 unused.
    std::array<engine::GameObject*, 4> Obj_UnitDoppelganger{};
    std::array<engine::GameObject*, 11> Obj_UnitSpirit{};
    engine::GameObject* Obj_UnitSatelliteMid = nullptr;
    engine::GameObject* Obj_UnitSatelliteMidBack = nullptr;
    // Companions (skills::BuildCompanionObjects): item k is spirit k, or satellite k of the main
    // hub (no suffix) or of the back hub (b); item 0 unused.
    std::array<engine::Transform*, 11> Transform_ObjSpirit{};
    std::array<engine::SpriteRenderer*, 11> SpriteRenderer_Spirit{};
    std::array<engine::GameObject*, 11> Obj_UnitSatellite{}, Obj_UnitSatelliteb{};
    std::array<engine::Transform*, 11> Transform_Center_UnitSatellite{}, Transform_Center_UnitSatelliteb{};
    std::array<engine::Transform*, 11> Transform_ObjSatellite{}, Transform_ObjSatelliteb{};
    engine::Transform* Transform_ObjSatelliteMid = nullptr;
    engine::Transform* Transform_ObjSatelliteMidBack = nullptr;
    engine::GameObject* Obj_GhostEffectGround = nullptr;
    engine::GameObject* Obj_GhostGround_Destroy = nullptr;
    engine::GameObject* Obj_EnemyDeathTimeGround_Destroy = nullptr;
    engine::GameObject* Obj_SpringGround_Stun = nullptr;
    engine::GameObject* Obj_SpringGround_Back = nullptr;
    engine::GameObject* Obj_EffectGround_DeathBell = nullptr;
    engine::GameObject* Obj_EffectGround_ColdSeason = nullptr;
    engine::GameObject* Obj_EffectGround_HpPotion = nullptr;

    engine::GameObject* Obj_UnitHpBar = nullptr;
    engine::GameObject* Obj_UnitHpBar_Front = nullptr;
    engine::GameObject* Obj_UnitHpBar_Back = nullptr;
    engine::GameObject* Obj_CooltimeBar_Ghost = nullptr;
    engine::GameObject* Obj_CooltimeBar_Armageddon = nullptr;
    engine::GameObject* Obj_CooltimeBar_Divine = nullptr;
    engine::GameObject* Obj_CooltimeBar_Spring = nullptr;
    engine::GameObject* Obj_StateBar_DeathdoorAttack = nullptr;
    engine::GameObject* Obj_StateBar_StopHpRegen = nullptr;
    engine::Image* Img_Fade_White = nullptr;
    engine::Image* Img_HitEffectGround = nullptr;
    engine::Image* Img_HurtGround = nullptr;
    engine::Image* Img_UnitHpBar_Front = nullptr;
    // The least of the life bar a living unit shows: a sliver of a few HP would vanish.
    engine::Image* Img_UnitHpBar_Least = nullptr;
    engine::Image* Img_UnitHpPlusBar_Front = nullptr;
    engine::Image* Img_CooltimeBarF_Ghost = nullptr;
    engine::Image* Img_CooltimeBarF_Divine = nullptr;
    engine::Image* Img_CooltimeBarF_Spring = nullptr;

    engine::Rigidbody* Rigidbody_ObjUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjItemObtainArea = nullptr;
    engine::BoxCollider* BoxCollider_ObjShield = nullptr;

    engine::Transform* Transform_ObjUnit = nullptr;
    engine::Transform* Transform_ObjUnitSprite = nullptr;
    engine::Transform* Transform_ObjItemObtainArea = nullptr;
    std::array<engine::Transform*, 4> Transform_ObjUnitDoppelganger{};
    engine::Transform* Transform_Obj_FieldAllyUnit = nullptr;
    engine::Transform* Transform_Obj_FieldEnemyUnit = nullptr;
    engine::Transform* Transform_ObjElectricZone = nullptr;
    engine::Transform* Transform_ObjArcaneRayMid = nullptr;
    engine::Transform* Transform_ObjMagicCircleA = nullptr;
    engine::Transform* Transform_ObjMagicCircleB = nullptr;

    engine::SpriteRenderer* Motion_Unit = nullptr;
    engine::SpriteRenderer* Sprite_UnitStatus = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Shield = nullptr;
    engine::SpriteRenderer* SpriteRenderer_FlameArea = nullptr;
    engine::SpriteRenderer* SpriteRenderer_ObjElectricZone = nullptr;
    engine::SpriteRenderer* SpriteRenderer_MagicCircleA = nullptr;
    engine::SpriteRenderer* SpriteRenderer_MagicCircleB = nullptr;
    engine::SpriteRenderer* SpriteRenderer_SpringGround_Back = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_DeathBell = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_ColdSeason = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_HpPotion = nullptr;

    const engine::Sprite* Sprite_Trans = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;

    // The ability detail panel's fields belong to the run-progression code that drives it.
    engine::GameObject* Obj_FieldAbilityDetail = nullptr;
    engine::GameObject* Obj_FieldAbilityDetail_P = nullptr;
    engine::GameObject* Obj_FieldAbilityDetail_BackGroundB = nullptr;
    engine::GameObject* Obj_FieldAbilityDetail_Status = nullptr;
    engine::GameObject* Obj_FieldAbilityDetail_Status_Val = nullptr;
    engine::GameObject* Obj_FieldAbilityChDetail = nullptr;
    engine::GameObject* Obj_AbilityDetail_ClassLevel = nullptr;
    engine::GameObject* Obj_ButtonAbilityDetailExit = nullptr;
    engine::GameObject* Obj_ButtonAbilityChDetailExit = nullptr;
    engine::RectTransform* Rect_FieldAbilityDetail_BackGroundB = nullptr;
    engine::Image* Img_AbilityDetailPortrait = nullptr;
    engine::Text* Text_AbilityDetailName = nullptr;
    engine::Text* Text_AbilityDetailLevel = nullptr;
    engine::Text* Text_AbilityDetailExplain = nullptr;
    engine::Text* Text_AbilityDetail_ClassLevel = nullptr;
    engine::Text* Text_AbilityChDetailName = nullptr;
    engine::Text* Text_AbilityChDetailLevel = nullptr;
    engine::Text* Text_AbilityChDetailExplain = nullptr;
    std::array<engine::GameObject*, 11> Array_Button_AbilityChDetail{};
    std::array<engine::Text*, 11> Array_TextLanguage_AbilityStatus{};
    std::array<engine::Text*, 11> Array_TextLanguage_AbilityStatus_P{};
    std::array<engine::Text*, 11> Array_AbilityStatus_Value{};
    std::vector<int> List_ApplyAbilityChDetailID;
    std::vector<int> List_ApplyAbilityStatusChON;
    int ApplyAbilityChDetail_ID = 0;

    // ---- Made at construction.
    std::array<engine::Text*, 30> Array_BattleStatus_Value{};  // items 1 to 16 are the status panel's values
    std::vector<int> List_UnitSpecialEffect;
    std::vector<engine::GameObject*> List_StateBar;  // shown state icons, in the order they came

    // ---- Defaults, written by StartInformation_A at every recompute.
    float UnitBase_MagicDamagePowerRatio = 0.0f;
    int UnitBase_CriRan = 0;
    float UnitBase_CriMultiplier = 0.0f, UnitBase_HpMax = 0.0f, UnitBase_HitDamageRatio = 0.0f,
          UnitBase_HpRegenRate = 0.0f, UnitBase_EvasionChance = 0.0f, UnitBase_MoveSpeed = 0.0f,
          UnitBase_UnitSize = 0.0f, UnitBase_Vision = 0.0f, UnitBase_ItemObtainArea = 0.0f, UnitBase_PassON = 0.0f,
          UnitBase_TranscendenceON = 0.0f;
    float UnitBase_MagicBullet_P = 0.0f, UnitBase_MagicBulletDamage = 0.0f, UnitBase_MagicBulletNum = 0.0f,
          UnitBase_MagicBulletShotNum = 0.0f, UnitBase_MagicBulletASpeed = 0.0f, UnitBase_MagicBulletDSpeed = 0.0f,
          UnitBase_MagicBulletSize = 0.0f, UnitBase_MagicBulletMSpeed = 0.0f, UnitBase_MagicBulletPierceNum = 0.0f,
          UnitBase_MagicBulletAdditionalFireRan = 0.0f, UnitBase_MagicBulletRandomRan = 0.0f,
          UnitBase_MagicBulletTargetNum = 0.0f;
    float UnitBase_FireBullet_P = 0.0f, UnitBase_FireBulletArea = 0.0f;
    float UnitBase_Fireball_P = 0.0f, UnitBase_FireballDamage = 0.0f, UnitBase_FireballPierceNum = 0.0f,
          UnitBase_FireballNum = 0.0f, UnitBase_FireballArea = 0.0f, UnitBase_FireballSize = 0.0f,
          UnitBase_FireballMSpeed = 0.0f, UnitBase_FireballPSpeed = 0.0f, UnitBase_FireballSubNum = 0.0f;
    float UnitBase_Thunder_P = 0.0f, UnitBase_ThunderDamage = 0.0f, UnitBase_ThunderNum = 0.0f,
          UnitBase_ThunderArea = 0.0f, UnitBase_ThunderPSpeed = 0.0f;
    float UnitBase_Shield_P = 0.0f;
    int UnitBase_ShieldMaxNum = 0;
    float UnitBase_ShieldPSpeed = 0.0f;
    int UnitBase_ShieldProductNum = 0;
    float UnitBase_ShieldDTime = 0.0f, UnitBase_ShieldHpRegenRate = 0.0f, UnitBase_ShieldAttackNum = 0.0f,
          UnitBase_ShieldChargeDTime = 0.0f;
    float UnitBase_Tsunami_P = 0.0f, UnitBase_TsunamiDamage = 0.0f, UnitBase_TsunamiNum = 0.0f,
          UnitBase_TsunamiSize = 0.0f, UnitBase_TsunamiPSpeed = 0.0f, UnitBase_TsunamiFlowSpeed = 0.0f;
    float UnitBase_Spirit_P = 0.0f, UnitBase_SpiritNum = 0.0f, UnitBase_SpiritDamage = 0.0f,
          UnitBase_SpiritBulletSize = 0.0f, UnitBase_SpiritBulletMSpeed = 0.0f, UnitBase_SpiritASpeed = 0.0f,
          UnitBase_SpiritDSpeed = 0.0f, UnitBase_SpiritAdditionalFireRan = 0.0f;
    float UnitBase_ElectricZone_P = 0.0f, UnitBase_ElectricZoneDamage = 0.0f, UnitBase_ElectricZoneArea = 0.0f,
          UnitBase_ElectricZoneADelay = 0.0f, UnitBase_ElectricZoneDamagePlusRatioNum = 0.0f;
    float UnitBase_Satellite_P = 0.0f, UnitBase_SatelliteDamage = 0.0f, UnitBase_SatelliteNum = 0.0f,
          UnitBase_SatelliteSpeed = 0.0f, UnitBase_SatelliteSize = 0.0f, UnitBase_SatelliteExplosionArea = 0.0f;
    float UnitBase_Meteor_P = 0.0f, UnitBase_MeteorDamage = 0.0f, UnitBase_MeteorNum = 0.0f,
          UnitBase_MeteorArea = 0.0f, UnitBase_MeteorPSpeed = 0.0f, UnitBase_MeteorAddCastRan = 0.0f;
    float UnitBase_Ghost_P = 0.0f, UnitBase_GhostTime = 0.0f, UnitBase_GhostSpeed = 0.0f,
          UnitBase_GhostPSpeed = 0.0f, UnitBase_GhostExplosionArea = 0.0f;
    float UnitBase_IceNova_P = 0.0f, UnitBase_IceNovaDamage = 0.0f, UnitBase_IceNovaTime = 0.0f,
          UnitBase_IceNovaArea = 0.0f, UnitBase_IceNovaPSpeed = 0.0f, UnitBase_IceNovaFreezeTime = 0.0f;
    float UnitBase_Tornado_P = 0.0f, UnitBase_TornadoDamage = 0.0f, UnitBase_TornadoNum = 0.0f,
          UnitBase_TornadoTime = 0.0f, UnitBase_TornadoSize = 0.0f, UnitBase_TornadoSizeExpand = 0.0f,
          UnitBase_TornadoADelay = 0.0f, UnitBase_TornadoMoveSpeed = 0.0f, UnitBase_TornadoPSpeed = 0.0f,
          UnitBase_TornadoAddCastRan = 0.0f;
    float UnitBase_Electric_P = 0.0f, UnitBase_ElectricDamage = 0.0f;
    int UnitBase_ElectricAttackNum = 0, UnitBase_ElectricNumMax = 0, UnitBase_ElectricNumMin = 0;
    float UnitBase_ElectricSize = 0.0f, UnitBase_ElectricPSpeed = 0.0f;
    float UnitBase_Armageddon_P = 0.0f, UnitBase_ArmageddonDelay = 0.0f, UnitBase_ArmageddonPSpeed = 0.0f,
          UnitBase_ArmageddonManaObtain = 0.0f, UnitBase_ArmageddonManaBallPSpeedNum = 0.0f;
    float UnitBase_Incinerate_P = 0.0f, UnitBase_IncinerateDamage = 0.0f, UnitBase_IncinerateFireNum = 0.0f,
          UnitBase_IncinerateASpeed = 0.0f, UnitBase_IncinerateSize = 0.0f, UnitBase_IncineratePSpeed = 0.0f,
          UnitBase_IncinerateBSpeed = 0.0f;
    float UnitBase_EnergyBullet_P = 0.0f, UnitBase_EnergyBulletDamage = 0.0f, UnitBase_EnergyBulletSize = 0.0f,
          UnitBase_EnergyBulletFireNum = 0.0f, UnitBase_EnergyBulletTime = 0.0f, UnitBase_EnergyBulletMSpeed = 0.0f,
          UnitBase_EnergyBulletPSpeed = 0.0f, UnitBase_EnergyBulletDSpeed = 0.0f, UnitBase_EnergyBulletSplitRan = 0.0f;
    float UnitBase_Blizzard_P = 0.0f, UnitBase_BlizzardDamage = 0.0f, UnitBase_BlizzardNum = 0.0f,
          UnitBase_BlizzardASpeed = 0.0f, UnitBase_BlizzardArea = 0.0f, UnitBase_BlizzardPSpeed = 0.0f;
    float UnitBase_ArcaneRay_P = 0.0f, UnitBase_ArcaneRayDamage = 0.0f;
    int UnitBase_ArcaneRayNum = 0;
    float UnitBase_ArcaneRayTime = 0.0f, UnitBase_ArcaneRaySize = 0.0f, UnitBase_ArcaneRayPSpeed = 0.0f,
          UnitBase_ArcaneRayASpeed = 0.0f, UnitBase_ArcaneRayPSpeedResetRan = 0.0f,
          UnitBase_ArcaneRayTimePowerRan = 0.0f;
    float UnitBase_MagicCircle_P = 0.0f, UnitBase_MagicCircleEffectNum = 0.0f, UnitBase_MagicCircleTime = 0.0f,
          UnitBase_MagicCirclePSpeed = 0.0f, UnitBase_MagicCirclePSpeedEffectNum = 0.0f;
    int UnitBase_MagicCircleManaBallCreateNum = 0;
    float UnitBase_LavaField_P = 0.0f, UnitBase_LavaFieldDamage = 0.0f, UnitBase_LavaFieldNum = 0.0f,
          UnitBase_LavaFieldTime = 0.0f, UnitBase_LavaFieldSize = 0.0f, UnitBase_LavaFieldPSpeed = 0.0f,
          UnitBase_LavaFieldHitDamageRatioNum = 0.0f, UnitBase_LavaFieldSizeExpandRatioNum = 0.0f;

    // ---- Applied values. Static ones are read by enemies, projectiles and items.
    float UnitApply_ShootingRange = 0.0f, UnitApply_ShootingRange_Spirit = 0.0f;
    float UnitApply_MagicDamagePowerRatio = 0.0f, UnitApply_MagicCooltimeRatio = 0.0f,
          UnitApply_MagicAreaRatio = 0.0f, UnitApply_MagicDurationRatio = 0.0f;
    int UnitApply_CriRan = 0;
    float UnitApply_CriMultiplier = 0.0f;
    float UnitApply_HitDamageRatio = 0.0f, UnitApply_HpRegenRate = 0.0f;
    int UnitApply_EvasionChance = 0;
    float UnitApply_UnitSize = 0.0f;
    float UnitApply_ItemObtainArea = 0.0f, UnitApply_PassON = 0.0f, UnitApply_TranscendenceON = 0.0f;

    float UnitApply_MagicBullet_P = 0.0f, UnitApply_MagicBulletDamage = 0.0f, UnitApply_MagicBulletNum = 0.0f,
          UnitApply_MagicBulletShotNum = 0.0f, UnitApply_MagicBulletASpeed = 0.0f, UnitApply_MagicBulletDSpeed = 0.0f,
          UnitApply_MagicBulletSize = 0.0f, UnitApply_MagicBulletMSpeed = 0.0f, UnitApply_MagicBulletPierceNum = 0.0f,
          UnitApply_MagicBulletAdditionalFireRan = 0.0f, UnitApply_MagicBulletRandomRan = 0.0f,
          UnitApply_MagicBulletTargetNum = 0.0f, UnitApply_MagicBulletArea = 0.0f,
          UnitApply_MagicBulletAccuracyAim = 0.0f;
    float UnitApply_FireBullet_P = 0.0f, UnitApply_FireBulletArea = 0.0f;
    float UnitApply_Fireball_P = 0.0f, UnitApply_FireballDamage = 0.0f, UnitApply_FireballPierceNum = 0.0f,
          UnitApply_FireballNum = 0.0f, UnitApply_FireballArea = 0.0f, UnitApply_FireballSize = 0.0f,
          UnitApply_FireballMSpeed = 0.0f, UnitApply_FireballPSpeed = 0.0f, UnitApply_FireballSubNum = 0.0f;
    int UnitApply_FireballCastPowerNum = 0;
    float UnitApply_FireballAccuracyAim = 0.0f, UnitApply_FireballDelay = 0.0f;
    float UnitApply_Thunder_P = 0.0f, UnitApply_ThunderDamage = 0.0f, UnitApply_ThunderNum = 0.0f,
          UnitApply_ThunderArea = 0.0f, UnitApply_ThunderPSpeed = 0.0f;
    int UnitApply_ThunderDoubleCastNum = 0;
    float UnitApply_Shield_P = 0.0f;
    int UnitApply_ShieldMaxNum = 0;
    float UnitApply_ShieldPSpeed = 0.0f;
    int UnitApply_ShieldProductNum = 0;
    float UnitApply_ShieldHpRegenRate = 0.0f;
    float UnitApply_Tsunami_P = 0.0f, UnitApply_TsunamiDamage = 0.0f, UnitApply_TsunamiNum = 0.0f,
          UnitApply_TsunamiSize = 0.0f, UnitApply_TsunamiPSpeed = 0.0f;
    int UnitApply_TsunamiSprayPowerNum = 0, UnitApply_TsunamiCastPowerNum = 0;
    float UnitApply_TsunamiPSpeedSumRatio = 0.0f;
    float UnitApply_Spirit_P = 0.0f, UnitApply_SpiritNum = 0.0f, UnitApply_SpiritDamage = 0.0f,
          UnitApply_SpiritBulletSize = 0.0f, UnitApply_SpiritBulletMSpeed = 0.0f, UnitApply_SpiritASpeed = 0.0f,
          UnitApply_SpiritDSpeed = 0.0f, UnitApply_SpiritAdditionalFireRan = 0.0f,
          UnitApply_SpiritFirePowerUpRatio = 0.0f, UnitApply_SpiritFirePowerUpRatio_Size = 0.0f;
    float UnitApply_ElectricZone_P = 0.0f;
    float UnitApply_ElectricZoneArea = 0.0f, UnitApply_ElectricZoneADelay = 0.0f;
    float UnitApply_Satellite_P = 0.0f;
    float UnitApply_SatelliteNum = 0.0f, UnitApply_SatelliteSpeed = 0.0f, UnitApply_SatelliteSize = 0.0f;
    float UnitApply_Meteor_P = 0.0f, UnitApply_MeteorDamage = 0.0f;
    float UnitApply_MeteorArea = 0.0f, UnitApply_MeteorPSpeed = 0.0f;
    int UnitApply_MeteorCastPowerNum = 0;
    float UnitApply_MeteorAddCastRan = 0.0f;
    float UnitApply_Ghost_P = 0.0f, UnitApply_GhostTime = 0.0f, UnitApply_GhostSpeed = 0.0f,
          UnitApply_GhostPSpeed = 0.0f, UnitApply_GhostExplosionArea = 0.0f, UnitApply_GhostExplosionDamage = 0.0f;
    float UnitApply_IceNova_P = 0.0f, UnitApply_IceNovaDamage = 0.0f;
    float UnitApply_IceNovaArea = 0.0f, UnitApply_IceNovaPSpeed = 0.0f, UnitApply_IceNovaFreezeTime = 0.0f;
    float UnitApply_Tornado_P = 0.0f, UnitApply_TornadoDamage = 0.0f, UnitApply_TornadoNum = 0.0f,
          UnitApply_TornadoTime = 0.0f, UnitApply_TornadoSize = 0.0f, UnitApply_TornadoSizeExpand = 0.0f;
    float UnitApply_TornadoMoveSpeed = 0.0f, UnitApply_TornadoPSpeed = 0.0f, UnitApply_TornadoDelay = 0.0f;
    float UnitApply_TornadoAddCastRan = 0.0f;
    int UnitApply_TornadoCastPowerNum = 0;
    float UnitApply_Electric_P = 0.0f, UnitApply_ElectricDamage = 0.0f;
    int UnitApply_ElectricAttackNum = 0, UnitApply_ElectricNumMax = 0, UnitApply_ElectricNumMin = 0;
    float UnitApply_ElectricSize = 0.0f, UnitApply_ElectricPSpeed = 0.0f;
    float UnitApply_Armageddon_P = 0.0f;
    float UnitApply_Incinerate_P = 0.0f, UnitApply_IncinerateDamage = 0.0f, UnitApply_IncinerateFireNum = 0.0f,
          UnitApply_IncinerateASpeed = 0.0f, UnitApply_IncinerateSize = 0.0f, UnitApply_IncineratePSpeed = 0.0f,
          UnitApply_IncinerateBSpeed = 0.0f;
    float UnitApply_EnergyBullet_P = 0.0f, UnitApply_EnergyBulletDamage = 0.0f, UnitApply_EnergyBulletSize = 0.0f,
          UnitApply_EnergyBulletFireNum = 0.0f;
    float UnitApply_EnergyBulletMSpeed = 0.0f, UnitApply_EnergyBulletPSpeed = 0.0f,
          UnitApply_EnergyBulletDSpeed = 0.0f;
    float UnitApply_Blizzard_P = 0.0f, UnitApply_BlizzardDamage = 0.0f, UnitApply_BlizzardNum = 0.0f,
          UnitApply_BlizzardASpeed = 0.0f, UnitApply_BlizzardArea = 0.0f, UnitApply_BlizzardPSpeed = 0.0f;
    float UnitApply_ArcaneRay_P = 0.0f, UnitApply_ArcaneRayDamage = 0.0f;
    int UnitApply_ArcaneRayNum = 0;
    float UnitApply_ArcaneRayTime = 0.0f, UnitApply_ArcaneRaySize = 0.0f, UnitApply_ArcaneRaySpeed = 0.0f,
          UnitApply_ArcaneRaySpeed_Angle = 0.0f, UnitApply_ArcaneRayPSpeed = 0.0f, UnitApply_ArcaneRayASpeed = 0.0f,
          UnitApply_ArcaneRayPSpeedResetRan = 0.0f, UnitApply_ArcaneRayTimePowerRan = 0.0f,
          UnitApply_ArcaneRayTimePowerValue = 0.0f;
    float UnitApply_MagicCircle_P = 0.0f, UnitApply_MagicCircleEffectNum = 0.0f, UnitApply_MagicCircleTime = 0.0f,
          UnitApply_MagicCirclePSpeed = 0.0f, UnitApply_MagicCirclePSpeedEffectNum = 0.0f;
    int UnitApply_MagicCircleManaBallCreateNum = 0;
    float UnitApply_MagicCircleCastPossibleValue = 0.0f;
    float UnitApply_LavaField_P = 0.0f, UnitApply_LavaFieldDamage = 0.0f, UnitApply_LavaFieldNum = 0.0f,
          UnitApply_LavaFieldTime = 0.0f, UnitApply_LavaFieldSize = 0.0f, UnitApply_LavaFieldPSpeed = 0.0f,
          UnitApply_LavaFieldHitDamageRatioNum = 0.0f;
    float UnitApply_DestroyFieldDamage = 0.0f, UnitApply_DestroyFieldArea = 0.0f;

    // ---- Pre-buff snapshots: the applied values at the end of the recompute.
    float BUnitApply_MagicBulletDamage = 0.0f, BUnitApply_FireballDamage = 0.0f, BUnitApply_ThunderDamage = 0.0f,
          BUnitApply_TsunamiDamage = 0.0f, BUnitApply_SpiritDamage = 0.0f, BUnitApply_ElectricZoneDamage = 0.0f,
          BUnitApply_SatelliteDamage = 0.0f, BUnitApply_MeteorDamage = 0.0f, BUnitApply_IceNovaDamage = 0.0f,
          BUnitApply_TornadoDamage = 0.0f, BUnitApply_ElectricDamage = 0.0f, BUnitApply_IncinerateDamage = 0.0f,
          BUnitApply_EnergyBulletDamage = 0.0f, BUnitApply_BlizzardDamage = 0.0f, BUnitApply_ArcaneRayDamage = 0.0f,
          BUnitApply_DestroyFieldDamage = 0.0f, BUnitApply_LavaFieldDamage = 0.0f,
          BUnitApply_GhostExplosionDamage = 0.0f;
    float BUnitApply_FireballPSpeed = 0.0f, BUnitApply_ThunderPSpeed = 0.0f, BUnitApply_ShieldPSpeed = 0.0f,
          BUnitApply_TsunamiPSpeed = 0.0f, BUnitApply_MeteorPSpeed = 0.0f, BUnitApply_GhostPSpeed = 0.0f,
          BUnitApply_IceNovaPSpeed = 0.0f, BUnitApply_TornadoPSpeed = 0.0f, BUnitApply_ElectricPSpeed = 0.0f,
          BUnitApply_ArmageddonPSpeed = 0.0f, BUnitApply_IncineratePSpeed = 0.0f,
          BUnitApply_EnergyBulletPSpeed = 0.0f, BUnitApply_BlizzardPSpeed = 0.0f, BUnitApply_ArcaneRayPSpeed = 0.0f,
          BUnitApply_MagicCirclePSpeed = 0.0f, BUnitApply_LavaFieldPSpeed = 0.0f;
    int BUnitApply_EvasionChance = 0;

    // ---- Running flags: set when a routine or object starts, so nothing runs twice.
    bool IsMagicBullet_P = false, IsFireball_P = false, IsThunderA_P = false, IsThunderC_P = false,
         IsShield_P = false, IsTsunami_P = false, IsElectricZone_P = false, IsMeteor_P = false, IsGhost_P = false,
         IsIceNova_P = false, IsTornado_P = false, IsElectric_P = false, IsArmageddon_P = false,
         IsIncinerate_P = false, IsEnergyBullet_P = false, IsBlizzard_P = false, IsArcaneRay_P = false,
         IsLavaField_P = false, IsMagicCircle_P = false, IsWildShot_P = false, IsDoppelganger_P = false,
         IsConstellation_P = false, IsVoid_P = false, IsSuperconductivity_P = false, IsFlare_P = false,
         IsBlaze_P = false, IsHyperBeam_P = false, IsElectromagnetic_P = false, IsFamiliar_P = false,
         IsFireRing_P = false, IsNuclearFusion_P = false, IsAntiGravity_P = false, IsEternalWinter_P = false,
         IsEnchantress_P = false, IsEnemyDeathTime_P = false, IsPandora_P = false, IsSpring_P = false;
    bool ApplyDeathsScytheON = false, ApplyFairyWandON = false, ApplyGravityOrbON = false, ApplyHydraON = false,
         ApplyGaebolgON = false, SecSumHitDamagePlayON = false, EvolutionPlayON = false;
    std::array<bool, 11> IsSpirit_P{};       // item k: IsSpirit0k_P / IsSpirit10_P
    std::array<bool, 11> IsSatellite_P{};    // item k: IsSatellite0k_P
    std::array<bool, 11> IsSatelliteb_P{};   // item k: IsSatellite0kb_P
    bool IsColdSeasonPlay = false, MagicCirclePlayON = false, IsDeathDoor = false, IsBombDivineCoolTime = false,
         IsDamageDivineON = false, IsHpPotionCooldowun = false, ApplyPhantomON = false, IsFirstInformation = false,
         IsNameNum = false;

    // ---- Bullet ids and variant ids.
    int BulletID_MagicBullet = 1, BulletID_Electric = 2, BulletID_ArcaneRay = 4, BulletID_Fireball = 6,
        BulletID_Thunder = 7, BulletID_Meteor = 9, BulletID_IceNova = 12, BulletID_Tsunami = 14,
        BulletID_Incinerate = 15, BulletID_EnergyBullet = 16, BulletID_Blizzard = 17, BulletID_Spirit = 19,
        BulletID_LavaField = 62;

    // ---- Derived values.
    float ApplyHpBallBomb_Damage = 0.0f;
    int ApplyHpRegenNum = 0;
    float ApplyMpRegenRate = 0.0f, ApplyHpPotionRegenNum = 0.0f, ApplyHpPotionRegenPlus = 0.0f;
    float ApplyOneHitDamageRatio = 0.0f;
    int ApplyDamageEvasionChanceUp = 0;
    float ApplyBombDivineTime = 0.0f, ApplyDamageDivineTime = 0.0f, ApplyDamageDivineCooldown = 0.0f;
    float ApplySecSumHitDamageRatio = 0.0f, ApplySecSumHitDamageRatio_Cal = 1.0f,
          ApplySecSumHitDamageRatio_Count = 0.0f;
    float ApplyDivineDamagePowerRatio = 0.0f, ApplyHurtAlpha = 0.0f;
    float ApplyEnchantressCooldown = 0.0f, ApplyPandoraCooldown = 0.0f, ApplySpringCooldown = 0.0f,
          ApplyHpPotionCooldown = 0.0f, ApplyDeathsScytheCooldown = 0.0f, ApplyFairyWandCooldown = 0.0f,
          ApplyGravityOrbCooldown = 0.0f, ApplyGaebolgCooldown = 0.0f, ApplyPhantomCooldown = 0.0f;
    int ApplyDeathBellCooldown = 0;
    float ApplySatanCondition = 0.0f, ApplyGaebolg_Damage = 0.0f, ApplyLevelUpExplosion_Damage = 0.0f,
          ApplyLevelUpExplosion_Area = 0.0f;
    float Apply_SpiritFireNum = 0.0f;
    int Apply_IncinerateNum = 0;
    float ApplyUnitSpriteAlpha = 1.0f;

    // ---- Life.
    float DivineTime = 0.0f;  // remaining invulnerability, 0..11 s

    // ---- Other working values.
    float Unit_RemainHpRatio = 0.0f, Unit_RemainHpPlusRatio = 0.0f, Cul_MagicDamagePowerRatio = 0.0f;
    float MDmgU = 0.0f, MDmgD = 0.0f;
    int Unit_CoolTimeNum = 0;
    int Unit_NameInt = 0;
    float SpiritAdditionalFireDSpeed = 0.0f, SpiritMotionFirstDelay = 0.0f;
    const engine::Sprite* UnitSpiritMotionA = nullptr;
    const engine::Sprite* UnitSpiritMotionB = nullptr;
    const engine::Sprite* UnitSpiritMotionC = nullptr;
    const engine::Sprite* UnitSpiritMotionD = nullptr;
    const engine::Sprite* Motion_DeathA = nullptr;
    const engine::Sprite* Motion_DeathB = nullptr;
    const engine::Sprite* Motion_DeathC = nullptr;
    const engine::Shader* ShaderGUItext = nullptr;
    const engine::Shader* ShaderSpritesDefault = nullptr;
    float ShieldDelay = 0.0f;
    int SatanConditionNum = 0;
    float IceNovaAreaNum = 0.0f, SatelliteRotationVar = 0.0f, SatelliteRotationVar_Add = 0.0f,
          SatellitePosition_Z = 0.0f;
    int SpecialValue_ChainLightningSoundNum = 0;
    float Doppelganger_MagicBulletASpeed = 0.0f;
    int SoundID_TornadoCreate = 7, SoundID_BlizzardFall = 13;
    int LavaField_SpecialVar01 = 0;
    int SoundEffect_Death = 1;

private:
    // The defaults StartInformation_A writes, in its order: the unit's own, then the skills'.
    void WriteBodyDefaults();
    void WriteSkillDefaults_MagicBulletToThunder();
    void WriteSkillDefaults_ShieldToSatellite();
    void WriteSkillDefaults_MeteorToElectric();
    void WriteSkillDefaults_ArmageddonToLavaField();
    // The stat half of StartInformation_B, and its scene effects.
    void DeriveAppliedValues();
    struct HeldCounts;
    void DeriveGeneralValues(float E, float Level);
    void DeriveSwitchesAndDamages(float L);
    HeldCounts DeriveCounts();
    void DeriveSizesAndTimings(float Area, float Cool, float Dur);
    void DeriveOwnFormulas(float L);
    void BoundTotals(const HeldCounts& held);
    void BoundSkillValues();
    void DeriveRegenAndCriticals();
    void ApplyBodyEffects();
    // The switchboard half of StartInformation_B, in its steps.
    void SwitchSkillRoutines();
    void ApplyTraits();
    // ApplyTraits' steps, in trait order; the electric zone's switch runs between the second and third.
    void ApplyTraits_MagicBullet();
    void ApplyTraits_IceNovaToFireball();
    void ApplyTraits_TsunamiToRapture();
    void ApplyTraits_IncinerateToLavaField();
    void SwitchElectricZone();
    void SwitchArmageddonGhostShield();
    void SwitchPassives();
    // The spirits, the familiar and the satellites (game/skills/C_Battle_AllyUnit_Companions.cpp).
    void SetUpCompanions();
    void SetUpSpirits();
    void SetUpSatellites();
    void SpiritFormation(int n);
    void RingFormation(int n, std::array<engine::GameObject*, 11>& objects,
                       std::array<engine::Transform*, 11>& centres, std::array<bool, 11>& flags,
                       std::string_view hubRoutine);
    void PlaceCooldownBars();
    void TakeSnapshots();
    void StartLife();
    // Starts or stops a routine with its running flag: on and clear starts, off and set stops.
    void SwitchRoutine(std::string_view name, bool on, bool off, bool& flag);
    // Stops R0 and starts R1 the first time a trait is seen.
    void ReplaceRoutine(bool& traitFlag, std::string_view from, std::string_view to);
    void AddDivineTime(float T, float F);
    void SetUnitLook(const engine::Shader* shader);
    // The battle's flow on the main camera, or null outside a battle scene.
    BattleFlow* BattleManager() const;
    void DefineUnitRoutines();
    // Placeholders for the skills code's routines (game/skills).
    void DefineSkillRoutines();

    engine::Routine Play_Unit_Divine();
    engine::Routine Unit_HitEffect();
    engine::Routine Unit_HitEffectGround();
    engine::Routine Unit_DamageDivineCooldown();
    engine::Routine Play_Unit_BombDivine_CoolTime();
    engine::Routine Play_Unit_Death();
    // The white fade of a return to life; the arise ends it with a snapshot, the free revival not
    // (its fall's snapshot stays the one to settle until the escalation writes the next).
    engine::Routine Play_Arise(bool snapshot = true);
    engine::Routine Play_RevivalON();
    engine::Routine Play_HurtGround();
    engine::Routine Run_ShieldChargeDivine();
};
