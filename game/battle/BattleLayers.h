#pragma once

namespace engine {
class PhysicsWorld;
}

// The battle's collision layers. Builders and templates put each collider on one; a collider
// nobody put on a layer stays on the engine's default layer and meets everything, as before.
namespace battle_layers {

enum Layer : int {
    kEnemy = 1,    // enemy bodies
    kUnitBody,     // the player unit's own body
    kPickup,       // the unit's item pickup area
    kShield,       // the unit's shield
    kEnemyZone,    // void zones and the parts of special enemies that hurt on touch
    kAllyAttack,   // the unit's bullets and explosions
    kItem,         // field items
    kLand,         // terrain group boxes
    kWipe,         // the grounds that clear enemies: the field wipe's, the frame beyond the spawns
};

// Sets which of these layers meet: the pairs some contact handler acts on, and enemies among
// themselves for the push-apart. Every other pair of them never becomes a candidate.
void Apply(engine::PhysicsWorld& world);

}  // namespace battle_layers
