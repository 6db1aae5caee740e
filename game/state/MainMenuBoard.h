#pragma once

// The main menu's shared field. A_MainMenuInformation inherits the board, so it stays
// A_MainMenuInformation::List_ObjClassSheet.

#include "game/state/Board.h"

#include <vector>

namespace engine {
class GameObject;
}

#define EF_MAIN_MENU_BOARD(X) \
    /* The class cards in build order (class k at k - 41); it outlives the scene, the cards do not. */ \
    X(std::vector<engine::GameObject*>, List_ObjClassSheet, {})

struct MainMenuBoard {
    EF_MAIN_MENU_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_MAIN_MENU_BOARD(EF_BOARD_RESET) }
};
