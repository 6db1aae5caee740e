// The battle status panel: sixteen values, each coloured by whether it is better, worse or the
// same as the class's base.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/ui/Text.h"
#include "game/state/BattleBoard.h"
#include "game/state/Z_Database.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using DB = Z_Database;
using engine::Clamp;
using engine::kNoLimit;

constexpr engine::Color kBetter{0.65f, 0.98f, 0.01f, 1.0f};
constexpr engine::Color kWorse{1.0f, 0.38f, 0.38f, 1.0f};
// A light grey: unchanged values still read on the dark status panels.
constexpr engine::Color kNeutral{0.66f, 0.66f, 0.66f, 1.0f};
// White marks a value equal to its base in AgainstBase, while BySign answers a change of zero with
// the grey.
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// "F0": no decimals, halves to even.
std::string F0(float v) {
    char buf[32];
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, so the text agrees with the
    // values the callers rounded by the same function.
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::nearbyint(v)));
    return buf;
}
// "G3": at most three significant digits.
std::string G3(float v) {
    char buf[32];
    // Trailing zeros are dropped and large values turn to exponent form: 0.5 gives "0.5", 1234
    // gives "1.23E+03".
    std::snprintf(buf, sizeof buf, "%.3G", static_cast<double>(v));
    return buf;
}
// A negative number brings its own minus in `digits`, so a sign is added just for positive ones.
// Zero ignores `digits`, which keeps "-0%" off the panel.
std::string Signed(const std::string& digits, float v) {
    if (v > 0.0f) return "+" + digits + "%";
    if (v < 0.0f) return digits + "%";
    return "+0%";
}
// Rounds before the sign is tested: 0.4 and -0.4 both read "+0%" instead of "+0%" and "-0%".
std::string SignedRounded(float v) {
    const float r = std::nearbyint(v);
    return Signed(F0(r), r);
}
// Colour by sign, where `upIsBetter` says which way is better.
engine::Color BySign(float v, bool upIsBetter) {
    if (v == 0.0f) return kNeutral;
    return (v > 0.0f) == upIsBetter ? kBetter : kWorse;
}
engine::Color AgainstBase(float v, float base) { return v > base ? kBetter : v < base ? kWorse : kWhite; }

}  // namespace

