// CSkinListPopup: the drop-down list a skinned combo box opens under itself (all
// items on a click, or suggestions under the edit while typing). A borderless
// popup that sizes itself to its items, draws them, highlights the row under the
// mouse and, when it closes by itself, posts WM_COMBO_SELECT to its owner and
// deletes itself. Its creator may delete it instead: that closes it silently.
//
// User-interface thread only. The creator keeps the pointer only to close the
// list or to compare it with the focus; it becomes invalid when the list closes.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/GdiObject.h"
#include "framework/Library.h"
#include "framework/Wnd.h"

constexpr UINT WM_COMBO_EDIT_RETURN = WM_USER + 1000;
constexpr UINT WM_COMBO_TEXT_ENTERED = WM_USER + 1001;
constexpr UINT WM_COMBO_SELECT = WM_APP + 1001;

class CSkinListPopup : public CWnd {
public:
    CSkinListPopup(const RECT* anchor, const std::vector<CString>* items, LPARAM extra, CWnd* owner, BOOL layered,
                   COLORREF text, COLORREF back, COLORREF hotText, COLORREF hotBack, COLORREF frame,
                   BOOL keepOnOwnerFocus, CSkinListPopup** out);
    ~CSkinListPopup() override;

    int GetCurrent() const { return m_nCurrent; }
    void SetCurrent(int index);
    void Choose(int index);
    bool IsClosing() const { return m_bClosing != FALSE; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The list has no scroll bar: it shows at most this many rows, and only the
    // rows shown can be highlighted or chosen.
    static constexpr int kMaxDrawnRows = 11;
    int ShownRows() const { return GetCount() < kMaxDrawnRows ? GetCount() : kMaxDrawnRows; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PostNcDestroy() override { delete this; }
    virtual void OnClick(POINT* client);
    virtual void DrawItem(DRAWITEMSTRUCT* item);

private:
    void Layout();
    void Paint(HDC dc);
    void Close();

    COLORREF m_clrFrame;
    CLibrary m_user32;
    CRgn m_rgnWindow;
    CBrush m_brBack;
    std::vector<CString> m_items;
    COLORREF m_clrText, m_clrBack, m_clrHotText, m_clrHotBack;
    BYTE m_nAlphaPercent = 80;
    int m_nCurrent = -1;
    LPARAM m_lExtra;
    // The owner by handle: the list may outlive the owner's object (a combo box
    // deleted while its list is open), and then must not touch it.
    HWND m_hOwner;
    RECT m_rcAnchor;
    BOOL m_bKeepOnOwnerFocus;
    BOOL m_bClosing = FALSE;
    CSkinListPopup** m_out;
};
