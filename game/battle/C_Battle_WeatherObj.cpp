/*
 * Plays one rain drop: Start_WeatherObj picks a tilt and a frame time by id, and RainAnimation
 * shows the frames and then returns the drop to the pool.
 */
#include "game/battle/C_Battle_WeatherObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/BattleBoard.h"
#include "game/state/Z_Database.h"

void C_Battle_WeatherObj::Start_WeatherObj(int WeatherObjID) {
    // Other ids start nothing.
    if (WeatherObjID != 1 && WeatherObjID != 2) return;
    ApplySpriteList_WeatherObj = Z_Database::SpriteList_WeatherObj_RainA;
    const int degrees = WeatherObjID == 1 ? engine::Random::Range(10, 29) : engine::Random::Range(12, 34);
    if (Transform_ObjWeatherObj) Transform_ObjWeatherObj->setLocalEulerZ(static_cast<float>(degrees));
    // Both kinds use the same sprites and differ in tilt range and pace: 20 frames take about 0.7
    // s here and 0.68 s for id 2.
    if (WeatherObjID == 1)
        StartRoutine("RainA_Animation", RainAnimation(0.035f));
    else
        StartRoutine("RainB_Animation", RainAnimation(0.034f));
}

engine::Routine C_Battle_WeatherObj::RainAnimation(float frameTime) {
    // Frames run from 1 to 20, which is why the list has 21 entries; entry 0 is not shown.
    for (int frame = 1; frame <= 20; ++frame) {
        if (SpriteRenderer_WeatherObj) SpriteRenderer_WeatherObj->setSprite(ApplySpriteList_WeatherObj[static_cast<std::size_t>(frame)]);
        co_await engine::Wait(frameTime);
    }
    if (SpriteRenderer_WeatherObj) SpriteRenderer_WeatherObj->setSprite(Z_Database::Sprite_Trans);
    BattleBoard::List_WeatherObj_Empty.push_back(Obj_WeatherObj);
    // Last: switching the drop off ends this routine.
    if (Obj_WeatherObj) Obj_WeatherObj->SetActive(false);
}
