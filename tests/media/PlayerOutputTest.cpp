// What the player's reader makes of single output lines, without a player.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "media/PlayerOutput.h"

namespace {

// Single lines of player output are turned into reports with a kind, seconds and picture sizes.
// PlayerLengthKey makes the prefix that marks a length line for a title, and ClassifyPlayerLine
// matches a line against that key and its fixed prefixes. A table and a few small tests pin down
// chosen lines, then a loop of 10000 rounds sends damaged and well-formed lines through the same
// two calls.
struct LineCase {
    const char* line;
    int title;
    PlayerLineKind kind;
    double seconds;
};

class PlayerOutputLines : public testing::TestWithParam<LineCase> {};

TEST_P(PlayerOutputLines, AreClassified) {
    const LineCase& c = GetParam();
    // The title decides what counts as a length: ID_LENGTH=93.40 is a Length for title 0, but
    // Other for title 2, whose key is ID_DVD_TITLE_2_LENGTH=.
    const SPlayerLine report = ClassifyPlayerLine(c.line, PlayerLengthKey(c.title));
    EXPECT_EQ(c.kind, report.kind) << c.line;
    EXPECT_DOUBLE_EQ(c.seconds, report.seconds) << c.line;
}

// A position without a number is still a Position, with 0.0 seconds. The key for title 1 must not
// match title 12, a bad packet line needs its full text, and letter case counts.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerOutputLines,
    testing::Values(LineCase{"ANS_TIME_POSITION=12.5", 0, PlayerLineKind::Position, 12.5},
                    LineCase{"ANS_TIME_POSITION=", 0, PlayerLineKind::Position, 0.0},
                    LineCase{"ID_LENGTH=93.40", 0, PlayerLineKind::Length, 93.4},
                    LineCase{"ID_LENGTH=93.40", 2, PlayerLineKind::Other, 0.0},
                    LineCase{"ID_DVD_TITLE_2_LENGTH=600.5", 2, PlayerLineKind::Length, 600.5},
                    LineCase{"ID_DVD_TITLE_2_LENGTH=600.5", 0, PlayerLineKind::Other, 0.0},
                    LineCase{"ID_DVD_TITLE_12_LENGTH=1.0", 1, PlayerLineKind::Other, 0.0},
                    LineCase{"bad packet len (0)", 0, PlayerLineKind::BadPacket, 0.0},
                    LineCase{"bad packet", 0, PlayerLineKind::Other, 0.0},
                    LineCase{"VO: [gl] 720x576 => 720x576 Planar YV12", 0, PlayerLineKind::VideoOutput, 0.0},
                    LineCase{"Playing C:\\media\\clip.avi.", 0, PlayerLineKind::Other, 0.0},
                    LineCase{"", 0, PlayerLineKind::Other, 0.0},
                    LineCase{"id_length=3", 0, PlayerLineKind::Other, 0.0}));

// The size before the arrow is the source, the one after it the output. All four numbers differ,
// so a swapped pair would show.
TEST(PlayerOutput, VideoOutputGivesBothSizes) {
    SPlayerLine report = ClassifyPlayerLine("VO: [directx] 352x288 => 704x576 Packed YUY2", PlayerLengthKey(0));
    ASSERT_TRUE(report.hasSize);
    EXPECT_EQ(352, report.sourceWidth);
    EXPECT_EQ(288, report.sourceHeight);
    EXPECT_EQ(704, report.width);
    EXPECT_EQ(576, report.height);
}

TEST(PlayerOutput, VideoOutputMissingAPartIsNoSize) {
    // Missing in turn: the arrow with the second size, the bracketed name, the heights, and
    // everything after the prefix. The kind comes from the prefix alone, so code that uses the
    // sizes has to look at hasSize first.
    for (const char* line : {"VO: [gl] 720x576", "VO: 720x576 => 720x576", "VO: [gl]720 => 7", "VO:"}) {
        SPlayerLine report = ClassifyPlayerLine(line, PlayerLengthKey(0));
        EXPECT_EQ(PlayerLineKind::VideoOutput, report.kind) << line;
        EXPECT_FALSE(report.hasSize) << line;
    }
}

TEST(PlayerOutput, LengthKeys) {
    EXPECT_EQ("ID_LENGTH=", PlayerLengthKey(0));
    // Zero and negative titles both give the plain key.
    EXPECT_EQ("ID_LENGTH=", PlayerLengthKey(-1));
    EXPECT_EQ("ID_DVD_TITLE_3_LENGTH=", PlayerLengthKey(3));
    EXPECT_EQ(PlayerLineKind::Other, ClassifyPlayerLine(nullptr, PlayerLengthKey(0)).kind);
}

}  // namespace

