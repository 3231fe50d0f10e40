// CMPlayer's slave-mode protocol against the scripted peer, which stands in
// this test's host folder as player\krovet.exe beside a MediaInfo stand-in
// (it reads a file's duration from the number in its name, "_mi90500ms").
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "media/MPlayer.h"
#include "tests/media/PeerScript.h"
#include "tests/media/PlayerSink.h"

using media_tests::Narrow;
using media_tests::ParentWindow;
using media_tests::PeerScript;
using media_tests::RecordingSink;
using Snapshot = media_tests::RecordingSink::Snapshot;

namespace {

// Left, top, right, bottom: a 320 x 240 area at (10, 20) of the parent's client area. Its corner
// is compared again after a second play, so the numbers differ from that play's rectangle.
const RECT kArea = {10, 20, 330, 260};
// The peer's lines are read while it runs; a short pause before it exits lets
// the reader take them all.
const char kEnd[] = "sleep 500\nexit 0\n";

class PlayerProtocolTest : public ::testing::Test {
protected:
    PlayerProtocolTest() { m_player.SetEventSink(&m_sink); }

    // Tests the window's own style bit. IsWindowVisible would also need every ancestor to be
    // visible, and the parent window is created hidden, so it would report false even for a shown
    // video window.
    static bool HasVisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    bool WaitNotPlaying() { return media_tests::WaitNotPlaying(m_player); }
    // Counts the ends since the sink was made, not since the latest Play. After a first play has
    // ended this returns at once, so a test with two plays must compare with an earlier count
    // instead.
    bool WaitEnded() { return m_sink.WaitFor([](const Snapshot& s) { return s.ends > 0; }); }
    // A first length report shows that the peer is running and its lines are being read. Tests use
    // it as the sign that the play is really under way.
    bool WaitLength() { return m_sink.WaitFor([](const Snapshot& s) { return !s.lengths.empty(); }); }

