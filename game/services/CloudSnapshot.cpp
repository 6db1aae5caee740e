/*
 * Turns the player's progress into one text of fields joined by '/', and back again. Capture
 * copies the globals of Z_Database into a Progress and Write prints it; in the other direction
 * Read parses and checks a text, and Apply copies the result into the globals. Read touches no
 * global and hands out a Progress only when every check passed, so a bad text leaves the running
 * game as it was. Write appends by order while Read goes by fixed indexes, so the two must change
 * together. Description makes the dated label for a saved game.
 */
#include "game/services/CloudSnapshot.h"

#include "engine/io/InvariantNumber.h"
#include "game/state/IdFamilies.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace CloudSnapshot {
namespace {

using DB = Z_Database;

// Field layout.
constexpr int kAreaBest = 30;
// Each constant is the index of its block's first field, so element 5 of the class practice block,
// which starts at 120, is field 125. Write does not use these offsets: a block that grows or
// shrinks there shifts all that follow it.
constexpr int kClassObtain = 60;
constexpr int kClassPractice = 120;
constexpr int kBookCore = 180;
constexpr int kBookArtifact = 280;
constexpr int kResearch = 430;
constexpr int kExperiment = 480;
constexpr int kJournal = 530;
constexpr int kRestore = 610;

// What the game can hold.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kBestTimeLimit = 999999;  // the run end books only runs shorter than this
constexpr int kResearchLevelMax = 30;
// Nodes are elements 1 to 24 of the research array; once the refund has run, element 0 and those
// past 24 must be 0.
constexpr int kResearchNodes = 24;
constexpr int kResearchNodeLevelMax = 2;
constexpr int kMigrationFlagMax = 2;
// Class ids 41 to 64; before the renumbering migration they were 91 to 114.
constexpr int kClassFirst = kClassFirstId, kClassLast = kOwnedClassLastId, kOldClassFirst = kOldClassFirstId,
              kOldClassLast = kOldClassLastId;
// The encyclopedia's core abilities are run abilities, ids 1 to 39.
constexpr int kCoreAbilityLast = 39;
// Artifact ids 101 to 219; before the renumbering migration they ran up to 50 higher.
constexpr int kArtifactFirst = kFirstArtifactId, kArtifactLast = kArtifactLastId, kOldArtifactLast = kOldArtifactLastId;
// Renumbering of classes and artifacts, flag 6 of the migration block.
constexpr int kRenumberFlag = 6;
// The research refund, flag 2: until it has run, the research of the older form is only what it
// refunds from (it sums every element 1 to 49 and rebuilds levels and points), so the older
// form's values are held to no more than being non-negative and of a sane size.
constexpr int kResearchRefundFlag = 2;
constexpr int kOldResearchValueMax = 100000;

// Seven significant digits of the exact value, a half rounded away from zero; the general form
// (plain digits, or a mantissa and "E+NN" for sizes from 10 million or below 0.0001).
std::string Float(float value) {
    // Infinity and NaN have no digits to round, so they skip the steps below.
    if (!std::isfinite(value)) return engine::FormatGeneral(static_cast<double>(value), 7);
    // Zero is handled apart because the later steps count on a first digit that is not 0; the sign
    // of a negative zero is kept.
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    // A float's exact decimal expansion has fewer than 120 significant digits, so this prints it
    // exactly: "d.ddd...e+XX".
    std::array<char, 160> buffer{};
    // A precision of 120 gives 121 digits, padded with zeros, so the eighth digit read below
    // exists even for a value such as 1. Sign is left out here and put back when the text is put
    // together.
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(std::fabs(value)),
                                       std::chars_format::scientific, 120);
    const std::string_view exact(buffer.data(), static_cast<std::size_t>(printed.ptr - buffer.data()));
    const std::size_t e = exact.find('e');
    std::string digits;
    for (char ch : exact.substr(0, e))
        if (ch != '.') digits.push_back(ch);
    // The exponent is the power of ten of the first digit: 123.5 prints as 1.235 with e+02, giving
    // 2.
    int exponent = std::stoi(std::string(exact.substr(e + 1)));
    // The digits are exact, not already rounded, so the eighth alone decides: 5 or more means at
    // least half a unit of the seventh.
    const bool up = digits[7] >= '5';
    digits.resize(7);
    if (up) {
        // Carry the round-up through trailing nines. The float nearest 0.01 has the digits 9999999
        // followed by 7 at exponent -3, so all seven turn to 0 and the carry falls off the front.
        int i = 6;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            // A carry off the front puts a 1 there, drops the last zero to stay at seven digits
            // and raises the exponent: 1000000 at -2, which ends up as "0.01".
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0.0f ? "-" : "";
    // Tested after rounding, since a carry can move the exponent over a limit. 12345678 has
    // exponent 7 and becomes "1.234568E+07".
    if (exponent < -4 || exponent >= 7) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int size = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits, so 7 is written as "07".
        if (size < 10) text += "0";
        text += std::to_string(size);
    } else if (exponent >= 0) {
        // The number of digits before the point. For 1500 the digits "15" are filled up with zeros
        // to four; for 123.5 the digits "1235" are split after three.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // Exponent -2 needs one zero after the point, so 0.05 gives "0." then "0" then "5".
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}

// An empty text means the first field, which gets no separator in front.
void Join(std::string& out, std::string_view field) {
    if (!out.empty()) out.push_back('/');
    out += field;
}

// The reading side: every parse records the first fault and its field.
class Reader {
public:
    // The fields are views into the caller's text, which must outlive the reader. Indexes are not
    // checked against the field count here, so Read settles the count before it makes a reader.
    Reader(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}

