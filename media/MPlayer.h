// CMPlayer: previews a media file or a disc title through the external
// slave-mode player "player\krovet.exe", drawing into a child window that it
// makes in the caller's window, and IPlayEventSink, through which it reports.
//
// The owning dialog embeds one CMPlayer and calls it on its user-interface
// thread. Each play runs a reader thread of its own that starts the player,
// writes its commands and parses its output; every report reaches the sink on
// that thread; what an output line reports is read by media/PlayerOutput.h.
// A play's state lives in a session that the reader thread shares,
// so a thread that is slow to end after Stop runs out on its own without
// touching the player, its window or its sink; the reader is a module thread
// (framework/ModuleThread.h), so the module's code stays loaded until it ends.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/KernelHandle.h"
#include "framework/String.h"
#include "framework/Wnd.h"
#include "media/VideoWindow.h"

// Reports of a running play, all made on the player's reader thread. The sink
// must post what it has to do on its own user-interface thread, not wait for it
// (a window takes them through CPlayerReports, media/PlayerReports.h).
// None starts once Stop is called; one that blocks may still be running when
// Stop returns, so a sink stays alive until the player is destroyed or given
// another sink (both wait for such a report).
class IPlayEventSink {
public:
    virtual void OnPosition(double seconds, int percent) = 0;
    virtual void OnLength(double seconds) = 0;
    virtual void OnVideoSize(int width, int height, int sourceWidth, int sourceHeight) = 0;
    virtual void OnEnd() = 0;

protected:
    ~IPlayEventSink() = default;
};

// Which play a report belongs to, and after which of its seeks the player gave
// it. Play numbers are unique in the process; 0 is no play.
struct SPlayStamp {
    unsigned play = 0;
    unsigned seek = 0;  // seeks of the play asked for before it
};

// Thread messages the user-interface thread posts to a reader thread.
enum : UINT {
    PLAYER_CMD_VOLUME = 0x114,  // wParam: volume
    PLAYER_CMD_PAUSE = 0x115,
    PLAYER_CMD_SEEK = 0x402,    // wParam: whole seconds
};

namespace media_detail {
struct PlaySession;
}

class CMPlayer {
public:
    CMPlayer();
    virtual ~CMPlayer();
    CMPlayer(const CMPlayer&) = delete;
    CMPlayer& operator=(const CMPlayer&) = delete;

    BOOL Play(LPCWSTR path, HWND parent, const RECT* rect, LPCWSTR extraOptions);
    BOOL PlayDVD(LPCWSTR device, int title, int chapter, HWND parent, const RECT* rect, LPCWSTR extraOptions);
    BOOL Play(LPCWSTR path, CWnd* parent, const RECT* rect, LPCWSTR extraOptions) {
        return Play(path, parent ? parent->GetSafeHwnd() : HWND(nullptr), rect, extraOptions);
    }
    BOOL PlayDVD(LPCWSTR device, int title, int chapter, CWnd* parent, const RECT* rect, LPCWSTR extraOptions) {
        return PlayDVD(device, title, chapter, parent ? parent->GetSafeHwnd() : HWND(nullptr), rect, extraOptions);
    }
    void Stop(int reserved = 0);

    BOOL IsPlaying();
    BOOL IsPaused();
    int GetPercent() const;
    double GetDuration() const;
    double GetPosition() const;

    void SetVolume(int volume);
    void TogglePause();
    BOOL Seek(double seconds);
    // Once the sink has changed, no report is in the old one any more (off the
    // reader thread; a report under way is waited for, serving sent messages).
    void SetEventSink(IPlayEventSink* sink);
    void SetVideoRect(const RECT* rect);
    BOOL CreateVideoWindow(HWND parent, const RECT* rect);

    // On the owner's thread: the play whose reports are the owner's now, with the
    // seeks asked of it so far; play 0 before the first play and after Stop (a
    // play that ended by itself keeps its number until the next starts).
    SPlayStamp CurrentStamp() const;
    // On a reader thread, inside a report: the stamp of that report; a position
    // is reported only once every seek asked for before it has been written to
    // the player, and bears their count. Elsewhere play 0.
    static SPlayStamp ReportStamp();

    HWND GetVideoWindow() const { return m_wndVideo.GetSafeHwnd(); }
    const CString& GetCommandLine() const { return m_strCmdLine; }

    // How long Stop waits for the reader thread before leaving it to end alone.
    // Stop never waits longer, not even for a report under way: it clears the
    // sink first, so no report starts after it, and the destructor waits for a
    // report that was still running, since the owner frees the sink after it.
    static constexpr DWORD kStopWaitMs = 100;

private:
    BOOL StartReader(LPCWSTR file, int title);
    void ReapEndedThread();
    void WaitForLingeringReports();

    CString m_strCmdLine;
    CKernelHandle m_thread;
    DWORD m_dwThreadId;
    bool m_bClosing;
    CVideoWindow m_wndVideo;
    int m_nTitle;
    CString m_strFile;
    IPlayEventSink* m_pSink;
    std::shared_ptr<media_detail::PlaySession> m_session;
    // Stopped plays whose reader was still inside a sink call when Stop returned.
    std::vector<std::shared_ptr<media_detail::PlaySession>> m_lingering;
};
