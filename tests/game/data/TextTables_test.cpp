// Validates the shipped unit stat, explain and name tables: read through the game's own reader,
// checked against the rows and cells the game looks up. Every fault names its table, row and
// column, so a broken edit of the tables (or of their authoring script) points at the cell.

#include "game/services/Z_GPGSManager.h"
#include "game/state/Table.h"
#include "game/state/Z_CSVReader.h"
#include "tests/game/data/TableCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The wording is made to slot into Expect's message, which then reads like: holds an int "12"
// where a text is read.
const char* KindName(TableCell::Kind kind) {
    switch (kind) {
        case TableCell::Kind::Int:
            return "an int";
        case TableCell::Kind::Float:
            return "a float";
        case TableCell::Kind::Text:
            return "a text";
    }
    // With no default label, a compiler can warn when a new kind gets no case; this return covers
    // a value outside the three.
    return "?";
}

// The cell at (row, column) when it exists and has the kind wanted; otherwise records a fault.
const TableCell* Expect(const NamedTable& t, int row, const std::string& column, TableCell::Kind kind, Faults& faults) {
    // Both bounds are tested on the signed value, before the cast to std::size_t below, where a
    // negative row would turn into a huge index. With 3 rows, 0 to 2 pass.
    if (row < 0 || row >= static_cast<int>(t.rows.size())) {
        faults.Add(t.name, row, column, "row missing");
        return nullptr;
    }
    const TableCell* cell = t.rows[static_cast<std::size_t>(row)].Find(column);
    if (!cell) {
        faults.Add(t.name, row, column, "cell missing");
        return nullptr;
    }
    // Kinds are compared strictly, with no widening: an Int cell is a fault where a Float is
    // wanted. The message quotes the cell's text so the bad value can be searched for in the
    // table.
    if (cell->kind != kind) {
        faults.Add(t.name, row, column, std::string("holds ") + KindName(cell->kind) + " \"" + cell->text +
                                            "\" where " + KindName(kind) + " is read");
        return nullptr;
    }
    // The caller gets a pointer it does not own, so it must not outlive the table or a change to
    // its rows.
    return cell;
}

// An empty result means the fault is already recorded, so callers guard with "if (a && ...)" and
// add nothing. The optional keeps a real 0 apart from a cell that could not be read.
std::optional<int> ExpectInt(const NamedTable& t, int row, const std::string& column, Faults& faults) {
    const TableCell* cell = Expect(t, row, column, TableCell::Kind::Int, faults);
    if (!cell) return std::nullopt;
    return cell->intValue;
}

// Null means a fault was recorded. A text cell that is empty still gives a non-null pointer, so
// callers that need content must also test for empty and "-".
const std::string* ExpectText(const NamedTable& t, int row, const std::string& column, Faults& faults) {
    const TableCell* cell = Expect(t, row, column, TableCell::Kind::Text, faults);
    return cell ? &cell->text : nullptr;
}

// A text that a screen shows as a label: present, not a placeholder.
void ExpectLabel(const NamedTable& t, int row, const std::string& column, bool breaksConverted, Faults& faults) {
    // A wrong kind ends the check here, as there is no text to judge.
    const std::string* text = ExpectText(t, row, column, faults);
    if (!text) return;
    if (text->empty() || *text == "-") {
        faults.Add(t.name, row, column, "a screen shows this slot but it holds no label");
    } else if (!breaksConverted && text->find(" @ ") != std::string::npos) {
        // The marker counts only with a space on both sides: "O @ K" is a fault, "O@K" is not.
        // Being the else branch, it is not reached for a blank or "-" label.
        faults.Add(t.name, row, column, "holds \" @ \" but this cell is shown without line-break conversion");
    }
}

// Both ends are included and numbers are padded to two digits: Columns("결과", 1, 4) gives 결과01 to
// 결과04. When from is greater than to, the list is empty. The buffer holds 63 bytes plus the
// terminator, and snprintf cuts a longer name, so prefixes must stay short.
std::vector<std::string> Columns(const char* prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, i);
        names.emplace_back(buffer);
    }
    return names;
}

// ---- Row ids ---------------------------------------------------------------------------------

// The game indexes rows by position, so the id column must count 0, 1, 2, ... without a gap.
void CheckRowIds(const NamedTable& t, int minRows, Faults& faults) {
    // Too few rows is a fault of the whole table, and the rows that do exist are still checked.
    // Passing 0 for minRows switches this test off, as the tests on small tables do.
    if (static_cast<int>(t.rows.size()) < minRows) {
        faults.AddTable(t.name, "has " + std::to_string(t.rows.size()) + " rows, needs at least " +
                                    std::to_string(minRows));
    }
    for (int r = 0; r < static_cast<int>(t.rows.size()); ++r) {
        std::optional<int> id = ExpectInt(t, r, "ID", faults);
        // One skipped id shifts what follows: ids 0, 1, 3, 4 give faults at rows 2 and 3. The
        // first fault listed is therefore the place to look.
        if (id && *id != r) faults.Add(t.name, r, "ID", "id " + std::to_string(*id) + " sits at row " + std::to_string(r));
    }
}

// ---- Both languages --------------------------------------------------------------------------

