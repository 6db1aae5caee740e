#pragma once

// The frame tables of the ally attack objects and their effects, as arrays of the central
// state's sprite lists so a routine can walk frame k of an id with one index.

#include "game/state/Z_Database.h"

#include <array>
#include <cstddef>

class V_SoundManager;
namespace engine {
class GameObject;
}

namespace frames {

using List86 = Z_Database::SpriteList<86>;
using List22 = Z_Database::SpriteList<22>;

// Entry `id` of a frame list, or null (draws nothing) for an id outside it.
template <std::size_t N>
const engine::Sprite* Of(const std::array<const engine::Sprite*, N>& list, int id) {
    return id > 0 && static_cast<std::size_t>(id) < N ? list[static_cast<std::size_t>(id)] : nullptr;
}

// Item k - 1 is frame k.
inline const std::array<const List86*, 10> kBulletHit = {
    &Z_Database::SpriteList_BulletHit01, &Z_Database::SpriteList_BulletHit02, &Z_Database::SpriteList_BulletHit03,
    &Z_Database::SpriteList_BulletHit04, &Z_Database::SpriteList_BulletHit05, &Z_Database::SpriteList_BulletHit06,
    &Z_Database::SpriteList_BulletHit07, &Z_Database::SpriteList_BulletHit08, &Z_Database::SpriteList_BulletHit09,
    &Z_Database::SpriteList_BulletHit10};
inline const std::array<const List86*, 4> kBulletSmoke = {
    &Z_Database::SpriteList_BulletSmoke01, &Z_Database::SpriteList_BulletSmoke02,
    &Z_Database::SpriteList_BulletSmoke03, &Z_Database::SpriteList_BulletSmoke04};
inline const std::array<const List86*, 5> kBulletFire = {
    &Z_Database::SpriteList_BulletFire01, &Z_Database::SpriteList_BulletFire02, &Z_Database::SpriteList_BulletFire03,
    &Z_Database::SpriteList_BulletFire04, &Z_Database::SpriteList_BulletFire05};
inline const std::array<const List86*, 3> kBulletLook = {
    &Z_Database::SpriteList_Bullet01, &Z_Database::SpriteList_Bullet02, &Z_Database::SpriteList_Bullet03};
inline const std::array<const List86*, 15> kExplosion = {
    &Z_Database::SpriteList_Explosion01, &Z_Database::SpriteList_Explosion02, &Z_Database::SpriteList_Explosion03,
    &Z_Database::SpriteList_Explosion04, &Z_Database::SpriteList_Explosion05, &Z_Database::SpriteList_Explosion06,
    &Z_Database::SpriteList_Explosion07, &Z_Database::SpriteList_Explosion08, &Z_Database::SpriteList_Explosion09,
    &Z_Database::SpriteList_Explosion10, &Z_Database::SpriteList_Explosion11, &Z_Database::SpriteList_Explosion12,
    &Z_Database::SpriteList_Explosion13, &Z_Database::SpriteList_Explosion14, &Z_Database::SpriteList_Explosion15};
// Item k is frame k (from 0) of every sprite column.
inline const std::array<const List22*, 12> kColumn = {
    &Z_Database::SpriteList_Incinerate00, &Z_Database::SpriteList_Incinerate01, &Z_Database::SpriteList_Incinerate02,
    &Z_Database::SpriteList_Incinerate03, &Z_Database::SpriteList_Incinerate04, &Z_Database::SpriteList_Incinerate05,
    &Z_Database::SpriteList_Incinerate06, &Z_Database::SpriteList_Incinerate07, &Z_Database::SpriteList_Incinerate08,
    &Z_Database::SpriteList_Incinerate09, &Z_Database::SpriteList_Incinerate10, &Z_Database::SpriteList_Incinerate11};

// Frame k (from 1) of an explosion look.
inline const engine::Sprite* Explosion(int k, int look) {
    return k >= 1 && k <= 15 ? Of(*kExplosion[static_cast<std::size_t>(k - 1)], look) : nullptr;
}

// The scene's sound player on its main camera, for effect objects built without the reference.
V_SoundManager* SceneSoundPlayer(const engine::GameObject& anyObject);

}  // namespace frames
