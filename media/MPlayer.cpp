#include "media/MPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/CommandLine.h"
#include "framework/DC.h"
#include "framework/KernelHandle.h"
#include "framework/Lock.h"
#include "framework/ModuleThread.h"
#include "framework/SentMessageWait.h"
#include "media/ConsoleProcess.h"
#include "media/MediaInfoLib.h"
#include "media/PlayerOutput.h"

namespace media_detail {

// What one play shares between the player and its reader thread. The reader
// holds its own reference, so a reader that outlives Stop (or the player) still
// has everything it touches; it leaves the sink and the window alone once
// detached.
struct PlaySession {
    const void* owner = nullptr;  // the CMPlayer that started it; compared, never used
    unsigned number = 0;          // the play's number in the process, from 1
    CConsoleProcess process;
    CString commandLine;
    CString file;
    int title = 0;
    HWND video = nullptr;
    CKernelHandle queueReady;

    std::atomic<IPlayEventSink*> sink{nullptr};
    std::atomic<bool> stop{false};
    std::atomic<bool> detached{false};
    std::atomic<bool> closing{false};
    std::atomic<int> sinkCalls{0};

    std::atomic<double> position{0.0};
    std::atomic<double> duration{0.0};
    std::atomic<int> videoWidth{0};
    std::atomic<int> videoHeight{0};
    std::atomic<bool> paused{false};
    // Whether the player itself is paused, as the commands written so far
    // leave it; used by the reader thread only.
    bool playerPaused = false;

    // Seeks: asked for by the owner (changed under seekLock, with the position
    // it sets) and written to the player by the reader. The reader takes a
    // position only under seekLock, and only while every seek asked for is
    // written: the place a seek sets is never overwritten by an answer of before.
    CCriticalSection seekLock;
    std::atomic<unsigned> seeksAsked{0};
    // The reader's own: seeks written; questions written and not yet answered;
    // how many of the next answers are to questions of before the latest seek
    // (the player answers each question once, in turn); the stamp's seek count
    // of the report under way.
    unsigned seeksWritten = 0;
    int unanswered = 0;
    int staleAnswers = 0;
    unsigned reportSeek = 0;
};

}  // namespace media_detail

using media_detail::PlaySession;

