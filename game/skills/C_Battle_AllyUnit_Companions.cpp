// The companions' part of the recompute: which spirits and satellites are shown, where they sit,
// how big they are and which variant values their routines read. It runs at every recompute,
// after the shield and before the passives; the flags keep a shown companion from starting twice.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/skills/C_Battle_AllyUnit_Satellite.h"
#include "game/skills/CompanionTables.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>

namespace {

using DB = Z_Database;
using engine::Clamp;
using engine::kNoLimit;

bool Learned(int id) {
    const auto& list = DB::List_AllyAbilityLearn;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A count the formation tables know: a whole number from 0 to 10.
bool TableCount(float n) { return n >= 0.0f && n <= 10.0f && n == std::floor(n); }

const engine::Sprite* Look(const Z_Database::SpriteList<10>& list, int look) { return list[static_cast<std::size_t>(look)]; }

void SetBox(engine::GameObject* o, engine::Vec3 size) {
    if (!o) return;
    if (auto* box = o->GetComponentInChildren<engine::BoxCollider>(true)) box->size = size;
}

}  // namespace

// Both halves scale values in place, so they need freshly computed ones on entry; a second call on
// the same values would multiply the familiar's long wait by 25 instead of 5.
void C_Battle_AllyUnit::SetUpCompanions() {
    SetUpSpirits();
    SetUpSatellites();
}

void C_Battle_AllyUnit::SetUpSpirits() {
    auto looks = [this](int look) {
        UnitSpiritMotionA = Look(DB::SpriteList_UnitSpiritMotionA, look);
        UnitSpiritMotionB = Look(DB::SpriteList_UnitSpiritMotionB, look);
        UnitSpiritMotionC = Look(DB::SpriteList_UnitSpiritMotionC, look);
        UnitSpiritMotionD = Look(DB::SpriteList_UnitSpiritMotionD, look);
    };

    // Tested first and left by a return, so 385 overrides 383 and 384 and skips the formation.
    if (Learned(385)) {
        BulletID_Spirit = 43;
        // Zeroed before the next line uses it. A count of 3 gives 45 passes per volley from the
        // one familiar, and a short wait of 1 s becomes 0.18 s, with 0.144 s before an extra shot.
        if (UnitApply_Spirit_P == 0.0f) UnitApply_SpiritNum = 0.0f;
        Apply_SpiritFireNum = 15.0f * UnitApply_SpiritNum;
        UnitApply_SpiritASpeed *= 5.0f;
        UnitApply_SpiritDSpeed *= 0.18f;
        SpiritAdditionalFireDSpeed = UnitApply_SpiritDSpeed * 0.8f;
        SpiritMotionFirstDelay = 0.1f;
        looks(3);
        // The switch to the familiar happens once; later recomputes just renew the values. The
        // plain attack is stopped with the idle routines, since it would go on firing from spirit
        // 1 beside the familiar's own attack.
        if (!IsFamiliar_P) {
            IsFamiliar_P = true;
            for (int k = 1; k <= 10; ++k) {
                if (Obj_UnitSpirit[k]) Obj_UnitSpirit[k]->SetActive(false);
                IsSpirit_P[k] = false;
                StopRoutine(companions::kSpiritMotion[k]);
            }
            StopRoutine("Play_Spirit_Attack");
            IsSpirit_P[1] = true;
            if (Obj_UnitSpirit[1]) Obj_UnitSpirit[1]->SetActive(true);
            StartRoutine(companions::kSpiritMotion[1]);
            StartRoutine("Play_Familiar_Attack");
        }
        if (Transform_ObjSpirit[1]) Transform_ObjSpirit[1]->setLocalPosition({0.0f, 0.55f, -1.0f});
        return;
    }

    if (Learned(383)) {
        Apply_SpiritFireNum = 1.0f;
        BulletID_Spirit = 31;
        // The count before it is zeroed below.
        UnitApply_SpiritDSpeed = Clamp((UnitApply_SpiritASpeed + UnitApply_SpiritDSpeed) / (3.0f + 0.45f * UnitApply_SpiritNum),
                                       0.02f, kNoLimit);
        SpiritAdditionalFireDSpeed = UnitApply_SpiritDSpeed * 0.5f;
        // The long wait is folded into the gap between spirits above and zeroed after that, so the
        // order matters. With 1 s, 0.2 s and four spirits the gap is 1.2 / 4.8 = 0.25 s, and no
        // longer pause separates the rounds.
        UnitApply_SpiritASpeed = 0.0f;
        SpiritMotionFirstDelay = 0.18f;
        looks(2);
    } else if (Learned(384)) {
        Apply_SpiritFireNum = 1.0f;
        BulletID_Spirit = 56;
        UnitApply_SpiritDamage *= 2.5f;
        UnitApply_ShootingRange_Spirit = 17.0f;
        SpiritMotionFirstDelay = 0.5f;
        // For this strike the speed is the wait of each of its frames.
        UnitApply_SpiritBulletMSpeed = (100.0f + 0.66f * DB::AllyUnitVar_SpiritBulletMSpeedRatioU) * 0.01f * 0.05f *
                                       Clamp((100.0f - 0.66f * DB::AllyUnitVar_SpiritBulletMSpeedRatioD) * 0.01f, 0.0f, kNoLimit);
        looks(8);
    } else {
        Apply_SpiritFireNum = 1.0f;
        BulletID_Spirit = 19;
        looks(1);
    }
    if (UnitApply_Spirit_P == 0.0f) UnitApply_SpiritNum = 0.0f;
    // A count of 2.5 or 12 leaves the shown spirits and their places alone. The attack routine
    // still reads the count, so 12 gives twelve turns, the last two from the tenth spirit's body.
    if (TableCount(UnitApply_SpiritNum)) SpiritFormation(static_cast<int>(UnitApply_SpiritNum));
}

void C_Battle_AllyUnit::SpiritFormation(int n) {
    // Placed before they are shown: spirit 1's attack fires its first shot as it appears.
    for (int k = 1; k <= 10; ++k) {
        const engine::Vec2 at = companions::SpiritPlace(n, k);
        if (Transform_ObjSpirit[k]) Transform_ObjSpirit[k]->setLocalPosition({at.x, at.y, -1.0f});
    }
    for (int k = 1; k <= 10; ++k) {
        if (k <= n) {
            // The flag lets a spirit already shown keep its running routine. One attack routine
            // serves all the spirits and is tied to spirit 1, so going from 3 to 2 hides the third
            // and leaves the attack's turn and power chain untouched, while 0 stops it.
            if (!IsSpirit_P[k]) {
                IsSpirit_P[k] = true;
                if (Obj_UnitSpirit[k]) Obj_UnitSpirit[k]->SetActive(true);
                StartRoutine(companions::kSpiritMotion[k]);
                if (k == 1) StartRoutine("Play_Spirit_Attack");
            }
        } else {
            if (Obj_UnitSpirit[k]) Obj_UnitSpirit[k]->SetActive(false);
            IsSpirit_P[k] = false;
            StopRoutine(companions::kSpiritMotion[k]);
            if (k == 1) StopRoutine("Play_Spirit_Attack");
        }
    }
}

// Indices 1 to 10 are in use, and n must be a count the tables know. The caller's offset sets a
// satellite's distance, and the angle of its centre sets its place around the hub. The hub routine
// starts with satellite 1 and stops at 0.
void C_Battle_AllyUnit::RingFormation(int n, std::array<engine::GameObject*, 11>& objects,
                                      std::array<engine::Transform*, 11>& centres, std::array<bool, 11>& flags,
                                      std::string_view hubRoutine) {
    for (int k = 1; k <= 10; ++k) {
        if (k <= n) {
            if (!flags[k]) {
                flags[k] = true;
                if (objects[k]) objects[k]->SetActive(true);
                if (k == 1) StartRoutine(hubRoutine);
            }
            // Set for satellites already shown as well, so the whole ring takes its new spacing
            // when the count changes.
            if (centres[k]) centres[k]->setLocalEulerZ(companions::SatelliteAngle(n, k));
        } else {
            flags[k] = false;
            if (objects[k]) objects[k]->SetActive(false);
        }
    }
    if (n == 0) StopRoutine(hubRoutine);
}

void C_Battle_AllyUnit::SetUpSatellites() {
    if (UnitApply_Satellite_P == 0.0f) UnitApply_SatelliteNum = 0.0f;
    const float n = UnitApply_SatelliteNum;
    const float s = UnitApply_SatelliteSize;
    // A count the tables do not know leaves what is shown, the places and the hubs as they are.
    const bool known = TableCount(n);

    // 394 is tested before 393, and both return, so neither reaches the plain ring or the 392 step
    // after it.
    if (Learned(394)) {
        ApplyID_Satellite = 7;
        Satellite_AniDelay = 0.04f;
        // One satellite stands for all n: with n = 4 the factor is 1 + 4.9 = 5.9, so a damage of
        // 10 becomes 59. The tables are not used here, so counts past 10 still add.
        UnitApply_SatelliteDamage = static_cast<float>(engine::RoundToInt(UnitApply_SatelliteDamage * (1.0f + 1.225f * n)));
        SetBox(Obj_UnitSatellite[1], {1.5f, 1.5f, 4.0f});
        const float k = s * 0.2f * 1.225f * n;
        if (Transform_ObjSatellite[1]) Transform_ObjSatellite[1]->setLocalScale({k, k, 1.0f});
        SatelliteRotationVar *= 0.5f;
        // The plain hub routine must stop before the fusion one starts, because each writes its
        // own angle to the same hub.
        if (!IsNuclearFusion_P) {
            IsNuclearFusion_P = true;
            StopRoutine("Play_SatelliteMid_Rotation");
            IsSatellite_P[1] = true;
            if (Obj_UnitSatellite[1]) Obj_UnitSatellite[1]->SetActive(true);
            StartRoutine("Play_SatelliteMid_Rotation_NuclearFusion");
            if (Obj_UnitSatellite[1])
                if (auto* one = Obj_UnitSatellite[1]->GetComponentInChildren<C_Battle_AllyUnit_Satellite>(true))
                    one->Start_Satellite_AttackDelay();
        }
        for (int j = 2; j <= 10; ++j) {
            IsSatellite_P[j] = false;
            if (Obj_UnitSatellite[j]) Obj_UnitSatellite[j]->SetActive(false);
        }
        // A larger body sits farther out: size 1 and n = 4 give k = 0.98 and an x of about -2.89.
        if (Transform_ObjSatellite[1]) Transform_ObjSatellite[1]->setLocalPosition({-0.35f * k - 2.55f, 0.0f, 0.0f});
        for (int j = 2; j <= 10; ++j)
            if (Transform_ObjSatellite[j]) Transform_ObjSatellite[j]->setLocalPosition({});
        return;
    }

    if (Learned(393)) {
        ApplyID_Satellite = 6;
        Satellite_AniDelay = 0.1f;
        // All ten of each ring are sized and placed, shown or not, so one that appears later is
        // ready. The rings sit 1.6 and 2.7 units out.
        for (int j = 1; j <= 10; ++j) {
            SetBox(Obj_UnitSatellite[j], {0.19f, 0.19f, 4.0f});
            SetBox(Obj_UnitSatelliteb[j], {0.19f, 0.19f, 4.0f});
            if (Transform_ObjSatellite[j]) {
                Transform_ObjSatellite[j]->setLocalScale({s, s, 1.0f});
                Transform_ObjSatellite[j]->setLocalPosition({-1.6f, 0.0f, 0.0f});
            }
            if (Transform_ObjSatelliteb[j]) {
                Transform_ObjSatelliteb[j]->setLocalScale({s, s, 1.0f});
                Transform_ObjSatelliteb[j]->setLocalPosition({-2.7f, 0.0f, 0.0f});
            }
        }
        // n counts per ring, so 4 shows eight satellites. Separate flags let each ring start its
        // own hub routine, and the two hubs turn opposite ways.
        if (known) {
            RingFormation(static_cast<int>(n), Obj_UnitSatellite, Transform_Center_UnitSatellite, IsSatellite_P,
                          "Play_SatelliteMid_Rotation");
            RingFormation(static_cast<int>(n), Obj_UnitSatelliteb, Transform_Center_UnitSatelliteb, IsSatelliteb_P,
                          "Play_SatelliteMid_RotationBack");
        }
        return;
    }

    Satellite_AniDelay = 0.1f;
    for (int j = 1; j <= 10; ++j)
        if (Transform_ObjSatellite[j]) {
            Transform_ObjSatellite[j]->setLocalScale({s, s, 1.0f});
            Transform_ObjSatellite[j]->setLocalPosition({-2.25f, 0.0f, 0.0f});
        }
    if (known)
        RingFormation(static_cast<int>(n), Obj_UnitSatellite, Transform_Center_UnitSatellite, IsSatellite_P,
                      "Play_SatelliteMid_Rotation");
    if (Learned(392)) {
        // This must follow RingFormation, which starts the plain routine whenever satellite 1
        // appears, even after the anti-gravity pair has begun; the plain one would write its own
        // angle over theirs.
        StopRoutine("Play_SatelliteMid_Rotation");
        // Both routines below take this step each period, so halving keeps the base turn: 2
        // becomes 1 and 1, with the swinging extra added twice.
        SatelliteRotationVar *= 0.5f;
        if (!IsAntiGravity_P) {
            IsAntiGravity_P = true;
            StartRoutine("Play_SatelliteMid_Rotation_AntiGravity01");
            StartRoutine("Play_SatelliteMid_Rotation_AntiGravity02");
        }
    }
}
