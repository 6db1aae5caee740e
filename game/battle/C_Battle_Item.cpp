#include "game/battle/C_Battle_Item.h"

void C_Battle_Item::CreateItem() {}
