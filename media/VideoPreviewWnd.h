// CVideoPreviewWnd: the small black preview window ("VideoPreview") that the
// effects dialog places among its panels. It holds a black child window over its
// whole client area and a player whose event sink it makes itself from the
// start; when that player reports its video size, the video window is stretched
// over the child window.
//
// The owner creates it as a child from a dialog template of its choice, places,
// shows and destroys it, on the user-interface thread. The player's reports
// reach the window's thread through its CPlayerReports; none comes once the
// window is gone.
#pragma once

#include <windows.h>

#include "framework/Dialog.h"
#include "media/MPlayer.h"
#include "media/PlayerReports.h"

class CVideoPreviewWnd : public CDialog {
public:
    explicit CVideoPreviewWnd(HWND parent = nullptr);
    ~CVideoPreviewWnd() override;

    BOOL OnInitDialog() override;

    // The source size of the last video-size report; 0 before one.
    int GetSourceWidth() const { return m_nSourceWidth; }
    int GetSourceHeight() const { return m_nSourceHeight; }
    HWND GetChildWindow() const { return m_wndChild.GetSafeHwnd(); }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void PaintBackground(HDC dc) const;
    void TakeVideoSize(int sourceWidth, int sourceHeight);

    CWnd m_wndChild;
    CMPlayer m_player;
    // Only the video size is acted on.
    CPlayerReports m_reports{m_player, {nullptr, nullptr, [this](int, int, int sourceWidth, int sourceHeight) {
                                            TakeVideoSize(sourceWidth, sourceHeight);
                                        }, nullptr}};
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
};
