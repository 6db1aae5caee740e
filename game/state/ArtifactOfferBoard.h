#pragma once

// The artifact offer's shared field. V_Artifact_Manager inherits the board, so it stays
// V_Artifact_Manager::List_ArtifactPossible.

#include "game/state/Board.h"

#include <vector>

#define EF_ARTIFACT_OFFER_BOARD(X) \
    /* The candidates of the current draw; a repeated id weighs more. */ \
    X(std::vector<int>, List_ArtifactPossible, {})

struct ArtifactOfferBoard {
    EF_ARTIFACT_OFFER_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_ARTIFACT_OFFER_BOARD(EF_BOARD_RESET) }
};