// Korean and English carry the same numbers; code values such as condition types compare by
// their Korean text, so those columns must match too.
void CheckLanguagesMatch(const NamedTable& kor, const NamedTable& eng, const std::set<std::string>& sameTextColumns,
                         Faults& faults) {
    // A difference in length is recorded once for the table; the loops below then compare only the
    // rows both tables have.
    if (kor.rows.size() != eng.rows.size()) {
        faults.AddTable(eng.name, std::to_string(eng.rows.size()) + " rows against " + std::to_string(kor.rows.size()) +
                                      " in " + kor.name);
    }
    std::size_t rows = std::min(kor.rows.size(), eng.rows.size());
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& korCells = kor.rows[r].Cells();
        const auto& engCells = eng.rows[r].Cells();
        // Only the number of cells is compared, so "*" stands in for the column. A renamed column
        // keeps the count equal and is caught by name in CheckSameNumbers instead.
        if (korCells.size() != engCells.size()) {
            faults.Add(eng.name, static_cast<int>(r), "*",
                       std::to_string(engCells.size()) + " cells against " + std::to_string(korCells.size()));
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const TableRow& k = kor.rows[r];
        const TableRow& e = eng.rows[r];
        for (const auto& column : sameTextColumns) {
            const TableCell* kc = k.Find(column);
            const TableCell* ec = e.Find(column);
            // A cell absent on either side is passed over here. The columns given for the explain
            // tables are also given to CheckSameNumbers, which reports absent cells.
            if (kc && ec && kc->text != ec->text) {
                faults.Add(eng.name, static_cast<int>(r), column, "\"" + ec->text + "\" differs from \"" + kc->text + "\"");
            }
        }
    }
}

// Each listed column must exist with the same kind in both tables. Int and Float cells must also
// agree in content, while two Text cells may differ, since those are the translations.
void CheckSameNumbers(const NamedTable& kor, const NamedTable& eng, const std::vector<std::string>& columns,
                      Faults& faults) {
    std::size_t rows = std::min(kor.rows.size(), eng.rows.size());
    for (std::size_t r = 0; r < rows; ++r) {
        for (const std::string& column : columns) {
            const TableCell* kc = kor.rows[r].Find(column);
            const TableCell* ec = eng.rows[r].Find(column);
            const int row = static_cast<int>(r);
            if (!kc || !ec) {
                // When both tables lack the cell, only the Korean one is named.
                faults.Add(!kc ? kor.name : eng.name, row, column, "cell missing");
                continue;
            }
            // The kind is compared before the content, so a number in one language against a text
            // in the other is reported as such and not as two differing values.
            if (kc->kind != ec->kind) {
                faults.Add(eng.name, row, column, std::string(KindName(ec->kind)) + " against " + KindName(kc->kind) +
                                                      " in " + kor.name);
            } else if (kc->kind != TableCell::Kind::Text && kc->text != ec->text) {
                // The stored texts are compared rather than parsed values, which lets one test
                // serve both ints and floats.
                faults.Add(eng.name, row, column, ec->text + " against " + kc->text + " in " + kor.name);
            }
        }
    }
}

// ---- Dictionary_UnitStat ---------------------------------------------------------------------

const std::vector<std::string> kUnitColumns = {"마나량", "폭발ID", "공격력", "폭발력", "최대 체력", "상태이상 저항력",
                                               "이동속도", "유닛크기", "특수능력A", "특수능력B", "특수능력C", "특수능력D"};
// These four are read as an unordered set of codes, so a code counts the same in whichever column
// it stands. They are repeated in kUnitColumns, which is what gets their kind checked.
const std::vector<std::string> kCodeColumns = {"특수능력A", "특수능력B", "특수능력C", "특수능력D"};
// Kinds the spawners place: regular draw pool, then the special pool.
const std::vector<int> kRegularKinds = {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 24};
// No kind stands in both pools. CheckUnitStat walks the two lists joined, and a kind in both would
// be reported as a duplicate of itself.
const std::vector<int> kSpecialKinds = {23, 25, 26};
// The enemy set-up picks no death-frame variant for these; without a blast or code 5 they would
// show the empty variant 0.
const std::vector<int> kNoDeathVariantKinds = {15, 17, 18, 21, 22, 24, 26};
// Explosion ids that have a hit box and frames.
const std::set<int> kEnemyExplosionIds = {20, 21, 22, 23, 25, 55};
// Must stay the highest number in the kind lists above: CheckUnitStat uses it as its only row
// guard before indexing by kind.
constexpr int kHighestEnemyKind = 26;

