// CMPlayer in a host folder without "player\krovet.exe" (this test program runs
// from a folder of its own): the play cannot start, and its owner still hears
// that it ended, as a play button that waits for the end must.
#include <gtest/gtest.h>

#include "media/MPlayer.h"
#include "tests/media/PlayerSink.h"

namespace {

using media_tests::ParentWindow;
using media_tests::RecordingSink;
using Snapshot = media_tests::RecordingSink::Snapshot;

TEST(PlayerMissing, APlayThatCannotStartReportsItsEnd) {
    ParentWindow parent;
    RecordingSink sink;
    CMPlayer player;
    player.SetEventSink(&sink);
    const RECT area = {0, 0, 320, 240};
    ASSERT_TRUE(player.Play(L"C:\\media\\clip.avi", parent.Get(), &area, L""));
    EXPECT_TRUE(sink.WaitFor([](const Snapshot& s) { return s.ends == 1; }, 10000));
    EXPECT_TRUE(media_tests::WaitNotPlaying(player));
    Snapshot s = sink.Get();
    EXPECT_TRUE(s.lengths.empty());
    EXPECT_TRUE(s.positions.empty());
}

}  // namespace
