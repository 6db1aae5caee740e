/*
 * Checks that CloudSnapshot::Write turns a Progress into one text of 620 slash-separated fields,
 * and that Read rebuilds the Progress or refuses the text with a fault and a field index. Most
 * read tests write a state from Fresh or Played, split the text with Fields, change a few fields,
 * and pass the result of Join to Read. A case therefore differs from a valid snapshot only where
 * it was edited. Two tables carry the bulk of the refusals: one for malformed snapshots, one for
 * both sides of each range border. Field numbers count from 0 throughout.
 */
#include "game/services/CloudSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

using CloudSnapshot::Fault;
using CloudSnapshot::Progress;

// A new player's progress after the first menu entry: every migration done.
Progress Fresh() {
    Progress p;
    p.Game_IsSound = true;
    p.Game_IsIntro = true;
    p.Game_IsSaveData = true;
    p.Game_JoyStickLocation = 2;
    p.Game_JoyStickSize = 3;
    p.Game_ApplyExperimentID = 1;
    p.Game_AreaID = 1;
    p.Game_SystemLanguage = 2;
    p.Array_ExperimentON[1] = true;
    p.List_AbilityClassObtain = {41};
    // These ten flags become the last ten fields, 610 to 619. Index 7 holds 2, which the
    // fresh-state test finds at field 617; indexes 1 to 6 are done at 1, and the reader refuses a
    // 2 at index 1 or 6.
    p.Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};
    return p;
}

// Some months of play: lists of several lengths, a fractional float, research in balance.
Progress Played() {
    Progress p = Fresh();
    p.Game_SurvivalTime = 95.5f;
    p.Game_SciencePoint = 17;
    p.Game_ADStack = 4;
    p.Game_JournalLevel = 3;
    p.Game_Point = 123456;
    p.Game_JoyStickLocation = 3;
    p.Game_JoyStickFix = 1;
    p.Game_JoyStickSize = 1;
    p.Game_ApplyExperimentID = 4;
    // Research has to balance: level = unspent points + the sum of all node levels. Here 7 = 2 +
    // (2 + 1 + 2). Changing any one of these five values alone makes Read refuse the state with
    // ResearchBalance or OutOfRange, so change them together.
    p.Game_ResearchLevel = 7;
    p.Game_ResearchPoint = 2;
    p.Array_Research_Level[1] = 2;
    p.Array_Research_Level[5] = 1;
    p.Array_Research_Level[24] = 2;
    p.Game_AreaID = 6;
    p.Game_SystemLanguage = 1;
    // Best times for areas 1 to 8 run from 67 to 487 seconds, all different, so a value that came
    // back in the wrong slot would break the comparison. Slot 0 keeps its default.
    for (int i = 1; i <= 8; ++i) p.Array_AreaBestScoreNum[static_cast<std::size_t>(i)] = 60 * i + 7;
    p.List_AbilityClassObtain = {41, 44, 52, 64};
    p.Array_AbilityClassPractice[0] = 100;
    p.Array_AbilityClassPractice[23] = 12;
    p.List_Book_CoreAbility = {1, 7, 27};
    // 133 comes after 219 on purpose: the round trip then also shows that list order is kept and
    // not sorted.
    p.List_Book_Artifact = {101, 150, 219, 133};
    for (int i = 1; i <= 5; ++i) p.Array_ExperimentON[static_cast<std::size_t>(i)] = true;
    p.Array_JournalProgress[1] = 1;
    p.Array_JournalProgress[45] = 9;
    return p;
}

// Splits at each slash and keeps empty pieces, so n slashes give n + 1 fields: "a//b" gives "a",
// "" and "b", and an empty text gives one empty field. That makes Join its exact inverse for any
// list with at least one field.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find('/', start);
        // Without a further slash the length is npos, so substr takes the rest of the text as the
        // last field.
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Puts a slash before every field but the first. A trailing empty field therefore survives as a
// trailing slash, which the TrailingSeparator case relies on.
std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "/" : "") + fields[i];
    return out;
}

