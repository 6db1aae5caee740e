#pragma once

// Builders of the pooled ally attack objects and their effects, for the battle's pool filling.
// Each builds one idle (inactive) object under `parent` with its component wired.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class V_SoundManager;

namespace ally_prefabs {

// A projectile: the pooled object carries renderer, collider and C_Battle_AllyBullet itself,
// or, with `componentOnChild` (electric, energy and spirit bullets, the spear), on its first
// child. `allyUnit` is the player's unit, the turning point of returning energy bullets.
engine::GameObject* BuildAllyBullet(engine::Transform* parent, bool componentOnChild, engine::GameObject* allyUnit);

// An explosion: the blast sprite with its collider and C_Battle_AllyExplosion as first child,
// then the blizzard cloud and the two ground glows. `hitDepth` is the depth its hit box is
// centred on, so blasts placed above the field (ice novas at 50.03) still reach the enemies
// standing at 10; 0 keeps the box at the object's own depth.
engine::GameObject* BuildAllyExplosion(engine::Transform* parent, V_SoundManager* sound, float hitDepth = 0.0f);

// A tornado: body with sprite, hit box and C_Battle_AllyTornado, turned, moved and scaled whole.
engine::GameObject* BuildAllyTornado(engine::Transform* parent, V_SoundManager* sound);
// An arcane ray: the pooled root turns; its first child is the beam (C_Battle_AllyArcaneRay,
// the hit box along it), the second the flare at its root.
engine::GameObject* BuildAllyArcaneRay(engine::Transform* parent);
// Reach of the beam in world units: the hit box and the beam picture span it.
inline constexpr float kArcaneRayReach = 9.0f;
// Makes a ground patch of an object in place: its picture (added when it has none), a disabled
// collider 40 units in front of it and C_Battle_AllyMeteorLand, all on the one object.
void EquipMeteorLand(engine::GameObject* object, V_SoundManager* sound);

engine::GameObject* BuildBulletHit(engine::Transform* parent, V_SoundManager* sound);
engine::GameObject* BuildBulletSmoke(engine::Transform* parent);
engine::GameObject* BuildBulletFire(engine::Transform* parent);

}  // namespace ally_prefabs
