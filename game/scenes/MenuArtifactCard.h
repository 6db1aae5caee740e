#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The encyclopedia's artifact card: named with a signed artifact id (negative for the reinforced
// form), it shows the portrait over its grade's colour, with a mark for the reinforced form. It
// fills itself each time it is shown.
class MenuArtifactCard : public engine::Component {
public:
    void OnEnable() override;

    engine::Image* Img_Back = nullptr;
    engine::Image* Img_Portrait = nullptr;
    engine::GameObject* Obj_ReinforceMark = nullptr;
};

// One card, built off.
engine::GameObject* BuildMenuArtifactCard(engine::Transform* parent);
