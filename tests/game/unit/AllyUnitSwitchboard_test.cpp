/*
 * Checks that a recompute brings the unit's routines, flags, ids and bars in line with the present
 * inputs: skill levels, passive cooldowns, learned trait ids and a few scene settings. The unit
 * remembers what it has switched on, so many tests recompute several times: to change something,
 * to prove that nothing starts or multiplies twice, and to take it back. Routines are recognised
 * by name, and the count of running routines reveals duplicates that a name lookup would not. The
 * last tests cover recovery payout, walking look, vision overlay and shield maximum.
 */
#include "AllyUnitFixture.h"

#include <string_view>
#include <vector>

namespace {

// Every skill routine that runs now, among the names the switchboard drives.
std::vector<std::string_view> Running(const C_Battle_AllyUnit& u) {
    // The result keeps the order of SkillRoutineNames, so an expected list must use that order
    // too. Play_HurtGround is not among those names and has to be asked for separately.
    std::vector<std::string_view> out;
    for (std::string_view n : C_Battle_AllyUnit::SkillRoutineNames())
        if (u.IsRoutineRunning(n)) out.push_back(n);
    return out;
}

}  // namespace

TEST_F(AllyUnitTest, AFreshUnitRunsTheBasicAttackAndItsRegeneration) {
    EXPECT_EQ(Running(*unit), (std::vector<std::string_view>{"Unit_DistanceAttack", "Play_Regen"}));
    EXPECT_TRUE(unit->IsRoutineRunning("Play_HurtGround"));
}

TEST_F(AllyUnitTest, ASkillLevelStartsAndStopsItsRoutineByName) {
    // The level points at the DB static and the flag is a pointer to member, so one loop can drive
    // the switch and read its state for each skill.
    struct Case {
        float* level;
        std::string_view routine;
        bool C_Battle_AllyUnit::*flag;
    };
    const Case cases[] = {
        {&DB::AllyUnitVar_Fireball_P, "Play_Fireball", &AU::IsFireball_P},
        {&DB::AllyUnitVar_Thunder_P, "Play_ThunderA", &AU::IsThunderA_P},
        {&DB::AllyUnitVar_Electric_P, "Play_Electric", &AU::IsElectric_P},
        {&DB::AllyUnitVar_IceNova_P, "Play_IceNova", &AU::IsIceNova_P},
        {&DB::AllyUnitVar_Tornado_P, "Play_Tornado", &AU::IsTornado_P},
        {&DB::AllyUnitVar_Tsunami_P, "Play_Tsunami", &AU::IsTsunami_P},
        {&DB::AllyUnitVar_Meteor_P, "Play_Meteor", &AU::IsMeteor_P},
        {&DB::AllyUnitVar_Incinerate_P, "Play_Incinerate", &AU::IsIncinerate_P},
        {&DB::AllyUnitVar_EnergyBullet_P, "Play_EnergyBullet", &AU::IsEnergyBullet_P},
        {&DB::AllyUnitVar_Blizzard_P, "Play_Blizzard", &AU::IsBlizzard_P},
        {&DB::AllyUnitVar_ArcaneRay_P, "Play_ArcaneRay", &AU::IsArcaneRay_P},
        {&DB::AllyUnitVar_LavaField_P, "Play_LavaField", &AU::IsLavaField_P},
        {&DB::AllyUnitVar_MagicCircle_P, "Play_MagicCircle", &AU::IsMagicCircle_P},
        {&DB::AllyUnitVar_Ghost_P, "Play_Ghost", &AU::IsGhost_P},
        {&DB::AllyUnitVar_Shield_P, "Play_Shield", &AU::IsShield_P},
    };
    for (const Case& c : cases) {
        *c.level = 2.0f;  // any level from 1 up is the switch on
        Recompute();
        EXPECT_TRUE(unit->IsRoutineRunning(c.routine)) << c.routine;
        EXPECT_TRUE(unit->*c.flag) << c.routine;
        // IsRoutineRunning would still be true with two copies of a routine, so the second pass is
        // checked by the total count.
        const int running = unit->RunningRoutineCount();
        Recompute();
        EXPECT_EQ(unit->RunningRoutineCount(), running) << c.routine << " started twice";
        *c.level = 0.0f;
        Recompute();
        EXPECT_FALSE(unit->IsRoutineRunning(c.routine)) << c.routine;
        EXPECT_FALSE(unit->*c.flag) << c.routine;
    }
    EXPECT_TRUE(unit->IsRoutineRunning("Unit_DistanceAttack"));
}