// Works in two stages: every row must hold ints in the stat columns, then the kinds that are
// spawned must also hold sensible values. Rows of other kinds get only the first stage.
void CheckUnitStat(const NamedTable& t, Faults& faults) {
    for (int r = 0; r < static_cast<int>(t.rows.size()); ++r) {
        // The returned value is dropped, because the call is made for the fault it records.
        for (const std::string& column : kUnitColumns) ExpectInt(t, r, column, faults);
    }
    // The kinds below index the rows without a bounds check, so 27 rows (0 to 26) are needed. A
    // shorter table leaves here without a fault; the row count is reported by CheckRowIds, which
    // is given the same limit plus one.
    if (static_cast<int>(t.rows.size()) <= kHighestEnemyKind) return;

    std::vector<int> spawned = kRegularKinds;
    spawned.insert(spawned.end(), kSpecialKinds.begin(), kSpecialKinds.end());
    // Lives across the whole loop, collecting the stat triples of the kinds already visited.
    std::set<std::vector<int>> seen;
    for (int kind : spawned) {
        const TableRow& row = t.rows[static_cast<std::size_t>(kind)];
        // Captures by reference, so it reads the row and kind of the current turn of the loop.
        // Zero fails as well as a negative number.
        auto positive = [&](const char* column) {
            if (row.Int(column) <= 0) faults.Add(t.name, kind, column, "a spawned kind needs a positive value");
        };
        positive("최대 체력");
        positive("공격력");
        positive("이동속도");
        positive("유닛크기");
        // Zero mana is accepted, unlike the four stats above.
        if (row.Int("마나량") < 0) faults.Add(t.name, kind, "마나량", "negative mana");
        int resist = row.Int("상태이상 저항력");
        // Both ends are allowed: 0 and 100 pass, -1 and 101 do not.
        if (resist < 0 || resist > 100) faults.Add(t.name, kind, "상태이상 저항력", "outside 0..100");

        // The set drops repeats, so codes 5, 0, 0, 0 become {0, 5} and each count() below is 0 or
        // 1.
        std::set<int> codes;
        for (const std::string& column : kCodeColumns) codes.insert(row.Int(column));
        bool special = std::find(kSpecialKinds.begin(), kSpecialKinds.end(), kind) != kSpecialKinds.end();
        // One comparison covers both directions: a special kind without code 11 and a regular kind
        // with it. The fault is pinned on 특수능력A although the code may stand in any of the four
        // columns.
        if (special != (codes.count(11) == 1)) {
            faults.Add(t.name, kind, "특수능력A", special ? "a special kind must carry code 11 (special body)"
                                                       : "a regular kind must not carry code 11");
        }
        // The id matters only together with code 1. A kind without that code may carry any
        // explosion id, 0 included.
        if (codes.count(1) && !kEnemyExplosionIds.count(row.Int("폭발ID"))) {
            faults.Add(t.name, kind, "폭발ID", "a bomber's explosion id must be one of 20, 21, 22, 23, 25, 55");
        }
        bool noVariant = std::find(kNoDeathVariantKinds.begin(), kNoDeathVariantKinds.end(), kind) !=
                         kNoDeathVariantKinds.end();
        // Either code is enough. Kind 15 with codes {0, 5} passes, while with {0} alone it is a
        // fault.
        if (noVariant && !codes.count(1) && !codes.count(5)) {
            faults.Add(t.name, kind, "특수능력A", "needs code 1 or 5: its set-up picks no death frames");
        }
        std::vector<int> stats;
        for (const char* column : {"최대 체력", "공격력", "이동속도"}) stats.push_back(row.Int(column));
        // insert() reports false when the same HP, attack and speed were stored before, so the
        // later kind in the joined list gets the fault. With kinds 11 and 23 alike, 23 is named.
        // Size, mana and codes do not make two kinds distinct.
        if (!seen.insert(stats).second) faults.Add(t.name, kind, "최대 체력", "same HP, attack and speed as another kind");
    }
}

// ---- Dictionary_Explain ----------------------------------------------------------------------

constexpr int kAreas = 8;
constexpr int kResultRows = 11;
// Level n is read from row n, so the table needs rows up to 30.
constexpr int kResearchLevels = 30;
const std::string kSurvivals = "생존횟수";
// Accepted in two columns: as a journal's condition type and as an area's record type. The other
// accepted value differs between them, 생존횟수 for journals and 생존시간 for areas.
const std::string kKills = "적 처치횟수";

// Returns a fresh vector on each call, so a caller may append to its own copy, as the language
// test does.
std::vector<std::string> ExplainIntColumns() {
    return {"일지개수", "일지 구역ID", "일지 조건 값A", "일지 조건 값B", "일지 보상 구역", "일지 보상 포인트",
            "구역 포인트 보상 배율", "결과01", "결과02", "결과03", "결과04", "연구포인트 적용", "연구포인트 누적"};
}

// Six single columns plus 13, 3 and 5 numbered description lines make 27. A column left out here
// is checked neither for its kind nor between the languages.
std::vector<std::string> ExplainTextColumns() {
    std::vector<std::string> columns = {"일지 조건 유형", "일지 이름", "구역 이름", "구역 기록", "구역 효과", "사망 이름"};
    for (auto group : {Columns("일지 설명줄", 1, 13), Columns("구역 설명줄", 1, 3), Columns("사망 설명줄", 1, 5)}) {
        columns.insert(columns.end(), group.begin(), group.end());
    }
    return columns;
}

