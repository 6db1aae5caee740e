#pragma once

#include "engine/core/Math.h"
#include "game/state/IdFamilies.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}
class TableRow;

// The ability table seen by its ids: row n of Z_Database::Dictionary_Ability is ability id n.
// The families, the magic skills with their level thresholds and the cells several screens read.

inline constexpr int kArmageddonId = 14;
// The class row's first starting ability that stands for "every spell but 1, 3, 4 and 8".
inline constexpr int kAllSpellsMarker = -99;
inline constexpr int kEffectSlots = 8;
inline constexpr int kHpMaxUpEffectId = 20;

inline bool IsSpellId(int id) { return id >= kSpellFirstId && id <= kSpellLastId; }
inline bool IsCountedAbilityId(int id) { return id >= kCountedFirstId && id <= kCountedLastId; }
inline bool IsClassId(int id) { return id >= kClassFirstId && id <= kClassLastId; }
inline bool IsMasteredClassId(int id) { return id >= kMasteredClassFirstId && id <= kMasteredClassLastId; }

// The row of an ability id, or an empty row (every cell 0 or "") for an id the table lacks.
const TableRow& AbilityRow(int id);

// The name the skill's identifiers use ("MagicBullet"), or "" for an id that is no spell.
const char* SpellSkillName(int spellId);
// The level above which only the over-threshold value applies: 8, 5 for IceNova, ElectricZone and
// LavaField, 0 (none) for Shield, Ghost, Armageddon and MagicCircle and for ids that are no spell.
int SpellLevelThreshold(int spellId);
// The spell's level, its _P stat variable; 0 for ids that are no spell.
float SpellLevel(int spellId);

// Copies of `id` in the learned list.
int LearnedCount(int id);
// The level the run holds of a run ability: a spell's skill level, else (counted abilities and
// the one-level passives before the classes) the copies in the learned list; 0 for anything else.
float HeldLevel(int id);
bool IsLearned(int id);
// Removes one copy of `id` from the list; false when it holds none.
bool RemoveOneCopy(std::vector<int>& list, int id);

// The eight effect slots of a row as the stat rebuild reads them: effect ids, and the values of the
// plain id or, for a negative (reinforced) id, the "특수값" cells.
struct AbilityRowEffects {
    std::array<int, kEffectSlots> ids{};
    std::array<float, kEffectSlots> values{};
    float overThresholdValue = 0.0f;  // "특수값01"
};
AbilityRowEffects ReadAbilityEffects(int id);

// The sum of the row's plain values in slots whose effect is 20, the heal of a card or an artifact.
float HpMaxUpSum(int id);

// Column names of the row's numbered cells, n from 1.
std::string EffectIdColumn(int n);
std::string EffectValueColumn(int n);
std::string SpecialValueColumn(int n);
std::string LineColorColumn(int n);
std::string LineTextColumn(int n);

// Description line n of a row as a screen shows it: its colour tag, its text and "</color>".
std::string ColoredLine(const TableRow& row, int n);
// " @ " in a table text stands for a line break.
std::string WithLineBreaks(std::string text);

// The colour of a trait's colour kind 1 to 9 ("특성ID"); nothing for any other kind.
std::optional<engine::Color> TraitKindColor(int kind);

// Portrait of an ability id from the portrait bank, or nullptr.
const engine::Sprite* AbilityPortrait(int id);

// The general decimal form with at most `digits` significant digits, rounded half away from zero,
// trailing zeros dropped, in exponent form once the decimal exponent reaches `digits`
// (150 with 2 digits gives "1.5E+02").
std::string GeneralNumber(double value, int digits);
// The shortest decimal text of a float ("3", "2.5").
std::string ShortNumber(float value);
