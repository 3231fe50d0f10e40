// CPlayWndT: the merge dialog's preview window ("PlayWndM"). It plays one file
// of the merge list through its own CMPlayer into the skin's "PlayerRect",
// shows the position as "MediaTime" and on the slider "PlayProgressMM", seeks
// when the slider moves, and answers "PlayPause" and "StopPlay". Those four
// controls are entries of the module's command table.
//
// A second mode for still images (SetFile with an image) steps through
// m_images on a 10 ms timer; the merge list never holds images, so nothing
// fills that list and with no images the mode shows nothing.
//
// The window belongs to its owner dialog's app-view list. Everything runs on the
// user-interface thread: the player's reports reach it there through its
// CPlayerReports (media/PlayerReports.h).
#pragma once

#include <vector>

#include "framework/GdiObject.h"
#include "media/MPlayer.h"
#include "media/PlayerReports.h"
#include "dialogs/DialogTemplates.h"

template <class Module>
class CPlayWndT : public CSkinDialogChildT<CSkinDialogEx, Module> {
public:
    static constexpr UINT_PTR IMAGE_TIMER_ID = 1001;
    static constexpr UINT IMAGE_TIMER_MS = 10;

    CPlayWndT() = default;
    ~CPlayWndT() override;

    // Sets the file for the next play; a running preview goes on.
    void SetFile(LPCWSTR path);
    const CString& GetFile() const { return m_strFile; }
    void Play();
    void PlayPause();
    void Stop();
    bool IsImageMode() const { return m_bImageMode != FALSE; }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }
    const RECT& PlayerRect() const { return m_rcPlayer; }
    // Paint messages that reached the window (tests watch that painting settles).
    int PaintCount() const { return m_nPaints; }

    BOOL OnInitDialog() override;
    BOOL OnSkinCommand(LPCWSTR name) override;
    BOOL OnSkinSlider(LPCWSTR name, int code, int pos) override;

    // The player's reports (and the image mode's), on the window's thread; the
    // video keeps the player rectangle whatever size the player reports.
    void OnPosition(double seconds, int percent);
    void OnLength(double seconds);
    void OnEnd();

    std::vector<CString> m_images;  // the image mode's pictures, in order

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void DrawImage();
    void OnImageTimer();
    void PlayImages();
    int ImageCount() const;
    void SetTextEntry(LPCWSTR name, const CString& text);
    void SetPlayPause(int first, int second);

    BOOL m_bImageMode = FALSE;
    CMPlayer m_player;
    CPlayerReports m_reports{m_player,
                             {[this](double seconds, int percent) { OnPosition(seconds, percent); },
                              [this](double seconds) { OnLength(seconds); }, nullptr, [this] { OnEnd(); }}};
    RECT m_rcPlayer = {};
    CString m_strFile;
    int m_nLength = 1;
    BOOL m_bImageTimer = FALSE;
    int m_nImageIndex = 0;
    int m_nTicks = 0;
    int m_nImageShowTime = 0;
    int m_nLimitImgPlay = 0;
    CBitmap m_bmpImage;
    int m_nPaints = 0;
};

using CPlayWnd = CPlayWndT<IDialogModule>;
extern template class CPlayWndT<IDialogModule>;
