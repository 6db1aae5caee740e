#include "game/battle/C_Battle_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

void C_Battle_Manager::StartAutoSave() {}
