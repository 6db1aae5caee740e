#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// One pooled rain drop: it turns, plays its twenty frames and goes back to the pool.
class C_Battle_WeatherObj : public engine::Component {
public:
    void Start_WeatherObj(int WeatherObjID);

    engine::GameObject* Obj_WeatherObj = nullptr;
    engine::Transform* Transform_ObjWeatherObj = nullptr;
    engine::SpriteRenderer* SpriteRenderer_WeatherObj = nullptr;
    std::array<const engine::Sprite*, 21> ApplySpriteList_WeatherObj{};

private:
    engine::Routine RainAnimation(float frameTime);
};
