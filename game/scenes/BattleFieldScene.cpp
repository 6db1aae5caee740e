#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"

// The battle scene's builder; the battle code fills it with its objects, panels and templates.
void BuildBattleFieldScene(engine::Scene& /*scene*/) {}
