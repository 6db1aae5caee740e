#pragma once

#include "engine/core/Component.h"

// The artifact choices and the ten equipment slots; on the battle scene's main camera.
// The operations are grown by the run-progression code.
class V_Artifact_Manager : public engine::Component {
public:
    // Opens an artifact choice drawn by Z_Database.ArtifactType (run-progression code).
    void Create_Artifact() {}
};