// Holds the rules that apply to any journal row. Rules that depend on the row number, such as
// which area a journal opens, are in CheckExplain.
void CheckJournal(const NamedTable& t, int row, Faults& faults) {
    std::optional<int> area = ExpectInt(t, row, "일지 구역ID", faults);
    if (area && (*area < 1 || *area > kAreas)) faults.Add(t.name, row, "일지 구역ID", "not an area 1..8");
    const std::string* kind = ExpectText(t, row, "일지 조건 유형", faults);
    if (kind && *kind != kSurvivals && *kind != kKills) {
        faults.Add(t.name, row, "일지 조건 유형", "\"" + *kind + "\" is neither " + kSurvivals + " nor " + kKills);
    }
    std::optional<int> a = ExpectInt(t, row, "일지 조건 값A", faults);
    if (a && *a < 1) faults.Add(t.name, row, "일지 조건 값A", "a journal needs a target of at least 1");
    std::optional<int> b = ExpectInt(t, row, "일지 조건 값B", faults);
    // The second value is limited only for survival journals, where it is minutes. A kill journal
    // needs an int there but may hold 0.
    if (kind && *kind == kSurvivals && b && *b < 1) faults.Add(t.name, row, "일지 조건 값B", "survival minutes below 1");
    const std::string* name = ExpectText(t, row, "일지 이름", faults);
    if (name && (name->empty() || *name == "-")) faults.Add(t.name, row, "일지 이름", "a journal needs a name");
    // Description lines need only be texts; unlike the name, they may be empty or "-".
    for (const std::string& column : Columns("일지 설명줄", 1, 13)) ExpectText(t, row, column, faults);
    // Only the kind is checked here, because the value allowed depends on the journal's number.
    ExpectInt(t, row, "일지 보상 구역", faults);
    std::optional<int> points = ExpectInt(t, row, "일지 보상 포인트", faults);
    if (points && *points < 0) faults.Add(t.name, row, "일지 보상 포인트", "negative reward");
}

// One row serves several unrelated records side by side: row 3 holds journal 3, area 3, result 3
// and research level 3 in different column groups. Each section below therefore walks its own
// range of rows over its own columns.
void CheckExplain(const NamedTable& t, Faults& faults) {
    const int rows = static_cast<int>(t.rows.size());
    for (int r = 0; r < rows; ++r) {
        // This first pass finds wrong kinds in every row, including rows no section uses. The
        // sections read their cells again through the same helpers, so one bad cell can be listed
        // more than once.
        for (const std::string& column : ExplainIntColumns()) ExpectInt(t, r, column, faults);
        for (const std::string& column : ExplainTextColumns()) ExpectText(t, r, column, faults);
    }

    // Journals: group A rows 1..a, group B rows 41..40 + b; the progress array has 80 slots.
    std::optional<int> a = ExpectInt(t, 0, "일지개수", faults);
    // The count column is not per row: row 0 holds the size of group A and row 1 the size of group
    // B.
    std::optional<int> b = ExpectInt(t, 1, "일지개수", faults);
    // A count out of range is recorded but does not end the check; the loops below cap it instead.
    if (a && (*a < 7 || *a > 40)) faults.Add(t.name, 0, "일지개수", "group A needs 7 to 40 journals (1..7 open the areas)");
    if (b && (*b < kAreas || *b > 39)) {
        faults.Add(t.name, 1, "일지개수", "group B needs 8 to 39 journals (41..48 are the areas' final journals)");
    }
    // Counts of 10 and 8 give rows 1 to 10 and 41 to 48. The caps keep group A from running into
    // row 41, where journals would be listed twice, and group B from passing row 79, the last of
    // the 80 slots. A count of 0 or less adds nothing.
    std::vector<int> journals;
    for (int r = 1; a && r <= std::min(*a, 40); ++r) journals.push_back(r);
    for (int r = 41; b && r <= 40 + std::min(*b, 39); ++r) journals.push_back(r);
    for (int r : journals) CheckJournal(t, r, faults);

    // With fewer than seven journals in group A, some of rows 1 to 7 would not be journals, so the
    // opening rules are skipped.
    if (a && *a >= 7) {
        for (int n = 1; n <= kAreas - 1; ++n) {
            // Journal n opens area n + 1, so it must be won in an area already open, and its
            // reward line must name the area it really opens.
            std::optional<int> area = ExpectInt(t, n, "일지 구역ID", faults);
            // Journal 3 opens area 4, so it may be won in areas 1 to 3; a 4 there could never be
            // reached.
            if (area && *area > n) faults.Add(t.name, n, "일지 구역ID", "journal " + std::to_string(n) +
                                                                          " opens area " + std::to_string(n + 1) +
                                                                          " but is won in a later area");
            std::optional<int> reward = ExpectInt(t, n, "일지 보상 구역", faults);
            // The cell must hold n, not the n + 1 used for the opened area above: for journal 3
            // the expected value is 3.
            if (reward && *reward != n) faults.Add(t.name, n, "일지 보상 구역", "must be " + std::to_string(n) +
                                                                                  ", the area this journal opens");
        }
        // The old-save repair reads the minutes of journals 1..4 as survival journals.
        for (int n = 1; n <= 4; ++n) {
            const std::string* kind = ExpectText(t, n, "일지 조건 유형", faults);
            if (kind && *kind != kSurvivals) faults.Add(t.name, n, "일지 조건 유형", "journals 1..4 must be survival journals");
        }
    }
    for (int r : journals) {
        // Selects the rest of group A, rows 8 to 40. Rows from 41 on are not held to this rule.
        if (r > 7 && r < 41) {
            std::optional<int> reward = ExpectInt(t, r, "일지 보상 구역", faults);
            // Values outside 1 to 7, such as 0, are accepted here as naming no opened area.
            if (reward && *reward >= 1 && *reward <= 7) {
                faults.Add(t.name, r, "일지 보상 구역", "names an opened area but only journals 1..7 open areas");
            }
        }
    }
    // The old-save repair treats journal 40 + n as area n's final journal.
    if (b && *b >= kAreas) {
        // The guard on b makes sure rows 41 to 48 really are journals before they are tied to
        // areas 1 to 8.
        for (int n = 1; n <= kAreas; ++n) {
            std::optional<int> area = ExpectInt(t, 40 + n, "일지 구역ID", faults);
            if (area && *area != n) faults.Add(t.name, 40 + n, "일지 구역ID", "must be area " + std::to_string(n));
        }
    }

    // Areas 1..8.
    for (int area = 1; area <= kAreas; ++area) {
        const std::string* name = ExpectText(t, area, "구역 이름", faults);
        if (name && (name->empty() || *name == "-")) faults.Add(t.name, area, "구역 이름", "an area needs a name");
        const std::string* record = ExpectText(t, area, "구역 기록", faults);
        // Compared with the Korean words in the English table too, since this is a code value and
        // not a shown text.
        if (record && *record != "생존시간" && *record != kKills) {
            faults.Add(t.name, area, "구역 기록", "\"" + *record + "\" is neither 생존시간 nor " + kKills);
        }
        const std::string* effect = ExpectText(t, area, "구역 효과", faults);
        if (effect && (effect->empty() || *effect == "-")) faults.Add(t.name, area, "구역 효과", "an area needs its effect");
        std::optional<int> rate = ExpectInt(t, area, "구역 포인트 보상 배율", faults);
        if (rate && *rate < 0) faults.Add(t.name, area, "구역 포인트 보상 배율", "negative point rate");

        // Starting from 0 makes the first tier positive as well, because each tier must be
        // strictly greater than the one before.
        int previous = 0;
        for (const std::string& column : Columns("결과", 1, 4)) {
            std::optional<int> seconds = ExpectInt(t, area, column, faults);
            // Without this tier's value the later ones have nothing to be compared with, so the
            // area's remaining tiers are left out.
            if (!seconds) break;
            if (*seconds <= previous) {
                faults.Add(t.name, area, column, std::to_string(*seconds) + " s does not rise above the tier before (" +
                                                     std::to_string(previous) + " s)");
            }
            // Moves on even after a fault. Tiers 120, 300, 200, 1800 fail once, at 200, and 1800
            // is then compared with 200 and passes.
            previous = *seconds;
        }
    }

    // Result titles 0..10.
    for (int r = 0; r < kResultRows; ++r) {
        const std::string* title = ExpectText(t, r, "사망 이름", faults);
        if (title && (title->empty() || *title == "-")) faults.Add(t.name, r, "사망 이름", "a result needs a title");
    }

    // Research: the price of level n at row n, the running total beside it.
    int total = 0;
    for (int level = 1; level <= kResearchLevels; ++level) {
        std::optional<int> price = ExpectInt(t, level, "연구포인트 적용", faults);
        // An unreadable price adds nothing to the total, so the sums of later levels are then
        // compared with a total that lacks it.
        if (!price) continue;
        if (*price <= 0) faults.Add(t.name, level, "연구포인트 적용", "research level " + std::to_string(level) + " has no price");
        // The total is built from the prices alone and never taken from the table's sum column. A
        // single wrong sum thus gives one fault, while a single wrong price shows up at its own
        // level and at those after it.
        total += *price;
        std::optional<int> sum = ExpectInt(t, level, "연구포인트 누적", faults);
        if (sum && *sum != total) {
            faults.Add(t.name, level, "연구포인트 누적", std::to_string(*sum) + " is not the sum of the prices up to here (" +
                                                         std::to_string(total) + ")");
        }
    }
}

