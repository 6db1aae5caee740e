#pragma once

// The save settings' shared field. SaveSettings inherits the board, so it stays
// SaveSettings::FormatMarker.

#include "game/state/Board.h"

#include <string>

#define EF_SAVE_SETTINGS_BOARD(X) \
    /* The save-format marker written to List_FirstValue.json; the built-in one until the settings are read. */ \
    X(std::string, FormatMarker, SaveSettingsBoard::kDefaultFormatMarker)

struct SaveSettingsBoard {
    static constexpr const char* kDefaultFormatMarker = "QBRNTLE";
    EF_SAVE_SETTINGS_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_SAVE_SETTINGS_BOARD(EF_BOARD_RESET) }
};
