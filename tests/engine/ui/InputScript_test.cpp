/*
 * Tests the text format for scripted pointer and key input, the loader that reads it from disk and
 * the queue that hands events out by frame. ParseInputScript gives either events or an error with
 * a line number, and LoadInputScript also refuses paths that cannot be a script. The queue tests
 * bypass the parser: At puts a distinct x in each event and Delivered returns those x values, so
 * an expected delivery reads as a list of numbers. Frames are delivered in rising order, since a
 * delivery also discards what was queued for earlier frames.
 */
#include "engine/backend/InputScript.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::InputKind;

TEST(InputScriptTest, ReadsEventsAndSkipsCommentsAndBlankLines) {
    // The text mixes a CRLF ending, leading blanks, a tab between words and a last line without a
    // newline; none of these may change the four events read.
    auto s = engine::ParseInputScript(
        "# open the class panel\n"
        "\n"
        "10 down 360 640\r\n"
        "  11 move 370.5 650\n"
        "12\tup 370.5 650\n"
        "   # indented comment\n"
        "30 key escape");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].frame, 10);
    EXPECT_EQ(s.events[0].event.kind, InputKind::PointerDown);
    EXPECT_EQ(s.events[0].event.x, 360.0f);
    EXPECT_EQ(s.events[0].event.y, 640.0f);
    EXPECT_EQ(s.events[1].event.kind, InputKind::PointerMove);
    // 370.5 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(s.events[1].event.x, 370.5f);
    EXPECT_EQ(s.events[2].event.kind, InputKind::PointerUp);
    EXPECT_EQ(s.events[3].frame, 30);
    EXPECT_EQ(s.events[3].event.kind, InputKind::Key);
    EXPECT_EQ(s.events[3].event.key, engine::Key::Back);
}

// The expected line counts from 1 and includes comments and blank lines: in "# c\n\n5 down 10\n"
// the bad line is 3.
struct BadLine {
    const char* name;
    std::string text;
    int line;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, ReportsTheFirstBadLine) {
    auto s = engine::ParseInputScript(GetParam().text);
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(s.errorLine, GetParam().line);
    EXPECT_TRUE(s.events.empty());
}

// Frames start at 1, so 0 and -3 are refused, and a decimal comma as in "1,5" does not pass as a
// number. With two bad lines the first is reported. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(BadLine{"unknownKind", "1 down 1 2\n2 tap 3 4\n", 2}, BadLine{"missingY", "# c\n\n5 down 10\n", 3},
                      BadLine{"extraWord", "5 up 1 2 3", 1}, BadLine{"frameZero", "0 down 1 2", 1},
                      BadLine{"negativeFrame", "-3 down 1 2", 1}, BadLine{"frameNotNumber", "x down 1 2", 1},
                      BadLine{"badNumber", "1 down 1,5 2", 1}, BadLine{"otherKey", "1 key space", 1},
                      BadLine{"frameOnly", "1 move 1 1\n7", 2}, BadLine{"firstOfTwo", "1 down a b\n2 zap", 1}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return std::string(i.param.name); });

// A huge word in a bad line is cut in the message, whichever word it is, and never inside a
// UTF-8 character.
TEST(InputScriptTest, AHugeBadWordIsCutInTheMessage) {
    const std::string huge(10u << 20, '9');
    std::string accents;
    for (int i = 0; i < 1000; ++i) accents += "\xC3\xA9";  // "é"
    // The huge word stands in turn as frame, kind, x and y. Where a number is expected, the added
    // x keeps the digits from being a valid one, so the line fails on that word.
    const std::string cases[] = {huge + "x down 1 2", "1 " + huge + " 1 2", "1 down " + huge + "x 2", "1 down 1 " + huge + "x",
                                 "1 " + accents + " 1 2"};
    for (const std::string& line : cases) {
        auto s = engine::ParseInputScript(line);
        ASSERT_EQ(s.errorLine, 1);
        EXPECT_LT(s.error.size(), 200u) << s.error.substr(0, 200);
        EXPECT_NE(s.error.find("bytes)"), std::string::npos) << s.error.substr(0, 200);
        // Each é is the byte pair C3 A9, so a C3 followed by any other byte is half a character.
        for (std::size_t i = 0; i + 1 < s.error.size(); ++i) {
            if (static_cast<unsigned char>(s.error[i]) == 0xC3u) {
                EXPECT_EQ(static_cast<unsigned char>(s.error[i + 1]), 0xA9u) << i;
            }
        }
        EXPECT_NE(static_cast<unsigned char>(s.error[s.error.find("...") - 1]), 0xC3u) << "cut inside a character";
    }
}

