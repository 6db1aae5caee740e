// Validates the shipped ability and artifact tables and the effect table they lean on. The tables are
// read through the game's own reader; every fault names its table, row and column, so a broken edit
// of the tables (or of tools/tables/ability_tables.py) points straight at the cell.

#include "game/progression/AbilityEffectTable.h"
#include "game/state/IdFamilies.h"
#include "game/state/StatVariables.h"
#include "game/state/Table.h"
#include "game/state/Z_CSVReader.h"
#include "tests/game/data/TableCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pads the number to two digits, because the column names are written that way: Numbered("효과ID_",
// 3, "값") gives "효과ID_03값". snprintf cuts anything longer than 63 bytes without an error, so a
// much longer prefix would yield a name that matches no column.
std::string Numbered(const char* prefix, int i, const char* suffix = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%02d%s", prefix, i, suffix);
    return buffer;
}

// Both ends are included, and the element for column number k sits at position k - from. The loop
// reaches the single-name overload above because its third argument is a string; a call with two
// integers lands here.
std::vector<std::string> Numbered(const char* prefix, int from, int to, const char* suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(Numbered(prefix, i, suffix));
    return names;
}

// The id families the game reads.
constexpr int kFirstClass = kClassFirstId;
// The ids taken from the game's headers move with the game. The bare numbers further down are
// fixed here and have to be changed by hand when the game changes.
constexpr int kLastClass = kOwnedClassLastId;
constexpr int kMasteredOffset = kMasteredClassOffset;
constexpr int kFirstArtifact = kFirstArtifactId;
// Research ids count from one above their base, so base + 1 is the first node of a level and base
// + kResearchNodes the last.
constexpr int kFirstResearch1 = kResearchLevel1Base + 1;
constexpr int kFirstResearch2 = kResearchLevel2Base + 1;
constexpr int kResearchNodes = kResearchNodeCount;
constexpr int kFirstItem = kFirstItemId;
constexpr int kItems = kItemCount;
constexpr int kFirstExperiment = kExperimentBase + 1;
constexpr int kExperiments = kExperimentCount;
constexpr int kFirstTraitRow = kFirstTraitId;
constexpr int kLastTraitRead = 535;  // the last trait of spell 20; the ability detail panel reads up to it
constexpr int kSpells = 20;
// The fewest artifacts each of the three grades must hold, which also makes 3 * 14 = 42 the
// smallest artifact count accepted.
constexpr int kGradeMinimum = 14;
constexpr int kMaxCompanions = 10;  // spirit and satellite objects of the unit
// Accepted as a learned ability in the first learn column of a class row and nowhere else.
constexpr int kAllSpellsRule = -99;
constexpr int kStartArtifactEffect = 66;
constexpr int kMaxHpEffect = 20;

// Each spell reserves nine rows whether it fills them or not. Spell 1 starts at 362, spell 2 at
// 371, and spell 20 at 362 + 9 * 19 = 533; its three traits then end at 535, which is
// kLastTraitRead.
int TraitBlockStart(int spell) { return 362 + 9 * (spell - 1); }
// The set lists the spells with three traits, and any other number counts as having six, so
// callers must pass a spell in 1..20.
bool HasSixTraits(int spell) {
    static const std::set<int> three = {2, 6, 8, 11, 14, 19, 20};
    return !three.count(spell);
}
int TraitCount(int spell) { return HasSixTraits(spell) ? 6 : 3; }
// Owned classes and their mastered versions form two separate id ranges. Loops that run from the
// first class to the last mastered one use this to step over the ids between them.
bool IsClassRow(int id) {
    return (id >= kFirstClass && id <= kLastClass) ||
           (id >= kFirstClass + kMasteredOffset && id <= kLastClass + kMasteredOffset);
}

// In these lists position i holds the column for number i + 1. Code that starts from a slot or
// line number has to subtract one first.
const std::vector<std::string> kEffectIdColumns = Numbered("효과ID_", 1, 8);
const std::vector<std::string> kEffectValueColumns = Numbered("효과ID_", 1, 8, "값");
const std::vector<std::string> kSpecialColumns = Numbered("특수값", 1, 8);
const std::vector<std::string> kLineColumns = Numbered("효과 설명줄", 1, 5);
const std::vector<std::string> kColourColumns = Numbered("설명줄", 1, 5, " 색깔");
const std::vector<std::string> kLearnColumns = Numbered("기술 습득", 1, 5);

// One list serves both the type check and the comparison of the languages, so a column added here
// is covered by both. These cells must be whole numbers in every row, even in families that have
// no use for the column.
std::vector<std::string> AbilityIntColumns() {
    std::vector<std::string> columns = {"기술 개수", "요구레벨", "최대레벨", "파생기술ID", "특성ID", "특성A레벨",
                                        "특성B레벨", "특성C레벨", "효과 설명줄 개수"};
    // The groups are listed by address because an initializer list of vectors would copy each of
    // them.
    for (const auto* group : {&kLearnColumns, &kEffectIdColumns, &kEffectValueColumns, &kSpecialColumns}) {
        columns.insert(columns.end(), group->begin(), group->end());
    }
    return columns;
}

std::vector<std::string> AbilityTextColumns() {
    std::vector<std::string> columns = {"이름", "이름 색깔", "유형"};
    columns.insert(columns.end(), kLineColumns.begin(), kLineColumns.end());
    columns.insert(columns.end(), kColourColumns.begin(), kColourColumns.end());
    return columns;
}

std::vector<std::string> ReinforceTextColumns() {
    std::vector<std::string> columns = kLineColumns;
    columns.insert(columns.end(), kColourColumns.begin(), kColourColumns.end());
    return columns;
}

// The whole text has to be the tag: "<color=#FFAA00>" and the eight-digit form with alpha pass,
// while an empty cell or a tag followed by words fails. The pattern is static so that it is
// compiled once, since this runs for five columns of every row.
bool IsColourTag(const std::string& text) {
    static const std::regex tag("<color=#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?>");
    return std::regex_match(text, tag);
}

