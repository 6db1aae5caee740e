#pragma once

// The online half's shared fields, kept for the process's life. Z_GPGSManager inherits the board,
// so they stay Z_GPGSManager::LeaderboardIds and the like.

#include "game/state/Board.h"

#include <array>
#include <string>
#include <vector>

#define EF_GAME_SERVICES_BOARD(X) \
    /* The board id of area 1 to 8 in element 1 to 8, from the settings (element 0 unused); empty until the client starts. */ \
    X(EF_TYPE(std::array<std::string, 9>), LeaderboardIds, {}) \
    /* The console lines of the online half, the latest last (a bounded record; also on stderr). */ \
    X(std::vector<std::string>, ConsoleLog, {}) \
    /* The real time this process last saved or loaded the cloud copy: a cloud save gives the opened version's */ \
    /* played time plus the real time since, so the played time only grows. */ \
    X(double, LastCloudSyncRealTime, 0.0)

struct GameServicesBoard {
    EF_GAME_SERVICES_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_GAME_SERVICES_BOARD(EF_BOARD_RESET) }
};