    bool failed() const { return fault_ != Fault::None; }
    Fault fault() const { return fault_; }
    int field() const { return field_; }

    // Later faults are dropped, so the reported field is the earliest one in reading order, which
    // is not always the lowest index, as Read starts with the migration flags.
    void Fail(Fault fault, int index) {
        if (failed()) return;
        fault_ = fault;
        field_ = index;
    }

    // After a fault every parse returns a neutral value without looking at its field, which lets
    // Read run straight through and test once at the end. A value out of range is still returned,
    // but the fault is on record.
    int Int(int index, long long lo, long long hi) {
        if (failed()) return 0;
        std::optional<int> v = engine::ParseInt(fields_[static_cast<std::size_t>(index)]);
        if (!v) {
            Fail(Fault::BadNumber, index);
            return 0;
        }
        if (*v < lo || *v > hi) Fail(Fault::OutOfRange, index);
        return *v;
    }

    bool Bool(int index) {
        if (failed()) return false;
        std::optional<bool> v = engine::ParseBool(fields_[static_cast<std::size_t>(index)]);
        if (!v) Fail(Fault::BadNumber, index);
        return v.value_or(false);
    }

    float NonNegativeFloat(int index) {
        if (failed()) return 0.0f;
        std::string text(fields_[static_cast<std::size_t>(index)]);
        // A device that writes "," as its decimal separator: one comma and no point reads as a point.
        if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
            // "12,5" is read as 12.5, while "1,234.5" is left alone and goes to the parser as it
            // stands.
            std::replace(text.begin(), text.end(), ',', '.');
        }
        std::optional<float> v = engine::ParseFloat(text);
        if (!v) {
            Fail(Fault::BadNumber, index);
            return 0.0f;
        }
        // NaN compares false with everything, so the finite test is what catches it.
        if (!std::isfinite(*v) || *v < 0.0f) Fail(Fault::OutOfRange, index);
        return *v;
    }

    template <std::size_t N>
    void IntArray(std::array<int, N>& out, int first, long long lo, long long hi) {
        for (std::size_t i = 0; i < N; ++i) out[i] = Int(first + static_cast<int>(i), lo, hi);
    }

    // A list block: -1 is padding; values come back once each, in the order first met.
    template <typename Allowed>
    std::vector<int> List(int first, int block, Allowed allowed) {
        std::vector<int> out;
        for (int i = 0; i < block; ++i) {
            const int index = first + i;
            // Parsed over the whole int range, so that only the padding test and the caller's rule
            // decide what is allowed.
            const int v = Int(index, std::numeric_limits<int>::min(), kIntMax);
            if (failed()) return {};
            if (v == -1) continue;
            if (!allowed(v)) {
                Fail(Fault::OutOfRange, index);
                return {};
            }
            // With 0 to 39 allowed, the fields 5, -1, 5, 7 give the list 5, 7. Padding may stand
            // between values, not only at the end.
            if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        }
        return out;
    }

private:
    std::vector<std::string_view> fields_;
    Fault fault_ = Fault::None;
    // Stays at -1 until a fault names a field.
    int field_ = -1;
};

// Cuts at every '/', keeping empty pieces: "a//b" gives three fields and an empty text gives one.
// The early exit returns one field more than kFieldCount, enough for Read to see that the count is
// wrong.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('/', start);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
        // A text this long is no snapshot; stop before it costs memory.
        if (fields.size() > static_cast<std::size_t>(kFieldCount)) return fields;
    }
}

}  // namespace

