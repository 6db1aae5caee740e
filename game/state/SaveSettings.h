#pragma once

#include <string>

// The two save settings: the cipher's pass-phrase and the save-format marker written to
// List_FirstValue.json. They ship in settings.ini (asset folder) and a settings.ini in the data
// folder overrides them. Never logged.
class SaveSettings {
public:
    static constexpr const char* kDefaultFormatMarker = "QBRNTLE";
    // The built-in save-format marker.
    static inline std::string FormatMarker = kDefaultFormatMarker;

    // Reads both files and hands the pass-phrase to Z_AESCrypto. Missing files keep the defaults.
    static void Load();
};
