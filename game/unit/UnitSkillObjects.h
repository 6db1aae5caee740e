#pragma once

// What the unit's recompute and damage intake ask of the skill components on its own objects
// (Obj_ElectricZone, Obj_HydraZone, Obj_Shield), which sit above the unit in the include order.
// Each component implements its part, so the unit finds it on the object with GetComponent and
// the call runs at once, as a direct one.

class ElectricZoneCalls {
public:
    virtual void Start_ElectricZone() = 0;
    virtual void Start_FireRing() = 0;

protected:
    ~ElectricZoneCalls() = default;
};

class HydraZoneCalls {
public:
    virtual void Start_HydraZone() = 0;

protected:
    ~HydraZoneCalls() = default;
};

class ShieldCalls {
public:
    virtual void Start_Shield(int P_ShieldFirstON, int P_ShieldProductNum) = 0;
    virtual void Change_ShieldMax() = 0;

protected:
    ~ShieldCalls() = default;
};
