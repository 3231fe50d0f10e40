// A recording IPlayEventSink and a parent window for player tests. The sink is
// filled on the player's reader thread and read on the test's thread.
#pragma once

#include <windows.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "media/MPlayer.h"
#include "tests/support/TestPaths.h"

namespace media_tests {

class RecordingSink : public IPlayEventSink {
public:
    struct Snapshot {
        std::vector<double> positions;
        std::vector<int> percents;
        std::vector<double> lengths;
        std::vector<std::array<int, 4>> sizes;
        int ends = 0;
    };

    void OnPosition(double seconds, int percent) override {
        Change([&] { m_data.positions.push_back(seconds); m_data.percents.push_back(percent); });
    }
    void OnLength(double seconds) override { Change([&] { m_data.lengths.push_back(seconds); }); }
    void OnVideoSize(int width, int height, int sourceWidth, int sourceHeight) override {
        Change([&] { m_data.sizes.push_back({width, height, sourceWidth, sourceHeight}); });
    }
    void OnEnd() override {
        Change([&] { ++m_data.ends; });
        if (m_onEnd) m_onEnd();
    }

    void SetOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }

    Snapshot Get() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_data;
    }
    // Waits until the test holds for the recorded reports.
    bool WaitFor(const std::function<bool(const Snapshot&)>& test, DWORD timeoutMs = 15000) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return test(m_data); });
    }

private:
    template <typename Fn>
    void Change(Fn fn) {
        std::lock_guard<std::mutex> guard(m_lock);
        fn();
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    Snapshot m_data;
    std::function<void()> m_onEnd;
};

// A file of the media made for the run with the real player (bin/media-e2e).
inline CString E2EMedia(const wchar_t* name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

// OnEnd comes from the reader thread just before it ends: polls until the
// player no longer counts as playing.
inline bool WaitNotPlaying(CMPlayer& player, DWORD timeoutMs = 5000) {
    DWORD start = GetTickCount();
    while (player.IsPlaying() && GetTickCount() - start < timeoutMs) Sleep(10);
    return !player.IsPlaying();
}

// A hidden top-level window that counts the key and mouse messages it receives.
class ParentWindow {
public:
    ParentWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ParentWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZelvioTestPlayerParent";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ParentWindow() { DestroyWindow(m_hWnd); }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND Get() const { return m_hWnd; }
    int Count(UINT message) const {
        int count = 0;
        for (UINT m : m_received) count += m == message ? 1 : 0;
        return count;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_LBUTTONDBLCLK ||
                     message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN))
            self->m_received.push_back(message);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    std::vector<UINT> m_received;
};

}  // namespace media_tests