// Takes a copy, so later changes in the game do not reach it. A field added to Progress has to be
// added here, in Apply, in Write and in Read; left out here, it would be written with its initial
// value.
Progress Capture() {
    Progress p;
    p.Game_SurvivalTime = DB::Game_SurvivalTime;
    p.Game_SciencePoint = DB::Game_SciencePoint;
    p.Game_ADStack = DB::Game_ADStack;
    p.Game_JournalLevel = DB::Game_JournalLevel;
    p.Game_Point = DB::Game_Point;
    p.Game_IsSaveData = DB::Game_IsSaveData;
    p.Game_IsSound = DB::Game_IsSound;
    p.Game_IsIntro = DB::Game_IsIntro;
    p.Game_JoyStickLocation = DB::Game_JoyStickLocation;
    p.Game_JoyStickFix = DB::Game_JoyStickFix;
    p.Game_JoyStickSize = DB::Game_JoyStickSize;
    p.Game_ApplyExperimentID = DB::Game_ApplyExperimentID;
    p.Game_ResearchPoint = DB::Game_ResearchPoint;
    p.Game_ResearchLevel = DB::Game_ResearchLevel;
    p.Game_AreaID = DB::Game_AreaID;
    p.Game_SystemLanguage = DB::Game_SystemLanguage;
    p.Array_AreaBestScoreNum = DB::Array_AreaBestScoreNum;
    p.List_AbilityClassObtain = DB::List_AbilityClassObtain;
    p.Array_AbilityClassPractice = DB::Array_AbilityClassPractice;
    p.List_Book_CoreAbility = DB::List_Book_CoreAbility;
    p.List_Book_Artifact = DB::List_Book_Artifact;
    p.Array_Research_Level = DB::Array_Research_Level;
    p.Array_ExperimentON = DB::Array_ExperimentON;
    p.Array_JournalProgress = DB::Array_JournalProgress;
    p.Array_RestoreValue = DB::Array_RestoreValue;
    return p;
}

// Overwrites the globals without checking anything; the limits are enforced in Read, so a Progress
// from another source has to hold valid values already. The lists are replaced, not merged with
// what the game holds.
void Apply(const Progress& p) {
    DB::Game_SurvivalTime = p.Game_SurvivalTime;
    DB::Game_SciencePoint = p.Game_SciencePoint;
    DB::Game_ADStack = p.Game_ADStack;
    DB::Game_JournalLevel = p.Game_JournalLevel;
    DB::Game_Point = p.Game_Point;
    DB::Game_IsSaveData = p.Game_IsSaveData;
    DB::Game_IsSound = p.Game_IsSound;
    DB::Game_IsIntro = p.Game_IsIntro;
    DB::Game_JoyStickLocation = p.Game_JoyStickLocation;
    DB::Game_JoyStickFix = p.Game_JoyStickFix;
    DB::Game_JoyStickSize = p.Game_JoyStickSize;
    DB::Game_ApplyExperimentID = p.Game_ApplyExperimentID;
    DB::Game_ResearchPoint = p.Game_ResearchPoint;
    DB::Game_ResearchLevel = p.Game_ResearchLevel;
    DB::Game_AreaID = p.Game_AreaID;
    DB::Game_SystemLanguage = p.Game_SystemLanguage;
    DB::Array_AreaBestScoreNum = p.Array_AreaBestScoreNum;
    DB::List_AbilityClassObtain = p.List_AbilityClassObtain;
    DB::Array_AbilityClassPractice = p.Array_AbilityClassPractice;
    DB::List_Book_CoreAbility = p.List_Book_CoreAbility;
    DB::List_Book_Artifact = p.List_Book_Artifact;
    DB::Array_Research_Level = p.Array_Research_Level;
    DB::Array_ExperimentON = p.Array_ExperimentON;
    DB::Array_JournalProgress = p.Array_JournalProgress;
    DB::Array_RestoreValue = p.Array_RestoreValue;
}

