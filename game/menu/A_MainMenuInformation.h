#pragma once

#include "engine/core/Component.h"

// The main menu's controller on the menu scene's main camera; grown by the menu code.
class A_MainMenuInformation : public engine::Component {
public:
    // Builds and opens the menu, then offers or settles a waiting run snapshot (menu code).
    void MainMenuInformation() {}
    // The first-run intro, which ends in MainMenuInformation (menu code).
    void Start_Intro() {}
    // Applies the sound option to the volume and saves (menu code).
    void Show_SoundOption() {}
};
