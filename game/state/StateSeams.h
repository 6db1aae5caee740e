#pragma once

namespace engine {
class GameObject;
}

// The ground's calls into the online services above it, which it may not name: the game's
// wiring (RegisterGameScenes) fills them in before the first scene loads; one left empty is
// skipped. On no board: wired once, they are never reset with the shared state, which would
// unwire them for the rest of the process.
struct StateSeams {
    // Starts the game-services client (the start-up loader, before the language is read).
    static inline void (*StartGameServices)() = nullptr;
    // Has the save manager on `camera` read the progress files (every entry to the menu).
    static inline void (*LoadProgress)(engine::GameObject* camera) = nullptr;
};
