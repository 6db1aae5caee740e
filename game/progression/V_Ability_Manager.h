#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

// Mana, levels and the level-up offers, and the stat rebuild; on the battle scene's main camera.
// The operations are grown by the run-progression code.
class V_Ability_Manager : public engine::Component {
public:
    // The stat rebuild: start values, then the effects of the learned list and the ten slots,
    // then C_Battle_AllyUnit.StartInformation_A (run-progression code).
    void AbilityStatApply(int ApplyType) { (void)ApplyType; }
    // Learns the run's starting abilities, or restores a resumed run's stats (run-progression code).
    void Start_Ability() {}
    // Opens the level-up offer (run-progression code).
    void Create_Ability() {}
    // Adds mana and opens the level-up offer when the stock reaches the cost (run-progression code).
    void ManaGain(float ManaNum) { (void)ManaNum; }
    // Darkens the screen in 21 steps and then changes the scene (run-progression code).
    engine::Routine Fade_OUT(std::string Scene_PresentName, std::string Scene_PresentAddName) {
        (void)Scene_PresentName;
        (void)Scene_PresentAddName;
        co_return;
    }

    static inline int AbilityRetrunNum = 0;    // skips since the last pick, 0 to 3
    static inline int Armageddon_LevelON = 0;  // the field wipe has joined this run's pool
    static inline int AbilityChID = 0;
    static inline int AbilityChLevel = 0;
    static inline int AbilityChSelectID = 0;
};