TEST(CloudSnapshotWrite, AFreshStateIs620FieldsWithTheReservedFieldsAndPadding) {
    const std::string text = CloudSnapshot::Write(Fresh());
    // 619 separators make 620 fields. The assertion on the size below must stop the test on a
    // mismatch, because the indexing after it is unchecked.
    EXPECT_EQ(std::count(text.begin(), text.end(), '/'), 619);
    const std::vector<std::string> f = Fields(text);
    ASSERT_EQ(f.size(), 620u);
    EXPECT_EQ(f[0], "0");
    EXPECT_EQ(f[2], "0");
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[6], "True");
    EXPECT_EQ(f[7], "True");
    // Fields 9, 10 and 14 are reserved: they are written as a fixed False here, and a later test
    // shows that Read ignores them. Fields 20 to 29 are reserved as well, but hold 0.
    EXPECT_EQ(f[9], "False");
    EXPECT_EQ(f[10], "False");
    EXPECT_EQ(f[14], "False");
    EXPECT_EQ(f[11], "2");
    EXPECT_EQ(f[13], "3");
    EXPECT_EQ(f[19], "2");
    for (int i = 20; i < 30; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], "0") << i;
    // The class list owns fields 60 to 119. Its single id takes the first one and -1 fills the
    // other 59.
    EXPECT_EQ(f[60], "41");
    for (int i = 61; i < 120; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], "-1") << i;
    // Two empty lists lie side by side here: core abilities in 180 to 279 and artifacts in 280 to
    // 429, all padding.
    for (int i = 180; i < 430; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], "-1") << i;
    // The experiment array starts at field 480, so entry 1, the one Fresh switches on, is field
    // 481.
    EXPECT_EQ(f[480], "False");
    EXPECT_EQ(f[481], "True");
    EXPECT_EQ(f[617], "2");
    // The allowed set holds digits, signs, both decimal separators, the E of an exponent and the
    // letters of True and False. A blank or a stray letter anywhere in the text would fail, with
    // the field printed.
    for (const std::string& field : f) {
        EXPECT_TRUE(field.find_first_not_of("0123456789-+.,ETruefalsF") == std::string::npos) << field;
    }
}

TEST(CloudSnapshotWrite, FloatsTakeSevenDigitsAndTheCapitalExponentForm) {
    struct Case {
        float value;
        const char* text;
    };
    // 12345678 has eight digits, so it rounds to seven and takes an exponent, while 9999999 still
    // fits as it is. On the small side 0.0001 stays decimal and 0.00005 becomes 5E-05. The halfway
    // case 1234566.5 separates the rounding rules: half-to-even would give 1234566. 99999.995f is
    // no such case, because the nearest float is 99999.9921875, which rounds down to 99999.99.
    for (const Case& c : {Case{0.0f, "0"}, Case{95.5f, "95.5"}, Case{1.0f / 3.0f, "0.3333333"}, Case{12345678.0f, "1.234568E+07"},
                          Case{0.00005f, "5E-05"}, Case{1800.0f, "1800"},
                          // Exactly halfway between two 7-digit texts: the one farther from zero.
                          Case{1234566.5f, "1234567"}, Case{-1234566.5f, "-1234567"}, Case{10000005.0f, "1.000001E+07"},
                          Case{99999.995f, "99999.99"}, Case{9999999.0f, "9999999"}, Case{0.0001f, "0.0001"}}) {
        // Only Write runs in this test, so the negative value never meets the reader's check,
        // which refuses a survival time below zero.
        Progress p = Fresh();
        p.Game_SurvivalTime = c.value;
        EXPECT_EQ(Fields(CloudSnapshot::Write(p))[0], c.text) << c.value;
    }
}

TEST(CloudSnapshotRead, APlayedStateComesBackWhole) {
    const Progress played = Played();
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(CloudSnapshot::Write(played));
    // Asserted before the dereference below, since a refused snapshot carries no progress.
    ASSERT_EQ(r.fault, Fault::None) << r.field;
    ASSERT_TRUE(r.progress);
    EXPECT_EQ(*r.progress, played);
}

