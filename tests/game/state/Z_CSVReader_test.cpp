/*
 * Checks the CSV reader at three levels: splitting text into lines and lines into cells, typing a
 * single cell, and building whole tables. The splitters are compared on seeded random text with a
 * regex split that runs the reader's own pattern constants, so those patterns act as the
 * specification. Typing runs through one parameter table of raw cells. The table tests feed short
 * literals to ReadText and read the rows back through their getters, and the last test covers
 * Read, which takes its text from a loader callback.
 */
#include "game/state/Z_CSVReader.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// Split the way the tables' original reader did (a regex split): every match separates two
// pieces, and the pieces before the first and after the last match count even when empty.
std::vector<std::string> RegexSplit(const std::string& text, std::string_view pattern) {
    std::regex re{std::string(pattern)};
    std::vector<std::string> pieces;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        std::size_t at = static_cast<std::size_t>(it->position());
        // The piece runs from the end of the previous match to the start of this one, so two
        // matches side by side give an empty piece. With a pattern of one comma, ",a" gives "" and
        // then "a".
        pieces.push_back(text.substr(last, at - last));
        last = at + static_cast<std::size_t>(it->length());
    }
    // Runs even when nothing matched, so an empty text gives one empty piece, not an empty list.
    pieces.push_back(text.substr(last));
    return pieces;
}

// Copies the views so they compare with RegexSplit's strings. The text that was split must still
// be alive here, which is why the callers hold it in a named local.
std::vector<std::string> ToStrings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// The length is drawn from 0 to maxLength inclusive, so empty text is among the samples. The
// alphabet must not be empty: size() - 1 would wrap around to the largest size_t and the pick
// would index out of range.
std::string RandomText(std::mt19937& rng, std::string_view alphabet, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (int n = length(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
    return s;
}

TEST(Z_CSVReaderSplit, LinesMatchTheLinePatternOnRandomText) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        // A small alphabet rich in break characters makes pairs such as CR LF and LF CR frequent
        // even in texts of at most 14 characters.
        std::string text = RandomText(rng, "a\r\n,\"", 14);
        EXPECT_EQ(ToStrings(Z_CSVReader::SplitLines(text)), RegexSplit(text, Z_CSVReader::LINE_SPLIT_RE))
            << "text #" << i;
    }
}

TEST(Z_CSVReaderSplit, CellsMatchTheCellPatternOnRandomLines) {
    std::mt19937 rng(99);
    for (int i = 0; i < 1500; ++i) {
        std::string line = RandomText(rng, "a ,\"\\", 16);
        EXPECT_EQ(ToStrings(Z_CSVReader::SplitCells(line)), RegexSplit(line, Z_CSVReader::SPLIT_RE))
            << "line [" << line << "]";
    }
}

TEST(Z_CSVReaderSplit, RandomTextNeverBreaksTheReader) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        std::string text = RandomText(rng, "a1.-e,\"\\\r\n ", 60);
        Table table = Z_CSVReader::ReadText(text);
        // An empty table passes too. What is ruled out is a row without cells, whatever quotes,
        // backslashes and breaks the text mixes.
        for (const TableRow& row : table) EXPECT_FALSE(row.Cells().empty());
    }
}

// One raw cell and what ParseCell must make of it. The text is compared for every kind, but a
// number only for its own kind, so the other number is left at 0 in the table.
struct CellCase {
    const char* raw;  // the cell as split from its line
    TableCell::Kind kind;
    int intValue;
    float floatValue;
    const char* text;
};
// googletest finds this overload by argument lookup and prints the raw cell in failures instead of
// the bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) { *os << "cell [" << c.raw << "]"; }

class Z_CSVReaderCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(Z_CSVReaderCell, TrimsAndTypes) {
    const CellCase& c = GetParam();
    TableCell cell = Z_CSVReader::ParseCell(c.raw);
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.text, c.text);
    if (c.kind == TableCell::Kind::Int) {
        EXPECT_EQ(cell.intValue, c.intValue);
    }
    if (c.kind == TableCell::Kind::Float) {
        EXPECT_FLOAT_EQ(cell.floatValue, c.floatValue);
    }
}

