#pragma once

#include "game/state/AbilityOfferBoard.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/ArtifactOfferBoard.h"
#include "game/state/AssetBanks.h"
#include "game/state/BattleBoard.h"
#include "game/state/CryptoBoard.h"
#include "game/state/DatabaseBoard.h"
#include "game/state/ElectricZoneBoard.h"
#include "game/state/GameServicesBoard.h"
#include "game/state/JoyStickBoard.h"
#include "game/state/MainMenuBoard.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettingsBoard.h"
#include "game/state/ShieldBoard.h"
#include "game/state/SoundLimitBoard.h"

// Every board with its list.
#define EF_EACH_BOARD(DO)                            \
    DO(DatabaseBoard, EF_DATABASE_BOARD)             \
    DO(AllyUnitBoard, EF_ALLY_UNIT_BOARD)            \
    DO(BattleBoard, EF_BATTLE_BOARD)                 \
    DO(SoundLimitBoard, EF_SOUND_LIMIT_BOARD)        \
    DO(ShieldBoard, EF_SHIELD_BOARD)                 \
    DO(ElectricZoneBoard, EF_ELECTRIC_ZONE_BOARD)    \
    DO(AbilityOfferBoard, EF_ABILITY_OFFER_BOARD)    \
    DO(JoyStickBoard, EF_JOYSTICK_BOARD)             \
    DO(ArtifactOfferBoard, EF_ARTIFACT_OFFER_BOARD)  \
    DO(MainMenuBoard, EF_MAIN_MENU_BOARD)            \
    DO(GameServicesBoard, EF_GAME_SERVICES_BOARD)    \
    DO(SaveSettingsBoard, EF_SAVE_SETTINGS_BOARD)    \
    DO(CryptoBoard, EF_CRYPTO_BOARD)

// Every board's reset, so a test can run them all and then check each listed field.
inline void ResetGameBoards() {
#define EF_RESET_BOARD(board, list) board::ResetBoard();
    EF_EACH_BOARD(EF_RESET_BOARD)
#undef EF_RESET_BOARD
}

// Puts the game's lasting static state back to what a process has when it starts, so a test never
// sees the progress, flags, run values, tables or pictures an earlier test left behind.
inline void ResetGameStatics() {
    // A save still on its way lands, and is reported, before the next test's files.
    SaveFiles::FinishDeferredWrites();
    ResetGameBoards();
    // The banks as a loader that found no file leaves them: frame maps hold their items, all empty.
    for (const BankFamily& family : kBankFamilies) {
        if (family.kind == BankKind::Sound)
            FillSoundBankFamily(family, [](const std::string&) -> const engine::AudioClip* { return nullptr; });
        else
            FillBankFamily(family, [](const std::string&) -> const engine::Sprite* { return nullptr; }, 0);
    }
}
