// Start-up of a preview and the cost of a duration read, each beside its
// baseline measured in the same run:
//  - CMPlayer: time from Play to OnLength and to the first OnPosition, beside a
//    bare program that starts the same bridge on the same file and only reads
//    its output (after one "get_time_pos"); then the same start step by step:
//    the player's reader's steps replayed here with the same parts (the shared
//    MediaInfo read, the console process with its start pause, the line reads
//    and the idle passes before "get_time_pos"), with the bridge writing when
//    its own steps were done (its timeline, ZELVIO_BRIDGE_TIMELINE);
//  - MediaInfo: one duration read per file with a local instance (load, open,
//    read, unload) beside the shared instance (loaded once).
// Media come from the test run (bin/media-e2e, made by the media_files test).
#include <windows.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/Path.h"
#include "media/ConsoleProcess.h"
#include "media/MPlayer.h"
#include "media/MediaInfoLib.h"
#include "media/PlayerOutput.h"

namespace {

// Times how long a preview takes to report its length and first position, through CMPlayer and
// through a bare child process, then how long duration reads take with a shared and a local
// instance. Both start-up paths fill a StartTimes: TimingSink from the player's events,
// TimeBareBridge by searching the child's output for two markers. wmain alternates them for three
// runs and prints medians, then loads the shared instance before timing any read and releases it
// after the last. Times are in milliseconds, and -1 means not seen.
CString BinFolder() { return GetModuleFilePathFolder(nullptr, true); }
CString Media(const wchar_t* name) { return BinFolder() + L"media-e2e\\" + name; }

// An even count takes the upper middle, so 1, 2, 3, 4 gives 3. Runs that saw nothing stay in as -1
// and sort first: -1, 200, 210 gives 200, while two such runs out of three give -1.
double Median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct StartTimes {
    double length = -1.0;
    double position = -1.0;
};

class TimingSink : public IPlayEventSink {
public:
    explicit TimingSink(double start) : m_start(start) {}
    void OnPosition(double, int) override { Mark(m_times.position); }
    void OnLength(double) override { Mark(m_times.length); }
    void OnVideoSize(int, int, int, int) override {}
    void OnEnd() override { Mark(m_ended); }
    bool Wait(DWORD timeoutMs) {
        std::unique_lock<std::mutex> guard(m_lock);
        // The condition is tested before sleeping, so events that came before Wait still count. An
        // end event also finishes the wait, leaving unseen times at -1 without using up the
        // timeout.
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [&] { return (m_times.length >= 0 && m_times.position >= 0) || m_ended >= 0; });
    }
    StartTimes Times() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_times;
    }

private:
    void Mark(double& slot) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (slot < 0) slot = bench::NowMs() - m_start;
        m_changed.notify_all();
    }
    double m_start;
    double m_ended = -1.0;
    StartTimes m_times;
    std::mutex m_lock;
    std::condition_variable m_changed;
};

StartTimes TimePlayer(HWND parent, const CString& file, CString* commandLine = nullptr) {
    CMPlayer player;
    const RECT area = {0, 0, 320, 240};
    TimingSink sink(bench::NowMs());
    player.SetEventSink(&sink);
    player.Play(file, parent, &area, L"");
    sink.Wait(30000);
    StartTimes times = sink.Times();
    if (commandLine) *commandLine = player.GetCommandLine();
    player.Stop();
    return times;
}

// The steps from Play to the first position, each as milliseconds since Play.
enum Step {
    kMediaInfoRead,    // the shared MediaInfo instance read the file's duration
    kBridgeStarted,    // the bridge's own code runs: the process was made through Wine
    kBridgeListening,  // its loopback socket listens
    kShellStarted,     // the shell that runs MPlayer was made
    kShellConnected,   // the shell connected to the socket
    kPlayerOutput,     // MPlayer's first output reached the bridge
    kPauseOver,        // the console process's start returned, its pause over
    kLengthRead,       // the length line read
    kPositionAsked,    // "get_time_pos" written, after the reader's idle passes
    kPositionAnswer,   // the first position answer read
    kStepCount
};