using K = TableCell::Kind;
// Outer quotes go before backslashes do: in \"x the first character is a backslash, so the quote
// behind it survives. Spaces stay in the text yet do not stop a number. 2147483648 is one past the
// int range and becomes a Float. Commas between whole digits are dropped, so 1,2,3.5 is 123.5, but
// a leading comma or one after the point makes it Text. 1e50 does not fit a float and stays Text,
// while 1e-60 sinks to 0 and stays a Float.
INSTANTIATE_TEST_SUITE_P(
    Cases, Z_CSVReaderCell,
    ::testing::Values(
        CellCase{"\"12\"", K::Int, 12, 0, "12"}, CellCase{"\"1.5\"", K::Float, 0, 1.5f, "1.5"},
        CellCase{"\"abc\"", K::Text, 0, 0, "abc"}, CellCase{"1e3", K::Float, 0, 1000.0f, "1e3"},
        CellCase{"a\\b\\\\c", K::Text, 0, 0, "abc"}, CellCase{"", K::Text, 0, 0, ""},
        CellCase{"\"\"", K::Text, 0, 0, ""}, CellCase{"\"\"\"", K::Text, 0, 0, ""},
        CellCase{"\"\"x\"y\"\"", K::Text, 0, 0, "x\"y"}, CellCase{"\\\"x", K::Text, 0, 0, "\"x"},
        CellCase{" 7 ", K::Int, 7, 0, " 7 "}, CellCase{"\t-3\r", K::Int, -3, 0, "\t-3\r"},
        CellCase{"+5", K::Int, 5, 0, "+5"}, CellCase{"007", K::Int, 7, 0, "007"},
        CellCase{"2147483647", K::Int, 2147483647, 0, "2147483647"},
        CellCase{"-2147483648", K::Int, -2147483647 - 1, 0, "-2147483648"},
        CellCase{"2147483648", K::Float, 0, 2147483648.0f, "2147483648"},
        CellCase{"1,000", K::Float, 0, 1000.0f, "1,000"}, CellCase{"1,2,3.5", K::Float, 0, 123.5f, "1,2,3.5"},
        CellCase{",5", K::Text, 0, 0, ",5"}, CellCase{"1.5,0", K::Text, 0, 0, "1.5,0"},
        CellCase{".5", K::Float, 0, 0.5f, ".5"}, CellCase{"-5.", K::Float, 0, -5.0f, "-5."},
        CellCase{"2.5E-1", K::Float, 0, 0.25f, "2.5E-1"}, CellCase{" 1e+2 ", K::Float, 0, 100.0f, " 1e+2 "},
        CellCase{".", K::Text, 0, 0, "."}, CellCase{"1e", K::Text, 0, 0, "1e"}, CellCase{"1e+", K::Text, 0, 0, "1e+"},
        CellCase{"e5", K::Text, 0, 0, "e5"}, CellCase{"- 5", K::Text, 0, 0, "- 5"}, CellCase{"1 2", K::Text, 0, 0, "1 2"},
        CellCase{"0x10", K::Text, 0, 0, "0x10"}, CellCase{"NaN", K::Text, 0, 0, "NaN"},
        CellCase{"Infinity", K::Text, 0, 0, "Infinity"}, CellCase{"inf", K::Text, 0, 0, "inf"},
        CellCase{"1e50", K::Text, 0, 0, "1e50"}, CellCase{"1e-60", K::Float, 0, 0.0f, "1e-60"},
        CellCase{"<color=#FF0000>", K::Text, 0, 0, "<color=#FF0000>"},
        CellCase{"불꽃 화살", K::Text, 0, 0, "불꽃 화살"}),
    [](const ::testing::TestParamInfo<CellCase>& i) {
        // googletest requires unique names, and the index keeps them so even if two raw cells
        // reduce to the same identifier.
        return "n" + std::to_string(i.index) + "_" + CaseIdentifier(i.param.raw);
    });

TEST(Z_CSVReaderTable, QuotedCellKeepsItsCommaAndSpace) {
    Table t = Z_CSVReader::ReadText("이름,값\n\"a, b\",3\n");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Text("이름"), "a, b");
    EXPECT_EQ(t[0].Int("값"), 3);
}

TEST(Z_CSVReaderTable, EveryLineBreakSplitsAlikeAndAFinalBreakAddsNoRow) {
    for (const char* br : {"\r\n", "\n\r", "\n", "\r"}) {
        std::string b = br;
        Table t = Z_CSVReader::ReadText("id,name" + b + "1,a" + b + "2,b" + b);
        ASSERT_EQ(t.size(), 2u) << "break " << testing::PrintToString(b);
        EXPECT_EQ(t[0].Int("id"), 1);
        EXPECT_EQ(t[1].Text("name"), "b");
    }
}

TEST(Z_CSVReaderTable, SkippedLinesMoveLaterRowsUp) {
    // A blank line, a line starting with a comma, and CR LF CR LF (one break, then a blank line).
    Table t = Z_CSVReader::ReadText("id,v\n0,a\n\n,skipped\n1,b\r\n\r\n2,c");
    // Six lines follow the header and three are kept, so a row's index is its rank among the kept
    // lines, not its line number.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].Int("id"), 1);
    EXPECT_EQ(t[1].Text("v"), "b");
    EXPECT_EQ(t[2].Int("id"), 2);
}

