// nsSkin::CBitmapComboBox: the skinned combo box on the bitmap button. The face
// shows the current item; a click opens a CSkinListPopup of all items. The
// editable kind has a CSearchEdit child that suggests earlier entries as the user
// types and keeps them in the history file (skin/controls/HistoryFile.h), written as soon
// as an entry is added. nsSkin::CSkinComboBox reports to its dialog by index.
//
// The combo owns its edit; a list it opened deletes itself when it closes.
// g_openListPopup names the one registered suggestion list of the process.
// User-interface thread only.
#pragma once

#include <vector>

#include "framework/Controls.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/ListPopup.h"

extern CSkinListPopup* g_openListPopup;

namespace nsSkin {

class CSearchEdit : public CEdit {
public:
    void SetPopup(CSkinListPopup* popup) { m_pPopup = popup; }
    CSkinListPopup* GetPopup() const { return m_pPopup; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    CSkinListPopup* m_pPopup = nullptr;
};

class CBitmapComboBox : public CBitmapBtn {
public:
    static constexpr DWORD kEditable = 0x10;
    static constexpr UINT kEditId = 10000;
    static constexpr UINT_PTR kCheckTimer = 1;
    static constexpr int kTypedText = -10;

    CBitmapComboBox();
    ~CBitmapComboBox() override;

    BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id = 0);
    int AddString(LPCWSTR text);
    void ResetContent();
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int index);
    void GetLBText(int index, CString& out) const;
    int FindStringExact(int start, LPCWSTR text) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    void SetListColors(COLORREF text, COLORREF listText, COLORREF listBack, COLORREF hotText, COLORREF hotBack,
                       COLORREF frame);
    void SetLayeredList(BOOL layered) { m_bLayeredList = layered; }
    void SetEditFont(CFont* font);
    void MoveEdit(int left, int top, int right, int bottom);
    void SetHistoryFile(const CString& path) { m_strHistoryFile = path; }
    CSearchEdit* GetEdit() const { return m_pEdit; }
    // Sets the edit's text as the combo's own doing: no suggestion pass runs.
    void SetEditTextQuietly(const CString& text);
    bool IsSuggesting() const { return m_bSuggesting != FALSE; }
    const std::vector<CString>& GetMatches() const { return m_matches; }

    virtual LRESULT OnSelect(int index, LPARAM extra);
    BOOL ReadHistory(LPCWSTR path);
    BOOL WriteHistory(LPCWSTR path);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // The first item equal to the text (case-sensitive); -1 for none or no text.
    int ItemOfText(const CString& text) const;
    void OnEditChange();
    void OnEditKillFocus();
    LRESULT OnEditReturn();
    void OnCheckTimer();
    void OpenList();
    // Deletes this combo's registered suggestion list (never another combo's).
    void DropSuggestions();
    // Adds the unwritten entries to the history file; TRUE (and none left) when written.
    BOOL SaveUnwritten();
    bool OwnsRegisteredList() const { return m_pEdit && g_openListPopup && m_pEdit->GetPopup() == g_openListPopup; }

    CSearchEdit* m_pEdit = nullptr;
    RECT m_rcEdit = {};
    std::vector<CString> m_items;
    int m_nCurSel = -1;
    COLORREF m_clrList[5];
    BOOL m_bLayeredList = FALSE;
    std::vector<CString> m_matches;
    CString m_strHistoryFile;
    BOOL m_bSuggesting = FALSE;
    CString m_strLastTyped;
    CString m_strTyped;
    std::vector<CString> m_history;  // what the history file holds, newest first
    std::vector<CString> m_unwritten;  // entered, but the file could not be written yet; oldest first
    BOOL m_bQuietText = FALSE;
    // The list a click opened, NULL when none: it points back to the combo as its
    // owner, so the combo closes it before it goes.
    CSkinListPopup* m_pDropList = nullptr;
};

class CSkinComboBox : public CBitmapComboBox, public SkinControlIdentity {
public:
    LRESULT OnSelect(int index, LPARAM extra) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace nsSkin