const char* const kStepNames[kStepCount] = {
    "MediaInfo duration read",         "process made, bridge running",   "bridge's socket listening",
    "shell for MPlayer made",          "shell connected to the bridge",  "MPlayer's first output",
    "start pause over (Create returns)", "length line read",             "position asked (idle passes)",
    "first position answer read",
};

using StepTimes = std::array<double, kStepCount>;

// The bridge's "krovet: at <step> <ms>" line, as a step; -1 for any other line.
int BridgeStep(const char* line, double start, double* at) {
    static const std::pair<const char*, Step> kNames[] = {{"start", kBridgeStarted},
                                                          {"listening", kBridgeListening},
                                                          {"shell", kShellStarted},
                                                          {"connected", kShellConnected},
                                                          {"output", kPlayerOutput}};
    char name[32] = {};
    double ms = 0;
    if (std::sscanf(line, "krovet: at %31s %lf", name, &ms) != 2) return -1;
    for (const auto& [text, step] : kNames)
        if (std::strcmp(text, name) == 0) {
            *at = ms - start;
            return step;
        }
    return -1;
}

// One start of the player's command line with the reader's own steps, as
// RunPlay takes them: the duration read, the console process (whose start
// returns after its pause), then passes that each wait 1 ms for the process
// (none after a pass that read a line), read a line when one is there and ask
// for the position after more than 20 passes without output.
StepTimes TimeSteps(const CString& file, const CString& commandLine) {
    StepTimes at;
    at.fill(-1.0);
    const double start = bench::NowMs();
    ReadSharedMediaDuration(file, CMediaInfoLib::kStreamGeneral);
    at[kMediaInfoRead] = bench::NowMs() - start;
    std::wstring line(commandLine.GetString());
    line.push_back(L'\0');
    CConsoleProcess process;
    SetEnvironmentVariableW(L"ZELVIO_BRIDGE_TIMELINE", L"1");
    const BOOL created = process.Create(&line[0], NORMAL_PRIORITY_CLASS);
    SetEnvironmentVariableW(L"ZELVIO_BRIDGE_TIMELINE", nullptr);
    at[kPauseOver] = bench::NowMs() - start;
    if (!created) return at;
    const std::string lengthKey = PlayerLengthKey(0);
    char text[2048] = {};
    int idle = 0;
    const double limit = start + 30000;
    DWORD wait = 1;
    while (WaitForSingleObject(process.GetProcessHandle(), wait) == WAIT_TIMEOUT && bench::NowMs() < limit) {
        wait = 1;
        if (!process.ReadLine(text, sizeof(text), TRUE)) {
            if (idle > 20) {
                process.Write("get_time_pos\n");
                if (at[kPositionAsked] < 0) at[kPositionAsked] = bench::NowMs() - start;
                idle = 0;
            } else {
                ++idle;
            }
            continue;
        }
        wait = 0;
        double bridgeAt = 0;
        const int step = BridgeStep(text, start, &bridgeAt);
        if (step >= 0) {
            at[step] = bridgeAt;
            continue;
        }
        const SPlayerLine report = ClassifyPlayerLine(text, lengthKey);
        if (report.kind == PlayerLineKind::Length && at[kLengthRead] < 0) at[kLengthRead] = bench::NowMs() - start;
        if (report.kind == PlayerLineKind::Position) {
            at[kPositionAnswer] = bench::NowMs() - start;
            break;
        }
    }
    process.Terminate(static_cast<UINT>(-1));
    process.Close();
    return at;
}

// The baseline: the bridge on its own pipes, read as fast as it writes.
StartTimes TimeBareBridge(const CString& file) {
    StartTimes times;
    double start = bench::NowMs();
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &sa, 0) || !CreatePipe(&inRead, &inWrite, &sa, 0)) return times;
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    CString line;
    line.Format(L"\"%splayer\\krovet.exe\" -slave -identify -quiet \"%s\"", BinFolder().GetString(), file.GetString());
    std::wstring writable(line.GetString());
    writable.push_back(L'\0');
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = inRead;
    si.hStdOutput = outWrite;
    si.hStdError = outWrite;
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessW(nullptr, &writable[0], nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                                  &si, &pi);
    CloseHandle(outWrite);
    CloseHandle(inRead);
    if (started) {
        DWORD written = 0;
        WriteFile(inWrite, "get_time_pos\n", 13, &written, nullptr);
        std::string text;
        char buffer[4096];
        DWORD read = 0;
        while ((times.length < 0 || times.position < 0) && ReadFile(outRead, buffer, sizeof(buffer), &read, nullptr) &&
               read > 0) {
            text.append(buffer, read);
            if (times.length < 0 && text.find("ID_LENGTH=") != std::string::npos) times.length = bench::NowMs() - start;
            if (times.position < 0 && text.find("ANS_TIME_POSITION=") != std::string::npos)
                times.position = bench::NowMs() - start;
        }
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(inWrite);
    return times;
}

}  // namespace