// The order of the Join calls is the format: the n-th call makes field n, counted from 0. Even
// values that no longer matter must be written to keep later ones in place.
std::string Write(const Progress& p) {
    std::string out;
    out.reserve(4096);
    using engine::FormatBool;
    using engine::FormatInt;
    Join(out, Float(p.Game_SurvivalTime));
    Join(out, FormatInt(p.Game_SciencePoint));
    Join(out, FormatInt(p.Game_ADStack));
    Join(out, "0");  // the best play score, which nothing sets
    Join(out, FormatInt(p.Game_JournalLevel));
    Join(out, FormatInt(p.Game_Point));
    Join(out, FormatBool(p.Game_IsSaveData));
    Join(out, FormatBool(p.Game_IsSound));
    Join(out, FormatBool(p.Game_IsIntro));
    // Fields 9 and 10, like 14 below, are constant fillers that Read passes over without parsing.
    Join(out, "False");
    Join(out, "False");
    Join(out, FormatInt(p.Game_JoyStickLocation));
    Join(out, FormatInt(p.Game_JoyStickFix));
    Join(out, FormatInt(p.Game_JoyStickSize));
    Join(out, "False");
    Join(out, FormatInt(p.Game_ApplyExperimentID));
    Join(out, FormatInt(p.Game_ResearchPoint));
    Join(out, FormatInt(p.Game_ResearchLevel));
    Join(out, FormatInt(p.Game_AreaID));
    Join(out, FormatInt(p.Game_SystemLanguage));
    // Fields 20 to 29 are filler too, which puts the area bests at 30, where kAreaBest expects
    // them.
    for (int i = 20; i < 30; ++i) Join(out, "0");
    // Writes a list as a block of fixed length, so what follows does not move with the number of
    // items: a list of 3, 8 in a block of four gives 3, 8, -1, -1. Items beyond the block are not
    // written.
    auto list = [&out](const std::vector<int>& items, int block) {
        for (int i = 0; i < block; ++i) {
            Join(out, i < static_cast<int>(items.size()) ? FormatInt(items[static_cast<std::size_t>(i)]) : std::string("-1"));
        }
    };
    for (int v : p.Array_AreaBestScoreNum) Join(out, FormatInt(v));
    list(p.List_AbilityClassObtain, kClassObtainBlock);
    for (int v : p.Array_AbilityClassPractice) Join(out, FormatInt(v));
    list(p.List_Book_CoreAbility, kBookCoreAbilityBlock);
    list(p.List_Book_Artifact, kBookArtifactBlock);
    for (int v : p.Array_Research_Level) Join(out, FormatInt(v));
    for (bool v : p.Array_ExperimentON) Join(out, FormatBool(v));
    for (int v : p.Array_JournalProgress) Join(out, FormatInt(v));
    for (int v : p.Array_RestoreValue) Join(out, FormatInt(v));
    return out;
}