TEST(InputScriptTest, UnreadableFileIsAnError) {
    auto s = engine::LoadInputScript("/nonexistent/ef-input.txt");
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(s.errorLine, 0);
}

// Only a regular file of bounded size is a script: a FIFO would block start-up, /dev/zero would
// exhaust memory, a folder is not an empty script.
TEST(InputScriptTest, OnlyRegularFilesWithinTheSizeCapAreRead) {
    TempFolder temp;
    const std::string fifo = (temp.path() / "fifo").string();
    // Nothing ever opens this FIFO for writing, so a loader that opened it for a plain blocking
    // read would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (temp.path() / "big.txt").string();
    std::ofstream(big).close();
    // Growing an empty file sets its size without writing the contents from here; one byte over
    // the cap tests the exact limit.
    std::filesystem::resize_file(big, engine::kMaxInputScriptBytes + 1);
    const std::string fits = (temp.path() / "fits.txt").string();
    std::ofstream(fits) << "3 down 1 2\n";

    const std::pair<std::string, const char*> refused[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {temp.path().string(), "not a regular file"},
        {big, "larger than 16 MiB"},
        {(temp.path() / "none").string(), "no such file"},
    };
    for (const auto& [path, why] : refused) {
        SCOPED_TRACE(path);
        auto s = engine::LoadInputScript(path);
        EXPECT_NE(s.error.find(why), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(path), std::string::npos) << s.error;
        EXPECT_EQ(s.errorLine, 0);
        EXPECT_TRUE(s.events.empty());
    }
    auto s = engine::LoadInputScript(fits);
    EXPECT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(s.events.size(), 1u);
}

// Starts from an empty vector on each call, so the result holds only what this one delivery added,
// in its order.
std::vector<float> Delivered(engine::InputQueue& q, std::int64_t frame) {
    std::vector<engine::InputEvent> out;
    q.Deliver(frame, out);
    std::vector<float> xs;
    for (const auto& e : out) xs.push_back(e.x);
    return xs;
}

engine::InputEvent At(float x) { return {engine::InputKind::PointerMove, x, 0.0f}; }

// Events reach their frame in the order queued within it, whatever order the frames came in;
// frames already past drop what was queued for them.
TEST(InputQueueTest, DeliversByFrameKeepingQueueOrderWithinAFrame) {
    engine::InputQueue q;
    q.Queue(3, At(1.0f));
    q.Queue(2, At(2.0f));
    q.Queue(3, At(3.0f));
    q.Queue(2, At(4.0f));
    q.Queue(5, At(5.0f));
    EXPECT_EQ(Delivered(q, 1), std::vector<float>{});
    EXPECT_EQ(Delivered(q, 2), (std::vector<float>{2.0f, 4.0f}));
    // Queueing goes on between deliveries: 7 joins frame 3 behind 1 and 3, which were queued
    // earlier.
    q.Queue(4, At(6.0f));
    q.Queue(3, At(7.0f));
    EXPECT_EQ(Delivered(q, 3), (std::vector<float>{1.0f, 3.0f, 7.0f}));
    q.Queue(1, At(8.0f));  // already past: dropped at the next delivery
    EXPECT_EQ(Delivered(q, 4), (std::vector<float>{6.0f}));
    // Only the event for frame 5 is left; the late one for frame 1 no longer counts as waiting.
    EXPECT_EQ(q.waiting(), 1u);
    EXPECT_EQ(Delivered(q, 7), std::vector<float>{});  // frame 5 was skipped over
    EXPECT_EQ(q.waiting(), 0u);
    q.Queue(9, At(9.0f));
    EXPECT_EQ(Delivered(q, 9), std::vector<float>{9.0f});
}

// A long script is queued and delivered in n log n: each event is looked at once.
TEST(InputQueueTest, ALongScriptIsDeliveredWhole) {
    engine::InputQueue q;
    constexpr int kEvents = 200000;
    // Queued from the last frame to the first, so the queue cannot rely on arrival order. Every
    // number up to 200000 is exact as a float, which lets x identify its frame.
    for (int i = kEvents; i >= 1; --i) q.Queue(i, At(static_cast<float>(i)));
    std::size_t seen = 0;
    for (int f = 1; f <= kEvents; ++f) {
        auto xs = Delivered(q, f);
        ASSERT_EQ(xs.size(), 1u);
        ASSERT_EQ(xs[0], static_cast<float>(f));
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<std::size_t>(kEvents));
}

}  // namespace