// The skip rule looks at the raw first cell: here it is two quote characters and so not empty,
// although its trimmed text is.
TEST(Z_CSVReaderTable, LineStartingWithQuotedEmptyCellIsKept) {
    Table t = Z_CSVReader::ReadText("a,b\n\"\",5\n");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Text("a"), "");
    EXPECT_EQ(t[0].Int("b"), 5);
}

// Header cells do not get the trimming that data cells get, so quotes and spaces are part of the
// key a getter must be given.
TEST(Z_CSVReaderTable, HeadersAreUsedExactlyAsWritten) {
    Table t = Z_CSVReader::ReadText("\"이름\", 값,값 \n1,2,3\n");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FALSE(t[0].Has("이름"));
    EXPECT_EQ(t[0].Int("\"이름\""), 1);
    EXPECT_FALSE(t[0].Has("값"));
    EXPECT_EQ(t[0].Int(" 값"), 2);
    EXPECT_EQ(t[0].Int("값 "), 3);
}

TEST(Z_CSVReaderTable, ShortAndLongLines) {
    // The line "1" never reaches b or c, so those cells are absent and read as 0. The line of five
    // values loses its last two, as there are only three headers.
    Table t = Z_CSVReader::ReadText("a,b,c\n1\n1,2,3,4,5\n");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].Has("a"));
    EXPECT_FALSE(t[0].Has("b"));
    EXPECT_EQ(t[0].Int("c"), 0);
    EXPECT_EQ(t[1].Cells().size(), 3u);
    EXPECT_EQ(t[1].Int("c"), 3);
}

// A later cell overwrites an earlier one under the same header: "1,2,3" leaves x at 3. The line
// "4,5" ends before the second x, so the first one's 4 stands.
TEST(Z_CSVReaderTable, RepeatedHeaderKeepsTheLaterColumnTheLineReached) {
    Table t = Z_CSVReader::ReadText("x,y,x\n1,2,3\n4,5\n");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Int("x"), 3);
    EXPECT_EQ(t[1].Int("x"), 4);
}

TEST(Z_CSVReaderTable, TextsWithFewerThanTwoLinesGiveNoRows) {
    for (const char* text : {"", "a,b", "a,b\n", "\xEF\xBB\xBF"}) EXPECT_TRUE(Z_CSVReader::ReadText(text).empty()) << text;
}

TEST(Z_CSVReaderTable, ByteOrderMarkIsNotPartOfTheFirstHeader) {
    Table t = Z_CSVReader::ReadText("\xEF\xBB\xBF기술 개수,b\n5,1\n");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Int("기술 개수"), 5);
}

TEST(Z_CSVReaderTable, GettersNeverThrowAndConvertNumbers) {
    Table t = Z_CSVReader::ReadText("i,f,s\n12,2.75,abc\n");
    const TableRow& r = t.at(0);
    EXPECT_FLOAT_EQ(r.Float("i"), 12.0f);
    // The conversion to int drops the fraction: 2.75 gives 2, not 3.
    EXPECT_EQ(r.Int("f"), 2);
    EXPECT_EQ(r.Int("s"), 0);
    EXPECT_EQ(r.Float("s"), 0.0f);
    EXPECT_EQ(r.Text("i"), "12");
    EXPECT_EQ(r.Int("missing"), 0);
    EXPECT_EQ(r.Text("missing"), "");
    // TableRowAt accepts an index past the end or below zero, and the getters then give their
    // defaults.
    EXPECT_EQ(TableRowAt(t, 1).Int("i"), 0);
    EXPECT_EQ(TableRowAt(t, -1).Text("s"), "");
    EXPECT_EQ(TableRowAt(t, 0).Text("s"), "abc");
}

TEST(Z_CSVReaderTable, ReadGoesThroughTheLoaderAndAMissingResourceGivesNoTable) {
    std::string asked;
    auto loader = [&](const std::string& name) -> std::optional<std::string> {
        // Records the name last asked for, which shows that Read hands it to the loader unchanged.
        asked = name;
        if (name == "Dictionary_UnitStat") return std::string("a\n1\n");
        return std::nullopt;
    };
    std::optional<Table> found = Z_CSVReader::Read("Dictionary_UnitStat", loader);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at(0).Int("a"), 1);
    EXPECT_FALSE(Z_CSVReader::Read("Kor_Dictionary_Name", loader));
    EXPECT_EQ(asked, "Kor_Dictionary_Name");
}

}  // namespace
