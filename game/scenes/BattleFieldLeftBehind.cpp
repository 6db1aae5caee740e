/*
 * Hangs four box colliders on the camera object, so the frame they form moves with the view and
 * meets enemies as the camera leaves them behind.
 */
#include "game/scenes/BattleFieldLeftBehind.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/C_DestroyArea_A.h"

using engine::Vec3;

void BuildLeftBehindFrame(engine::GameObject* cameraObject) {
    // Thick enough that no walker or charger steps over it in one move.
    constexpr float kBand = 4.0f;
    constexpr float w = kLeftBehindHalfWidth, h = kLeftBehindHalfHeight;
    struct Side {
        const char* name;
        Vec3 at, size;
    };
    // With half sizes 18 and 22, the left band spans x -22 to -18 and y -26 to 26, corners
    // included; the top one therefore needs only x -18 to 18, at y 22 to 26.
    const Side sides[] = {
        {"Obj_LeftBehind_Left", {-(w + kBand * 0.5f), 0.0f, 0.0f}, {kBand, 2.0f * (h + kBand), 400.0f}},
        {"Obj_LeftBehind_Right", {w + kBand * 0.5f, 0.0f, 0.0f}, {kBand, 2.0f * (h + kBand), 400.0f}},
        {"Obj_LeftBehind_Top", {0.0f, h + kBand * 0.5f, 0.0f}, {2.0f * w, kBand, 400.0f}},
        {"Obj_LeftBehind_Bottom", {0.0f, -(h + kBand * 0.5f), 0.0f}, {2.0f * w, kBand, 400.0f}},
    };
    for (const Side& s : sides) {
        engine::GameObject* o = engine::CreateObject(s.name, &cameraObject->transform());
        o->transform().setLocalPosition(s.at);
        o->AddComponent<engine::BoxCollider>(s.size)->setLayer(battle_layers::kWipe);
        o->AddComponent<C_DestroyArea_A>();
    }
}