TEST(CloudSnapshotRead, ListsArePaddedCutAtTheirBlockAndComeBackWithoutRepeats) {
    Progress p = Fresh();
    // k from 0 to 38 gives ids 1 to 39, and the remaining 31 repeat 1 to 31. All 70 fit the block
    // of 100 fields, so here only the dropping of repeats is at work.
    for (int k = 0; k < 70; ++k) p.List_Book_CoreAbility.push_back(k % 39 + 1);  // repeats
    // 160 ids exceed the block of 150 fields, so the last ten are not written. The first 119 are
    // the distinct ids 101 to 219; the 31 written after them are repeats.
    for (int k = 0; k < 160; ++k) p.List_Book_Artifact.push_back(101 + k % 119);
    // The second 44 has to go while the first keeps its place ahead of 41, so the order of first
    // appearance is what counts.
    p.List_AbilityClassObtain = {44, 41, 44, 0, 52};
    const std::string text = CloudSnapshot::Write(p);
    // The count must hold with an overlong list too: one field too many would shift everything
    // behind it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '/'), 619);

    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(text);
    ASSERT_TRUE(r.progress) << static_cast<int>(r.fault) << " at " << r.field;
    std::vector<int> core;
    for (int k = 1; k <= 39; ++k) core.push_back(k);
    EXPECT_EQ(r.progress->List_Book_CoreAbility, core);
    // 150 written, of which 119 distinct.
    EXPECT_EQ(r.progress->List_Book_Artifact.size(), 119u);
    EXPECT_EQ(r.progress->List_Book_Artifact.front(), 101);
    // A 0 stays; only the padding -1 goes.
    EXPECT_EQ(r.progress->List_AbilityClassObtain, (std::vector<int>{44, 41, 0, 52}));
}

TEST(CloudSnapshotRead, TheOlderFormOf610FieldsLoadsWithEveryMigrationFlagAtZero) {
    Progress p = Played();
    // Before the renumbering, classes ran 91 to 114 and artifacts 50 higher.
    p.List_AbilityClassObtain = {91, 114};
    // 260 is above 219, the last artifact id of the present form, but within the older form, which
    // goes up to 269.
    p.List_Book_Artifact = {260};
    std::vector<std::string> f = Fields(CloudSnapshot::Write(p));
    // Cuts off exactly the ten migration flags, fields 610 to 619; the first 610 fields have the
    // same layout in both forms.
    f.resize(610);
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    ASSERT_TRUE(r.progress) << static_cast<int>(r.fault) << " at " << r.field;
    // Played had these flags set, so the zeros show that the reader fills them in when the fields
    // are absent.
    EXPECT_EQ(r.progress->Array_RestoreValue, (std::array<int, 10>{}));
    // The old ids come back unchanged: Read accepts them but does not renumber them.
    EXPECT_EQ(r.progress->List_AbilityClassObtain, (std::vector<int>{91, 114}));
    EXPECT_EQ(r.progress->Game_Point, p.Game_Point);
}

// Until the research refund has run, the older research is only what the refund sums up.
TEST(CloudSnapshotRead, TheOlderFormsResearchIsHeldOnlyToWhatTheRefundCanUse) {
    Progress p = Played();
    // Three things the 620-field form would refuse: a node level above 2, a level at index 40,
    // outside nodes 1 to 24, and points that break the balance. The older form takes all of them.
    p.Array_Research_Level[3] = 7;
    p.Array_Research_Level[40] = 2;
    p.Game_ResearchPoint = 45;
    std::vector<std::string> f = Fields(CloudSnapshot::Write(p));
    f.resize(610);
    const CloudSnapshot::ReadResult taken = CloudSnapshot::Read(Join(f));
    ASSERT_TRUE(taken.progress) << static_cast<int>(taken.fault) << " at " << taken.field;
    EXPECT_EQ(taken.progress->Array_Research_Level[3], 7);

    // What is still refused: a negative node level (field 433 is node 3), anything but 0 at index
    // 0 (field 430), and a value above 100000 (field 16, the unspent points).
    for (auto [index, value] : std::vector<std::pair<int, const char*>>{{433, "-1"}, {430, "1"}, {16, "100001"}}) {
        // Each round edits its own copy, so an earlier bad field cannot be the one reported.
        std::vector<std::string> bad = f;
        bad[static_cast<std::size_t>(index)] = value;
        const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(bad));
        EXPECT_EQ(r.fault, Fault::OutOfRange) << index;
        EXPECT_EQ(r.field, index);
    }
}

