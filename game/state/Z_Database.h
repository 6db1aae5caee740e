#pragma once

#include "engine/core/Component.h"
#include "game/state/DatabaseBoard.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The one shared state of the game lives on DatabaseBoard, which the component inherits. The
// component itself sits in the loading and the menu scenes, where its wake starts the process or
// resets the run state.
class Z_Database : public engine::Component, public DatabaseBoard {
public:
    // The most levels an ability may have, whatever its table row says: the run reset puts one
    // pool entry per level, so a damaged cell must not size the pool. Ten times the highest level
    // the shipped tables give.
    static constexpr int kMaxAbilityLevel = 100;
    // The ability row's "최대레벨" held to 0 to kMaxAbilityLevel.
    static int AbilityMaxLevel(const TableRow& row);

    // Scene references (set by the scene builder). In the menu scene the camera carries the save manager.
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::Image* Img_Fade = nullptr;             // the loading screen's full-screen cover
    engine::Image* Img_LoadingBarFront = nullptr;  // the progress bar, drawn by its fill amount
    std::array<engine::Text*, 30> Array_TextLanguage_Loading{};

    void Awake() override;

    // Start-up, once per process: the loading screen fades in, then the loader fills every bank
    // and table behind the progress bar and moves to the menu.
    engine::Routine Fade_IN();
    engine::Routine Start_DataBase();
    // The loads of one loader stage (0 to 5), without its waits.
    static void LoadStage(int stage);
    // A stage's loads split into parts (one bank member each, a long picture list in runs of
    // items; in LoadStage's order), so the loading screen can spread them over the frames of the
    // stage's wait. Parts [first, end) of
    // `stage`; the whole range does what LoadStage does.
    static int StagePartCount(int stage);
    static void LoadStageParts(int stage, int first, int end);
    // Loads a scene by name, keeping the previous scene state pair in Scene_Past / Scene_PastAdd.
    static void Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName);

    // Puts the per-run state back to its start, rebuilds the ability, trait and artifact pools
    // from the ability table, then has the save manager on Obj_MainCamera read the progress files.
    void ResetInformation();
    // Everything ResetInformation does before reading the progress files.
    static void ResetRunInformation();

    // The stat rebuild's start: every player stat variable to its rebuild start value (0; 1 for
    // the period and damage-taken factors; 25 for ManaRepayNum) and AllyUnitGlobal_StartAbilityNum 0.
    static void ResetAllyUnitVars();
    // A fresh battle's enemy stat variables: all 0 except DefenseBreakRatio, which is derived.
    static void ResetEnemyUnitVars();

private:
    void FirstStart();
};