namespace {

// Random and mutated lines: no crash, the kind follows the line's beginning
// alone, and a well-formed report made beside each is classified exactly.
TEST(PlayerOutputFuzz, TenThousandRandomAndMutatedLines) {
    const std::string seeds[] = {"ANS_TIME_POSITION=12.5", "ID_LENGTH=93.40", "ID_DVD_TITLE_3_LENGTH=600.5",
                                 "VO: [gl] 720x576 => 720x576 Planar YV12", "bad packet len (0)",
                                 "VO: [null] 320x240 => 320x240 ", "Playing clip.avi."};
    const char* const pieces[] = {"]", " => ", "x", "X", "=", "-", ".", "e309", "nan", "inf", "999999999999",
                                  "VO:", "ANS_TIME_POSITION=", "ID_LENGTH=", "\xFF", " "};
    // A fixed seed repeats the same lines on each run, so the run number printed by a failed check
    // is enough to find its line again.
    std::mt19937 rng(2102);
    // Indexed by the enum's value: a new or moved kind needs this array and the labels in the
    // closing printf changed too.
    int kinds[5] = {};
    int recognised = 0;
    for (int run = 0; run < 10000; ++run) {
        // Titles 0 to 3, so the length seeds match the key in some rounds and not in others.
        const int title = static_cast<int>(rng() % 4);
        const std::string key = PlayerLengthKey(title);
        std::string line;
        if (run % 2) {
            // Odd runs are pure noise, mostly up to 79 characters; runs 1, 51, 101 and so on may
            // reach 4999. The values go from 1 to 255, since a zero would end the C string early.
            const size_t length = rng() % (run % 50 == 1 ? 5000 : 80);
            for (size_t i = 0; i < length; ++i) line.push_back(static_cast<char>(1 + rng() % 255));
        } else {
            line = seeds[rng() % (sizeof(seeds) / sizeof(seeds[0]))];
            for (int edits = 1 + static_cast<int>(rng() % 6); edits > 0; --edits) {
                // May equal the length: inserting then appends, while erasing and resizing change
                // nothing. Only the overwrite below has to check for it.
                const size_t at = rng() % (line.size() + 1);
                switch (rng() % 4) {
                case 0: line.insert(at, pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))]); break;
                case 1: line.erase(at, 1 + rng() % 4); break;
                case 2: if (at < line.size()) line[at] = static_cast<char>(1 + rng() % 255); break;
                default: line.resize(at); break;
                }
            }
        }
        const SPlayerLine report = ClassifyPlayerLine(line.c_str(), key);
        ++kinds[static_cast<int>(report.kind)];
        PlayerLineKind expected = PlayerLineKind::Other;
        // With start position 0, rfind tests the beginning of the line and nothing else. The four
        // prefixes start with different letters, so the order of these branches doesn't matter.
        if (line.rfind("bad packet len (0)", 0) == 0) expected = PlayerLineKind::BadPacket;
        else if (line.rfind("ANS_TIME_POSITION=", 0) == 0) expected = PlayerLineKind::Position;
        else if (line.rfind(key, 0) == 0) expected = PlayerLineKind::Length;
        else if (line.rfind("VO:", 0) == 0) expected = PlayerLineKind::VideoOutput;
        ASSERT_EQ(expected, report.kind) << run;

        // Beside it, a well-formed report of each kind with random values.
        const int w = 1 + static_cast<int>(rng() % 4000), h = 1 + static_cast<int>(rng() % 4000);
        const double seconds = static_cast<double>(rng() % 1000000) / 100.0;
        char text[160];
        std::snprintf(text, sizeof(text), "ANS_TIME_POSITION=%.2f", seconds);
        SPlayerLine good = ClassifyPlayerLine(text, key);
        ASSERT_EQ(PlayerLineKind::Position, good.kind) << text;
        // 18 is the length of ANS_TIME_POSITION=. The expected value is read back from the printed
        // text, so the rounding to two decimals can't cause a mismatch.
        ASSERT_DOUBLE_EQ(std::strtod(text + 18, nullptr), good.seconds) << text;
        std::snprintf(text, sizeof(text), "%s%.2f", key.c_str(), seconds);
        good = ClassifyPlayerLine(text, key);
        ASSERT_EQ(PlayerLineKind::Length, good.kind) << text;
        ASSERT_DOUBLE_EQ(std::strtod(text + key.size(), nullptr), good.seconds) << text;
        // The source is given as h by w and the output as w by h. With w 100 and h 50 the line
        // says 50x100 => 100x50, so mixing up the sizes or their sides fails.
        std::snprintf(text, sizeof(text), "VO: [gl] %dx%d => %dx%d Planar YV12", h, w, w, h);
        good = ClassifyPlayerLine(text, key);
        ASSERT_EQ(PlayerLineKind::VideoOutput, good.kind) << text;
        ASSERT_TRUE(good.hasSize) << text;
        ASSERT_EQ(w, good.width);
        ASSERT_EQ(h, good.height);
        ASSERT_EQ(h, good.sourceWidth);
        ASSERT_EQ(w, good.sourceHeight);
        // Reached only when all the checks of the round passed, so a full run ends at 30000.
        recognised += 3;
    }
    printf("player line fuzz: 10000 random and mutated lines (other %d, bad packet %d, position %d, length %d, "
           "video %d), %d well-formed reports recognised\n",
           kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], recognised);
}

}  // namespace
