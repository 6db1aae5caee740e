#pragma once

// The holder of the unit's skill hubs (built by skills::BuildSkillObjects): it stands beside the
// unit rather than under it and follows it every step and frame, so the attack objects under the
// hubs move with the unit without joining its body, whose contact handler would take their
// touches for its own.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class C_Battle_AllyUnitHubs : public engine::Component {
public:
    void FixedUpdate() override { Follow(); }
    void Update() override { Follow(); }
    // Moves and turns the holder to the unit's body.
    void Follow();

    engine::Transform* Transform_Unit = nullptr;
};
