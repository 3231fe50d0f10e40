#include "media/PlayerReports.h"

#include <utility>

CPlayerReports::CPlayerReports(CMPlayer& player, SPlayerReportHandlers handlers)
    : m_player(player), m_handlers(std::move(handlers)) {
    m_player.SetEventSink(this);
}

CPlayerReports::~CPlayerReports() {
    m_window = nullptr;
    // Returns once no report is in this object.
    m_player.SetEventSink(nullptr);
}

void CPlayerReports::Attach(HWND window) {
    CLockGuard guard(m_lock);
    m_queue.clear();
    m_posted = false;
    m_window = window;
}

void CPlayerReports::Detach() {
    CLockGuard guard(m_lock);
    m_window = nullptr;
    m_queue.clear();
    m_posted = false;
}

void CPlayerReports::Queue(const SReport& report) {
    CLockGuard guard(m_lock);
    // Without a window the report is dropped (a NULL target would post to this thread).
    const HWND window = m_window.load();
    if (!window) return;
    m_queue.push_back(report);
    if (!m_posted) m_posted = ::PostMessageW(window, WM_PLAYER_REPORTS, 0, 0) != FALSE;
}

bool CPlayerReports::IsCurrent(const SReport& report) const {
    const SPlayStamp now = m_player.CurrentStamp();
    if (report.stamp.play == 0 || report.stamp.play != now.play) return false;
    return report.kind != EKind::Position || report.stamp.seek == now.seek;
}

void CPlayerReports::Hand(const SReport& report) const {
    switch (report.kind) {
    case EKind::Position:
        if (m_handlers.position) m_handlers.position(report.seconds, report.values[0]);
        break;
    case EKind::Length:
        if (m_handlers.length) m_handlers.length(report.seconds);
        break;
    case EKind::VideoSize:
        if (m_handlers.videoSize)
            m_handlers.videoSize(report.values[0], report.values[1], report.values[2], report.values[3]);
        break;
    case EKind::End:
        if (m_handlers.end) m_handlers.end();
        break;
    }
}

bool CPlayerReports::Take(UINT msg) {
    if (msg != WM_PLAYER_REPORTS) return false;
    {
        CLockGuard guard(m_lock);
        m_posted = false;
    }
    // One at a time, the lock released around each handler: a handler may stop
    // the play, pump messages or take reports itself.
    for (;;) {
        SReport report;
        {
            CLockGuard guard(m_lock);
            if (m_queue.empty() || !m_window.load()) return true;
            report = m_queue.front();
            m_queue.pop_front();
        }
        if (IsCurrent(report)) Hand(report);
    }
}

int CPlayerReports::Waiting(EKind kind) const {
    CLockGuard guard(m_lock);
    int count = 0;
    for (const SReport& report : m_queue) count += report.kind == kind ? 1 : 0;
    return count;
}

// ---- on the reader thread ----

void CPlayerReports::OnPosition(double seconds, int percent) {
    SReport report;
    report.kind = EKind::Position;
    report.stamp = CMPlayer::ReportStamp();
    report.seconds = seconds;
    report.values[0] = percent;
    Queue(report);
}

void CPlayerReports::OnLength(double seconds) {
    SReport report;
    report.kind = EKind::Length;
    report.stamp = CMPlayer::ReportStamp();
    report.seconds = seconds;
    Queue(report);
}

void CPlayerReports::OnVideoSize(int width, int height, int sourceWidth, int sourceHeight) {
    SReport report;
    report.kind = EKind::VideoSize;
    report.stamp = CMPlayer::ReportStamp();
    report.values[0] = width;
    report.values[1] = height;
    report.values[2] = sourceWidth;
    report.values[3] = sourceHeight;
    Queue(report);
}

void CPlayerReports::OnEnd() {
    SReport report;
    report.kind = EKind::End;
    report.stamp = CMPlayer::ReportStamp();
    Queue(report);
}
