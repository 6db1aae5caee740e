#pragma once

// What the run's progression asks of the scenes above it. Wired once by the game's scenes and
// never reset with the shared state: a test's reset must not unwire them.
struct ProgressionCalls {
    // Called as the fade towards the battle scene begins, for the battle scene to get ready for
    // its build; left empty, nothing is readied.
    static inline void (*OnBattleFieldFade)() = nullptr;
};