TEST(CloudSnapshotRead, AFloatWithACommaAsItsDecimalSeparatorReads) {
    std::vector<std::string> f = Fields(CloudSnapshot::Write(Fresh()));
    // A comma does not separate fields, so this remains one field. 95.5 is exact in binary, which
    // allows the plain equality check below.
    f[0] = "95,5";
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    ASSERT_TRUE(r.progress);
    EXPECT_EQ(r.progress->Game_SurvivalTime, 95.5f);
}

TEST(CloudSnapshotWrite, TheAdvertCounterIsWrittenAsItIsKept) {
    Progress p = Fresh();
    p.Game_ADStack = 12;
    EXPECT_EQ(Fields(CloudSnapshot::Write(p))[2], "12");
}

// The integer form: a sign, leading zeros and blanks around the digits are all one number.
TEST(CloudSnapshotRead, AnIntegerMayCarryASignLeadingZerosAndBlanks) {
    // Each text goes into field 5, the points. The last one combines a leading tab, a sign, a
    // leading zero and a trailing line break.
    for (const char* text : {"500", "+500", " 500", "500 ", "0500", "500\t", "\t+0500\r\n"}) {
        std::vector<std::string> f = Fields(CloudSnapshot::Write(Fresh()));
        f[5] = text;
        const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
        ASSERT_TRUE(r.progress) << "\"" << text << "\" at field " << r.field;
        EXPECT_EQ(r.progress->Game_Point, 500) << text;
    }
    std::vector<std::string> f = Fields(CloudSnapshot::Write(Fresh()));
    // The advert counter in field 2 has no lower bound, unlike the points in field 5, where -5 is
    // refused as out of range.
    f[2] = "-3";
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    ASSERT_TRUE(r.progress);
    EXPECT_EQ(r.progress->Game_ADStack, -3);
}

// The reserved fields are never read: whatever a device left in them costs the snapshot nothing.
TEST(CloudSnapshotRead, TheReservedFieldsAreNeverRead) {
    const Progress played = Played();
    std::vector<std::string> f = Fields(CloudSnapshot::Write(played));
    // Odd indexes get "maybe" and even ones an empty text. Neither reads as a number or a bool, so
    // a reader that looked at any of these fields would report a fault.
    for (int i : {9, 10, 14, 20, 21, 25, 29}) f[static_cast<std::size_t>(i)] = i % 2 ? "maybe" : "";
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    ASSERT_EQ(r.fault, Fault::None) << r.field;
    ASSERT_TRUE(r.progress);
    EXPECT_EQ(*r.progress, played);
}

// The general date and time of each language: its short date, a blank, its long time.
TEST(CloudSnapshotDescription, TheDateAndTimeTakeTheFormOfTheDevicesLanguage) {
    // std::tm counts years from 1900 and months from 0, hence the two subtractions. The members
    // not set here stay zero.
    auto at = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return t;
    };
    // The cases sit at the turns of the 12-hour clock: 0:30 is shown as 12:30 AM and 12:00:59 as
    // 12:00:59 PM. The English date has no leading zeros (1/2/2027), the Korean one does
    // (2027-01-02), and the hour has none in either.
    const struct {
        std::tm local;
        bool korean;
        const char* text;
    } cases[] = {
        {at(2026, 12, 28, 15, 4, 5), false, "Saved game at 12/28/2026 3:04:05 PM"},
        {at(2027, 1, 2, 0, 30, 0), false, "Saved game at 1/2/2027 12:30:00 AM"},
        {at(2027, 1, 2, 12, 0, 59), false, "Saved game at 1/2/2027 12:00:59 PM"},
        {at(2026, 12, 28, 15, 4, 5), true, "Saved game at 2026-12-28 오후 3:04:05"},
        {at(2027, 1, 2, 9, 10, 11), true, "Saved game at 2027-01-02 오전 9:10:11"},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudSnapshot::Description(c.local, c.korean), c.text);
}

