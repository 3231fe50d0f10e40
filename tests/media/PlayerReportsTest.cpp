// CPlayerReports between a player and the window that holds it, with the scripted
// peer as the player: what reaches the window's handlers, on which thread, when
// reports are still waiting as the play is replaced, sought, stopped or the
// window goes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "media/MPlayer.h"
#include "media/PlayerReports.h"
#include "tests/media/PeerScript.h"

using media_tests::PeerScript;

namespace {

const RECT kArea = {0, 0, 160, 120};
using EKind = CPlayerReports::EKind;

// A top-level window holding a player and its reports adapter, as a dialog
// does; what its handlers heard, in order, and the threads they ran on.
class CReportsWindow {
public:
    CReportsWindow() { Make(); }
    ~CReportsWindow() {
        m_reports.Detach();
        m_player.Stop();
        if (m_hWnd) DestroyWindow(m_hWnd);
    }
    CReportsWindow(const CReportsWindow&) = delete;
    CReportsWindow& operator=(const CReportsWindow&) = delete;

    void Make() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CReportsWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZelvioTestReportsWindow";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, wc.hInstance,
                                 nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_reports.Attach(m_hWnd);
    }
    // The window goes as a dialog's does: it lets go of the reports as it is destroyed.
    void Destroy() {
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }

    bool Play(const PeerScript& script) { return m_player.Play(script.Path(), m_hWnd, &kArea, L"") != FALSE; }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }

    // Waits, without taking any, until the reports of the kind wait for the window.
    bool WaitQueued(EKind kind, int count = 1) {
        const DWORD start = GetTickCount();
        while (m_reports.Waiting(kind) < count) {
            if (GetTickCount() - start > 10000) return false;
            Sleep(2);
        }
        return true;
    }
    // Serves the thread's messages until done (10 s at most).
    static bool PumpUntil(const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (done()) return true;
            if (GetTickCount() - start > 10000) return false;
            Sleep(2);
        }
    }
    // Serves the messages already posted, and the reports they bring.
    static void PumpWaiting() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    bool Heard(const std::string& report) const {
        for (const std::string& h : heard)
            if (h == report) return true;
        return false;
    }

    std::vector<std::string> heard;
    std::vector<DWORD> threads;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<CReportsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && self->m_reports.Take(msg)) return 0;
        if (self && msg == WM_DESTROY) self->m_reports.Detach();
        return DefWindowProcW(window, msg, wp, lp);
    }
    void Note(const std::string& report) {
        heard.push_back(report);
        threads.push_back(GetCurrentThreadId());
    }
    static std::string Number(double value) {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }

    HWND m_hWnd = nullptr;
    CMPlayer m_player;
    CPlayerReports m_reports{
        m_player,
        {[this](double seconds, int percent) { Note("position " + Number(seconds) + " " + std::to_string(percent)); },
         [this](double seconds) { Note("length " + Number(seconds)); },
         [this](int width, int height, int sourceWidth, int sourceHeight) {
             Note("size " + std::to_string(width) + "x" + std::to_string(height) + " of " +
                  std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight));
         },
         [this] { Note("end"); }}};
};

// One rule a row: the player's script, what happens while its reports wait for
// the window, and what the window's handlers hear in the end.
struct SRuleRow {
    const char* rule;
    std::string script;
    std::function<void(CReportsWindow&)> meanwhile;
    std::vector<std::string> heard;
};

void PrintTo(const SRuleRow& row, std::ostream* out) { *out << row.rule; }

class PlayerReportsRules : public ::testing::TestWithParam<SRuleRow> {};

TEST_P(PlayerReportsRules, WhatTheWindowHears) {
    const SRuleRow& row = GetParam();
    CReportsWindow window;
    PeerScript script(row.script);
    ASSERT_TRUE(window.Play(script));
    row.meanwhile(window);
    EXPECT_EQ(row.heard, window.heard);
    for (DWORD thread : window.threads) EXPECT_EQ(GetCurrentThreadId(), thread) << "a handler off the window's thread";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerReportsRules,
    ::testing::Values(
        SRuleRow{"AllInTheOrderTheyWereMade",
                 "say ID_LENGTH=60\nsay VO: [null] 720x576 => 320x240 Planar YV12\n"
                 "say ANS_TIME_POSITION=5\nsay ANS_TIME_POSITION=6\nexit 0\n",
                 [](CReportsWindow& w) {
                     // All of them wait for the window before it takes the first.
                     ASSERT_TRUE(w.WaitQueued(EKind::End));
                     ASSERT_TRUE(CReportsWindow::PumpUntil([&] { return w.Heard("end"); }));
                 },
                 {"length 60", "size 320x240 of 720x576", "position 5 8", "position 6 10", "end"}},
        SRuleRow{"NoneOfAnEarlierPlay",
                 "say ID_LENGTH=60\nsay ANS_TIME_POSITION=5\nsay VO: [null] 320x240 => 320x240 Planar YV12\nhold\n",
                 [](CReportsWindow& w) {
                     ASSERT_TRUE(w.WaitQueued(EKind::VideoSize));
                     PeerScript next("say ID_LENGTH=30\nhold\n");
                     ASSERT_TRUE(w.Play(next));
                     ASSERT_TRUE(CReportsWindow::PumpUntil([&] { return w.Heard("length 30"); }));
                     w.Player().Stop();
                 },
                 {"length 30"}},
        SRuleRow{"NoPositionOfBeforeTheLatestSeek",
                 // The player answers every question; 20.5 s once it has sought.
                 "answer\nsay ID_LENGTH=60\nsay ANS_TIME_POSITION=5\nwait seek\nsay ANS_TIME_POSITION=20.5\nhold\n",
                 [](CReportsWindow& w) {
                     ASSERT_TRUE(w.WaitQueued(EKind::Position));
                     w.Player().Seek(20.0);
                     ASSERT_TRUE(CReportsWindow::PumpUntil([&] { return w.Heard("position 20.5 34"); }));
                     w.Player().Stop();
                 },
                 {"length 60", "position 20.5 34"}},
        SRuleRow{"NoneAfterStop",
                 "say ID_LENGTH=60\nsay ANS_TIME_POSITION=5\nhold\n",
                 [](CReportsWindow& w) {
                     ASSERT_TRUE(w.WaitQueued(EKind::Position));
                     w.Player().Stop();
                     CReportsWindow::PumpWaiting();
                 },
                 {}},
        SRuleRow{"NoneOnceTheWindowIsGoneNotEvenInTheNextWindow",
                 // Each "volume" has the player report again, a length last.
                 "say ID_LENGTH=60\nsay ANS_TIME_POSITION=5\n"
                 "wait volume\nsay ANS_TIME_POSITION=6\nsay ID_LENGTH=61\n"
                 "wait volume\nsay ANS_TIME_POSITION=7\nsay ID_LENGTH=62\nhold\n",
                 [](CReportsWindow& w) {
                     ASSERT_TRUE(w.WaitQueued(EKind::Position));
                     w.Destroy();
                     w.Player().SetVolume(10);
                     ASSERT_TRUE(CReportsWindow::PumpUntil([&] { return w.Player().GetDuration() == 61.0; }));
                     // The same play goes on into a window made again, as a dialog's next run.
                     w.Make();
                     w.Player().SetVolume(20);
                     ASSERT_TRUE(CReportsWindow::PumpUntil([&] { return w.Heard("length 62"); }));
                     w.Player().Stop();
                 },
                 {"position 7 11", "length 62"}}),
    [](const ::testing::TestParamInfo<SRuleRow>& info) { return std::string(info.param.rule); });

}  // namespace
