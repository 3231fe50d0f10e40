// CMPlayer with the real MPlayer behind the bridge (player\krovet.exe) and the
// real MediaInfo.dll, on media made by ffmpeg for the run (bin/media-e2e).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/MPlayer.h"
#include "tests/media/PlayerSink.h"

using media_tests::ParentWindow;
using media_tests::RecordingSink;
using Snapshot = media_tests::RecordingSink::Snapshot;

namespace {

// The player is judged by what a recording sink collects from it: lengths, picture sizes,
// positions and end reports. Those arrive while the play runs, so a test first waits, with a time
// limit, for a condition on a snapshot and then checks the values. The tests go from pause, seek
// and stop to a natural end with a second play, a non-ASCII name and destruction during a play.
const RECT kArea = {0, 0, 320, 240};

using media_tests::E2EMedia;

class PlayerEndToEndTest : public ::testing::Test {
protected:
    PlayerEndToEndTest() { m_player.SetEventSink(&m_sink); }

    // The count is a total for the sink, not a number of new reports: to see two more, a caller
    // passes the earlier size plus two.
    bool WaitPositions(size_t count, DWORD timeoutMs = 20000) {
        return m_sink.WaitFor([count](const Snapshot& s) { return s.positions.size() >= count; }, timeoutMs);
    }

    // Members are destroyed in reverse order, so the player goes first, while the sink and the
    // window it was given still exist. Keep it last.
    ParentWindow m_parent;
    RecordingSink m_sink;
    CMPlayer m_player;
};

TEST_F(PlayerEndToEndTest, VideoPlaysPausesSeeksAndStops) {
    ASSERT_TRUE(m_player.Play(E2EMedia(L"av.mp4"), m_parent.Get(), &kArea, L"-vo gl"));
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return !s.lengths.empty() && !s.sizes.empty(); }, 30000));
    Snapshot s = m_sink.Get();
    EXPECT_NEAR(s.lengths[0], 6.0, 0.1);  // MediaInfo's length
    EXPECT_EQ(s.sizes[0], (std::array<int, 4>{320, 240, 320, 240}));
    EXPECT_NEAR(m_player.GetDuration(), 6.0, 0.1);

    // The first answers may repeat the start position; then it rises.
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& now) {
        return now.positions.size() >= 3 && now.positions.back() > now.positions.front() + 0.2;
    }, 20000));
    s = m_sink.Get();
    // Equal neighbours count as sorted, so a repeated start position passes and a step backwards
    // fails.
    EXPECT_TRUE(std::is_sorted(s.positions.begin(), s.positions.end()));
    EXPECT_LT(s.positions.back(), 6.5);

    m_player.SetVolume(40);
    m_player.TogglePause();
    EXPECT_TRUE(m_player.IsPaused());
    // Reports already on their way get 300 ms to arrive before the count is taken. After that, 700
    // ms must add none.
    Sleep(300);
    size_t heldAt = m_sink.Get().positions.size();
    Sleep(700);
    EXPECT_EQ(m_sink.Get().positions.size(), heldAt);
    m_player.TogglePause();
    EXPECT_FALSE(m_player.IsPaused());
    ASSERT_TRUE(WaitPositions(heldAt + 2));

    m_player.Seek(0.0);
    size_t seekAt = m_sink.Get().positions.size();
    double before = m_sink.Get().positions.back();
    // Positions only rose until now, so a new report below the last one shows that the seek took
    // effect.
    ASSERT_TRUE(m_sink.WaitFor([&](const Snapshot& now) {
        return now.positions.size() > seekAt && now.positions.back() < before;
    }));
    EXPECT_TRUE(m_player.IsPlaying());

    DWORD start = GetTickCount();
    m_player.Stop();
    EXPECT_LT(GetTickCount() - start, 2000u);
    // Checked without a wait: once Stop returns, the player must no longer count as playing.
    EXPECT_FALSE(m_player.IsPlaying());
}