TEST_F(AllyUnitTest, PassivesFollowTheirCooldowns) {
    // The pointer can name another kind of input: the last row switches on a damage ratio, not a
    // cooldown.
    struct Case {
        float* cooldown;
        float on;
        std::string_view routine;
    };
    const Case cases[] = {
        {&DB::AllyUnitVar_EnchantressCooldown, 500.0f, "Play_Enchantress"},
        {&DB::AllyUnitVar_DeathBellCooldown, 6000.0f, "Play_DeathBellTime"},
        {&DB::AllyUnitVar_PandoraCooldown, 500.0f, "Play_Pandora"},
        {&DB::AllyUnitVar_DeathsScytheCooldown, 500.0f, "Play_DeathsScythe"},
        {&DB::AllyUnitVar_FairyWandCooldown, 500.0f, "Play_FairyWand"},
        {&DB::AllyUnitVar_GravityOrbCooldown, 500.0f, "Play_GravityOrb"},
        {&DB::AllyUnitVar_GaebolgCooldown, 500.0f, "Play_Gaebolg"},
        {&DB::AllyUnitVar_SpringCooldown, 500.0f, "Play_Spring"},
        {&DB::AllyUnitVar_SecSumHitDamageRatio, 5.0f, "Play_SecSumHitDamageCount"},
    };
    for (const Case& c : cases) {
        *c.cooldown = c.on;
        Recompute();
        EXPECT_TRUE(unit->IsRoutineRunning(c.routine)) << c.routine;
        *c.cooldown = 0.0f;
        Recompute();
        EXPECT_FALSE(unit->IsRoutineRunning(c.routine)) << c.routine;
    }
    // The death bell counts whole seconds: half a second rounds to nothing.
    DB::AllyUnitVar_DeathBellCooldown = 40.0f;
    Recompute();
    EXPECT_FALSE(unit->IsRoutineRunning("Play_DeathBellTime"));
}

TEST_F(AllyUnitTest, ATraitVariantReplacesItsBaseRoutineOnce) {
    DB::AllyUnitVar_Thunder_P = 1.0f;
    Recompute();
    // Trait 402 swaps the routine but both flags end up true, so IsThunderA_P tells that thunder
    // is switched on, not that Play_ThunderA is running.
    DB::List_AllyAbilityLearn.push_back(402);
    Recompute();
    EXPECT_FALSE(unit->IsRoutineRunning("Play_ThunderA"));
    EXPECT_TRUE(unit->IsRoutineRunning("Play_ThunderC"));
    EXPECT_TRUE(unit->IsThunderA_P);
    EXPECT_TRUE(unit->IsThunderC_P);
    EXPECT_EQ(unit->BulletID_Thunder, 41);
    const int running = unit->RunningRoutineCount();
    // The base level and flag are still on in this pass, which must not bring Play_ThunderA back
    // beside the variant.
    Recompute();
    EXPECT_EQ(unit->RunningRoutineCount(), running);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_ThunderA"));
}

