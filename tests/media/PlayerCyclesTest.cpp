// 200 plays and stops with the real MPlayer behind the bridge (player\krovet.exe):
// most are stopped by the test once the player has reported, every tenth runs
// to its end and is stopped from the sink's own end report. Afterwards the
// process holds as many handles and threads as before, and no bridge is left.
// Prints its figures.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "media/MPlayer.h"
#include "tests/media/PlayerSink.h"

using media_tests::ParentWindow;
using media_tests::RecordingSink;
using Snapshot = media_tests::RecordingSink::Snapshot;

namespace {

const RECT kArea = {0, 0, 320, 240};

using media_tests::E2EMedia;

// Open handles of this process, found by asking about each possible value
// (Wine's GetProcessHandleCount answers 0).
DWORD HandleCount() {
    DWORD count = 0;
    for (ULONG_PTR value = 4; value < 0x40000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

// Threads of this process, and processes named krovet.exe, as the system lists them.
int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

int BridgeCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (CompareStringOrdinal(entry.szExeFile, -1, L"krovet.exe", -1, TRUE) == CSTR_EQUAL) ++count;
    CloseHandle(snapshot);
    return count;
}

// Polls until the counts are back at the baseline (a stopped reader may take a
// moment to end on its own), or the time is out.
bool SettlesAt(DWORD handles, int threads, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        if (HandleCount() <= handles && ThreadCount() <= threads && BridgeCount() == 0) return true;
        Sleep(50);
    }
    return false;
}

TEST(PlayerCycles, TwoHundredPlaysAndStopsLeaveNothingBehind) {
    ParentWindow parent;
    RecordingSink sink;
    CMPlayer player;
    player.SetEventSink(&sink);
    std::atomic<int> stoppedFromEnd{0};
    sink.SetOnEnd([&] {
        player.Stop();  // on the reader thread, from inside its own report
        ++stoppedFromEnd;
    });

    // Ten cycles of every kind first: the MediaInfo library, the video window
    // and the system's own first-use allocations stay for the process's life.
    const int kCycles = 200;
    auto cycle = [&](int n) {
        const Snapshot before = sink.Get();
        if (n % 10 == 9) {
            // Runs to its end (one second of sound), stopped from its end report.
            ASSERT_TRUE(player.Play(E2EMedia(L"sound.mp3"), parent.Get(), &kArea, L"-vo null  -volume 50 -ss 0 -endpos 1"))
                << n;
            ASSERT_TRUE(sink.WaitFor([&](const Snapshot& s) { return s.ends > before.ends; }, 30000)) << n;
            ASSERT_TRUE(media_tests::WaitNotPlaying(player)) << n;
        } else {
            ASSERT_TRUE(player.Play(E2EMedia(n % 2 ? L"sound.mp3" : L"av.mp4"), parent.Get(), &kArea, L"")) << n;
            ASSERT_TRUE(sink.WaitFor([&](const Snapshot& s) { return s.lengths.size() > before.lengths.size(); },
                                     30000))
                << n;
        }
    };
    for (int n = 0; n < 10; ++n) {
        cycle(n);
        player.Stop();
        ASSERT_TRUE(media_tests::WaitNotPlaying(player));
    }
    const int warmEnds = stoppedFromEnd.load();
    // A stopped bridge asks its player to quit and gives it two and a half
    // seconds before it ends it: on a loaded machine the last one may take longer
    // to go, as after the counted cycles.
    ASSERT_TRUE(SettlesAt(~0u, 1 << 30, 10000)) << BridgeCount() << " bridges left after the warm-up";
    Sleep(1000);
    const DWORD handles = HandleCount();
    const int threads = ThreadCount();

    DWORD longestStop = 0;
    int mostThreads = 0;  // while playing: shows the count sees the readers
    const DWORD started = GetTickCount();
    for (int n = 0; n < kCycles; ++n) {
        cycle(n);
        if (HasFatalFailure()) return;
        if (n % 10 != 9) {
            mostThreads = std::max(mostThreads, ThreadCount());
            const DWORD stopAt = GetTickCount();
            player.Stop();
            longestStop = std::max(longestStop, GetTickCount() - stopAt);
            EXPECT_FALSE(player.IsPlaying()) << n;
        }
    }
    const DWORD elapsed = GetTickCount() - started;
    // Wine opens a handle of its own now and then (one more or less between
    // runs); a leak of the player's would grow with the 200 cycles.
    const DWORD kWineSlack = 2;
    const bool settled = SettlesAt(handles + kWineSlack, threads, 10000);
    std::string series;
    for (int i = 0; i < 10; ++i) {
        series += std::to_string(HandleCount()) + "/" + std::to_string(ThreadCount()) + " ";
        Sleep(500);
    }
    printf("after the cycles, handles/threads every half second: %s\n", series.c_str());
    printf("player cycles: %d plays in %lu ms (%d stopped from their end report), longest Stop %lu ms; "
           "handles %lu -> %lu, threads %d -> %d (up to %d while playing), bridges left %d\n",
           kCycles, static_cast<unsigned long>(elapsed), stoppedFromEnd.load() - warmEnds, static_cast<unsigned long>(longestStop),
           static_cast<unsigned long>(handles), static_cast<unsigned long>(HandleCount()), threads, ThreadCount(),
           mostThreads, BridgeCount());
    EXPECT_TRUE(settled);
    EXPECT_EQ(stoppedFromEnd.load() - warmEnds, kCycles / 10);
    EXPECT_LE(HandleCount(), handles + kWineSlack);
    EXPECT_LE(ThreadCount(), threads);
    EXPECT_EQ(BridgeCount(), 0);
}

}  // namespace