// After a seek the player answers the questions it was asked before it with the
// place of before: neither the reports nor the player's position show that place
// again, whether the seek comes while playing or paused, at whatever moment of
// the reader's asking.
TEST_F(PlayerEndToEndTest, NoPlaceOfBeforeASeekShowsAfterIt) {
    ASSERT_TRUE(m_player.Play(E2EMedia(L"av.mp4"), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitPositions(2, 30000));
    std::vector<std::string> stale;
    for (int i = 0; i < 32; ++i) {
        const bool paused = i % 4 == 3;
        // Between 0 and 4 s: the place of before a seek lies three seconds or more
        // from where it seeks to, and one played on there for a while does not.
        const double target = i % 2 ? 0.0 : 4.0;
        ASSERT_TRUE(WaitPositions(m_sink.Get().positions.size() + 1)) << "seek " << i;
        // The seek lands at another moment of the reader's asking each time.
        Sleep(static_cast<DWORD>(i % 5) * 7);
        if (paused) {
            // Paused with a question open, the answer waits unread until the seek.
            m_player.TogglePause();
            Sleep(150);
        }
        m_player.Seek(target);
        const size_t from = m_sink.Get().positions.size();
        double shown = target;
        auto away = [&](double place) { return place < target - 1.0 || place > target + 2.5; };
        const DWORD start = GetTickCount();
        while (m_sink.Get().positions.size() < from + 2 && GetTickCount() - start < 10000) {
            const double now = m_player.GetPosition();
            if (away(now) && !away(shown)) shown = now;
            Sleep(1);
        }
        const Snapshot s = m_sink.Get();
        ASSERT_GE(s.positions.size(), from + 2) << "seek " << i << ": no position after it";
        for (size_t k = from; k < s.positions.size(); ++k) {
            if (away(s.positions[k]))
                stale.push_back("seek " + std::to_string(i) + " to " + std::to_string(target) + (paused ? " paused" : "") +
                                ": reported " + std::to_string(s.positions[k]));
        }
        if (away(shown))
            stale.push_back("seek " + std::to_string(i) + ": the player's position " + std::to_string(shown));
    }
    for (const std::string& what : stale) ADD_FAILURE() << what;
    m_player.Stop();
}

TEST_F(PlayerEndToEndTest, SoundPlaysToItsEndAndASecondPlayFollows) {
    ASSERT_TRUE(m_player.Play(E2EMedia(L"sound.mp3"), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return s.ends == 1; }, 30000));
    Snapshot s = m_sink.Get();
    ASSERT_FALSE(s.lengths.empty());
    EXPECT_NEAR(s.lengths[0], 2.0, 0.1);
    EXPECT_TRUE(s.sizes.empty());
    // The end report may arrive before the player has left its playing state, hence a wait and not
    // a direct check.
    EXPECT_TRUE(media_tests::WaitNotPlaying(m_player));

    ASSERT_TRUE(m_player.Play(E2EMedia(L"av.mp4"), m_parent.Get(), &kArea, L""));
    // The sink keeps the first play's length, so the second play's is entry number two. Sizes were
    // still empty after the sound.
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& now) { return now.lengths.size() == 2 && !now.sizes.empty(); },
                               30000));
    m_player.Stop();
    EXPECT_FALSE(m_player.IsPlaying());
}

TEST_F(PlayerEndToEndTest, FileWithANonAsciiNamePlays) {
    ASSERT_TRUE(m_player.Play(E2EMedia(L"vid\u00e9o \u00fc.mp4"), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return !s.lengths.empty() && !s.sizes.empty(); }, 30000));
    Snapshot s = m_sink.Get();
    EXPECT_NEAR(s.lengths[0], 2.0, 0.1);
    EXPECT_EQ(s.sizes[0], (std::array<int, 4>{176, 144, 176, 144}));
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& now) { return now.ends == 1; }, 30000));
}

TEST_F(PlayerEndToEndTest, DestroyedWhilePlayingLeavesNothingRunning) {
    // On the heap, so that the test can destroy it in mid-play while the sink lives on. The
    // fixture's own player stays idle.
    auto player = std::make_unique<CMPlayer>();
    player->SetEventSink(&m_sink);
    ASSERT_TRUE(player->Play(E2EMedia(L"av.mp4"), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitPositions(1));
    player.reset();
    // The play was cut off, not finished, so destruction must not be reported as an end.
    EXPECT_EQ(m_sink.Get().ends, 0);
    // That MPlayer ended too is checked on the Linux side after the run.
}

}  // namespace