TEST_F(AllyUnitTest, TraitMultipliersApplyOnceToFreshValues) {
    DB::List_AllyAbilityLearn = {41, 1, 362, 363};
    // Three passes prove that scaling starts from the base: 30 x 2.5 = 75 each time, where
    // carrying on from the last result would give 187.5 on the second pass.
    for (int i = 0; i < 3; ++i) {
        Recompute();
        // 363 comes later and wins the bullet id; 362's damage factor still applies.
        EXPECT_EQ(unit->BulletID_MagicBullet, 8);
        EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 75.0f);
        EXPECT_FLOAT_EQ(unit->UnitApply_MagicBulletArea, 1.0f);
    }
    DB::List_AllyAbilityLearn = {41, 1};
    Recompute();
    EXPECT_EQ(unit->BulletID_MagicBullet, 1);
    EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 30.0f);
}

TEST_F(AllyUnitTest, TraitIdsAndScaledValues) {
    struct Case {
        int trait;
        std::function<float(const AU&)> read;
        float value;
    };
    // Factors can be checked against the defaults: meteor damage doubles from 220 to 440, and the
    // arcane ray goes from 110 to 110 x 2.2 = 242. Some rows read bullet, object or sound ids
    // instead, cast to float for the shared column.
    const Case cases[] = {
        {364, [](const AU& u) { return static_cast<float>(u.BulletID_MagicBullet); }, 10.0f},
        {366, [](const AU& u) { return u.UnitApply_MagicBulletAccuracyAim; }, 900.0f},
        {373, [](const AU& u) { return u.UnitApply_IceNovaDamage; }, 250.0f},
        {403, [](const AU& u) { return u.UnitApply_ThunderDamage; }, 500.0f},
        {403, [](const AU& u) { return u.UnitApply_ThunderArea; }, 1.2f},  // one strike: 20 more area points
        {403, [](const AU& u) { return u.UnitApply_ThunderPSpeed; }, 4.4f},
        {439, [](const AU& u) { return static_cast<float>(u.BulletID_Tsunami); }, 37.0f},
        {448, [](const AU& u) { return u.UnitApply_MeteorDamage; }, 440.0f},
        {466, [](const AU&) { return static_cast<float>(AU::ApplyID_Tornado); }, 39.0f},
        {466, [](const AU& u) { return static_cast<float>(u.SoundID_TornadoCreate); }, 21.0f},
        {475, [](const AU& u) { return u.UnitApply_ElectricDamage; }, 195.0f},
        {501, [](const AU&) { return AU::UnitApply_EnergyBulletTime; }, 62.5f},
        {510, [](const AU& u) { return static_cast<float>(u.SoundID_BlizzardFall); }, 16.0f},
        {519, [](const AU& u) { return u.UnitApply_ArcaneRayDamage; }, 110.0f * 2.2f},
        {526, [](const AU& u) { return u.UnitApply_MagicCircleEffectNum; }, 50.0f},
        {535, [](const AU& u) { return u.UnitApply_LavaFieldPSpeed; }, 15.0f},
    };
    for (const Case& c : cases) {
        // Assigning the list drops the previous row's trait, so rows do not add up.
        DB::List_AllyAbilityLearn = {41, 1, c.trait};
        Recompute();
        EXPECT_FLOAT_EQ(c.read(*unit), c.value) << "trait " << c.trait;
    }
    DB::List_AllyAbilityLearn = {41, 1, 480, 409};
    Recompute();
    EXPECT_TRUE(AU::IsRapture_P);
    EXPECT_TRUE(AU::IsDestroyField_P);
    DB::List_AllyAbilityLearn = {41, 1};
    Recompute();
    // The flag is a static, so the pass itself must clear it once the trait is gone.
    EXPECT_FALSE(AU::IsRapture_P);
}