// One effect slot of a row as the stat rebuild reads it.
struct Slot {
    int index;  // 1..8
    int effect;
    int value;
    // The 특수값 cell with the same number as the slot. SumOf treats it as the value of a reinforced
    // artifact, while in a spell row the one beside slot 1 is the gain that slot 2 gives above the
    // level threshold.
    int special;
};

// Holds the four tables for all tests of the suite. They are read once before the first test and
// then only looked at, so the tests do not depend on the order in which they run.
class AbilityTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& [name, target] : {std::pair{"Kor_Dictionary_Ability", &kor_},
                                           std::pair{"Eng_Dictionary_Ability", &eng_},
                                           std::pair{"Kor_Dictionary_ArtifactReinforce", &korReinforce_},
                                           std::pair{"Eng_Dictionary_ArtifactReinforce", &engReinforce_}}) {
            // The name is stored before the read, so that faults can still name a table that could
            // not be loaded. Such a table keeps its empty rows, and the row count test reports it.
            target->name = name;
            std::optional<Table> table = Z_CSVReader::Read(name, LoadSourceTable);
            if (table) target->rows = std::move(*table);
        }
    }

    static const TableRow& Row(const NamedTable& t, int id) { return TableRowAt(t.rows, id); }
    static int Int(int id, const std::string& column) { return Row(kor_, id).Int(column); }

    // Reads the Korean table alone; the language comparison is what makes the result hold for the
    // English one too. Empty slots are dropped, so the position in the result is not the slot
    // number: a row using slots 1 and 3 gives two entries with index 1 and 3. Effect ids are
    // passed on unchecked.
    static std::vector<Slot> Slots(int id) {
        std::vector<Slot> slots;
        const TableRow& row = Row(kor_, id);
        for (int i = 0; i < 8; ++i) {
            int effect = row.Int(kEffectIdColumns[i]);
            if (effect == 0) continue;
            slots.push_back({i + 1, effect, row.Int(kEffectValueColumns[i]), row.Int(kSpecialColumns[i])});
        }
        return slots;
    }

    // Rows 0, 4 and 8 carry the size of a family in their 기술 개수 cell. The tests take their loop
    // bounds from there, so added abilities, artifacts or traits are covered without a change
    // here.
    static int RunAbilities() { return Int(0, "기술 개수"); }
    static int Artifacts() { return Int(4, "기술 개수"); }
    static int TraitRows() { return Int(8, "기술 개수"); }

    // The largest sum of one effect that the rows in `ids` can give together, each counted once.
    static int SumOf(int effect, const std::vector<int>& ids, bool reinforced) {
        int sum = 0;
        for (int id : ids) {
            int best = 0;
            for (const Slot& s : Slots(id)) {
                if (s.effect != effect) continue;
                // Slots of one row that name the same effect add up. When reinforced, the special
                // replaces the running sum if it is larger: value 1 with special 2 counts as 1
                // plainly and as 2 reinforced.
                best += s.value;
                if (reinforced) best = std::max(best, s.special);
            }
            // A row that would lower the effect counts as 0, because the largest sum is reached by
            // leaving that row out.
            sum += std::max(best, 0);
        }
        return sum;
    }

    // Declared inline so that the definitions can stand inside the class; SetUpTestSuite fills
    // them.
    static inline NamedTable kor_;
    static inline NamedTable eng_;
    static inline NamedTable korReinforce_;
    static inline NamedTable engReinforce_;
};

// ---- The effect table ------------------------------------------------------------------------

TEST(AbilityEffectTable, IdsThatNameNothingAreSkipped) {
    // A sample of ids at or below zero and of unused positive ids. Giving one of them an effect
    // means taking it off this list.
    for (int id : {-5, 0, 1, 16, 19, 26, 29, 103, 119, 142, 149, 221, 229, 340, 362, 549, 571, 579, 595, 600}) {
        EXPECT_EQ(FindAbilityEffect(id), nullptr) << "effect id " << id;
    }
}

TEST(AbilityEffectTable, EveryPlayerStatVariableHasExactlyOneEffect) {
    // Keyed by the address of the variable, so that two effects writing to the same variable
    // collide even if their names differ.
    std::map<const float*, int> effectOf;
    for (const AbilityEffect& effect : AbilityEffects()) {
        // Compares addresses, not contents: the lookup must return this very entry. A second entry
        // with the same id would fail here.
        EXPECT_EQ(FindAbilityEffect(effect.Id), &effect) << effect.Name;
        // The start ability count is left out of the lookup by name and is checked on its own
        // after the loops.
        if (effect.Variable != &Z_Database::AllyUnitGlobal_StartAbilityNum) {
            EXPECT_EQ(FindStatVariableAddress(effect.Name), effect.Variable)
                << "effect " << effect.Id << " names " << effect.Name << " but points elsewhere";
        }
        // emplace refuses a key that is already present, and its second member is then false,
        // which exposes a variable with two effects.
        EXPECT_TRUE(effectOf.emplace(effect.Variable, effect.Id).second) << effect.Name << " has two effect ids";
    }
    for (const StatVariableInfo& info : kStatVariables) {
        if (info.isEnemy) {
            EXPECT_FALSE(effectOf.count(info.address)) << info.name << " is an enemy variable with an effect id";
        } else {
            EXPECT_TRUE(effectOf.count(info.address)) << info.name << " has no effect id";
        }
    }
    EXPECT_TRUE(effectOf.count(&Z_Database::AllyUnitGlobal_StartAbilityNum));
    // The extra one is the start ability count. Together with the loop above, which finds every
    // player variable in the map, the exact size shows that no effect points at a variable outside
    // this set.
    EXPECT_EQ(effectOf.size(), static_cast<std::size_t>(kAllyUnitVarCount + 1));
}