TEST(CloudSnapshotRead, BlanksAroundNumbersAndTheLetterCaseOfBoolsAreAccepted) {
    std::vector<std::string> f = Fields(CloudSnapshot::Write(Fresh()));
    f[5] = " 250 ";
    // Fresh has the sound on, so reading false proves that the lowercase text was used and not a
    // default.
    f[7] = "false";
    f[481] = " TRUE";
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    ASSERT_TRUE(r.progress);
    EXPECT_EQ(r.progress->Game_Point, 250);
    EXPECT_FALSE(r.progress->Game_IsSound);
    EXPECT_TRUE(r.progress->Array_ExperimentON[1]);
}

// One way to break a snapshot, with the exact fault and field that Read must report for it.
struct MalformedCase {
    const char* name;
    // Edits the fields of a played state's snapshot.
    void (*edit)(std::vector<std::string>&);
    Fault fault;
    // -1 when the number of fields is wrong, since no single field is to blame. A research
    // imbalance is reported at 430, the start of the node levels, whichever value caused it.
    int field;
};

class CloudSnapshotMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CloudSnapshotMalformed, IsRefusedWithItsFaultAndNoProgress) {
    const MalformedCase& c = GetParam();
    std::vector<std::string> f = Fields(CloudSnapshot::Write(Played()));
    c.edit(f);
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.field, c.field);
    // A refusal hands out no progress at all, not even the fields that came before the bad one.
    EXPECT_FALSE(r.progress);
}

using F = std::vector<std::string>;

