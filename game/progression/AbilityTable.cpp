/*
 * Looks up ability rows by id and reports what the run currently holds. Row reads go through
 * AbilityRow, with cells addressed by column names built from a slot number. Spell levels come
 * from the stat variables that the effect table points to, while passives are counted as copies in
 * List_AllyAbilityLearn. The rest turns cells and numbers into display text, colours and
 * portraits. Nothing is cached, so a call sees Z_Database as it is at that moment.
 */
#include "game/progression/AbilityTable.h"

#include "engine/io/InvariantNumber.h"
#include "game/progression/AbilityEffectTable.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSpellNames[kSpellLastId + 1] = {
    "",          "MagicBullet", "IceNova",    "Spirit",       "Satellite", "Thunder",   "Shield",
    "Fireball",  "ElectricZone", "Tsunami",   "Meteor",       "Ghost",     "Tornado",   "Electric",
    "Armageddon", "Incinerate", "EnergyBullet", "Blizzard",   "ArcaneRay", "MagicCircle", "LavaField",
};

// Pads the number to two digits, so slot 1 gives "효과ID_01". The column names built below fit the
// 48 bytes in UTF-8; a longer one would be cut by snprintf.
std::string Numbered(const char* prefix, int n, const char* suffix) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%02d%s", prefix, n, suffix);
    return buffer;
}

}  // namespace

const TableRow& AbilityRow(int id) { return TableRowAt(Z_Database::Dictionary_Ability, id); }

const char* SpellSkillName(int spellId) { return IsSpellId(spellId) ? kSpellNames[spellId] : ""; }

int SpellLevelThreshold(int spellId) {
    const AbilityEffect* level = FindSpellLevelEffect(spellId);
    return level ? level->LevelThreshold : 0;
}

float SpellLevel(int spellId) {
    const AbilityEffect* level = FindSpellLevelEffect(spellId);
    return level ? *level->Variable : 0.0f;
}

float HeldLevel(int id) {
    if (IsSpellId(id)) return SpellLevel(id);
    // A passive is held once learned; showing it at level 0 would read as not owned.
    if (id > kSpellLastId && id < kClassFirstId) return static_cast<float>(LearnedCount(id));
    // Reached by class ids and above, and by ids below the first spell, such as negative
    // reinforced ones.
    return 0.0f;
}

int LearnedCount(int id) {
    const auto& learned = Z_Database::List_AllyAbilityLearn;
    return static_cast<int>(std::count(learned.begin(), learned.end(), id));
}

bool IsLearned(int id) {
    const auto& learned = Z_Database::List_AllyAbilityLearn;
    return std::find(learned.begin(), learned.end(), id) != learned.end();
}

// Erases the first match and keeps the order of the rest, so further copies still count in
// LearnedCount.
bool RemoveOneCopy(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

std::string EffectIdColumn(int n) { return Numbered("효과ID_", n, ""); }
std::string EffectValueColumn(int n) { return Numbered("효과ID_", n, "값"); }
std::string SpecialValueColumn(int n) { return Numbered("특수값", n, ""); }
std::string LineColorColumn(int n) { return Numbered("설명줄", n, " 색깔"); }
std::string LineTextColumn(int n) { return Numbered("효과 설명줄", n, ""); }

// The sign picks the value column, not the row: -25 reads row 25 with the same effect ids as 25,
// but its values come from "특수값".
AbilityRowEffects ReadAbilityEffects(int id) {
    const TableRow& row = AbilityRow(std::abs(id));
    AbilityRowEffects effects;
    for (int n = 1; n <= kEffectSlots; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        effects.ids[i] = row.Int(EffectIdColumn(n));
        effects.values[i] = static_cast<float>(row.Int(id < 0 ? SpecialValueColumn(n) : EffectValueColumn(n)));
    }
    // Read for either sign; for a negative id it equals values[0], as both come from the same
    // cell.
    effects.overThresholdValue = static_cast<float>(row.Int(SpecialValueColumn(1)));
    return effects;
}

// Takes the id as given, without the sign handling of ReadAbilityEffects. Several slots with the
// effect add up.
float HpMaxUpSum(int id) {
    const TableRow& row = AbilityRow(id);
    float sum = 0.0f;
    for (int n = 1; n <= kEffectSlots; ++n) {
        if (row.Int(EffectIdColumn(n)) == kHpMaxUpEffectId) sum += static_cast<float>(row.Int(EffectValueColumn(n)));
    }
    return sum;
}

std::string ColoredLine(const TableRow& row, int n) {
    return row.Text(LineColorColumn(n)) + row.Text(LineTextColumn(n)) + "</color>";
}

std::string WithLineBreaks(std::string text) {
    static constexpr std::string_view kMark = " @ ";
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + 1)) {
        text.replace(at, kMark.size(), "\n");
    }
    return text;
}

std::optional<engine::Color> TraitKindColor(int kind) {
    static constexpr int kBytes[10][3] = {
        {0, 0, 0},       {255, 125, 100}, {255, 190, 50},  {80, 230, 180},  {200, 110, 255},
        {90, 135, 255},  {120, 255, 70},  {255, 120, 170}, {255, 225, 175}, {180, 220, 255},
    };
    // Row 0 of the table is a filler that lets the kind index it directly, so kind 0 is refused
    // too.
    if (kind < 1 || kind > 9) return std::nullopt;
    const int* c = kBytes[kind];
    return engine::Color{static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
                         static_cast<float>(c[2]) / 255.0f, 1.0f};
}

const engine::Sprite* AbilityPortrait(int id) {
    const auto& bank = Z_Database::SpriteList_AbilityPortrait;
    if (id < 0 || static_cast<std::size_t>(id) >= bank.size()) return nullptr;
    return bank[static_cast<std::size_t>(id)];
}

std::string GeneralNumber(double value, int digits) {
    if (digits < 1) digits = 1;
    // Infinity and NaN must leave here, because their printed form has no 'e' for the exponent
    // search below.
    if (!std::isfinite(value)) return engine::FormatDouble(value);
    if (value == 0.0) return "0";
    const bool negative = value < 0.0;
    // 17 significant digits of the exact binary value, then rounding half away from zero by hand.
    char buffer[64];
    // Collecting digits alone skips the decimal separator, whichever one the C locale prints.
    std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
    std::string mantissa;
    for (const char* p = buffer; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mantissa.push_back(*p);
    }
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    std::string kept = mantissa.substr(0, static_cast<std::size_t>(digits));
    if (mantissa.size() > kept.size() && mantissa[kept.size()] >= '5') {
        // A run of nines carries leftwards. With 2 digits, 9.96 keeps "99", which becomes "00",
        // then "10" with the exponent raised from 0 to 1, and ends as "10".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= digits || exponent < -4) {
        out += kept.substr(0, 1);
        if (kept.size() > 1) out += "." + kept.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    // An exponent of -2 needs one zero after the point: 0.05 keeps "5" and gives "0.05".
    if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept;
        return out;
    }
    const auto whole = static_cast<std::size_t>(exponent + 1);
    // Puts back zeros dropped above: 120 keeps "12" but has three whole digits. 12.5 has two, so
    // "125" splits after "12".
    if (kept.size() <= whole) return out + kept + std::string(whole - kept.size(), '0');
    return out + kept.substr(0, whole) + "." + kept.substr(whole);
}

std::string ShortNumber(float value) { return engine::FormatFloat(value); }
