#pragma once

#include "engine/core/Component.h"

// One trap part of boss 23 (object name 7001 while raised). The trap code raises the parts and
// strikes with them; dismissing one switches it off.
class C_Battle_EnemyUnitDummy : public engine::Component {
public:
    void Unit01_Destroy();
    void Unit_Attack();
    void Unit_AttackShield();
};
