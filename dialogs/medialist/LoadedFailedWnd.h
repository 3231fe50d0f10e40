// CLoadedFailedWnd: the small modal window that lists the files a media-list
// dialog rejected, one row each with the file's name and the reason. Made on the
// caller's stack, filled, run with DoModal and thrown away; "BtnClose" and
// "BtnOK" close it.
//
// The caller owns the object and gives it an owner window, so that the dialog
// beneath it cannot be used meanwhile. User-interface thread only.
#pragma once

#include <vector>

#include "framework/ListCtrl.h"
#include "dialogs/DialogTemplates.h"

class CLoadedFailedWnd : public CSkinDialogInfo<CSkinDialogEx> {
public:
    explicit CLoadedFailedWnd(HWND owner = nullptr);
    ~CLoadedFailedWnd() override;

    BOOL OnInitDialog() override;
    BOOL OnSkinCommand(LPCWSTR name) override;

    // Tests answer the window through this hook: it runs once the rows are in.
    using ShownHook = void (*)(CLoadedFailedWnd& window);
    static void SetShownHook(ShownHook hook);

    // The list's header, painted on the list's own colour with the skin's font
    // colours instead of the system's white face.
    class CHeader : public CWnd {
    public:
        COLORREF m_crBack = RGB(243, 245, 249);
        COLORREF m_crText = RGB(31, 41, 55);
        COLORREF m_crLine = RGB(174, 185, 203);

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    };

    CListCtrl m_list;
    CHeader m_header;
    std::vector<CString> m_failedNames;    // full paths, in the order of rejection
    std::vector<CString> m_failedReasons;  // untranslated, same index
};
