#pragma once

// The game's three scenes by name and build index: "A_Loading" 0, "A_MainMenu" 1, "C_BattleField" 2.
void RegisterGameScenes();

// Scene builders, as an editor would have placed the objects.
namespace engine {
class Scene;
class GameObject;
}
void BuildLoadingScene(engine::Scene& scene);
void BuildMainMenuScene(engine::Scene& scene);
void BuildBattleFieldScene(engine::Scene& scene);

// The sound player with its nine sources on `host` (music, seven effect types, the loop).
class V_SoundManager;
V_SoundManager* AddSoundPlayer(engine::GameObject* host);