// ---- Dictionary_Name -------------------------------------------------------------------------

constexpr int kLabelRows = 30;  // slots 1..29, row 0 unused
// Lists each column that kLabelSlots refers to, and also drives the comparison of the two
// languages. A new column has to be added here to get either check.
const std::vector<std::string> kNameColumns = {"메인 메뉴", "자동 저장",     "학파선택",     "구역선택",       "연구",
                                               "실험체",    "설정",          "구글 클라우드", "도감",           "일지",
                                               "게임종료",  "전투 인터페이스", "전투 정보",   "전투 능력치",     "전투 기록",
                                               "마법 능력치", "아티팩트 등급"};

// For breaksConverted, true permits the marker but does not demand it; false makes it a fault.
struct LabelSlot {
    const char* column;
    int row;
    bool breaksConverted;  // the screen turns " @ " into a line break for this cell
};

// Every slot a screen reads by number, from the screens that read it.
const LabelSlot kLabelSlots[] = {
    // Run snapshot: settlement caption; the update notice's button.
    {"자동 저장", 7, false}, {"자동 저장", 8, false},
    // Class panel: empty selection texts, practice caption, mastered badge.
    {"학파선택", 1, false}, {"학파선택", 2, false}, {"학파선택", 4, false}, {"학파선택", 5, false},
    // Area panel: point bonus caption; the area-6 sheet's explanation and start button.
    {"구역선택", 2, false}, {"구역선택", 3, true}, {"구역선택", 4, false},
    // Research: texts without a node, purchase caption, maximum state.
    {"연구", 1, false}, {"연구", 2, false}, {"연구", 3, false}, {"연구", 4, false},
    // Experiments: apply caption, applied mark.
    {"실험체", 3, false}, {"실험체", 4, false},
    // Cloud results: titles and bodies of results -1 and 1..5.
    {"구글 클라우드", 10, false}, {"구글 클라우드", 11, false}, {"구글 클라우드", 12, false},
    {"구글 클라우드", 13, false}, {"구글 클라우드", 14, false}, {"구글 클라우드", 15, false},
    {"구글 클라우드", 16, false}, {"구글 클라우드", 17, false}, {"구글 클라우드", 18, false},
    {"구글 클라우드", 19, false}, {"구글 클라우드", 20, false}, {"구글 클라우드", 21, false},
    // Rank panel: the lines after a refused sign-in and after one without internet.
    {"메인 메뉴", Z_GPGSManager::kLoginFailedRow, false}, {"메인 메뉴", Z_GPGSManager::kLoginNoInternetRow, false},
    // Journal detail and pop-up: captions before the area and the points.
    {"일지", 4, false}, {"일지", 5, false},
    // Battle HUD, pause panel, result and science screens.
    {"전투 인터페이스", 1, false}, {"전투 인터페이스", 2, false}, {"전투 인터페이스", 3, false},
    {"전투 인터페이스", 7, false}, {"전투 인터페이스", 8, false}, {"전투 인터페이스", 9, false},
    {"전투 인터페이스", 11, false}, {"전투 인터페이스", 12, false}, {"전투 인터페이스", 20, true},
    // Battle information: close buttons, level-up offer, artifact choice, practice, evade,
    // seconds suffix, trait level.
    {"전투 정보", 4, false}, {"전투 정보", 5, false}, {"전투 정보", 6, false}, {"전투 정보", 7, false},
    {"전투 정보", 8, false}, {"전투 정보", 11, false}, {"전투 정보", 14, false}, {"전투 정보", 19, false},
    {"전투 정보", 20, false}, {"전투 정보", 22, false}, {"전투 정보", 23, false}, {"전투 정보", 24, false},
    // Battle status panel, lines 1..16.
    {"전투 능력치", 1, true}, {"전투 능력치", 2, true}, {"전투 능력치", 3, true}, {"전투 능력치", 4, true},
    {"전투 능력치", 5, true}, {"전투 능력치", 6, true}, {"전투 능력치", 7, true}, {"전투 능력치", 8, true},
    {"전투 능력치", 9, true}, {"전투 능력치", 10, true}, {"전투 능력치", 11, true}, {"전투 능력치", 12, true},
    {"전투 능력치", 13, true}, {"전투 능력치", 14, true}, {"전투 능력치", 15, true}, {"전투 능력치", 16, true},
    // Run result: the best-time caption.
    {"전투 기록", 1, false},
    // Ability detail: the stat names it uses (copied raw at the menu reset).
    {"마법 능력치", 1, false}, {"마법 능력치", 2, false}, {"마법 능력치", 3, false}, {"마법 능력치", 5, false},
    {"마법 능력치", 6, false}, {"마법 능력치", 7, false}, {"마법 능력치", 8, false}, {"마법 능력치", 9, false},
    {"마법 능력치", 10, false}, {"마법 능력치", 11, false}, {"마법 능력치", 15, false}, {"마법 능력치", 16, false},
    // Artifact grade names C, B, A.
    {"아티팩트 등급", 1, false}, {"아티팩트 등급", 2, false}, {"아티팩트 등급", 3, false},
    // Slots the English layout resizes or moves, so the scenes wire them.
    {"메인 메뉴", 1, true}, {"메인 메뉴", 2, true}, {"메인 메뉴", 3, true}, {"메인 메뉴", 5, true},
    {"메인 메뉴", 6, true}, {"메인 메뉴", 7, true}, {"메인 메뉴", 8, true},
    {"자동 저장", 3, true}, {"자동 저장", 4, true}, {"구역선택", 1, true},
    {"연구", 6, true}, {"연구", 7, true},
    {"설정", 9, true}, {"설정", 10, true}, {"설정", 11, true},
    {"도감", 2, true}, {"도감", 4, true}, {"도감", 5, true},
    {"일지", 2, true}, {"일지", 3, true}, {"게임종료", 1, true},
    {"전투 인터페이스", 5, true}, {"전투 인터페이스", 10, true}, {"전투 인터페이스", 13, true},
    {"전투 인터페이스", 14, true}, {"전투 인터페이스", 15, true},
};

