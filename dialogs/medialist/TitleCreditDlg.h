// CTitleCreditDlg: the child view in which the user types a movie's title and
// credits. Its multi-line edits (CVtrEdit) come from the skin section
// "<view name>/MULTILINE_EDITS"; clicking into an edit, or leaving it empty,
// ticks the edit's check box ("IncludeTitle" for "MovieTitle", "IncludeCredits"
// for "MovieCredits" in the skin), whose state lives in the module's command
// table under the entries the owning dialog names: each dialog's boxes keep
// their own states. The owning dialog reads and writes the texts by edit name,
// as the edits hold them.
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

    // FALSE, text untouched, when no edit has the name; else the edit's text,
    // as the edit holds it (its line breaks as typed or set, none where the
    // edit only wraps a long line), is appended to text.
    virtual BOOL GetText(const CString& name, CString& text);
    // The edit's text becomes text as it is; nothing for an unknown name.
    virtual void SetText(const CString& name, const CString& text);

    // Both boxes clear (refreshed), both edits empty.
    void Reset();

    // The command entries that hold the states of the skin's boxes
    // "IncludeTitle" and "IncludeCredits" in this view (by default those
    // names); the boxes are named after them from here on.
    void SetIncludeEntries(LPCWSTR title, LPCWSTR credits);
    const CString& TitleEntry() const { return m_strTitleEntry; }
    const CString& CreditsEntry() const { return m_strCreditsEntry; }

    // The edit of that name (exact match), or NULL.
    CVtrEdit* FindVtrEdit(const CString& name) const;
    size_t EditCount() const { return m_edits.size(); }

    static constexpr int kEditValueChars = 255;
    // The boxes' names in the skin.
    static constexpr wchar_t kTitleBox[] = L"IncludeTitle";
    static constexpr wchar_t kCreditsBox[] = L"IncludeCredits";

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateEdits();
    void DeleteEdits();
    void ToggleInclude(LPCWSTR box, BOOL tick);
    LRESULT OnEditNotify(WPARAM wp, LPARAM lp);
    // Names the skin's boxes after the entries that hold their states.
    void NameIncludeBoxes();

    std::map<CString, std::unique_ptr<CVtrEdit>> m_edits;
    std::map<CString, CString> m_placeholders;  // untranslated, by edit name
    CString m_strTitleEntry = kTitleBox;
    CString m_strCreditsEntry = kCreditsBox;
};