TEST_F(AllyUnitTest, CooldownBarsStackInTheirOrder) {
    auto y = [](engine::GameObject* o) { return o->transform().localPosition().y; };
    DB::AllyUnitVar_Armageddon_P = 1.0f;
    DB::AllyUnitVar_Ghost_P = 1.0f;
    Recompute();
    // Slots are 98 apart: 485, 387, 289. The divine bar comes after the skill bars in use.
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Armageddon), 485.0f);
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Ghost), 387.0f);
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Divine), 289.0f);
    DB::AllyUnitVar_Armageddon_P = 0.0f;
    Recompute();
    EXPECT_FALSE(unit->Obj_CooltimeBar_Armageddon->activeSelf());
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Ghost), 485.0f);

    ResetRunStatics();
    // Takes the ghost's bar down first, so that the next pass brings in the ghost and spring bars
    // together.
    DB::AllyUnitVar_Ghost_P = 0.0f;
    Recompute();
    DB::AllyUnitVar_Ghost_P = 1.0f;
    DB::AllyUnitVar_SpringCooldown = 1000.0f;
    Recompute();
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Ghost), 485.0f);
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Spring), 387.0f);
    EXPECT_EQ(y(unit->Obj_CooltimeBar_Divine), 289.0f);
    // Divine is not counted: two bars are in use and it sits in the slot after them, 485 - 2 x 98
    // = 289.
    EXPECT_EQ(unit->Unit_CoolTimeNum, 2);
}

TEST_F(AllyUnitTest, TheElectricZoneShowsAndHidesWithItsSwitch) {
    DB::AllyUnitVar_ElectricZone_P = 1.0f;
    DB::AllyUnitVar_ElectricZoneAreaU = 100.0f;
    Recompute();
    EXPECT_TRUE(unit->Obj_ElectricZone->activeSelf());
    EXPECT_FLOAT_EQ(unit->Transform_ObjElectricZone->localScale().x, 2.0f * 0.825f);
    // The trait changes a zone that is already showing: the ids are swapped and the scale gains a
    // factor of 1.4, from 1.65 to 2.31.
    DB::List_AllyAbilityLearn.push_back(427);
    Recompute();
    EXPECT_EQ(AU::ApplyID_ElectricZone, 2);
    EXPECT_EQ(AU::ApplyID_ElectricZoneSound, 24);
    EXPECT_FLOAT_EQ(unit->Transform_ObjElectricZone->localScale().x, 1.4f * 2.0f * 0.825f);
    DB::AllyUnitVar_ElectricZone_P = 0.0f;
    Recompute();
    EXPECT_FALSE(unit->Obj_ElectricZone->activeSelf());
    // Back on, it starts again.
    DB::AllyUnitVar_ElectricZone_P = 1.0f;
    // Would fail if the off pass hid the object but left the unit believing the zone was still on.
    Recompute();
    EXPECT_TRUE(unit->Obj_ElectricZone->activeSelf());
}

