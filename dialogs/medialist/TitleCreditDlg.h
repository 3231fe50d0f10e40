// CTitleCreditDlg: the child view in which the user types a movie's title and
// credits. Its multi-line edits (CVtrEdit) come from the skin section
// "<view name>/MULTILINE_EDITS"; clicking into an edit, or leaving it empty,
// ticks the edit's check box ("IncludeTitle" for "MovieTitle", "IncludeCredits"
// for "MovieCredits"), whose state lives in the module's command table. The
// owning dialog reads and writes the texts by edit name.
//
// The view owns its edits (deleted with its window); the view itself belongs to
// its owner's app-view list. User-interface thread only.
#pragma once

#include <map>
#include <memory>

#include "dialogs/DialogTemplates.h"
#include "skin/controls/VtrEdit.h"

class CTitleCreditDlg : public CSkinDialogInfo<CSkinDialogEx> {
public:
    CTitleCreditDlg();
    ~CTitleCreditDlg() override;

    int ReloadTexts(LPCWSTR section) override;
    void SetupSkin(LPCWSTR section) override;
    BOOL OnSkinCommand(LPCWSTR name) override;

    // FALSE, text untouched, when no edit has the name; else the edit's lines
    // (joined with CR LF) are appended to text.
    virtual BOOL GetText(const CString& name, CString& text);
    // CR LF pairs in text become lines; nothing for an unknown name.
    virtual void SetText(const CString& name, const CString& text);

    // Both boxes clear (refreshed), both edits empty.
    void Reset();

    // The edit of that name (exact match), or NULL.
    CVtrEdit* FindVtrEdit(const CString& name) const;
    size_t EditCount() const { return m_edits.size(); }

    static constexpr int kEditValueChars = 255;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateEdits();
    void DeleteEdits();
    void ToggleInclude(LPCWSTR box, BOOL tick);
    LRESULT OnEditNotify(WPARAM wp, LPARAM lp);

    std::map<CString, std::unique_ptr<CVtrEdit>> m_edits;
    std::map<CString, CString> m_placeholders;  // untranslated, by edit name
};
