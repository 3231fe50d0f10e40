// CReadyWindow: the owner window of a snapshot worker in the thumbnail tests and
// benchmark. A message-only window that records every WM_SNAPSHOT_READY it gets
// (job id, path, arrival tick) and pumps messages until enough arrived. The
// worker sends its reports from its own thread; they arrive, and are read, on
// the thread that made the window.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"
#include "media/SnapshotWorker.h"

class CReadyWindow {
public:
    struct SReport {
        int id;
        CString path;
        ULONGLONG tick;
    };
    std::vector<SReport> reports;

    CReadyWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZelvioSnapshotProbe";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CReadyWindow() { DestroyWindow(m_hwnd); }
    CReadyWindow(const CReadyWindow&) = delete;
    CReadyWindow& operator=(const CReadyWindow&) = delete;
    HWND Handle() const { return m_hwnd; }

    // Serves messages until count reports came or ms passed.
    void PumpUntil(size_t count, DWORD ms) {
        ULONGLONG end = GetTickCount64() + ms;
        while (reports.size() < count && GetTickCount64() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<CReadyWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg == WM_SNAPSHOT_READY && self) {
            self->reports.push_back({static_cast<int>(wp), reinterpret_cast<LPCWSTR>(lp), GetTickCount64()});
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND m_hwnd = nullptr;
};
