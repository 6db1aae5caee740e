#pragma once

#include "engine/core/Component.h"

// The field wipe's ground: the Armageddon removal of every enemy, and every void zone, it touches.
class C_AllDestroy_Armageddon : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