namespace {

const wchar_t kPlayerProgram[] = L"player\\krovet.exe";
const wchar_t kCommonOptions[] =
    L"%s -slave -identify -quiet -wid %d -colorkey %d -osdlevel 0 -nokeepaspect -framedrop %s ";
constexpr int kLineSize = 2048;
constexpr int kIdlePassesBeforeAsking = 20;
constexpr DWORD kQueueReadyWaitMs = 5000;

std::atomic<unsigned> g_lastPlayNumber{0};

// The media path and the disc device always stand in quotes. A device like
// "D:\" needs its closing backslash doubled, or the player's argument splitting
// would read the quote as part of the path and run the rest of the line into it.
void AppendQuoted(CString& line, LPCWSTR text) {
    CString argument;
    AppendCommandLineArgument(argument, text);
    if (argument.IsEmpty() || argument[0] != L'"') {
        int slashes = 0;
        while (slashes < argument.GetLength() && argument[argument.GetLength() - 1 - slashes] == L'\\') ++slashes;
        argument = L"\"" + argument + CString(L'\\', slashes) + L"\"";
    }
    line += argument;
}

int WindowNumber(HWND window) { return static_cast<int>(reinterpret_cast<INT_PTR>(window)); }

void DrawLoading(PlaySession& s) {
    if (s.detached.load() || !IsWindow(s.video)) return;
    CClientDC dc(s.video);
    if (!dc.GetSafeHdc()) return;
    RECT client = {};
    GetClientRect(s.video, &client);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 255, 0));
    dc.DrawText(L"Loading...", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void EraseVideo(PlaySession& s) {
    if (!s.detached.load() && IsWindow(s.video)) InvalidateRect(s.video, nullptr, TRUE);
}

// Calls the sink unless the play has been let go. The count goes up before the
// sink is read: once Stop has cleared the sink, a report either counts as under
// way (and Stop knows of it) or finds no sink.
template <typename Call>
void Report(PlaySession& s, Call call) {
    s.sinkCalls.fetch_add(1);
    // Counted down however the call ends, also when the sink throws.
    struct SCountDown {
        std::atomic<int>& calls;
        ~SCountDown() { calls.fetch_sub(1); }
    } countDown{s.sinkCalls};
    IPlayEventSink* sink = s.sink.load();
    if (sink && !s.detached.load()) call(sink);
}

int Percent(double position, double duration) {
    return duration > 1.0 ? static_cast<int>(position * 100.0 / duration) : 0;
}

// "-wid " names the window the player draws into.
HWND FindWindowOption(const CString& commandLine) {
    CString lower = commandLine;
    lower.MakeLower();
    int at = lower.Find(L"-wid ");
    if (at < 0) return nullptr;
    long long number = _wtoi64(lower.GetString() + at + 5);
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
}

void HandleThreadMessage(PlaySession& s, const MSG& msg) {
    char command[64] = {};
    switch (msg.message) {
    case PLAYER_CMD_VOLUME:
        std::snprintf(command, sizeof(command), "volume %d 1\n", static_cast<int>(msg.wParam));
        s.process.Write(command);
        // The player ends a pause at any command but "pause"; pause it again so
        // that it stays as the owner (and the paused flag) left it.
        if (s.playerPaused) s.process.Write("pause\n");
        break;
    case PLAYER_CMD_PAUSE:
        s.process.Write("pause\n");
        s.playerPaused = !s.playerPaused;
        break;
    case PLAYER_CMD_SEEK:
        std::snprintf(command, sizeof(command), "seek %f 2\n", static_cast<double>(static_cast<unsigned>(msg.wParam)));
        s.process.Write(command);
        s.playerPaused = false;
        ++s.seeksWritten;
        // The player answers the questions still open before it seeks.
        s.staleAnswers = s.unanswered;
        break;
    case WM_QUIT:
        s.process.Terminate(static_cast<UINT>(-1));
        break;
    default:
        break;
    }
}

struct LineState {
    long long mediaInfoMs = 0;
    std::string lengthKey;
    bool infoSeen = false;
    bool firstPosition = true;
};

void HandleLine(PlaySession& s, LineState& state, const char* line) {
    const SPlayerLine report = ClassifyPlayerLine(line, state.lengthKey);
    switch (report.kind) {
    case PlayerLineKind::BadPacket:
        s.process.Write("pause\n");
        s.playerPaused = true;
        s.paused.store(true);
        break;
    case PlayerLineKind::Position: {
        double position = report.seconds;
        double duration = s.duration.load();
        if (position > duration) position /= 1000.0;
        if (state.firstPosition) {
            state.firstPosition = false;
            EraseVideo(s);
        }
        if (s.unanswered > 0) --s.unanswered;
        if (s.staleAnswers > 0) {
            --s.staleAnswers;
            break;  // the place of before the latest seek
        }
        {
            CLockGuard guard(s.seekLock);
            // Read while a seek waits to be written: of before that seek.
            if (s.seeksAsked.load() != s.seeksWritten) break;
            s.position.store(position);
            s.reportSeek = s.seeksWritten;
        }
        int percent = Percent(position, duration);
        Report(s, [&](IPlayEventSink* sink) { sink->OnPosition(position, percent); });
        break;
    }
    case PlayerLineKind::Length: {
        state.infoSeen = true;
        double length;
        if (state.mediaInfoMs != 0) {
            length = static_cast<double>(state.mediaInfoMs) / 1000.0;
        } else {
            length = report.seconds;
            if (length < 1.0) length = 1.0;
        }
        s.duration.store(length);
        Report(s, [&](IPlayEventSink* sink) { sink->OnLength(length); });
        break;
    }
    case PlayerLineKind::VideoOutput:
        state.infoSeen = true;
        if (report.hasSize) {
            s.videoWidth.store(report.width);
            s.videoHeight.store(report.height);
            Report(s, [&](IPlayEventSink* sink) {
                sink->OnVideoSize(report.width, report.height, report.sourceWidth, report.sourceHeight);
            });
        }
        break;
    case PlayerLineKind::Other:
        if (!state.infoSeen) DrawLoading(s);
        break;
    }
}

// The player's own process handle may be closed by Stop at any moment; the
// loop waits on a copy of its own.
HANDLE DuplicateForWaiting(HANDLE process) {
    HANDLE copy = nullptr;
    if (!process || !DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0))
        return nullptr;
    return copy;
}