int wmain() {
    CString file = Media(L"av.mp4");
    if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) {
        std::printf("media_bench: no test media in %ls\n"
                    "  make them first: ctest --preset <preset> -R media_files\n",
                    (BinFolder() + L"media-e2e").GetString());
        return 1;
    }
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);

    const int kRuns = 5;
    std::vector<double> playerLength, playerPosition, bareLength, barePosition;
    std::vector<std::vector<double>> steps(kStepCount);
    CString commandLine;
    for (int i = 0; i < kRuns; ++i) {
        StartTimes bare = TimeBareBridge(file);
        StartTimes player = TimePlayer(parent, file, &commandLine);
        const StepTimes at = TimeSteps(file, commandLine);
        bareLength.push_back(bare.length);
        barePosition.push_back(bare.position);
        playerLength.push_back(player.length);
        playerPosition.push_back(player.position);
        for (int s = 0; s < kStepCount; ++s) steps[s].push_back(at[s]);
    }
    const double over = Median(playerPosition) - Median(barePosition);
    std::printf("player start-up on av.mp4, median of %d runs (ms)\n", kRuns);
    std::printf("  %-40s %10s %16s\n", "", "to length", "to 1st position");
    std::printf("  %-40s %10.0f %16.0f\n", "CMPlayer (Play -> OnLength/OnPosition)", Median(playerLength),
                Median(playerPosition));
    std::printf("  %-40s %10.0f %16.0f\n", "baseline: bare reader of the bridge", Median(bareLength),
                Median(barePosition));
    std::printf("  to the 1st position, over the bare reader: %.0f ms; target: at most 550 ms over\n", over);
    std::printf("\nthe same start step by step, median of %d runs (ms since Play; the bridge's steps by its timeline)\n",
                kRuns);
    std::vector<std::pair<double, int>> order;  // in the order they came
    for (int s = 0; s < kStepCount; ++s) order.emplace_back(Median(steps[s]), s);
    std::sort(order.begin(), order.end());
    std::printf("  %-40s %8s %8s\n", "step", "at", "after");
    double previous = 0;
    for (const auto& [at, s] : order) {
        if (at < 0) {
            std::printf("  %-40s %8s\n", kStepNames[s], "(none)");
            continue;
        }
        std::printf("  %-40s %8.0f %+8.0f\n", kStepNames[s], at, at - previous);
        previous = at;
    }

    const wchar_t* files[] = {L"av.mp4", L"clip.avi", L"sound.mp3", L"sound.wav", L"text.txt", L"empty.bin"};
    const int kReads = 10;
    std::printf("\nMediaInfo duration read, mean of %d reads per file (ms)\n", kReads);
    std::printf("  %-12s %14s %26s\n", "file", "shared", "baseline: local instance");
    ReadSharedMediaDuration(file, CMediaInfoLib::kStreamGeneral);  // load once
    for (const wchar_t* name : files) {
        CString path = Media(name);
        double t0 = bench::NowMs();
        for (int i = 0; i < kReads; ++i) ReadSharedMediaDuration(path, CMediaInfoLib::kStreamGeneral);
        double shared = (bench::NowMs() - t0) / kReads;
        t0 = bench::NowMs();
        for (int i = 0; i < kReads; ++i) ReadMediaDuration(path, CMediaInfoLib::kStreamGeneral);
        double local = (bench::NowMs() - t0) / kReads;
        std::printf("  %-12ls %14.2f %26.2f\n", name, shared, local);
    }
    ReleaseSharedMediaInfo();
    DestroyWindow(parent);
    return 0;
}
