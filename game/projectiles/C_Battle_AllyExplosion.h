#pragma once

#include "engine/core/Component.h"

// A pooled ally explosion, on child 0 of its object. The projectile code gives it its look and
// hit window; until then it hands its object straight back to List_ExplosionAlly_Empty.
class C_Battle_AllyExplosion : public engine::Component {
public:
    void ExplosionAttack(int PApply_ExplosionID, int PApply_MagicID, float EUnitApply_Damage, int EUnitApply_CriRan,
                         float EUnitApply_CriMultiplier, float EUnitApply_ExplosionArea, float EUnitApply_SpecialVar01,
                         float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04,
                         float EUnitApply_StunTime, float EUnitApply_FreezeTime);
};
