// What the player's reader makes of single output lines, without a player.
#include <gtest/gtest.h>

#include "media/PlayerOutput.h"

namespace {

struct LineCase {
    const char* line;
    int title;
    PlayerLineKind kind;
    double seconds;
};

class PlayerOutputLines : public testing::TestWithParam<LineCase> {};

TEST_P(PlayerOutputLines, AreClassified) {
    const LineCase& c = GetParam();
    const SPlayerLine report = ClassifyPlayerLine(c.line, PlayerLengthKey(c.title));
    EXPECT_EQ(c.kind, report.kind) << c.line;
    EXPECT_DOUBLE_EQ(c.seconds, report.seconds) << c.line;
}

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

TEST(PlayerOutput, VideoOutputGivesBothSizes) {
    SPlayerLine report = ClassifyPlayerLine("VO: [directx] 352x288 => 704x576 Packed YUY2", PlayerLengthKey(0));
    ASSERT_TRUE(report.hasSize);
    EXPECT_EQ(352, report.sourceWidth);
    EXPECT_EQ(288, report.sourceHeight);
    EXPECT_EQ(704, report.width);
    EXPECT_EQ(576, report.height);
}

TEST(PlayerOutput, VideoOutputMissingAPartIsNoSize) {
    for (const char* line : {"VO: [gl] 720x576", "VO: 720x576 => 720x576", "VO: [gl]720 => 7", "VO:"}) {
        SPlayerLine report = ClassifyPlayerLine(line, PlayerLengthKey(0));
        EXPECT_EQ(PlayerLineKind::VideoOutput, report.kind) << line;
        EXPECT_FALSE(report.hasSize) << line;
    }
}

TEST(PlayerOutput, LengthKeys) {
    EXPECT_EQ("ID_LENGTH=", PlayerLengthKey(0));
    EXPECT_EQ("ID_LENGTH=", PlayerLengthKey(-1));
    EXPECT_EQ("ID_DVD_TITLE_3_LENGTH=", PlayerLengthKey(3));
    EXPECT_EQ(PlayerLineKind::Other, ClassifyPlayerLine(nullptr, PlayerLengthKey(0)).kind);
}

}  // namespace
