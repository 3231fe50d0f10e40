// CPlayerReports: how a window that holds a player hears what the player reports.
// It is the player's event sink: on the reader thread it copies each report
// with the stamp of the play and the seek it follows (CMPlayer::ReportStamp),
// queues it and posts the window one message. On the window's thread the
// window procedure hands that message to Take, which calls the owner's
// handlers, in the order the player reported, with the reports that belong to
// the play and the seek now current (CMPlayer::CurrentStamp): none of a play
// stopped or replaced since, no position of before the latest seek, nothing
// once the window is gone. No code of the owner runs on the reader thread.
//
// The owner holds one as a member declared after its player, gives it the
// window when the window is made (Attach) and takes it back when the window
// goes (Detach); it may attach again for a later window. Everything but the
// IPlayEventSink calls runs on the window's thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>

#include "framework/Lock.h"
#include "media/MPlayer.h"

// The message that tells the window reports are waiting: the owner passes it
// to Take. Posted at most once until Take runs.
constexpr UINT WM_PLAYER_REPORTS = WM_APP + 3000;

// What the owner does with each report, on its window's thread. A handler left
// empty drops the reports of its kind.
struct SPlayerReportHandlers {
    std::function<void(double seconds, int percent)> position;
    std::function<void(double seconds)> length;
    std::function<void(int width, int height, int sourceWidth, int sourceHeight)> videoSize;
    std::function<void()> end;
};

class CPlayerReports : public IPlayEventSink {
public:
    // Becomes the player's sink at once; the player must outlive it.
    CPlayerReports(CMPlayer& player, SPlayerReportHandlers handlers);
    ~CPlayerReports();
    CPlayerReports(const CPlayerReports&) = delete;
    CPlayerReports& operator=(const CPlayerReports&) = delete;

    // The window the reports go to from now on.
    void Attach(HWND window);
    // The window goes: what waits is dropped, and nothing comes after.
    void Detach();
    // From the window procedure: true when msg is WM_PLAYER_REPORTS, whose
    // reports have then been handed over (a handler may stop or start a play;
    // the reports after it are judged by the stamp as it leaves it).
    bool Take(UINT msg);

    enum class EKind { Position, Length, VideoSize, End };
    // Reports of the kind waiting for Take (tests look at what a window has yet to see).
    int Waiting(EKind kind) const;

    // IPlayEventSink, on the player's reader thread.
    void OnPosition(double seconds, int percent) override;
    void OnLength(double seconds) override;
    void OnVideoSize(int width, int height, int sourceWidth, int sourceHeight) override;
    void OnEnd() override;

private:
    struct SReport {
        EKind kind = EKind::End;
        SPlayStamp stamp;
        double seconds = 0.0;
        int values[4] = {};  // percent; or width, height, source width, source height
    };
    void Queue(const SReport& report);
    bool IsCurrent(const SReport& report) const;
    void Hand(const SReport& report) const;

    CMPlayer& m_player;
    SPlayerReportHandlers m_handlers;
    std::atomic<HWND> m_window{nullptr};
    mutable CCriticalSection m_lock;  // the queue and whether its message is posted
    std::deque<SReport> m_queue;
    bool m_posted = false;
};