// The first pass asks only for the kind, so "-" is fine in a slot no screen reads. The second pass
// demands real content in the listed slots.
void CheckName(const NamedTable& t, Faults& faults) {
    // Every screen fills its slots 1..29 and the reset copies the stat names 1..29: each cell
    // there must be a text, whatever the scene wires.
    for (int r = 1; r < kLabelRows; ++r) {
        for (const std::string& column : kNameColumns) ExpectText(t, r, column, faults);
    }
    for (const LabelSlot& slot : kLabelSlots) ExpectLabel(t, slot.row, slot.column, slot.breaksConverted, faults);
}

// ---- The fixture -----------------------------------------------------------------------------

class TextTablesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture, so the files are read and parsed a single
    // time and the tests share the result.
    static void SetUpTestSuite() {
        for (const char* name : {"Dictionary_UnitStat", "Kor_Dictionary_Explain", "Eng_Dictionary_Explain",
                                 "Kor_Dictionary_Name", "Eng_Dictionary_Name"}) {
            std::optional<Table> rows = Z_CSVReader::Read(name, LoadSourceTable);
            // A table that failed to load is still stored, as an empty one. Skipping it would
            // shift the later tables and make the fixed indexes of the accessors return the wrong
            // table.
            tables_.push_back({name, rows ? std::move(*rows) : Table{}});
            // Still correct after the move above: moving the table out of the optional does not
            // disengage it, so has_value() keeps telling whether the read succeeded.
            loaded_.push_back(rows.has_value());
        }
    }

    // Runs before each test. A failed ASSERT here makes GoogleTest skip the test body, so one
    // table that cannot be loaded fails the tests of this fixture with a clear message instead of
    // a flood of cell faults.
    void SetUp() override {
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            ASSERT_TRUE(loaded_[i]) << tables_[i].name << " is missing from assets/tables";
        }
    }

    // The indexes follow the order of the names in SetUpTestSuite; reordering that list means
    // changing these five accessors.
    static const NamedTable& UnitStat() { return tables_[0]; }
    static const NamedTable& KorExplain() { return tables_[1]; }
    static const NamedTable& EngExplain() { return tables_[2]; }
    static const NamedTable& KorName() { return tables_[3]; }
    static const NamedTable& EngName() { return tables_[4]; }

    // Static because GoogleTest creates a new fixture object for each test. The two vectors run in
    // parallel: loaded_[i] belongs to tables_[i].
    static inline std::vector<NamedTable> tables_;
    static inline std::vector<bool> loaded_;
};

