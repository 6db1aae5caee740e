#pragma once

#include "engine/core/Component.h"

// A field item on the terrain or dropped by an enemy. The field-item code gives it its roll,
// its look and its pickup; until then an item stays parked and unrolled.
class C_Battle_Item : public engine::Component {
public:
    void CreateItem();
};
