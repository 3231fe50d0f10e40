// Start-up of a preview and the cost of a duration read, each beside its
// baseline measured in the same run:
//  - CMPlayer: time from Play to OnLength and to the first OnPosition, beside a
//    bare program that starts the same bridge on the same file and only reads
//    its output (after one "get_time_pos");
//  - MediaInfo: one duration read per file with a local instance (load, open,
//    read, unload) beside the shared instance (loaded once).
// Media come from the test run (bin/media-e2e, made by the media_files test).
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/Path.h"
#include "media/MPlayer.h"
#include "media/MediaInfoLib.h"

namespace {

CString BinFolder() { return GetModuleFilePathFolder(nullptr, true); }
CString Media(const wchar_t* name) { return BinFolder() + L"media-e2e\\" + name; }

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

StartTimes TimePlayer(HWND parent, const CString& file) {
    CMPlayer player;
    const RECT area = {0, 0, 320, 240};
    TimingSink sink(bench::NowMs());
    player.SetEventSink(&sink);
    player.Play(file, parent, &area, L"");
    sink.Wait(30000);
    StartTimes times = sink.Times();
    player.Stop();
    return times;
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

    const int kRuns = 3;
    std::vector<double> playerLength, playerPosition, bareLength, barePosition;
    for (int i = 0; i < kRuns; ++i) {
        StartTimes bare = TimeBareBridge(file);
        StartTimes player = TimePlayer(parent, file);
        bareLength.push_back(bare.length);
        barePosition.push_back(bare.position);
        playerLength.push_back(player.length);
        playerPosition.push_back(player.position);
    }
    std::printf("player start-up on av.mp4, median of %d runs (ms)\n", kRuns);
    std::printf("  %-40s %10s %16s\n", "", "to length", "to 1st position");
    std::printf("  %-40s %10.0f %16.0f\n", "CMPlayer (Play -> OnLength/OnPosition)", Median(playerLength),
                Median(playerPosition));
    std::printf("  %-40s %10.0f %16.0f\n", "baseline: bare reader of the bridge", Median(bareLength),
                Median(barePosition));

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
