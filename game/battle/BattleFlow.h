#pragma once

// What the player's unit and its skills ask of the battle's flow, which sits above them in the
// include order. C_Battle_Manager implements it on the main camera, so the unit finds it there
// (GetComponent<BattleFlow>()) and each call runs at once inside its caller, as a direct one.
class BattleFlow {
public:
    // Fills the snapshot from the live run and writes the autosave files.
    virtual void StartAutoSave() = 0;
    // The end screens' font sizes, asked for while the unit falls for good.
    virtual void ResultFontsAhead() = 0;
    // Back to play after the revival, with the pause closed.
    virtual void Instant_StopExit() = 0;
    // The run ends after the final death.
    virtual void End_Battle() = 0;
    // A ring of items around the player.
    virtual void CreateItem_Character(int PCreateNum) = 0;
    // The field wipe's timed attack starts or stops with the skill that drives it.
    virtual void ArmageddonAttack() = 0;
    virtual void ArmageddonAttack_Stop() = 0;

protected:
    ~BattleFlow() = default;
};