// The factors are the variables whose rebuild starts at 1; everything else adds.
TEST(AbilityEffectTable, FactorsAreExactlyTheVariablesThatStartAtOne) {
    for (const AbilityEffect& effect : AbilityEffects()) {
        const StatVariableInfo* info = FindStatVariable(effect.Name);
        // An effect whose name is not a stat variable has no rebuild start to compare with.
        if (!info) continue;
        bool factor = effect.Kind == AbilityEffectKind::Shrink || effect.Kind == AbilityEffectKind::Grow;
        // The test works in both directions: a factor that starts elsewhere fails, and so does an
        // added variable that starts at 1. Comparing floats exactly is fine because 1 has an exact
        // representation.
        EXPECT_EQ(factor, info->rebuildStart == 1.0f) << effect.Id << " " << effect.Name;
    }
    struct Case {
        int id;
        AbilityEffectKind kind;
    };
    // The loop above cannot tell Shrink from Grow, since both count as factors. These known ids
    // pin the direction, along with two that simply add.
    for (Case c : {Case{6, AbilityEffectKind::Shrink}, Case{7, AbilityEffectKind::Grow},
                   Case{22, AbilityEffectKind::Grow}, Case{23, AbilityEffectKind::Shrink},
                   Case{174, AbilityEffectKind::Shrink}, Case{175, AbilityEffectKind::Grow},
                   Case{591, AbilityEffectKind::Grow}, Case{61, AbilityEffectKind::Add},
                   Case{150, AbilityEffectKind::Add}}) {
        const AbilityEffect* effect = FindAbilityEffect(c.id);
        // Stops the test on a missing effect, because the next line dereferences it.
        ASSERT_NE(effect, nullptr) << c.id;
        EXPECT_EQ(effect->Kind, c.kind) << c.id << " " << effect->Name;
    }
}

// Ties each spell to its effect id, variable and threshold with a table written out by hand, so an
// unintended edit of the effect table shows up as a mismatch.
TEST(AbilityEffectTable, SkillLevelsCarryTheirSpellAndThreshold) {
    struct Case {
        int spell;
        int effect;
        // The level up to which a copy applies the whole spell row. A value of 0 means that the
        // spell has no threshold, as with spells 6, 11, 14 and 19.
        int threshold;
        // Tells whether learning the spell for the first time stops reading the row at the level
        // step. It is false for spells 3 and 4 alone.
        bool endsRow;
        float* variable;
    };
    const Case cases[] = {
        {1, 120, 8, true, &Z_Database::AllyUnitVar_MagicBullet_P}, {2, 370, 5, true, &Z_Database::AllyUnitVar_IceNova_P},
        {3, 250, 8, false, &Z_Database::AllyUnitVar_Spirit_P},     {4, 300, 8, false, &Z_Database::AllyUnitVar_Satellite_P},
        {5, 190, 8, true, &Z_Database::AllyUnitVar_Thunder_P},     {6, 210, 0, true, &Z_Database::AllyUnitVar_Shield_P},
        {7, 160, 8, true, &Z_Database::AllyUnitVar_Fireball_P},    {8, 280, 5, true, &Z_Database::AllyUnitVar_ElectricZone_P},
        {9, 230, 8, true, &Z_Database::AllyUnitVar_Tsunami_P},     {10, 320, 8, true, &Z_Database::AllyUnitVar_Meteor_P},
        {11, 350, 0, true, &Z_Database::AllyUnitVar_Ghost_P},      {12, 390, 8, true, &Z_Database::AllyUnitVar_Tornado_P},
        {13, 420, 8, true, &Z_Database::AllyUnitVar_Electric_P},   {14, 440, 0, true, &Z_Database::AllyUnitVar_Armageddon_P},
        {15, 460, 8, true, &Z_Database::AllyUnitVar_Incinerate_P}, {16, 480, 8, true, &Z_Database::AllyUnitVar_EnergyBullet_P},
        {17, 510, 8, true, &Z_Database::AllyUnitVar_Blizzard_P},   {18, 530, 8, true, &Z_Database::AllyUnitVar_ArcaneRay_P},
        {19, 560, 0, true, &Z_Database::AllyUnitVar_MagicCircle_P}, {20, 580, 5, true, &Z_Database::AllyUnitVar_LavaField_P},
    };
    int levels = 0;
    // The comparison adds 1 for each match. A total of exactly 20 shows that no level effect
    // exists beyond those in the cases.
    for (const AbilityEffect& effect : AbilityEffects()) levels += effect.Kind == AbilityEffectKind::SkillLevel;
    EXPECT_EQ(levels, kSpells);
    for (const Case& c : cases) {
        const AbilityEffect* effect = FindSpellLevelEffect(c.spell);
        ASSERT_NE(effect, nullptr) << "spell " << c.spell;
        EXPECT_EQ(effect, FindAbilityEffect(c.effect)) << "spell " << c.spell;
        EXPECT_EQ(effect->Kind, AbilityEffectKind::SkillLevel);
        EXPECT_EQ(effect->Variable, c.variable) << effect->Name;
        EXPECT_EQ(effect->LevelThreshold, c.threshold) << effect->Name;
        EXPECT_EQ(effect->FirstLearningEndsRow, c.endsRow) << effect->Name;
    }
    // The first numbers outside 1..20 on either side must find nothing.
    EXPECT_EQ(FindSpellLevelEffect(0), nullptr);
    EXPECT_EQ(FindSpellLevelEffect(21), nullptr);
    // Effect 150 is no spell level: the previous test pins its kind to Add, so it is not among the
    // twenty counted above.
    EXPECT_EQ(FindAbilityEffect(150)->Variable, &Z_Database::AllyUnitVar_FireBullet_P);
}

// ---- Shape of the tables ---------------------------------------------------------------------

