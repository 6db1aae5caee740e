#pragma once

#include "game/state/SaveSettingsBoard.h"

// The two save settings: the cipher's pass-phrase and the save-format marker written to
// List_FirstValue.json. They ship in settings.ini (asset folder) and a settings.ini in the data
// folder overrides them. Never logged.
// FormatMarker and its built-in kDefaultFormatMarker are on SaveSettingsBoard.
class SaveSettings : public SaveSettingsBoard {
public:
    // Reads both files and hands the pass-phrase to Z_AESCrypto. Missing files keep the defaults.
    static void Load();
};