TEST_F(AllyUnitTest, TheShieldSwitchOffDropsItsCharges) {
    DB::AllyUnitVar_Shield_P = 1.0f;
    Recompute();
    C_Battle_AllyUnit_Shield::ShieldNum = 2;
    C_Battle_AllyUnit_Shield::IsShieldActive = true;
    DB::AllyUnitVar_ShieldHpRegenRateNum = 100.0f;  // 1 % of 200 per tick
    Recompute();
    EXPECT_EQ(AU::ApplyShieldHpRegenPlus, 2.0f);
    DB::AllyUnitVar_Shield_P = 0.0f;
    Recompute();
    // Charges and active flag are statics of C_Battle_AllyUnit_Shield, so they need clearing
    // besides the stop of Play_Shield; left alone they would outlast the skill.
    EXPECT_EQ(C_Battle_AllyUnit_Shield::ShieldNum, 0);
    EXPECT_FALSE(C_Battle_AllyUnit_Shield::IsShieldActive);
    EXPECT_EQ(AU::ApplyShieldHpRegenPlus, 0.0f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_Shield"));
}

TEST_F(AllyUnitTest, LaterRecomputesPayOutTheRecoveryButAResumedFirstOneKeepsTheSnapshotHp) {
    AU::Unit_Hp = 120.0f;
    AU::Unit_HpRecovery = 50.0f;
    Recompute();
    // 120 + 50 = 170, and the payout spends the recovery. The next one, 500, is capped by the
    // maximum of 200.
    EXPECT_EQ(AU::Unit_Hp, 170.0f);
    EXPECT_EQ(AU::Unit_HpRecovery, 0.0f);
    AU::Unit_HpRecovery = 500.0f;
    Recompute();
    EXPECT_EQ(AU::Unit_Hp, 200.0f);

    // A second unit in a resumed battle: its first recompute keeps the restored HP.
    ResetRunStatics();
    DB::Game_IsLoadAutoSave = true;
    AU::Unit_Hp = 77.0f;
    AU::Unit_HpRecovery = 10.0f;
    // The fixture's unit has already had its first recompute, so a new unit is needed to see that
    // case. HP and the load flag are set before it is built, since its first recompute has run by
    // the end of the next frame.
    AllyUnitParts other = BuildAllyUnit(&field->transform(), nullptr, nullptr, nullptr, stick);
    Frames(1);
    EXPECT_TRUE(other.Script_AllyUnit->IsFirstInformation);
    EXPECT_EQ(AU::Unit_Hp, 77.0f);
    // The recovery stays pending rather than being lost or paid on top of the restored HP.
    EXPECT_EQ(AU::Unit_HpRecovery, 10.0f);
}

TEST_F(AllyUnitTest, EveryExperimentWearsAWalkingLook) {
    FrameMap look1{{1, nullptr}};
    // The two sets must differ in content, one entry per map against empty maps, or the equality
    // check for id 3 would pass with either.
    DB::Dictionary_UnitAllyMotion01 = std::vector<FrameMap>(10, look1);
    DB::Dictionary_UnitAllyMotion03 = std::vector<FrameMap>(10);
    for (int id : {0, 7, -1}) {
        DB::Game_ApplyExperimentID = id;
        // Emptied so that a result left by the previous id cannot pass as a fresh one.
        DB::Dictionary_ApplyUnitAllyMotion.clear();
        Recompute();
        EXPECT_EQ(DB::Dictionary_ApplyUnitAllyMotion.size(), 10u) << id;
    }
    DB::Game_ApplyExperimentID = 3;
    Recompute();
    EXPECT_EQ(DB::Dictionary_ApplyUnitAllyMotion, DB::Dictionary_UnitAllyMotion03);
    DB::Dictionary_UnitAllyMotion01.clear();
    DB::Dictionary_UnitAllyMotion03.clear();
    DB::Dictionary_ApplyUnitAllyMotion.clear();
}

TEST_F(AllyUnitTest, TheDarkAreaShowsTheVisionOverlay) {
    EXPECT_FALSE(unit->Obj_Vision01->activeSelf());
    DB::Game_AreaID = 3;
    Recompute();
    EXPECT_TRUE(unit->Obj_Vision01->activeSelf());
}

TEST_F(AllyUnitTest, AShieldWithNoChargesLeftInItsMaximumIsSwitchedOff) {
    DB::AllyUnitVar_Shield_P = 1.0f;
    Recompute();
    ASSERT_TRUE(unit->IsShield_P);
    C_Battle_AllyUnit_Shield::ShieldNum = 2;
    C_Battle_AllyUnit_Shield::IsShieldActive = true;
    DB::AllyUnitVar_ShieldMaxNum = -2.0f;
    // The skill level is still 1; a maximum of 0 charges is enough to switch the shield off.
    Recompute();
    EXPECT_EQ(unit->UnitApply_ShieldMaxNum, 0);
    EXPECT_FALSE(unit->IsShield_P);
    EXPECT_FALSE(C_Battle_AllyUnit_Shield::IsShieldActive);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_Shield"));
    AU::Unit_Hp = 200.0f;
    unit->Unit_Damage(20.0f, 0.0f, 0);
    // The full 20 lands, since no leftover charge absorbs it.
    EXPECT_EQ(AU::Unit_Hp, 180.0f);
    DB::AllyUnitVar_ShieldMaxNum = 0.0f;
    // The level never changed, so restoring the maximum must be enough to start the routine again.
    Recompute();
    EXPECT_TRUE(unit->IsRoutineRunning("Play_Shield"));
}