TEST_F(AbilityTables, EveryTableIsReadAndEveryRowSitsAtItsId) {
    Faults faults;
    // The 1 added at the end accounts for row 0: reading id 535 takes 536 rows. The larger bound
    // is used because the table may declare more trait rows than the detail panel reads.
    const int abilityRows = std::max(kLastTraitRead, kFirstTraitRow + TraitRows() - 1) + 1;
    for (const NamedTable* t : {&kor_, &eng_, &korReinforce_, &engReinforce_}) {
        const bool reinforce = t == &korReinforce_ || t == &engReinforce_;
        // Row k of a reinforce table belongs to the artifact in position k, counted from one, and
        // row 0 comes on top.
        const int needed = reinforce ? Artifacts() + 1 : abilityRows;
        if (static_cast<int>(t->rows.size()) < needed) {
            faults.AddTable(t->name, "has " + std::to_string(t->rows.size()) + " rows, the game reads " +
                                         std::to_string(needed));
        }
        for (int r = 0; r < static_cast<int>(t->rows.size()); ++r) {
            // Elsewhere rows are fetched by position as if it were the id. One inserted or missing
            // row would shift all the later ones, and this check names the first row where that
            // begins.
            const TableCell* id = t->rows[static_cast<std::size_t>(r)].Find("ID");
            if (!id || id->kind != TableCell::Kind::Int || id->intValue != r) {
                faults.Add(t->name, r, "ID", "the row at this position carries id " + (id ? id->text : "nothing"));
            }
            // Reinforce tables have no whole-number columns to check apart from the ID, so they
            // get an empty list. It is spelled out as a vector because both branches of the choice
            // need the same type.
            for (const std::string& column : reinforce ? std::vector<std::string>{} : AbilityIntColumns()) {
                const TableCell* cell = t->rows[static_cast<std::size_t>(r)].Find(column);
                if (!cell || cell->kind != TableCell::Kind::Int) {
                    faults.Add(t->name, r, column, "is read as a whole number but holds \"" + (cell ? cell->text : "") + "\"");
                }
            }
            for (const std::string& column : reinforce ? ReinforceTextColumns() : AbilityTextColumns()) {
                const TableCell* cell = t->rows[static_cast<std::size_t>(r)].Find(column);
                if (!cell || cell->kind != TableCell::Kind::Text) {
                    faults.Add(t->name, r, column, "is read as a text but holds \"" + (cell ? cell->text : "") + "\"");
                }
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// The language only changes texts: numbers, and the kind that the code compares, are the same.
TEST_F(AbilityTables, BothLanguagesCarryTheSameNumbers) {
    Faults faults;
    for (const auto& [a, b] : {std::pair{&kor_, &eng_}, std::pair{&korReinforce_, &engReinforce_}}) {
        if (a->rows.size() != b->rows.size()) {
            faults.AddTable(b->name, std::to_string(b->rows.size()) + " rows against " + std::to_string(a->rows.size()));
        }
        std::vector<std::string> same = {"ID"};
        // The ability tables compare all their number columns and the kind. The reinforce tables
        // compare the ID alone, since their other checked columns are texts that differ by
        // language.
        if (a == &kor_) {
            same = AbilityIntColumns();
            same.push_back("ID");
            same.push_back("유형");  // compared by its text in both languages
        }
        // Tables of different length are still compared over the rows they share, without reading
        // past the shorter one.
        const std::size_t rows = std::min(a->rows.size(), b->rows.size());
        for (std::size_t r = 0; r < rows; ++r) {
            if (a->rows[r].Cells().size() != b->rows[r].Cells().size()) {
                faults.Add(b->name, static_cast<int>(r), "*", "a different number of cells than " + a->name);
            }
            for (const std::string& column : same) {
                const TableCell* ka = a->rows[r].Find(column);
                const TableCell* kb = b->rows[r].Find(column);
                // A cell missing on either side is passed over here, because the previous test
                // already reports absent columns.
                if (ka && kb && (ka->kind != kb->kind || ka->text != kb->text)) {
                    faults.Add(b->name, static_cast<int>(r), column,
                               "\"" + kb->text + "\" against \"" + ka->text + "\" in " + a->name);
                }
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// ---- Counts and families ---------------------------------------------------------------------

TEST_F(AbilityTables, CountRowsBoundTheFamilies) {
    Faults faults;
    const int n = RunAbilities();
    // At least 42 are needed to fill three grades. With ids starting at 101, 120 artifacts end at
    // 220, the last id before the research perks.
    const int m = Artifacts();
    const int t = TraitRows();
    if (n < 27 || n > 40) faults.Add(kor_.name, 0, "기술 개수", "run abilities must cover 1..27 and stay below 41");
    // Artifacts end before the research perks; the obtain-limit list holds ids up to 299.
    if (m < 3 * kGradeMinimum || kFirstArtifact + m - 1 >= kFirstResearch1) {
        faults.Add(kor_.name, 4, "기술 개수", std::to_string(m) + " artifacts do not fit 101..220");
    }
    if (kFirstTraitRow + t - 1 < kLastTraitRead) {
        faults.Add(kor_.name, 8, "기술 개수", std::to_string(t) + " trait rows stop before row 535");
    }
    for (const std::string& column : kEffectIdColumns) {
        if (Int(0, column) != 0) faults.Add(kor_.name, 0, column, "an empty slot replays row 0: it must name no effect");
    }
    for (int id = 1; id <= n; ++id) {
        const bool spell = id <= kSpells;
        // Comparing the two truth values catches both mistakes at once: a spell without the kind
        // 마법, and another ability that carries it.
        if ((Row(kor_, id).Text("유형") == "마법") != spell) {
            faults.Add(kor_.name, id, "유형", spell ? "a spell must be of kind 마법" : "only spells 1..20 are of kind 마법");
        }
        if (Int(id, "최대레벨") < 1) faults.Add(kor_.name, id, "최대레벨", "never offered with a maximum level below 1");
        // In a run ability 요구레벨 is the level that unlocks the offer. Id 14 is the one exception,
        // and the check after the loop demands at least 2 there.
        if (Int(id, "요구레벨") != 0 && id != 14) faults.Add(kor_.name, id, "요구레벨", "above 0 keeps it out of the offer");
    }
    if (Int(14, "요구레벨") < 2) faults.Add(kor_.name, 14, "요구레벨", "the level at which Armageddon joins the offer");
    std::map<int, int> grades;
    for (int id = kFirstArtifact; id < kFirstArtifact + m; ++id) {
        // For artifacts the same column holds the grade, not a level.
        const int grade = Int(id, "요구레벨");
        if (grade < 1 || grade > 3) faults.Add(kor_.name, id, "요구레벨", "an artifact's grade must be 1, 2 or 3");
        // An invalid grade is counted under its own key, so it cannot fill up one of the three
        // real grades.
        ++grades[grade];
        for (const NamedTable* lang : {&kor_, &eng_}) {
            if (!IsColourTag(Row(*lang, id).Text("이름 색깔"))) {
                faults.Add(lang->name, id, "이름 색깔", "an artifact name needs an opening colour tag");
            }
        }
    }
    for (int grade = 1; grade <= 3; ++grade) {
        // A grade without a single artifact has no entry yet; the lookup creates it as 0, which
        // then fails the minimum.
        if (grades[grade] < kGradeMinimum) {
            faults.Add(kor_.name, 4, "기술 개수", "grade " + std::to_string(grade) + " holds " +
                                                   std::to_string(grades[grade]) + " artifacts, fewer than 14");
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// Rows that a screen shows need their texts; a shape shared by several families.
TEST_F(AbilityTables, ShownRowsHaveTheirTexts) {
    // Families differ in how a screen decides what to show. Some show a fixed number of lines,
    // given by lines, and the others let the row state its own count, which countedMax limits.
    struct Rule {
        const char* family;
        int first;
        int last;
        int lines;       // description lines 1..lines must be filled
        int countedMax;  // above 0: "효과 설명줄 개수" says how many lines the menu shows, 1..countedMax
    };
    const int n = RunAbilities();
    const Rule rules[] = {
        {"spells", 1, kSpells, 4, 0},
        {"run abilities", kSpells + 1, n, 1, 0},
        {"classes", kFirstClass, kLastClass, 0, 3},
        {"mastered classes", kFirstClass + kMasteredOffset, kLastClass + kMasteredOffset, 0, 3},
        {"artifacts", kFirstArtifact, kFirstArtifact + Artifacts() - 1, 1, 0},
        {"research perks", kFirstResearch1, kFirstResearch1 + kResearchNodes - 1, 0, 2},
        {"research perks of level 2", kFirstResearch2, kFirstResearch2 + kResearchNodes - 1, 0, 2},
        {"encyclopedia items", kFirstItem, kFirstItem + kItems - 1, 1, 0},
        {"experiments", kFirstExperiment, kFirstExperiment + kExperiments - 1, 3, 0},
    };
    Faults faults;
    for (const NamedTable* t : {&kor_, &eng_}) {
        for (const Rule& rule : rules) {
            for (int id = rule.first; id <= rule.last; ++id) {
                const TableRow& row = Row(*t, id);
                if (row.Text("이름").empty()) faults.Add(t->name, id, "이름", std::string(rule.family) + " are shown by name");
                int counted = 0;
                if (rule.countedMax > 0) {
                    counted = row.Int("효과 설명줄 개수");
                    if (counted < 1 || counted > rule.countedMax) {
                        faults.Add(t->name, id, "효과 설명줄 개수", "the menu shows 1.." + std::to_string(rule.countedMax) +
                                                                       " lines of " + rule.family);
                    }
                }
                for (int line = 1; line <= std::max(rule.lines, counted); ++line) {
                    if (row.Text(kLineColumns[line - 1]).empty()) {
                        faults.Add(t->name, id, kLineColumns[line - 1], std::string(rule.family) + " show this line");
                    }
                }
            }
        }
        for (int spell = 1; spell <= kSpells; ++spell) {
            const AbilityEffect* level = FindSpellLevelEffect(spell);
            // Spells without a threshold have no levels above it, so their fifth line may stay
            // empty.
            if (level && level->LevelThreshold > 0 && Row(*t, spell).Text(kLineColumns[4]).empty()) {
                faults.Add(t->name, spell, kLineColumns[4], "a card above the threshold shows line 05");
            }
        }
        // Runs over every row, including row 0 and the ids between families, so even an unused row
        // must carry valid colour tags.
        for (int r = 0; r < static_cast<int>(t->rows.size()); ++r) {
            for (int line = 0; line < 5; ++line) {
                if (!IsColourTag(t->rows[static_cast<std::size_t>(r)].Text(kColourColumns[line]))) {
                    faults.Add(t->name, r, kColourColumns[line], "a line colour must be an opening colour tag");
                }
                // Only a spell card's line 04 turns " @ " into a line break; every other reader shows it raw.
                const bool converted = r >= 1 && r <= kSpells && line == 3;
                if (!converted && t->rows[static_cast<std::size_t>(r)].Text(kLineColumns[line]).find(" @ ") !=
                                      std::string::npos) {
                    faults.Add(t->name, r, kLineColumns[line], "holds \" @ \" where no reader converts it");
                }
            }
        }
    }
    for (const NamedTable* t : {&korReinforce_, &engReinforce_}) {
        // Row 0 belongs to no artifact and is left out. Row 1 holds the texts of artifact 101, row
        // 2 those of 102, and so on.
        for (int k = 1; k <= Artifacts(); ++k) {
            if (Row(*t, k).Text(kLineColumns[0]).empty()) {
                faults.Add(t->name, k, kLineColumns[0], "the reinforced artifact " + std::to_string(100 + k) +
                                                            " shows its texts from this row");
            }
            for (const std::string& column : kColourColumns) {
                if (!IsColourTag(Row(*t, k).Text(column))) faults.Add(t->name, k, column, "not an opening colour tag");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// ---- Effects ---------------------------------------------------------------------------------

TEST_F(AbilityTables, EveryEffectIsKnownAndFactorsStayPositive) {
    Faults faults;
    for (int id = 0; id < static_cast<int>(kor_.rows.size()); ++id) {
        for (const Slot& s : Slots(id)) {
            const std::string& column = kEffectIdColumns[s.index - 1];
            const AbilityEffect* effect = FindAbilityEffect(s.effect);
            if (!effect) {
                faults.Add(kor_.name, id, column, "effect id " + std::to_string(s.effect) + " names nothing");
                // The checks below read the kind of the effect, which an unknown id does not have.
                continue;
            }
            // A shrinking factor of 100 or more would zero or flip the variable it multiplies.
            for (int v : {s.value, s.special}) {
                // Both numbers of the slot are tested, since the special can stand in for the
                // value. The bounds mirror each other: a shrink of 99 or a growth of -99 still
                // leaves something, 100 or -100 does not.
                if ((effect->Kind == AbilityEffectKind::Shrink && v >= 100) ||
                    (effect->Kind == AbilityEffectKind::Grow && v <= -100)) {
                    faults.Add(kor_.name, id, column, "factor value " + std::to_string(v) + " of " + effect->Name +
                                                          " leaves no positive factor");
                }
            }
            // A negative level would make a card's level once taken 0, which matches the unused trait levels.
            if (effect->Kind == AbilityEffectKind::SkillLevel && (s.value < 0 || s.special < 0)) {
                faults.Add(kor_.name, id, column, "lowers a skill level");
            }
        }
        // Goes back to the raw columns because Slots drops the empty ones. A value without an
        // effect id usually means that the id was deleted or typed into the wrong column.
        for (int slot = 0; slot < 8; ++slot) {
            if (Int(id, kEffectIdColumns[slot]) == 0 && (Int(id, kEffectValueColumns[slot]) != 0)) {
                faults.Add(kor_.name, id, kEffectValueColumns[slot], "a value in an empty slot");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// A spell's row is its level step and its per-level gains; the over-threshold value feeds slot 2.
TEST_F(AbilityTables, SpellRowsFollowTheLevelRules) {
    Faults faults;
    for (int spell = 1; spell <= kSpells; ++spell) {
        const AbilityEffect* level = FindSpellLevelEffect(spell);
        const std::vector<Slot> slots = Slots(spell);
        // The index is compared as well as the position, because a row that leaves slot 1 empty
        // would otherwise offer its first used slot as the level step.
        if (slots.empty() || slots[0].index != 1 || slots[0].effect != level->Id || slots[0].value != 1) {
            faults.Add(kor_.name, spell, "효과ID_01", "slot 1 must be the spell's own level step with value 1");
        }
        // Asks for slot 2 itself, not just for a second effect: a row using slots 1 and 3 fails,
        // since levels above the threshold take their gain from slot 2.
        if (slots.size() < 2 || slots[1].index != 2) {
            faults.Add(kor_.name, spell, "효과ID_02", "a spell needs its per-level gains from slot 2");
        }
        if (level->LevelThreshold > 0) {
            // This cell stands beside slot 1 but gives the amount that slot 2 adds per level above
            // the threshold.
            if (Int(spell, "특수값01") <= 0) {
                faults.Add(kor_.name, spell, "특수값01", "levels above the threshold would give nothing");
            }
            // With a threshold of 8 the maximum must be 9 or more; otherwise the gain checked
            // above could not be earned.
            if (Int(spell, "최대레벨") <= level->LevelThreshold) {
                faults.Add(kor_.name, spell, "최대레벨", "never reaches past its threshold");
            }
        }
        for (const Slot& s : slots) {
            if (s.index > 1 && FindAbilityEffect(s.effect)->Kind == AbilityEffectKind::SkillLevel) {
                faults.Add(kor_.name, spell, kEffectIdColumns[s.index - 1], "a second level step in a spell row");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// A first learning ends the row at the level step, so in rows that are not spells it stands last.
TEST_F(AbilityTables, LevelStepsStandInTheLastUsedSlot) {
    Faults faults;
    // Spell rows are left out because they keep their own level step in slot 1, ahead of their
    // gains.
    for (int id = kSpells + 1; id < static_cast<int>(kor_.rows.size()); ++id) {
        const std::vector<Slot> slots = Slots(id);
        // Visits each used slot but the last. Written as i + 1 < size because size - 1 would wrap
        // around to a huge number for a row without effects. The rule also holds for spells 3 and
        // 4, although their first learning does not end the row.
        for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
            if (FindAbilityEffect(slots[i].effect) &&
                FindAbilityEffect(slots[i].effect)->Kind == AbilityEffectKind::SkillLevel) {
                faults.Add(kor_.name, id, kEffectIdColumns[slots[i].index - 1],
                           "a level step before another effect would cut that effect off on a first learning");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// ---- Traits ----------------------------------------------------------------------------------

TEST_F(AbilityTables, TraitRowsBelongToTheirSpells) {
    Faults faults;
    std::set<int> traitRows;
    for (int spell = 1; spell <= kSpells; ++spell) {
        // Collects the ids that must hold a trait: 13 spells with six and 7 with three, 99 rows in
        // all.
        for (int k = 0; k < TraitCount(spell); ++k) traitRows.insert(TraitBlockStart(spell) + k);
    }
    const int lastRow = kFirstTraitRow + TraitRows() - 1;
    std::map<int, int> firstRowOf;
    for (int id = kFirstTraitRow; id <= lastRow; ++id) {
        const int link = Int(id, "파생기술ID");
        // Rows left over in a block of nine are checked for the opposite. Spell 2 fills 371 to
        // 373, so 374 to 379 must link to nothing before spell 3 starts at 380.
        if (!traitRows.count(id)) {
            if (link != 0) faults.Add(kor_.name, id, "파생기술ID", "a row between the trait blocks must belong to no ability");
            continue;
        }
        // emplace keeps an existing entry, and the ids rise, so the map ends up with the lowest
        // row linked to each ability.
        firstRowOf.emplace(link, id);
        const int color = Int(id, "특성ID");
        if (color < 1 || color > 9) faults.Add(kor_.name, id, "특성ID", "colour kind outside 1..9");
        for (const NamedTable* t : {&kor_, &eng_}) {
            if (Row(*t, id).Text("이름").empty()) faults.Add(t->name, id, "이름", "a trait option shows its name");
            if (Row(*t, id).Text(kLineColumns[0]).empty()) faults.Add(t->name, id, kLineColumns[0], "shown on selection");
        }
    }
    for (int spell = 1; spell <= kSpells; ++spell) {
        const int first = TraitBlockStart(spell);
        // The trait offer takes the first row linked to the ability, then the next rows in order.
        if (firstRowOf.count(spell) == 0 || firstRowOf[spell] != first) {
            faults.Add(kor_.name, first, "파생기술ID", "the first row linked to spell " + std::to_string(spell) +
                                                         " must open its block");
        }
        const AbilityEffect* level = FindSpellLevelEffect(spell);
        for (int id = first; id < first + TraitCount(spell); ++id) {
            if (Int(id, "파생기술ID") != spell) {
                faults.Add(kor_.name, id, "파생기술ID", "must name spell " + std::to_string(spell));
            }
            // A trait is learned in place of one level of its spell: it must carry that level step, last.
            const std::vector<Slot> slots = Slots(id);
            // The last used slot is what counts, not slot 8. Requiring the step there keeps a
            // first learning of the spell through the trait from cutting off the effects before
            // it.
            if (slots.empty() || slots.back().effect != level->Id || slots.back().value != 1) {
                faults.Add(kor_.name, id, slots.empty() ? "효과ID_01" : kEffectIdColumns[slots.back().index - 1],
                           std::string("the last effect must be the level step of ") + level->Name + " with value 1");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// A card's level once taken runs from 1 (no data lowers a level) to the maximum level; the trait
// levels must be reachable, in order, and not above the threshold; unused ones stay 0.
TEST_F(AbilityTables, TraitLevelsAreReachableAndOrdered) {
    Faults faults;
    for (int id = 1; id <= RunAbilities(); ++id) {
        const int a = Int(id, "특성A레벨");
        const int b = Int(id, "특성B레벨");
        const int c = Int(id, "특성C레벨");
        if (c != 0) faults.Add(kor_.name, id, "특성C레벨", "no trait options exist for level C");
        if (id > kSpells) {
            if (a != 0 || b != 0) faults.Add(kor_.name, id, "특성A레벨", "only spells have traits");
            continue;
        }
        const AbilityEffect* level = FindSpellLevelEffect(id);
        // Trait levels are bounded by the threshold where the spell has one, and by its maximum
        // level where it has none.
        const int top = level->LevelThreshold > 0 ? level->LevelThreshold : Int(id, "최대레벨");
        // The maximum level is tested separately because a faulty row could set it below the
        // threshold, and the trait would then be out of reach.
        if (a < 2 || a > top || a > Int(id, "최대레벨")) {
            faults.Add(kor_.name, id, "특성A레벨", "must lie in 2.." + std::to_string(top));
        }
        if (HasSixTraits(id)) {
            // Level B must come strictly later: with A at 4 and a limit of 8, it may be 5 to 8.
            // Spells with three traits have no second choice and must keep 0 here.
            if (b <= a || b > top || b > Int(id, "최대레벨")) {
                faults.Add(kor_.name, id, "특성B레벨", "must lie above level A and within " + std::to_string(top));
            }
        } else if (b != 0) {
            faults.Add(kor_.name, id, "특성B레벨", "this spell has only the three options of level A");
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// ---- Run start and companions ----------------------------------------------------------------

// Run start may learn a class, an experiment and any research perks; the start artifact they add up
// to opens a choice only at 1 or 2.
TEST_F(AbilityTables, StartArtifactTotalsAreZeroOneOrTwo) {
    Faults faults;
    int researchMax = 0;
    for (int node = 0; node < kResearchNodes; ++node) {
        // Takes the better of the two levels of a node, not their sum, and then adds up all nodes
        // for a player with full research.
        researchMax += std::max(SumOf(kStartArtifactEffect, {kFirstResearch1 + node}, false),
                                SumOf(kStartArtifactEffect, {kFirstResearch2 + node}, false));
    }
    for (int id = 0; id < static_cast<int>(kor_.rows.size()); ++id) {
        // The research test covers one span from the first perk of level 1 to the last perk of
        // level 2.
        const bool runStart = IsClassRow(id) || (id >= kFirstResearch1 && id < kFirstResearch2 + kResearchNodes) ||
                              (id >= kFirstExperiment && id < kFirstExperiment + kExperiments);
        for (const Slot& s : Slots(id)) {
            if (s.effect != kStartArtifactEffect) continue;
            if (!runStart) faults.Add(kor_.name, id, kEffectIdColumns[s.index - 1], "only run start reads the start artifact");
            // SumOf turns a negative row into 0, so a negative value would stay hidden in the
            // totals below and is reported here.
            if (s.value < 0) faults.Add(kor_.name, id, kEffectIdColumns[s.index - 1], "a negative start artifact");
        }
    }
    for (int cls = kFirstClass; cls <= kLastClass + kMasteredOffset; ++cls) {
        if (!IsClassRow(cls)) continue;
        for (int e = kFirstExperiment; e < kFirstExperiment + kExperiments; ++e) {
            // Tries every class with every experiment. A class giving 1, an experiment giving 1
            // and research giving 1 add up to 3, for which no choice opens.
            const int total = SumOf(kStartArtifactEffect, {cls, e}, false) + researchMax;
            if (total > 2) {
                faults.Add(kor_.name, cls, "효과ID_01", "with experiment " + std::to_string(e) +
                                                          " and full research the start artifact reaches " +
                                                          std::to_string(total));
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// The unit has ten spirit and ten satellite objects: no run may ask for more.
TEST_F(AbilityTables, SpiritAndSatelliteCountsStayWithinTheObjects) {
    Faults faults;
    struct Companion {
        int spell;
        const float* variable;
    };
    for (Companion c : {Companion{3, &Z_Database::AllyUnitVar_SpiritNum},
                        Companion{4, &Z_Database::AllyUnitVar_SatelliteNum}}) {
        int effect = 0;
        // Finds the effect id through the variable it writes, so the test does not rely on the
        // number. An earlier test makes sure that a player variable has just one.
        for (const AbilityEffect& e : AbilityEffects()) {
            if (e.Variable == c.variable) effect = e.Id;
        }
        const AbilityEffect* level = FindSpellLevelEffect(c.spell);
        // Copies up to the threshold apply the whole spell row; later ones only slot 2 with 특수값01.
        int fromSpell = 0;
        for (const Slot& s : Slots(c.spell)) {
            // With 1 per level and a threshold of 8 this gives 8. If the maximum level is 10 and
            // 특수값01 is 1, the part below adds 2, and the spell alone reaches the limit of 10.
            if (s.effect == effect) fromSpell += s.value * level->LevelThreshold;
        }
        const std::vector<Slot> spellSlots = Slots(c.spell);
        // The second entry is slot 2 itself, as the test of the spell rows requires. If slot 2
        // feeds another variable, levels above the threshold add no companions.
        if (spellSlots.size() > 1 && spellSlots[1].effect == effect) {
            fromSpell += std::max(0, Int(c.spell, "특수값01")) * (Int(c.spell, "최대레벨") - level->LevelThreshold);
        }
        // Gathers the sources counted at their plain value. Unlike the start artifact test, it
        // adds both levels of each research node and all the experiments together.
        std::vector<int> others;
        for (int id = kSpells + 1; id <= RunAbilities(); ++id) others.push_back(id);
        for (int id = kFirstTraitRow; id <= kLastTraitRead; ++id) others.push_back(id);
        for (int node = 0; node < kResearchNodes; ++node) {
            others.push_back(kFirstResearch1 + node);
            others.push_back(kFirstResearch2 + node);
        }
        for (int id = kFirstExperiment; id < kFirstExperiment + kExperiments; ++id) others.push_back(id);
        // Kept apart from the other sources because an artifact can be reinforced, which SumOf has
        // to take into account.
        std::vector<int> artifacts;
        for (int id = kFirstArtifact; id < kFirstArtifact + Artifacts(); ++id) artifacts.push_back(id);
        int bestClass = 0;
        for (int cls = kFirstClass; cls <= kLastClass + kMasteredOffset; ++cls) {
            // A run has one class, so the best one counts and not the sum.
            if (IsClassRow(cls)) bestClass = std::max(bestClass, SumOf(effect, {cls}, false));
        }
        const int total = fromSpell + SumOf(effect, others, false) + SumOf(effect, artifacts, true) + bestClass;
        // Exactly ten is allowed, as there is an object for each.
        if (total > kMaxCompanions) {
            faults.Add(kor_.name, c.spell, kEffectIdColumns[0], std::string(FindAbilityEffect(effect)->Name) +
                                                                   " can reach " + std::to_string(total));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// Starting abilities are run abilities; -99 (all spells) only opens a class row.
TEST_F(AbilityTables, StartingAbilitiesAreRunAbilities) {
    Faults faults;
    std::vector<int> rows;
    for (int id = kFirstClass; id <= kLastClass + kMasteredOffset; ++id) {
        if (IsClassRow(id)) rows.push_back(id);
    }
    for (int e = kFirstExperiment; e < kFirstExperiment + kExperiments; ++e) rows.push_back(e);
    for (int id : rows) {
        for (int i = 0; i < 5; ++i) {
            const int v = Int(id, kLearnColumns[i]);
            // All three conditions matter: -99 in a later learn column or in an experiment row is
            // reported as an unknown ability. A 0 is simply an empty column.
            const bool allSpells = v == kAllSpellsRule && i == 0 && IsClassRow(id);
            if (v != 0 && !allSpells && (v < 1 || v > RunAbilities())) {
                faults.Add(kor_.name, id, kLearnColumns[i], std::to_string(v) + " is no run ability");
            }
        }
    }
    if (Int(kFirstExperiment, "요구레벨") != 0) {
        faults.Add(kor_.name, kFirstExperiment, "요구레벨", "experiment 1 is owned from the start and costs nothing");
    }
    // For experiments 요구레벨 is the price, so it may be any amount from 0 up.
    for (int e = kFirstExperiment; e < kFirstExperiment + kExperiments; ++e) {
        if (Int(e, "요구레벨") < 0) faults.Add(kor_.name, e, "요구레벨", "a negative price");
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// Taking a card or an artifact heals by its maximum-HP effect; a loss there would hurt instead.
TEST_F(AbilityTables, MaxHpEffectsOfCardsAndArtifactsDoNotHurt) {
    Faults faults;
    std::vector<int> ids;
    for (int id = 1; id <= RunAbilities(); ++id) ids.push_back(id);
    for (int id = kFirstArtifact; id < kFirstArtifact + Artifacts(); ++id) ids.push_back(id);
    for (int id : ids) {
        for (const Slot& s : Slots(id)) {
            // The special is tested along with the value because a reinforced artifact can use it
            // instead. Classes, research and traits are not part of this check.
            if (s.effect == kMaxHpEffect && (s.value < 0 || s.special < 0)) {
                faults.Add(kor_.name, id, kEffectIdColumns[s.index - 1], "a negative max-HP effect would wound on pick-up");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

}  // namespace