TEST_F(TextTablesTest, RowIdsCountWithoutGaps) {
    Faults faults;
    // Kinds are numbered from 0, so the highest kind 26 needs 27 rows.
    CheckRowIds(UnitStat(), kHighestEnemyKind + 1, faults);
    // 49 rows reach row 48, the final journal of area 8 at 40 + 8.
    for (const NamedTable* t : {&KorExplain(), &EngExplain()}) CheckRowIds(*t, 49, faults);
    for (const NamedTable* t : {&KorName(), &EngName()}) CheckRowIds(*t, kLabelRows, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

TEST_F(TextTablesTest, LanguagesDifferOnlyInTexts) {
    Faults faults;
    // These two columns hold code values that CheckExplain compares with Korean words, so they
    // must be identical and not translated.
    CheckLanguagesMatch(KorExplain(), EngExplain(), {"일지 조건 유형", "구역 기록"}, faults);
    std::vector<std::string> explainColumns = ExplainIntColumns();
    std::vector<std::string> texts = ExplainTextColumns();
    // Text columns join the list too, but for them CheckSameNumbers compares only presence and
    // kind.
    explainColumns.insert(explainColumns.end(), texts.begin(), texts.end());
    explainColumns.push_back("ID");
    CheckSameNumbers(KorExplain(), EngExplain(), explainColumns, faults);
    // With no columns named, this compares only the row and cell counts; the name tables hold no
    // code values to match.
    CheckLanguagesMatch(KorName(), EngName(), {}, faults);
    std::vector<std::string> nameColumns = kNameColumns;
    nameColumns.push_back("ID");
    CheckSameNumbers(KorName(), EngName(), nameColumns, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

TEST_F(TextTablesTest, EveryLabelSlotAScreenReadsIsThereInBothLanguages) {
    for (const NamedTable* t : {&KorName(), &EngName()}) {
        // A fresh list for each language keeps the two reports apart, and since EXPECT does not
        // stop the test, English is checked even when Korean fails.
        Faults faults;
        CheckName(*t, faults);
        EXPECT_TRUE(faults.Empty()) << faults.Joined();
    }
}

TEST_F(TextTablesTest, ExplainRowsHoldJournalsAreasResultsAndResearch) {
    for (const NamedTable* t : {&KorExplain(), &EngExplain()}) {
        Faults faults;
        CheckExplain(*t, faults);
        EXPECT_TRUE(faults.Empty()) << faults.Joined();
    }
}

TEST_F(TextTablesTest, EveryEnemyKindHasUsableStats) {
    Faults faults;
    CheckUnitStat(UnitStat(), faults);
    EXPECT_TRUE(faults.Empty()) << faults.Joined();
}

// The checks themselves must catch a broken table and say where the fault is.
bool Mentions(const Faults& faults, const std::string& table, int row, const std::string& column) {
    // Rebuilds the start of a line exactly as Faults::Add writes it, so the two formats must
    // change together. The closing quote keeps a column from matching a longer name that begins
    // with it.
    std::string where = table + " row " + std::to_string(row) + " column \"" + column + "\"";
    for (const std::string& f : faults.List()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test. Lines from AddTable have no row part and do not match.
        if (f.rfind(where, 0) == 0) return true;
    }
    return false;
}

TEST(TextTablesChecks, NameTheTableRowAndColumnOfABrokenCell) {
    struct Case {
        const char* what;
        std::string text;
        int row;
        const char* column;
    };
    // In the first table row 1 holds id 2, so CheckRowIds reports it. In the second, the 12 is
    // read as an int and ExpectText reports it, while the "-" in row 0 is not looked at.
    const Case cases[] = {
        {"a gap in the ids", "ID,x\n0,a\n2,b\n", 1, "ID"},
        {"a number where a text is read", "ID,전투 정보\n0,-\n1,12\n", 1, "전투 정보"},
    };
    for (const Case& c : cases) {
        NamedTable t{"Broken", Z_CSVReader::ReadText(c.text)};
        Faults faults;
        CheckRowIds(t, 0, faults);
        // The first table has no such column, so this adds further faults there. That does no
        // harm, as the test asks only whether the expected cell is among those reported.
        for (int r = 1; r < static_cast<int>(t.rows.size()); ++r) ExpectText(t, r, "전투 정보", faults);
        EXPECT_TRUE(Mentions(faults, "Broken", c.row, c.column)) << c.what << "\n" << faults.Joined();
    }
}

TEST(TextTablesChecks, CatchFallingThresholdsMissingPricesAndBlankLabels) {
    // Area 1 with its third tier below the second and research level 2 without a price.
    std::string explain =
        "ID,일지개수,결과01,결과02,결과03,결과04,연구포인트 적용,연구포인트 누적\n"
        "0,0,0,0,0,0,0,0\n"
        "1,0,120,300,200,1800,80,80\n"
        "2,0,120,300,600,1800,0,80\n";
    NamedTable explainTable{"Broken_Explain", Z_CSVReader::ReadText(explain)};
    Faults explainFaults;
    // The sample has three rows and few columns, so many other faults are recorded as well and
    // their number is not tested. Both journal counts are 0, which leaves the journal list empty
    // while the tier and price checks still run.
    CheckExplain(explainTable, explainFaults);
    EXPECT_TRUE(Mentions(explainFaults, "Broken_Explain", 1, "결과03")) << explainFaults.Joined();
    // The sum column stays right, 80 + 0 = 80, so at this level it is the price cell itself that
    // must be reported.
    EXPECT_TRUE(Mentions(explainFaults, "Broken_Explain", 2, "연구포인트 적용")) << explainFaults.Joined();

    // The seconds suffix left as a placeholder, and a line break in a cell shown raw.
    std::string name = "ID,전투 정보,자동 저장\n0,-,-\n";
    // Fills rows 1 to 29. Rows 23 and 8 are chosen because kLabelSlots lists them for these
    // columns with breaksConverted false; in an unlisted slot neither text would be a fault.
    for (int r = 1; r < kLabelRows; ++r) {
        std::string info = r == 23 ? "-" : "label";
        std::string save = r == 8 ? "O @ K" : "label";
        name += std::to_string(r) + "," + info + "," + save + "\n";
    }
    NamedTable nameTable{"Broken_Name", Z_CSVReader::ReadText(name)};
    Faults nameFaults;
    CheckName(nameTable, nameFaults);
    EXPECT_TRUE(Mentions(nameFaults, "Broken_Name", 23, "전투 정보")) << nameFaults.Joined();
    EXPECT_TRUE(Mentions(nameFaults, "Broken_Name", 8, "자동 저장")) << nameFaults.Joined();
}

TEST(TextTablesChecks, CatchAnEnemyKindThatCannotBeSpawnedSafely) {
    // Kind 18 a bomber with an explosion id that has no hit box; kind 25 without code 11.
    std::string text = "ID,마나량,폭발ID,공격력,폭발력,최대 체력,상태이상 저항력,이동속도,유닛크기,특수능력A,특수능력B,특수능력C,특수능력D\n";
    // All 27 rows are needed, or CheckUnitStat would return before it looks at a single kind.
    for (int kind = 0; kind <= kHighestEnemyKind; ++kind) {
        std::string codes = "0,0,0,0";
        std::string explosion = "0";
        if (kind == 18) {
            // Code 1 also satisfies the death-frame rule for kind 18, so the unknown id 24 is its
            // only fault.
            codes = "1,0,0,0";
            explosion = "24";
        } else if (kind == 23 || kind == 26) {
            // Kind 26 needs code 5 beside 11 because it has no death-frame variant. Kind 25 is
            // left with zeros and so breaks just the code 11 rule.
            codes = "11,5,0,0";
        } else if (kind == 15 || kind == 17 || kind == 21 || kind == 22 || kind == 24) {
            codes = "5,0,0,0";
        }
        // Adding the kind to attack and HP keeps the stat triples distinct: kind 18 gets attack 28
        // and HP 118. With equal stats the duplicate rule would add faults.
        text += std::to_string(kind) + ",1," + explosion + "," + std::to_string(10 + kind) + ",0," +
                std::to_string(100 + kind) + ",0,30,100," + codes + "\n";
    }
    NamedTable t{"Broken_UnitStat", Z_CSVReader::ReadText(text)};
    Faults faults;
    CheckUnitStat(t, faults);
    EXPECT_TRUE(Mentions(faults, "Broken_UnitStat", 18, "폭발ID")) << faults.Joined();
    EXPECT_TRUE(Mentions(faults, "Broken_UnitStat", 25, "특수능력A")) << faults.Joined();
    // The exact count shows that the other twelve spawned kinds pass every rule, so the checks do
    // not report well-formed rows.
    EXPECT_EQ(faults.List().size(), 2u) << faults.Joined();
}

}  // namespace
