// CVideoPreviewWnd: the small black preview window ("VideoPreview") that the
// effects dialog places among its panels. It holds a black child window over its
// whole client area and a player whose event sink it makes itself from the
// start; when that player reports its video size, the video window is stretched
// over the child window.
//
// The owner creates it as a child from a dialog template of its choice, places,
// shows and destroys it, on the user-interface thread. The player's reports
// arrive on its reader thread and are handed to the window's thread by a posted
// message, which a window already gone never sees.
#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Dialog.h"
#include "media/MPlayer.h"

// Posted by a player's reader thread to the preview: wParam source width, lParam height.
constexpr UINT WM_PREVIEW_VIDEO_SIZE = WM_APP + 3020;

class CVideoPreviewWnd : public CDialog, public IPlayEventSink {
public:
    explicit CVideoPreviewWnd(HWND parent = nullptr);
    ~CVideoPreviewWnd() override;

    BOOL OnInitDialog() override;

    void OnPosition(double, int) override {}
    void OnLength(double) override {}
    void OnVideoSize(int width, int height, int sourceWidth, int sourceHeight) override;
    void OnEnd() override {}

    // The source size of the last video-size report; 0 before one.
    int GetSourceWidth() const { return m_nSourceWidth; }
    int GetSourceHeight() const { return m_nSourceHeight; }
    HWND GetChildWindow() const { return m_wndChild.GetSafeHwnd(); }
    CMPlayer& Player() { return m_player; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void PaintBackground(HDC dc) const;
    void TakeVideoSize(int sourceWidth, int sourceHeight);

    CWnd m_wndChild;
    CMPlayer m_player;
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
    // The window the reader thread posts to; cleared when the window goes.
    std::atomic<HWND> m_hReportTo{nullptr};
};