// One field or none is TooFewFields; any other count but 610 or 620 is WrongFieldCount. Text that
// does not parse is BadNumber, and a parsed value outside its limits is OutOfRange; NaN counts as
// parsed. The balance cases keep every value in range: 9 unspent + 5 spent is 14, not 7, and
// raising node 2 to 1 gives 2 + 6 = 8. Field 455 is node 25, one past the last. Each name becomes
// part of a test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudSnapshotMalformed,
    ::testing::Values(
        MalformedCase{"Empty", [](F& f) { f = {""}; }, Fault::TooFewFields, -1},
        MalformedCase{"OneField", [](F& f) { f.resize(1); }, Fault::TooFewFields, -1},
        MalformedCase{"TwoFields", [](F& f) { f.resize(2); }, Fault::WrongFieldCount, -1},
        MalformedCase{"OneShort", [](F& f) { f.pop_back(); }, Fault::WrongFieldCount, -1},
        MalformedCase{"OneShortOfTheOlderForm", [](F& f) { f.resize(609); }, Fault::WrongFieldCount, -1},
        MalformedCase{"OneOverTheOlderForm", [](F& f) { f.resize(611); }, Fault::WrongFieldCount, -1},
        MalformedCase{"Between610And620", [](F& f) { f.resize(615); }, Fault::WrongFieldCount, -1},
        MalformedCase{"OneTooMany", [](F& f) { f.push_back("0"); }, Fault::WrongFieldCount, -1},
        MalformedCase{"FarTooMany", [](F& f) { f.resize(100000, "0"); }, Fault::WrongFieldCount, -1},
        MalformedCase{"TrailingSeparator", [](F& f) { f.push_back(""); }, Fault::WrongFieldCount, -1},
        MalformedCase{"PointsNotANumber", [](F& f) { f[5] = "12a"; }, Fault::BadNumber, 5},
        MalformedCase{"PointsEmpty", [](F& f) { f[5] = ""; }, Fault::BadNumber, 5},
        MalformedCase{"PointsBeyond32Bits", [](F& f) { f[5] = "2147483648"; }, Fault::BadNumber, 5},
        MalformedCase{"PointsNegative", [](F& f) { f[5] = "-5"; }, Fault::OutOfRange, 5},
        MalformedCase{"SurvivalNaN", [](F& f) { f[0] = "NaN"; }, Fault::OutOfRange, 0},
        MalformedCase{"SurvivalTwoSeparators", [](F& f) { f[0] = "1,2,3"; }, Fault::BadNumber, 0},
        MalformedCase{"SoundNotABool", [](F& f) { f[7] = "1"; }, Fault::BadNumber, 7},
        MalformedCase{"PointsWithABlankInside", [](F& f) { f[5] = "5 00"; }, Fault::BadNumber, 5},
        MalformedCase{"PointsInHex", [](F& f) { f[5] = "0x1F4"; }, Fault::BadNumber, 5},
        MalformedCase{"PointsWithAFraction", [](F& f) { f[5] = "500.0"; }, Fault::BadNumber, 5},
        MalformedCase{"PointsWithTwoSigns", [](F& f) { f[5] = "+-500"; }, Fault::BadNumber, 5},
        MalformedCase{"AdvertCounterNotANumber", [](F& f) { f[2] = "ads"; }, Fault::BadNumber, 2},
        MalformedCase{"JoystickSizeFour", [](F& f) { f[13] = "4"; }, Fault::OutOfRange, 13},
        MalformedCase{"AreaNine", [](F& f) { f[18] = "9"; }, Fault::OutOfRange, 18},
        MalformedCase{"LanguageThree", [](F& f) { f[19] = "3"; }, Fault::OutOfRange, 19},
        MalformedCase{"ExperimentBeyondItsArray", [](F& f) { f[15] = "50"; }, Fault::OutOfRange, 15},
        MalformedCase{"BestTimeOverTheRunLimit", [](F& f) { f[31] = "1000000"; }, Fault::OutOfRange, 31},
        MalformedCase{"ClassIdUnknown", [](F& f) { f[61] = "65"; }, Fault::OutOfRange, 61},
        MalformedCase{"OldClassIdAfterTheRenumbering", [](F& f) { f[61] = "91"; }, Fault::OutOfRange, 61},
        MalformedCase{"CoreAbilityIdUnknown", [](F& f) { f[181] = "40"; }, Fault::OutOfRange, 181},
        MalformedCase{"ArtifactIdUnknown", [](F& f) { f[281] = "220"; }, Fault::OutOfRange, 281},
        MalformedCase{"ArtifactIdNegative", [](F& f) { f[281] = "-105"; }, Fault::OutOfRange, 281},
        MalformedCase{"ResearchNodeLevelThree", [](F& f) { f[431] = "3"; }, Fault::OutOfRange, 431},
        MalformedCase{"ResearchOutsideTheNodes", [](F& f) { f[455] = "1"; }, Fault::OutOfRange, 455},
        MalformedCase{"ResearchLevelOverThirty", [](F& f) { f[17] = "31"; }, Fault::OutOfRange, 17},
        MalformedCase{"ResearchPointsTooMany", [](F& f) { f[16] = "9"; }, Fault::ResearchBalance, 430},
        MalformedCase{"ResearchNodeRaisedForFree", [](F& f) { f[432] = "1"; }, Fault::ResearchBalance, 430},
        MalformedCase{"ExperimentNotABool", [](F& f) { f[500] = "2"; }, Fault::BadNumber, 500},
        MalformedCase{"JournalNegative", [](F& f) { f[540] = "-1"; }, Fault::OutOfRange, 540},
        MalformedCase{"MigrationFlagThree", [](F& f) { f[612] = "3"; }, Fault::OutOfRange, 612},
        MalformedCase{"MigrationFlagNotANumber", [](F& f) { f[619] = "x"; }, Fault::BadNumber, 619}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One side of a range border: the edits made to a played state's snapshot (the older form cut
// to its 610 fields when `older`), and whether the reader takes them. A value taken is written
// back at the field it was read from; a value refused names that field.
struct Border {
    const char* name;
    bool older;
    // Field index and new text, applied in order. The last edit is the one under test, and a
    // refusal must name its field; the ones before it only prepare the state, for instance to keep
    // the research in balance.
    std::vector<std::pair<int, const char*>> edits;
    bool taken;
};

std::vector<std::string> Edited(const Border& b) {
    std::vector<std::string> f = Fields(CloudSnapshot::Write(Played()));
    // The cut comes before the edits, so an edit to the older form must use an index below 610 or
    // it would write past the end of the vector.
    if (b.older) f.resize(CloudSnapshot::kLegacyFieldCount);
    for (auto [index, text] : b.edits) f[static_cast<std::size_t>(index)] = text;
    return f;
}

// Every range the reader checks, at its last value taken and its first value refused.
TEST(CloudSnapshotRead, EveryRangeTakesItsLastValueAndRefusesTheFirstBeyond) {
    // Some rows need several edits. With 30 points unspent, nodes 1, 5 and 24 (fields 431, 435 and
    // 454) go to 0 so that 30 = 30 + 0. For level 31 the points become 26, so that 26 + 5 balances
    // and only the range can fail. The lowest core ability refused is written as -2 because -1 is
    // padding. List rows edit the first field of their block, where the dropping of a later repeat
    // cannot move the value.
    const Border borders[] = {
        {"survival time zero", false, {{0, "0"}}, true},
        {"survival time below zero", false, {{0, "-1E-05"}}, false},
        {"science zero", false, {{1, "0"}}, true},
        {"science below zero", false, {{1, "-1"}}, false},
        {"science at the int limit", false, {{1, "2147483647"}}, true},
        {"journal level zero", false, {{4, "0"}}, true},
        {"journal level below zero", false, {{4, "-1"}}, false},
        {"points zero", false, {{5, "0"}}, true},
        {"points below zero", false, {{5, "-1"}}, false},
        {"joystick place first", false, {{11, "1"}}, true},
        {"joystick place before the first", false, {{11, "0"}}, false},
        {"joystick place last", false, {{11, "3"}}, true},
        {"joystick place past the last", false, {{11, "4"}}, false},
        {"joystick mode first", false, {{12, "0"}}, true},
        {"joystick mode before the first", false, {{12, "-1"}}, false},
        {"joystick mode last", false, {{12, "1"}}, true},
        {"joystick mode past the last", false, {{12, "2"}}, false},
        {"joystick size first", false, {{13, "1"}}, true},
        {"joystick size before the first", false, {{13, "0"}}, false},
        {"joystick size last", false, {{13, "3"}}, true},
        {"experiment first", false, {{15, "0"}}, true},
        {"experiment before the first", false, {{15, "-1"}}, false},
        {"experiment last of its array", false, {{15, "49"}}, true},
        {"area first", false, {{18, "0"}}, true},
        {"area before the first", false, {{18, "-1"}}, false},
        {"area last", false, {{18, "8"}}, true},
        {"language first", false, {{19, "0"}}, true},
        {"language before the first", false, {{19, "-1"}}, false},
        {"language last", false, {{19, "2"}}, true},
        {"best time zero", false, {{30, "0"}}, true},
        {"best time below zero", false, {{30, "-1"}}, false},
        {"best time at the run limit", false, {{59, "999999"}}, true},
        {"best time past the run limit", false, {{59, "1000000"}}, false},
        {"class first", false, {{60, "41"}}, true},
        {"class before the first", false, {{60, "40"}}, false},
        {"class last", false, {{60, "64"}}, true},
        {"class empty id", false, {{60, "0"}}, true},
        {"older class first", true, {{60, "91"}}, true},
        {"older class before the first", true, {{60, "90"}}, false},
        {"older class last", true, {{60, "114"}}, true},
        {"older class past the last", true, {{60, "115"}}, false},
        {"practice zero", false, {{120, "0"}}, true},
        {"practice below zero", false, {{179, "-1"}}, false},
        {"core ability first", false, {{180, "0"}}, true},
        {"core ability before the first", false, {{180, "-2"}}, false},
        {"core ability last", false, {{180, "39"}}, true},
        {"artifact first", false, {{280, "101"}}, true},
        {"artifact before the first", false, {{280, "100"}}, false},
        {"artifact last", false, {{280, "219"}}, true},
        {"artifact empty id", false, {{280, "0"}}, true},
        {"older artifact last", true, {{280, "269"}}, true},
        {"older artifact past the last", true, {{280, "270"}}, false},
        {"research level at the top with every point unspent", false, {{16, "30"}, {17, "30"}, {431, "0"}, {435, "0"}, {454, "0"}}, true},
        {"research level past the top", false, {{16, "26"}, {17, "31"}}, false},
        {"research points past the top", false, {{17, "30"}, {431, "0"}, {435, "0"}, {454, "0"}, {16, "31"}}, false},
        {"research points below zero", false, {{16, "-1"}}, false},
        {"research node below zero", false, {{431, "-1"}}, false},
        {"research node zero, below the first node", false, {{430, "1"}}, false},
        {"research last node past its top", false, {{454, "3"}}, false},
        {"older research at its top", true, {{16, "100000"}, {17, "100000"}, {479, "100000"}}, true},
        {"older research element past its top", true, {{479, "100001"}}, false},
        {"older research level past its top", true, {{17, "100001"}}, false},
        {"journal zero", false, {{609, "0"}}, true},
        {"journal below zero", false, {{609, "-1"}}, false},
        {"first migration flag at its top", false, {{610, "2"}}, true},
        {"first migration flag below zero", false, {{610, "-1"}}, false},
        {"last migration flag at its top", false, {{619, "2"}}, true},
        {"last migration flag past its top", false, {{619, "3"}}, false},
        // The flags themselves stop where the progress file's reader stops.
        {"flag 1 done", false, {{611, "1"}}, true},
        {"flag 1 past done", false, {{611, "2"}}, false},
        {"flag 6 done", false, {{616, "1"}}, true},
        {"flag 6 past done", false, {{616, "2"}}, false},
        {"flag 7 done", false, {{617, "2"}}, true},
        {"flag 7 past done", false, {{617, "3"}}, false},
    };
    for (const Border& b : borders) {
        SCOPED_TRACE(b.name);
        const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(Edited(b)));
        const int field = b.edits.back().first;
        if (!b.taken) {
            EXPECT_EQ(r.fault, Fault::OutOfRange);
            EXPECT_EQ(r.field, field);
            EXPECT_FALSE(r.progress);
            continue;
        }
        ASSERT_TRUE(r.progress) << static_cast<int>(r.fault) << " at " << r.field;
        const std::vector<std::string> back = Fields(CloudSnapshot::Write(*r.progress));
        // The text must come back identical, so rows that are taken have to use the writer's own
        // spelling: "0", not "+0". Older rows are written back in the 620-field form, where their
        // indexes are still the same.
        for (auto [index, text] : b.edits) EXPECT_EQ(back[static_cast<std::size_t>(index)], text) << index;
    }
}

// The balance of research bought, spent and unspent holds on both sides.
TEST(CloudSnapshotRead, ResearchOutOfBalanceEitherWayIsRefused) {
    // The nodes of Played add up to 5 and its level is 7. One unspent point gives 6, too few;
    // three give 8, too many.
    for (const char* points : {"1", "3"}) {
        SCOPED_TRACE(points);
        std::vector<std::string> f = Fields(CloudSnapshot::Write(Played()));
        f[16] = points;  // two are in balance
        const CloudSnapshot::ReadResult r = CloudSnapshot::Read(Join(f));
        EXPECT_EQ(r.fault, Fault::ResearchBalance);
        EXPECT_FALSE(r.progress);
    }
}

}  // namespace