void ResetValues(PlaySession& s) {
    s.position.store(0.0);
    s.duration.store(0.0);
    s.videoWidth.store(0);
    s.videoHeight.store(0);
    s.paused.store(false);
}

void RunPlay(PlaySession& s) {
    std::wstring commandLine(s.commandLine.GetString());
    commandLine.push_back(L'\0');
    // The session starts cleared; clearing it here would undo a pause that the
    // owner asked for right after Play.

    s.video = FindWindowOption(s.commandLine);
    if (!s.video || !IsWindow(s.video)) return;
    DrawLoading(s);

    LineState state;
    state.mediaInfoMs = ReadSharedMediaDuration(s.file, CMediaInfoLib::kStreamGeneral);
    if (s.stop.load()) return;
    // A player that does not start ends the play at once: no process to wait
    // for, so the loop is skipped and the end is reported like any other.
    s.process.Create(&commandLine[0], NORMAL_PRIORITY_CLASS);
    // A Stop made while the player was starting found no process to end.
    if (s.stop.load()) s.process.Terminate(static_cast<UINT>(-1));

    CKernelHandle process(DuplicateForWaiting(s.process.GetProcessHandle()));
    state.lengthKey = PlayerLengthKey(s.title);
    char line[kLineSize] = {};
    int idle = 0;
    // Each pass waits a millisecond for the player to end, except a pass right
    // after one that read a line: more output may be waiting, and the player's
    // start prints some hundred lines before its length.
    DWORD wait = 1;
    while (process && WaitForSingleObject(process.Get(), wait) == WAIT_TIMEOUT && !s.stop.load()) {
        wait = 1;
        MSG msg;
        if (PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
            HandleThreadMessage(s, msg);
            continue;
        }
        // Nothing is read or asked while the player is paused: neither while the
        // owner's flag says so nor while the commands written so far leave it
        // paused (the owner clears its flag before this thread has resumed it).
        if (s.paused.load() || s.playerPaused) continue;
        if (!s.process.ReadLine(line, kLineSize, TRUE)) {
            if (idle > kIdlePassesBeforeAsking) {
                s.process.Write("get_time_pos\n");
                ++s.unanswered;
                idle = 0;
            } else {
                ++idle;
            }
            continue;
        }
        HandleLine(s, state, line);
        wait = 0;
    }

    if (s.stop.load()) s.process.Terminate(static_cast<UINT>(-1));
    EraseVideo(s);
    ResetValues(s);
    if (!s.closing.load()) Report(s, [](IPlayEventSink* sink) { sink->OnEnd(); });
    s.process.Close();
}

// The session of the play whose reader runs on this thread, NULL elsewhere:
// a sink that stops its player from inside a report is told apart by it.
thread_local PlaySession* t_readerSession = nullptr;

// What the reader's work threw (memory short for a line, a sink's report)
// ends the play as a player that stops ends it: the player goes, its window is
// cleared and the end is reported.
void EndFailedPlay(PlaySession& s) {
    s.process.Terminate(static_cast<UINT>(-1));
    EraseVideo(s);
    ResetValues(s);
    if (!s.closing.load()) Report(s, [](IPlayEventSink* sink) { sink->OnEnd(); });
    s.process.Close();
}

void ReaderThread(PlaySession& session) {
    t_readerSession = &session;
    CatchFailure(
        [&session] {
            // Make the thread's message queue before the player may post to it.
            MSG msg;
            PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
            SetEvent(session.queueReady.Get());
            RunPlay(session);
        },
        [&session] { EndFailedPlay(session); });
    t_readerSession = nullptr;
}