// Checks run from coarse to fine: the field count, then the migration flags, then each value in
// its range, and last the research balance, which needs values that have passed on their own. On
// any fault the result carries the fault and no progress.
ReadResult Read(std::string_view text) {
    ReadResult result;
    std::vector<std::string_view> fields = Split(text);
    const int count = static_cast<int>(fields.size());
    // A text with no separator at all gets its own fault, apart from one with a wrong number of
    // fields.
    if (count < 2) {
        result.fault = Fault::TooFewFields;
        return result;
    }
    if (count != kFieldCount && count != kLegacyFieldCount) {
        result.fault = Fault::WrongFieldCount;
        return result;
    }

    // The fields are moved out here, so their count had to be taken before.
    Reader r(std::move(fields));
    Progress p;
    // The migration flags first: they decide which older ids are still allowed.
    if (count == kFieldCount) {
        // A text of the legacy length skips this block, and its flags keep the initial values of
        // Progress.
        r.IntArray(p.Array_RestoreValue, kRestore, 0, kMigrationFlagMax);
        // Flags 1 to 6 are done at 1, the seventh at 2: the progress file's reader takes no more,
        // so a loaded flag above them would have the next start keep that file aside.
        for (int k = 1; k <= 6; ++k)
            if (p.Array_RestoreValue[static_cast<std::size_t>(k)] > 1) r.Fail(Fault::OutOfRange, kRestore + k);
    }
    const bool renumbered = p.Array_RestoreValue[kRenumberFlag] != 0;
    const bool researchRefunded = p.Array_RestoreValue[kResearchRefundFlag] != 0;

    p.Game_SurvivalTime = r.NonNegativeFloat(0);
    p.Game_SciencePoint = r.Int(1, 0, kIntMax);
    p.Game_ADStack = r.Int(2, std::numeric_limits<int>::min(), kIntMax);
    // Parsed only so that a broken number is noticed; the value is dropped, as Write puts a
    // constant 0 here.
    r.Int(3, std::numeric_limits<int>::min(), kIntMax);
    p.Game_JournalLevel = r.Int(4, 0, kIntMax);
    p.Game_Point = r.Int(5, 0, kIntMax);
    p.Game_IsSaveData = r.Bool(6);
    p.Game_IsSound = r.Bool(7);
    p.Game_IsIntro = r.Bool(8);
    p.Game_JoyStickLocation = r.Int(11, 1, 3);
    p.Game_JoyStickFix = r.Int(12, 0, 1);
    p.Game_JoyStickSize = r.Int(13, 1, 3);
    // The id must be a valid index into the experiment array, hence the limit of its size less
    // one.
    p.Game_ApplyExperimentID = r.Int(15, 0, static_cast<int>(p.Array_ExperimentON.size()) - 1);
    const int researchMax = researchRefunded ? kResearchLevelMax : kOldResearchValueMax;
    p.Game_ResearchPoint = r.Int(16, 0, researchMax);
    p.Game_ResearchLevel = r.Int(17, 0, researchMax);
    p.Game_AreaID = r.Int(18, 0, 8);
    p.Game_SystemLanguage = r.Int(19, 0, 2);

    r.IntArray(p.Array_AreaBestScoreNum, kAreaBest, 0, kBestTimeLimit);
    // 0 is accepted as well as real classes. Class 45 passes in either state, but 95 passes only
    // while flag 6 is still 0, when the renumbering has yet to run.
    p.List_AbilityClassObtain = r.List(kClassObtain, kClassObtainBlock, [renumbered](int id) {
        return id == 0 || (id >= kClassFirst && id <= kClassLast) || (!renumbered && id >= kOldClassFirst && id <= kOldClassLast);
    });
    r.IntArray(p.Array_AbilityClassPractice, kClassPractice, 0, kIntMax);
    p.List_Book_CoreAbility =
        r.List(kBookCore, kBookCoreAbilityBlock, [](int id) { return id >= 0 && id <= kCoreAbilityLast; });
    // The upper limit shrinks once the renumbering is done, so an id still in the old range is
    // refused from then on instead of staying in the list.
    p.List_Book_Artifact = r.List(kBookArtifact, kBookArtifactBlock, [renumbered](int id) {
        return id == 0 || (id >= kArtifactFirst && id <= (renumbered ? kArtifactLast : kOldArtifactLast));
    });
    for (int i = 0; i < static_cast<int>(p.Array_Research_Level.size()); ++i) {
        const bool node = i >= 1 && i <= kResearchNodes;
        // Before the refund element 0 must be 0 and the others may reach 100000. After it elements
        // 1 to 24 may be 0 to 2 and the rest must be 0, so a 1 in element 30 passes before the
        // refund and faults after it.
        const int max = !researchRefunded ? (i == 0 ? 0 : kOldResearchValueMax) : node ? kResearchNodeLevelMax : 0;
        p.Array_Research_Level[static_cast<std::size_t>(i)] = r.Int(kResearch + i, 0, max);
    }
    for (int i = 0; i < static_cast<int>(p.Array_ExperimentON.size()); ++i) {
        p.Array_ExperimentON[static_cast<std::size_t>(i)] = r.Bool(kExperiment + i);
    }
    r.IntArray(p.Array_JournalProgress, kJournal, 0, kIntMax);

    // Each research level is one point, either unspent or put into a node: 5 points left and nodes
    // adding up to 7 need level 12. This does not hold for the older form, so it waits for the
    // refund flag. The range checks above keep the sum small, far from overflow.
    if (!r.failed() && researchRefunded) {
        int spent = 0;
        for (int level : p.Array_Research_Level) spent += level;
        // No single field is to blame for a wrong sum, so the first field of the research block
        // stands for it.
        if (p.Game_ResearchPoint + spent != p.Game_ResearchLevel) r.Fail(Fault::ResearchBalance, kResearch);
    }

    result.fault = r.fault();
    result.field = r.field();
    // Handed over only when every check passed, so a caller cannot pick up a half-read state.
    if (!r.failed()) result.progress = std::move(p);
    return result;
}

std::string Description(const std::tm& local, bool korean) {
    // On a 12-hour clock both midnight and noon show 12: hour 0 gives 12 in the morning, 12 gives
    // 12 in the afternoon and 13 gives 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    const bool afternoon = local.tm_hour >= 12;
    char buffer[96];
    if (korean) {
        // yyyy-MM-dd, then tt h:mm:ss
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %s %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      afternoon ? "오후" : "오전", hour12, local.tm_min, local.tm_sec);
    } else {
        // M/d/yyyy, then h:mm:ss tt
        std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, hour12,
                      local.tm_min, local.tm_sec, afternoon ? "PM" : "AM");
    }
    return std::string("Saved game at ") + buffer;
}

}  // namespace CloudSnapshot