    // Members are destroyed in reverse order: the player goes first, while the sink it reports to
    // and the parent of its window still exist. Keep m_player last.
    ParentWindow m_parent;
    RecordingSink m_sink;
    CMPlayer m_player;
};

// One scripted run: what the peer prints and the complete list of reports the sink must have
// received from it. An empty list means that no such report may come.
struct ReportCase {
    const char* name;
    const wchar_t* file;
    // Holds only the lines under test; the test body adds kEnd, which makes the peer exit.
    std::string script;
    std::vector<double> lengths;
    // In seconds. A printed value above the known length is taken as milliseconds: with a length
    // of 60, 12.5 stays 12.5 but 150 becomes 0.15. With no length yet, 2500 becomes 2.5.
    std::vector<double> positions;
    // One for each position, cut down to a whole number: 12.5 of 60 s is 20.8 %, reported as 20,
    // and 0.15 of 60 s gives 0. Without a length the percentage is 0.
    std::vector<int> percents;
    // In the order of OnVideoSize: the size after the arrow first, then the source size before it.
    // "640x480 => 320X240" therefore becomes {320, 240, 640, 480}.
    std::vector<std::array<int, 4>> sizes;
};

class PlayerReportTest : public PlayerProtocolTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(PlayerReportTest, ReportsWhatThePlayerPrints) {
    const ReportCase& c = GetParam();
    PeerScript script(c.script + kEnd, c.file);
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    // The end is the last report of a play, so the snapshot taken after it is complete and the
    // sizes of its lists can be compared exactly.
    ASSERT_TRUE(WaitEnded());
    Snapshot s = m_sink.Get();
    // The sizes are asserted before the loop, which indexes both lists. The values are parsed from
    // text, so they are compared as doubles with a small tolerance and not with the vectors' ==.
    ASSERT_EQ(s.lengths.size(), c.lengths.size());
    for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_DOUBLE_EQ(s.lengths[i], c.lengths[i]);
    ASSERT_EQ(s.positions.size(), c.positions.size());
    for (size_t i = 0; i < c.positions.size(); ++i) EXPECT_DOUBLE_EQ(s.positions[i], c.positions[i]);
    EXPECT_EQ(s.percents, c.percents);
    EXPECT_EQ(s.sizes, c.sizes);
    EXPECT_EQ(s.ends, 1);
    // Once ended, the play's values are cleared and no thread is left.
    EXPECT_TRUE(WaitNotPlaying());
    EXPECT_EQ(m_player.GetDuration(), 0.0);
    EXPECT_EQ(m_player.GetPosition(), 0.0);
}

// The video output case feeds five lines and expects two reports. The separator may be x or X, but
// a line without the arrow, without the bracketed name or without a height on each side is
// dropped.
INSTANTIATE_TEST_SUITE_P(Lines, PlayerReportTest, ::testing::Values(
    ReportCase{"ZeroLengthCountsAsOneSecond", L"zero.txt", "say ID_LENGTH=0.00\n", {1.0}, {}, {}, {}},
    ReportCase{"MediaInfoLengthBeatsThePlayers", L"len_mi90500ms.txt", "say ID_LENGTH=91.23\n", {90.5}, {}, {}, {}},
    ReportCase{"PlayersLengthWithoutMediaInfo", L"plain.txt", "say ID_LENGTH=91.23\n", {91.23}, {}, {}, {}},
    ReportCase{"PositionsAboveTheLengthAreMilliseconds", L"pos.txt",
               "say ID_LENGTH=60\nsay ANS_TIME_POSITION=12.5\nsay ANS_TIME_POSITION=150\n",
               {60.0}, {12.5, 0.15}, {20, 0}, {}},
    ReportCase{"PositionBeforeAnyLength", L"early.txt", "say ANS_TIME_POSITION=2500\n", {}, {2.5}, {0}, {}},
    ReportCase{"FilePlayIgnoresTitleKeys", L"title.txt", "say ID_DVD_TITLE_1_LENGTH=5\nsay ID_LENGTH=7\n",
               {7.0}, {}, {}, {}},
    ReportCase{"VideoOutputLines", L"vo.txt",
               "say VO: [gl] 720x576 => 720x576 Planar YV12\n"
               "say VO: [null] 640x480 => 320X240 Planar YV12\n"
               "say VO: [null] 640x480 no arrow\n"
               "say VO: no bracket => 320x240\n"
               "say VO: [x] 640 => 320\n",
               {}, {}, {}, {{720, 576, 720, 576}, {320, 240, 640, 480}}},
    ReportCase{"OtherLinesAreIgnored", L"noise.txt", "say ID_VIDEO_WIDTH=320\nsay Starting playback...\n\nsay ID_LENGTH=3\n",
               {3.0}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerProtocolTest, CommandLineNamesTheWindowOptionsAndFile) {
    // There is no exit in this script, so the play lasts until the test stops it.
    PeerScript script(std::string("hold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L"-vo gl"));
    ASSERT_TRUE(script.WaitLogged("cmdline: "));
    CString expected;
    // Built only after Play, because it contains the handle of the video window. The handle goes
    // in as a decimal int, which loses nothing since window handles have 32 significant bits. The
    // caller's own options stand after the fixed ones and before the quoted file.
    expected.Format(L"player\\krovet.exe -slave -identify -quiet -wid %d -colorkey 0 -osdlevel 0 -nokeepaspect "
                    L"-framedrop -vo gl \"%s\"",
                    static_cast<int>(reinterpret_cast<INT_PTR>(m_player.GetVideoWindow())), script.Path().GetString());
    EXPECT_EQ(m_player.GetCommandLine().Compare(expected), 0);
    // The check above covers what the player says it ran; this one covers what the started process
    // received, and that it was started once.
    EXPECT_EQ(script.CountLogged("cmdline: " + Narrow(expected)), 1) << script.Log();
    m_player.Stop();
    EXPECT_FALSE(m_player.IsPlaying());
    // Stop hides the video window but keeps it, since a later play uses the same handle again.
    EXPECT_FALSE(HasVisibleStyle(m_player.GetVideoWindow()));
}

TEST_F(PlayerProtocolTest, DiscPlayReadsOnlyItsOwnTitleKey) {
    // Title 3 is played, so the key of title 2 and the plain ID_LENGTH must both be passed over.
    // Only 30.5 may be reported, although it is printed last.
    PeerScript script(std::string("say ID_DVD_TITLE_2_LENGTH=50\nsay ID_LENGTH=70\nsay ID_DVD_TITLE_3_LENGTH=30.5\n") +
                      kEnd);
    ASSERT_TRUE(m_player.PlayDVD(script.Path(), 3, 0, m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitEnded());
    Snapshot s = m_sink.Get();
    ASSERT_EQ(s.lengths.size(), 1u);
    EXPECT_DOUBLE_EQ(s.lengths[0], 30.5);
    std::string log = script.Log();
    EXPECT_NE(log.find("-dvd-device \"" + Narrow(script.Path()) + "\" dvd://3"), std::string::npos) << log;
    // Chapter 0 means that no chapter was chosen, so the option is left out altogether.
    EXPECT_EQ(log.find("-chapter"), std::string::npos);
}

// A drive's root ("D:\\") ends in a backslash: the player must still get the
// device as one argument. Here the device is a fresh folder; the peer logs
// beside the path it was given, so the log appears only if the path arrived whole.
TEST_F(PlayerProtocolTest, DiscDeviceEndingInABackslashArrivesWhole) {
    PeerScript device(std::string(), L"");
    // Without the trailing backslash the test would prove nothing. In a Windows command line a
    // backslash before a quote makes the quote literal, so "D:\" in quotes would run on into the
    // arguments after it.
    ASSERT_EQ(device.Path().Right(1), CString(L"\\"));
    ASSERT_TRUE(m_player.PlayDVD(device.Path(), 3, 0, m_parent.Get(), &kArea, L""));
    EXPECT_TRUE(device.WaitLogged("cmdline: ")) << Narrow(m_player.GetCommandLine());
    EXPECT_TRUE(WaitEnded());
}

TEST_F(PlayerProtocolTest, DiscPlayWithAChapterAddsIt) {
    PeerScript script{std::string(kEnd)};
    ASSERT_TRUE(m_player.PlayDVD(script.Path(), 1, 2, m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitEnded());
    EXPECT_NE(script.Log().find("dvd://1 -chapter 2"), std::string::npos) << script.Log();
}

TEST_F(PlayerProtocolTest, RefusedPlays) {
    EXPECT_FALSE(m_player.Play(nullptr, m_parent.Get(), &kArea, L""));
    // Titles count from 1, so 0 is refused before anything is started.
    EXPECT_FALSE(m_player.PlayDVD(L"D:", 0, 0, m_parent.Get(), &kArea, L""));
    EXPECT_FALSE(m_player.PlayDVD(nullptr, 1, 0, m_parent.Get(), &kArea, L""));
    // No parent, so no video window for the player to draw into.
    EXPECT_FALSE(m_player.Play(L"C:\\media\\clip.avi", static_cast<HWND>(nullptr), &kArea, L""));
    EXPECT_FALSE(m_player.PlayDVD(L"D:", 1, 0, static_cast<HWND>(nullptr), &kArea, L""));
    EXPECT_FALSE(m_player.IsPlaying());
    // Not playing: the commands change nothing.
    m_player.TogglePause();
    EXPECT_FALSE(m_player.IsPaused());
    // Seek returns true even with nothing playing, so its result does not tell whether a player
    // got the command. The position staying at 0 is what shows that nothing happened.
    EXPECT_TRUE(m_player.Seek(5.0));
    EXPECT_EQ(m_player.GetPosition(), 0.0);
}

TEST_F(PlayerProtocolTest, CommandsPostedRightAfterPlayReachThePlayer) {
    PeerScript script(std::string("say ID_LENGTH=60\nhold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    // Sent without waiting for any report, so the peer may still be starting. Neither command may
    // be lost.
    m_player.SetVolume(50);
    m_player.TogglePause();
    EXPECT_TRUE(m_player.IsPaused());
    // The pause was sent after the volume, so once it is in the log the volume line must be there
    // too and can be counted without another wait.
    ASSERT_TRUE(script.WaitLogged("recv: pause"));
    EXPECT_EQ(script.CountLogged("recv: volume 50 1"), 1);
    EXPECT_EQ(script.CountLogged("recv: pause"), 1);  // not paused at the volume: no second pause
    // The player is sent whole seconds, 12.7 becoming 12.000000, with type 2, an absolute
    // position. GetPosition gives the exact 12.7 at once, before the peer has answered, and the
    // seek also ends the pause.
    m_player.Seek(12.7);
    EXPECT_FALSE(m_player.IsPaused());
    EXPECT_DOUBLE_EQ(m_player.GetPosition(), 12.7);
    ASSERT_TRUE(script.WaitLogged("recv: seek 12.000000 2"));
    m_player.Stop();
}

TEST_F(PlayerProtocolTest, PositionIsAskedForWhenTheOutputIsIdle) {
    // Each "wait" holds the peer until that command arrives, so the two positions can appear only
    // if the player asked twice by itself.
    PeerScript script(std::string("say ID_LENGTH=60\nwait get_time_pos\nsay ANS_TIME_POSITION=1.5\n"
                                  "wait get_time_pos\nsay ANS_TIME_POSITION=2.5\nhold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return s.positions.size() >= 2; }));
    Snapshot s = m_sink.Get();
    EXPECT_DOUBLE_EQ(s.positions[0], 1.5);
    EXPECT_DOUBLE_EQ(s.positions[1], 2.5);
    EXPECT_DOUBLE_EQ(m_player.GetPosition(), 2.5);
    // 2.5 of 60 s is 4.17 %, cut down to 4.
    EXPECT_EQ(m_player.GetPercent(), 4);
    m_player.Stop();
}

TEST_F(PlayerProtocolTest, NothingIsReadOrAskedWhilePaused) {
    // The first pause lets the peer print position 5 while the player is paused, and the second
    // one lets it print 6. The 5 therefore lies unread in the output during the pause.
    PeerScript script(std::string("say ID_LENGTH=60\nwait pause\nsay ANS_TIME_POSITION=5\n"
                                  "wait pause\nsay ANS_TIME_POSITION=6\nhold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitLength());
    m_player.TogglePause();
    ASSERT_TRUE(script.WaitLogged("recv: pause"));
    // Questions sent before the pause are allowed, so the count is taken once the pause has
    // arrived and must then stay the same.
    int asked = script.CountLogged("recv: get_time_pos");
    Sleep(800);
    EXPECT_TRUE(m_sink.Get().positions.empty());
    EXPECT_EQ(script.CountLogged("recv: get_time_pos"), asked);
    EXPECT_TRUE(m_player.IsPaused());
    m_player.TogglePause();
    // Pausing delays the peer's output but loses none of it: the 5 printed during the pause
    // arrives first, then the 6.
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return s.positions.size() >= 2; }));
    EXPECT_EQ(m_sink.Get().positions, (std::vector<double>{5.0, 6.0}));
    m_player.Stop();
}

TEST_F(PlayerProtocolTest, VolumeWhilePausedKeepsThePlayerPaused) {
    PeerScript script(std::string("say ID_LENGTH=60\nhold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitLength());
    m_player.TogglePause();
    m_player.SetVolume(30);
    ASSERT_TRUE(script.WaitLogged("recv: volume 30 1"));
    // The player would go on at "volume"; a second "pause" holds it.
    ASSERT_TRUE(script.WaitLogged("recv: pause", 2));
    EXPECT_TRUE(m_player.IsPaused());
    // The seek clears the paused state, so the next volume command must not be followed by another
    // pause.
    m_player.Seek(3.0);
    m_player.SetVolume(31);
    ASSERT_TRUE(script.WaitLogged("recv: volume 31 1"));
    // A command that should not come cannot be waited for, so this gives an unwanted pause time to
    // reach the log before the count.
    Sleep(200);
    EXPECT_EQ(script.CountLogged("recv: pause"), 2);  // a seek ends the pause
    m_player.Stop();
}

TEST_F(PlayerProtocolTest, BadPacketPausesThePlayer) {
    PeerScript script(std::string("say ID_LENGTH=60\nsay bad packet len (0)\nhold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    // The test sends no command here: the pause comes from the player's own handling of the "bad
    // packet" line.
    ASSERT_TRUE(script.WaitLogged("recv: pause"));
    EXPECT_TRUE(m_player.IsPaused());
    m_player.Stop();
    // Stop also clears the paused state, so it does not carry over into the next play.
    EXPECT_FALSE(m_player.IsPaused());
}

TEST_F(PlayerProtocolTest, DestroyedDuringPlayGivesNoEnd) {
    PeerScript script(std::string("say ID_LENGTH=60\nhold\n"));
    auto player = std::make_unique<CMPlayer>();
    player->SetEventSink(&m_sink);
    ASSERT_TRUE(player->Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitLength());
    // Kept because the player cannot be asked once it is destroyed. Destroying it, unlike Stop,
    // also destroys the window.
    HWND video = player->GetVideoWindow();
    player.reset();
    EXPECT_FALSE(IsWindow(video));
    // Here the wait is meant to run out: false after 500 ms means that no end was reported.
    EXPECT_FALSE(m_sink.WaitFor([](const Snapshot& s) { return s.ends > 0; }, 500));
}

TEST_F(PlayerProtocolTest, StopEndsThePlayerAndASecondPlayReusesTheWindowWhereItWas) {
    PeerScript first(std::string("say ID_LENGTH=60\nhold\n"));
    ASSERT_TRUE(m_player.Play(first.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitLength());
    HWND video = m_player.GetVideoWindow();
    m_player.Stop();
    EXPECT_FALSE(m_player.IsPlaying());
    // The end may or may not be reported, as the reader ends within its 100 ms.
    Sleep(300);
    // Taken as the base for the second play, because the first may have added an end or not.
    const int endsBefore = m_sink.Get().ends;
    EXPECT_LE(endsBefore, 1);

    PeerScript second(std::string("say ID_LENGTH=8\n") + kEnd);
    // Differs from kArea on purpose: the second play must leave the existing window in its place
    // and ignore this rectangle.
    const RECT elsewhere = {100, 100, 200, 200};
    ASSERT_TRUE(m_player.Play(second.Path(), m_parent.Get(), &elsewhere, L""));
    EXPECT_EQ(m_player.GetVideoWindow(), video);
    EXPECT_TRUE(HasVisibleStyle(video));
    RECT at = {};
    GetWindowRect(video, &at);
    // GetWindowRect gives screen coordinates while kArea is relative to the parent, so the corners
    // are converted first. A RECT is passed as two points.
    MapWindowPoints(HWND_DESKTOP, m_parent.Get(), reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, kArea.left);
    EXPECT_EQ(at.top, kArea.top);
    ASSERT_TRUE(m_sink.WaitFor([&](const Snapshot& s) { return s.ends == endsBefore + 1; }));
    // The sink still holds the 60 of the first play, so only the last length belongs to this one.
    EXPECT_DOUBLE_EQ(m_sink.Get().lengths.back(), 8.0);
}

TEST_F(PlayerProtocolTest, SinkMayStopThePlayerFromItsEnd) {
    // OnEnd runs on the reader thread, so Stop is called on the very thread it would otherwise
    // wait for and must not wait for itself. The sink calls this after releasing its lock. It is
    // set before Play because the reader thread reads it without a lock.
    m_sink.SetOnEnd([this] { m_player.Stop(); });
    PeerScript script(std::string("say ID_LENGTH=2\n") + kEnd);
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_TRUE(WaitEnded());
    EXPECT_TRUE(WaitNotPlaying());
}

TEST_F(PlayerProtocolTest, VideoWindowPassesKeysAndClicksToItsParent) {
    PeerScript script(std::string("hold\n"));
    ASSERT_TRUE(m_player.Play(script.Path(), m_parent.Get(), &kArea, L""));
    HWND video = m_player.GetVideoWindow();
    ASSERT_TRUE(IsWindow(video));
    EXPECT_EQ(GetParent(video), m_parent.Get());
    EXPECT_EQ(GetWindowLongPtrW(video, GWLP_ID), 0);
    // The test runs no message loop, so a message merely posted to the parent would not be
    // counted. Each one must have been passed on by the time SendMessage returns, and exactly
    // once.
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN})
        SendMessageW(video, message, 0, MAKELPARAM(5, 6));
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN})
        EXPECT_EQ(m_parent.Count(message), 1) << message;
    const RECT moved = {0, 0, 100, 80};
    m_player.SetVideoRect(&moved);
    RECT client = {};
    // The client area equals the whole rectangle given, so the video window has no border that
    // would take space from the picture.
    GetClientRect(video, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 80);
    m_player.Stop();
}

// A sink whose length report waits on an event of the test's, as a sink that
// blocks on a lock or on another thread would.
class BlockingSink : public IPlayEventSink {
public:
    // Both events are manual-reset and start unset. Once set, release stays set, so a later length
    // report passes straight through.
    BlockingSink() : entered(CreateEventW(nullptr, TRUE, FALSE, nullptr)), release(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~BlockingSink() {
        CloseHandle(entered);
        CloseHandle(release);
    }
    // Counts the reports other than lengths. The tests expect 0, which shows that nothing more was
    // reported once the blocked call had returned.
    void OnPosition(double, int) override { ++reports; }
    void OnLength(double) override {
        // Set before the event, so a test woken by entered is sure to find inside true. It turns
        // false only when release has been set.
        inside = true;
        SetEvent(entered);
        WaitForSingleObject(release, INFINITE);
        inside = false;
    }
    void OnVideoSize(int, int, int, int) override { ++reports; }
    void OnEnd() override { ++reports; }

    HANDLE entered, release;
    std::atomic<bool> inside{false};
    std::atomic<int> reports{0};
};

// Sets the event after a delay: a wait that would otherwise last for ever ends
// and the test fails on its time instead of hanging.
struct LaterJob {
    HANDLE event;
    DWORD ms;
};

DWORD WINAPI SetLaterThread(void* argument) {
    auto* job = static_cast<LaterJob*>(argument);
    Sleep(job->ms);
    SetEvent(job->event);
    // The job was allocated by SetLater and belongs to this thread, since the caller has returned
    // long before the delay is over.
    delete job;
    return 0;
}

void SetLater(HANDLE event, DWORD ms) {
    HANDLE thread = CreateThread(nullptr, 0, &SetLaterThread, new LaterJob{event, ms}, 0, nullptr);
    // Closing the handle does not end the thread; it runs on by itself until it has set the event.
    if (thread) CloseHandle(thread);
}

TEST_F(PlayerProtocolTest, StopWaitsAtMostItsTimeWhileAReportBlocks) {
    // Declared outside the inner block, so it outlives the player, whose reader thread may still
    // be inside OnLength after Stop.
    BlockingSink sink;
    // The position line follows the length, so a reader that carried on after its blocked report
    // would deliver it and raise the count above 0.
    PeerScript script(std::string("say ID_LENGTH=60\nsay ANS_TIME_POSITION=1\nhold\n"));
    {
        CMPlayer player;
        player.SetEventSink(&sink);
        ASSERT_TRUE(player.Play(script.Path(), m_parent.Get(), &kArea, L""));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sink.entered, 15000));
        // Three seconds is well beyond the one second allowed below. A Stop that waited for the
        // report would return late and fail the time check instead of hanging.
        SetLater(sink.release, 3000);
        const DWORD start = GetTickCount();
        player.Stop();
        const DWORD took = GetTickCount() - start;
        EXPECT_LT(took, 1000u);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(sink.inside.load());  // the report is still running
        // Released ahead of the timer, so the reader can return from the report and has 300 ms in
        // which a stray position or end would show.
        SetEvent(sink.release);
        Sleep(300);
        // Nothing reported after Stop: no position, no end.
        EXPECT_EQ(sink.reports.load(), 0);
        printf("stop with a blocked report: %lu ms\n", static_cast<unsigned long>(took));
    }
    // The player has been destroyed at the end of the block, so no call into the sink may still be
    // running.
    EXPECT_FALSE(sink.inside.load());
}

TEST_F(PlayerProtocolTest, DestroyedWhileAReportBlocksWaitsForItBeforeTheSinkCanGo) {
    BlockingSink sink;
    PeerScript script(std::string("say ID_LENGTH=60\nhold\n"));
    auto player = std::make_unique<CMPlayer>();
    player->SetEventSink(&sink);
    ASSERT_TRUE(player->Play(script.Path(), m_parent.Get(), &kArea, L""));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sink.entered, 15000));
    // Leaves Stop time to return while the report is still blocked, and then frees the report
    // during the destructor's wait.
    SetLater(sink.release, 500);
    player->Stop();
    EXPECT_TRUE(sink.inside.load());
    player.reset();  // the owner may free the sink once this returns
    // Together with the check before the reset this shows that the destructor, unlike Stop, waits
    // for the report however long it takes.
    EXPECT_FALSE(sink.inside.load());
    EXPECT_EQ(sink.reports.load(), 0);
}

// The peer's "raw" text for bytes: backslash, CR and LF escaped.
std::string RawLine(const std::string& bytes) {
    std::string out = "raw ";
    for (char c : bytes) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out.push_back(c);
    }
    // Two line ends: the escaped one is what the peer prints, the real one ends the script line.
    // The bytes a\b become "raw a\\b\n" and a newline.
    return out + "\\n\n";
}

// 10,000 lines through the reader: random bytes, mutated reports and, among
// them, well-formed position and size reports, every one of which must come
// through in order. A "bad packet" line is left out: it pauses the reading by
// design. The length comes from MediaInfo, so no mutated length line changes
// how positions read.
TEST_F(PlayerProtocolTest, TenThousandRandomLinesThroughTheReader) {
    // A fixed seed: mt19937 gives the same sequence everywhere, so a failing run can be repeated
    // exactly.
    std::mt19937 rng(1234);
    const std::string seeds[] = {"ANS_TIME_POSITION=7", "ID_LENGTH=60", "VO: [null] 320x240 => 320x240 Planar",
                                 "Playing x.avi.", "AO: [null] 44100Hz 2ch"};
    std::string script = "say ID_LENGTH=100000\n";
    std::vector<double> markers;
    int sizes = 0;
    for (int line = 0; line < 10000; ++line) {
        if (line % 10 == 5) {
            // The values run 1.25, 2.25 up to 1000.25. A quarter is exact in binary and survives
            // "%.2f", so the markers can later be matched with ==. All lie far below the length of
            // 100000 s, so none is read as milliseconds.
            markers.push_back(markers.size() + 1.25);
            char text[64];
            std::snprintf(text, sizeof(text), "say ANS_TIME_POSITION=%.2f\n", markers.back());
            script += text;
            continue;
        }
        // These line numbers end in 7, so they never collide with the markers, which end in 5.
        // That makes 100 size lines beside 1000 markers.
        if (line % 100 == 7) {
            script += "say VO: [null] 640x360 => 640x360 Planar YV12\n";
            ++sizes;
            continue;
        }
        std::string bytes;
        if (rng() % 2) {
            // Usually up to 59 bytes, but one line number in each thousand allows up to 5999, to
            // try lines far longer than the player's usual ones.
            const size_t length = rng() % (line % 1000 == 3 ? 6000 : 60);
            // Gives the values 1 to 255, so no zero byte gets into the script.
            for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(1 + rng() % 255));
        } else {
            bytes = seeds[rng() % (sizeof(seeds) / sizeof(seeds[0]))];
            for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
                // The + 1 allows a place just past the end, where insert appends and erase removes
                // nothing. It also keeps the divisor above 0 when earlier edits have emptied the
                // line.
                const size_t at = rng() % (bytes.size() + 1);
                if (rng() % 2) bytes.insert(at, 1, static_cast<char>(1 + rng() % 255));
                else bytes.erase(at, 1 + rng() % 3);
            }
        }
        // A random line may end in CR, which with the LF after it is one line end;
        // a bare CR inside splits it, as the player's own output would be split.
        if (bytes.find("bad packet len (0)") != std::string::npos) bytes = "x";
        script += RawLine(bytes);
    }
    script += kEnd;
    PeerScript peer(script, L"fuzz_mi100000000ms.txt");
    const DWORD started = GetTickCount();
    ASSERT_TRUE(m_player.Play(peer.Path(), m_parent.Get(), &kArea, L""));
    // Ten thousand lines need far more than the sink's usual 15 s.
    ASSERT_TRUE(m_sink.WaitFor([](const Snapshot& s) { return s.ends > 0; }, 170000));
    const DWORD took = GetTickCount() - started;
    Snapshot s = m_sink.Get();
    size_t next = 0;
    // Mutated lines may add positions of their own, so the markers are looked for in order among
    // the others: 1.25, 7, 2.25 moves next to 2 and skips the 7. A lost marker holds next where it
    // is, and the count then falls short.
    for (double position : s.positions)
        if (next < markers.size() && position == markers[next]) ++next;
    EXPECT_EQ(markers.size(), next);
    int marked = 0;
    for (const auto& size : s.sizes) marked += size == std::array<int, 4>{640, 360, 640, 360} ? 1 : 0;
    // At least, not exactly: a mutated line may also read as a size report.
    EXPECT_GE(marked, sizes);
    printf("player reader fuzz: 10000 lines in %lu ms; %lu/%lu position reports and %d/%d size reports "
           "recognised (%lu positions, %lu sizes in all)\n",
           static_cast<unsigned long>(took), static_cast<unsigned long>(next),
           static_cast<unsigned long>(markers.size()), marked, sizes, static_cast<unsigned long>(s.positions.size()),
           static_cast<unsigned long>(s.sizes.size()));
}

}  // namespace