void C_Battle_AllyUnit::Display_BattleStatus() {
    // A slot without a text object is skipped, but `k` is not range-checked, so it must be a valid
    // index of the array.
    auto line = [this](int k, const std::string& text, engine::Color color) {
        if (engine::Text* t = Array_BattleStatus_Value[static_cast<std::size_t>(k)]) {
            t->setText(text);
            t->setColor(color);
        }
    };
    for (int k = 1; k <= 16; ++k)
        if (engine::Text* t = Array_BattleStatus_Value[static_cast<std::size_t>(k)]) t->setColor(kWhite);

    // Current HP appears during play only. The colour compares the maximum with its base, so being
    // wounded does not turn the line red.
    line(1, BattleBoard::Battle_IsPlay ? F0(Unit_Hp) + " / " + F0(UnitApply_HpMax) : F0(UnitApply_HpMax),
         AgainstBase(UnitApply_HpMax, UnitBase_HpMax));

    // The rate is kept in hundredths of a percent: 50 shows as "0.5%".
    const float regen = UnitApply_HpRegenRate / 100.0f;
    line(2, G3(regen) + "%", BySign(regen, true));

    // The two factors multiply: 0.9 * 1.2 = 1.08 shows "+8%", in red because taking more damage is
    // worse.
    const float taken = std::nearbyint(UnitApply_HitDamageRatio * ApplySecSumHitDamageRatio_Cal * 100.0f - 100.0f);
    line(3, SignedRounded(taken), BySign(taken, false));

    line(4, std::to_string(UnitApply_EvasionChance) + "%",
         UnitApply_EvasionChance >= 1 ? kBetter : UnitApply_EvasionChance < 0 ? kWorse : kNeutral);

    // Up and down multiply instead of cancelling: 20 up and 50 down give 120 * 0.5 = 60. A down
    // value of 100 or more stops at 0.
    const float move = std::nearbyint((100.0f + DB::AllyUnitVar_MoveSpeedRatioU) / 100.0f * 100.0f *
                                      Clamp((100.0f - DB::AllyUnitVar_MoveSpeedRatioD) / 100.0f, 0.0f, kNoLimit));
    line(5, F0(move), AgainstBase(move, 100.0f));

    line(6, std::to_string(UnitApply_CriRan) + "%",
         AgainstBase(static_cast<float>(UnitApply_CriRan), static_cast<float>(UnitBase_CriRan)));

    const float criDamage = std::nearbyint(UnitApply_CriMultiplier * 100.0f);
    line(7, F0(criDamage) + "%", AgainstBase(criDamage, UnitBase_CriMultiplier));

    line(8, MDmgU > 0.0f ? "+" + F0(MDmgU) + "%" : std::string("+0%"), MDmgU > 0.0f ? kBetter : kNeutral);
    line(9, MDmgD > 0.0f ? "-" + F0(MDmgD) + "%" : std::string(), MDmgD > 0.0f ? kWorse : kWhite);

    const float power = std::nearbyint(Cul_MagicDamagePowerRatio * 100.0f - 100.0f);
    line(10, SignedRounded(power), BySign(power, true));
    const float area = std::nearbyint(UnitApply_MagicAreaRatio * 100.0f - 100.0f);
    line(11, SignedRounded(area), BySign(area, true));
    const float duration = std::nearbyint(UnitApply_MagicDurationRatio * 100.0f - 100.0f);
    line(12, SignedRounded(duration), BySign(duration, true));

    float c = UnitApply_MagicCooltimeRatio;
    // The circle's factor counts only while the circle is running, so this line moves with it.
    if (MagicCirclePlayON && UnitApply_MagicCirclePSpeedEffectNum != 1.0f) c *= UnitApply_MagicCirclePSpeedEffectNum;
    // Left unrounded for G3, so a ratio of 0.875 shows "-12.5%", coloured as better since a
    // shorter cooldown helps.
    const float cool = c * 100.0f - 100.0f;
    line(13, Signed(G3(cool), cool), BySign(cool, false));

    // The gain the unit really gets: the up value (with the ghost form's bonus) and the down
    // value multiply, as the kill rewards apply them.
    float u = DB::AllyUnitVar_ManaObtainRatioU;
    // The ghost bonus joins the up value before the down factor applies: 20 + 30 up and 50 down
    // give 150 * 0.5 - 100 = -25.
    if (IsGhostProgress && SpecialValue_GhostManaRatioNum != 0.0f) u += SpecialValue_GhostManaRatioNum;
    const float mana = std::nearbyint((100.0f + u) * Clamp(1.0f - DB::AllyUnitVar_ManaObtainRatioD / 100.0f, 0.0f, kNoLimit) - 100.0f);
    line(14, SignedRounded(mana), BySign(mana, true));

    // The recovery is 15% of maximum HP, scaled by up minus down: 200 HP with 20 up gives 200 *
    // 0.18 = 36.
    const float recovery = std::nearbyint(
        UnitApply_HpMax *
        Clamp((100.0f + DB::AllyUnitVar_HpRecoveryRatioU - DB::AllyUnitVar_HpRecoveryRatioD) * 15.0f / 10000.0f, 0.0f, kNoLimit));
    // The base uses the applied maximum too, so a higher maximum alone leaves the line white.
    line(15, F0(recovery), AgainstBase(recovery, std::nearbyint(UnitApply_HpMax * 0.15f)));

    const float pickup = std::nearbyint(DB::AllyUnitVar_ItemObtainAreaU - DB::AllyUnitVar_ItemObtainAreaD);
    line(16, SignedRounded(pickup), BySign(pickup, true));
}