// Waits, serving sent messages, until no sink call of the session is under way
// or the time is out (INFINITE: no limit); true when none is.
bool WaitForSinkCalls(PlaySession& s, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (s.sinkCalls.load() > 0) {
        if (timeoutMs != INFINITE && GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}

}  // namespace

CMPlayer::CMPlayer()
    : m_dwThreadId(0), m_bClosing(false), m_nTitle(0), m_pSink(nullptr) {}

CMPlayer::~CMPlayer() {
    m_bClosing = true;
    if (m_session) m_session->closing.store(true);
    Stop();
    ReapEndedThread();
    m_wndVideo.Destroy();
    // The owner frees the sink once the player is gone: a report that was still
    // running when a Stop gave up waiting must have returned by then.
    WaitForLingeringReports();
    m_session.reset();
}

void CMPlayer::WaitForLingeringReports() {
    for (const auto& session : m_lingering) WaitForSinkCalls(*session, INFINITE);
    m_lingering.clear();
}

void CMPlayer::ReapEndedThread() {
    if (m_thread && WaitForSingleObject(m_thread.Get(), 0) != WAIT_TIMEOUT) {
        m_thread.Close();
        m_dwThreadId = 0;
        // A play its sink stopped from inside a report hides its window here.
        if (m_session && m_session->stop.load()) m_wndVideo.Show(false);
    }
}

BOOL CMPlayer::IsPlaying() {
    ReapEndedThread();
    return m_thread.IsValid();
}

BOOL CMPlayer::IsPaused() { return IsPlaying() && m_session && m_session->paused.load(); }

SPlayStamp CMPlayer::CurrentStamp() const {
    SPlayStamp stamp;
    if (!m_session || m_session->stop.load()) return stamp;
    stamp.play = m_session->number;
    stamp.seek = m_session->seeksAsked.load();
    return stamp;
}

SPlayStamp CMPlayer::ReportStamp() {
    SPlayStamp stamp;
    if (!t_readerSession) return stamp;
    stamp.play = t_readerSession->number;
    stamp.seek = t_readerSession->reportSeek;
    return stamp;
}

int CMPlayer::GetPercent() const { return Percent(GetPosition(), GetDuration()); }

double CMPlayer::GetDuration() const { return m_session ? m_session->duration.load() : 0.0; }

double CMPlayer::GetPosition() const { return m_session ? m_session->position.load() : 0.0; }

void CMPlayer::SetEventSink(IPlayEventSink* sink) {
    const bool changed = sink != m_pSink;
    m_pSink = sink;
    if (m_session && !m_session->stop.load()) m_session->sink.store(sink);
    if (!changed) return;
    // The old sink may be freed next: no report of a stopped play, nor one of
    // the running play that read the old sink before it changed, may be in it.
    WaitForLingeringReports();
    const bool onReader = t_readerSession && t_readerSession->owner == this;
    if (m_session && !onReader) WaitForSinkCalls(*m_session, INFINITE);
}

void CMPlayer::SetVolume(int volume) {
    if (IsPlaying()) PostThreadMessageW(m_dwThreadId, PLAYER_CMD_VOLUME, static_cast<WPARAM>(volume), 0);
}

void CMPlayer::TogglePause() {
    if (!IsPlaying()) return;
    // The flag turns before the command is posted, so the reader stops reading
    // before it writes the "pause"; a command that cannot be posted turns it back.
    const bool wasPaused = m_session->paused.load();
    m_session->paused.store(!wasPaused);
    if (!PostThreadMessageW(m_dwThreadId, PLAYER_CMD_PAUSE, 0, 0)) m_session->paused.store(wasPaused);
}

BOOL CMPlayer::Seek(double seconds) {
    if (!IsPlaying()) return TRUE;
    unsigned whole = seconds > 0.0 ? static_cast<unsigned>(seconds) : 0u;
    PlaySession& session = *m_session;
    {
        CLockGuard guard(session.seekLock);
        session.seeksAsked.fetch_add(1);
        session.position.store(seconds);
    }
    if (!PostThreadMessageW(m_dwThreadId, PLAYER_CMD_SEEK, static_cast<WPARAM>(whole), 0)) {
        // Never written: the positions after it must not wait for it.
        CLockGuard guard(session.seekLock);
        session.seeksAsked.fetch_sub(1);
    }
    session.paused.store(false);
    return TRUE;
}

void CMPlayer::SetVideoRect(const RECT* rect) {
    if (!rect || !IsPlaying() || !m_wndVideo.Exists()) return;
    HWND video = m_wndVideo.GetSafeHwnd();
    MoveWindow(video, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    InvalidateRect(video, nullptr, TRUE);
}

BOOL CMPlayer::CreateVideoWindow(HWND parent, const RECT* rect) {
    if (IsPlaying()) Stop();
    if (m_wndVideo.Exists()) {
        m_wndVideo.Show(true);
        return TRUE;
    }
    RECT area = rect ? *rect : RECT{};
    return m_wndVideo.Create(parent, area) ? TRUE : FALSE;
}

BOOL CMPlayer::Play(LPCWSTR path, HWND parent, const RECT* rect, LPCWSTR extraOptions) {
    if (!path) return FALSE;
    // The player draws into this window; without it no play could start.
    if (!CreateVideoWindow(parent, rect)) return FALSE;
    m_strCmdLine.Format(kCommonOptions, kPlayerProgram, WindowNumber(m_wndVideo.GetSafeHwnd()), 0,
                        extraOptions ? extraOptions : L"");
    AppendQuoted(m_strCmdLine, path);
    m_nTitle = 0;
    m_strFile = path;
    return StartReader(m_strFile, 0);
}

BOOL CMPlayer::PlayDVD(LPCWSTR device, int title, int chapter, HWND parent, const RECT* rect,
                       LPCWSTR extraOptions) {
    if (!device || title < 1) return FALSE;
    if (!CreateVideoWindow(parent, rect)) return FALSE;
    m_strCmdLine.Format(kCommonOptions, kPlayerProgram, WindowNumber(m_wndVideo.GetSafeHwnd()), 0,
                        extraOptions ? extraOptions : L"");
    m_strCmdLine += L"-dvd-device ";
    AppendQuoted(m_strCmdLine, device);
    m_strCmdLine.AppendFormat(L" dvd://%d", title);
    if (chapter > 0) m_strCmdLine.AppendFormat(L" -chapter %d", chapter);
    m_nTitle = title;
    m_strFile = L"";
    return StartReader(m_strFile, title);
}

BOOL CMPlayer::StartReader(LPCWSTR file, int title) {
    ReapEndedThread();
    auto session = std::make_shared<PlaySession>();
    session->commandLine = m_strCmdLine;
    session->file = file;
    session->title = title;
    session->sink.store(m_pSink);
    session->owner = this;
    session->number = ++g_lastPlayNumber;
    if (session->number == 0) session->number = ++g_lastPlayNumber;  // 0 is no play
    session->queueReady.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!session->queueReady) return FALSE;

    // The reader holds the session, and the module's code, until it has ended.
    DWORD threadId = 0;
    CKernelHandle thread = StartModuleThread([session] { ReaderThread(*session); }, &threadId);
    if (!thread) return FALSE;
    HANDLE started[2] = {session->queueReady.Get(), thread.Get()};
    WaitForMultipleObjects(2, started, FALSE, kQueueReadyWaitMs);
    m_session = session;
    m_thread = std::move(thread);
    m_dwThreadId = threadId;
    return TRUE;
}

void CMPlayer::Stop(int) {
    if (t_readerSession && t_readerSession->owner == this) {
        // A sink stopping the player from inside its own report, on the reader
        // thread: the play ends once the report returns. The thread handle and
        // the window belong to the user-interface thread, which finds the thread
        // ended at its next call; touching them here would race with it, and
        // hiding the window would wait for that thread.
        PlaySession& session = *t_readerSession;
        session.sink.store(nullptr);
        session.stop.store(true);
        session.detached.store(true);
        session.process.Terminate(static_cast<UINT>(-1));
        return;
    }
    HCURSOR previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (IsPlaying()) {
        std::shared_ptr<PlaySession> session = m_session;
        // No report starts from here on, and the reader, if it outlives the wait,
        // touches neither the sink nor the window again.
        session->sink.store(nullptr);
        session->stop.store(true);
        session->process.Terminate(static_cast<UINT>(-1));
        PostThreadMessageW(m_dwThreadId, WM_QUIT, 0, 0);
        // At most kStopWaitMs in all, serving sent messages, whatever a report
        // under way is waiting for.
        bool ended = WaitServingSentMessages(m_thread.Get(), kStopWaitMs);
        session->detached.store(true);
        m_lingering.erase(std::remove_if(m_lingering.begin(), m_lingering.end(),
                                         [](const auto& old) { return old->sinkCalls.load() == 0; }),
                          m_lingering.end());
        if (!ended && !WaitForSinkCalls(*session, 0)) m_lingering.push_back(session);
        m_thread.Close();
        m_dwThreadId = 0;
        m_wndVideo.Show(false);
    }
    if (previousCursor) SetCursor(previousCursor);
}
