// CSkinListCtrlEx: the skinned report list as a named view. Optional check boxes
// (with a header check box that mirrors and sets every row), click-to-sort
// columns and translated headings; its look and options come from the view's
// definition text in the owner's skin. It gives its rows no meaning: clicks,
// double clicks, keys, right-button presses, check changes and the end of label
// editing go to one IVantorEventSink, the owner's.
//
// The list window lives in a small container window (CMessageWnd) that is its
// parent and hands notifications to the skin scroll-bar library first.
//
// Made by CreateSkinListView; whoever receives it owns it and ends it through
// Destroy. Settings, language and sink are borrowed. User-interface thread,
// except that another thread may read rows and write row texts through window
// messages (CListCtrl's calls), which then run on this thread.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ModuleInterfaces.h"
#include "framework/ListCtrl.h"
#include "framework/String.h"
#include "skin/lists/SkinListCtrl.h"

// Events of the list, with their three arguments a, b, c.
enum {
    SKINLIST_EVT_DBLCLK = 0,       // the list, NMITEMACTIVATE*, 0
    SKINLIST_EVT_KEYDOWN = 2,      // virtual key, the list, NMLVKEYDOWN*
    SKINLIST_EVT_RBUTTONDOWN = 3,  // x, y (list client), key flags
    SKINLIST_EVT_CLICK = 4,        // the list, NMITEMACTIVATE*, 0
    SKINLIST_EVT_CHECK = 5,        // row, new check state (BOOL), 0
    SKINLIST_EVT_ENDLABELEDIT = 6  // the list, NMLVDISPINFOW*, 0
};

struct IVantorEventSink {
    // The result is ignored.
    virtual LRESULT STDMETHODCALLTYPE OnEvent(int event, INT_PTR a, INT_PTR b, INT_PTR c) = 0;
};

struct SListColumn {
    LPCWSTR m_pszName;  // heading and its translation key
    int m_nFormat;      // LVCFMT_*
    int m_nWidth;       // pixels, when the view definition gives none
};

// Control ids of the container and of the list inside it.
constexpr UINT kSkinListContainerId = 4114;
constexpr UINT kSkinListId = 4105;

// The reading of a view definition, token by token from the front with the
// skin format's PopCommaToken and TokenToInt.
namespace skinlist {
// Three tokens red, green, blue, each masked to 8 bits.
COLORREF NextColor(CString& definition);
// The first option equal to name (lowered), or beginning with it, decides: an
// equal option gives the name, a longer one what follows the name; no match
// gives an empty text.
CString FindOption(const std::vector<CString>& options, const wchar_t* name);
}  // namespace skinlist

class CMessageWnd : public CWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class CSkinListCtrlEx : public nsSkin::CSkinListCtrl, public IVantorAppModuleView {
public:
    CSkinListCtrlEx() = default;
    ~CSkinListCtrlEx() override;

    void SetSettings(IAppSettings* settings) { m_pSettings = settings; }
    void SetLanguage(IAppLanguage* language) { m_pLanguage = language; }
    void SetEventSink(IVantorEventSink* sink) { m_pEventSink = sink; }
    void SetViewName(LPCWSTR name) {
        if (name) m_strViewName = name;
    }
    void SetSectionName(LPCWSTR section) {
        if (section) m_strSection = section;
    }

    // FALSE for a missing argument, no column, or when a window cannot be made.
    virtual BOOL Create(HWND parent, const RECT& rect, LPCWSTR definition, const SListColumn* columns, int count);
    // The lower-case option words of the definition.
    virtual void SetOptions(const std::vector<CString>& options);
    // The translated heading is shown, the untranslated one kept; -1 when refused.
    int InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem);
    virtual void SetCheck(int row, BOOL checked, int reserved = 0);
    virtual BOOL GetCheck(int row, int reserved = 0) const;
    virtual void CheckAll(BOOL checked);
    // Column 0's header box: checked while no row shows a clear box.
    virtual void UpdateHeaderCheck();
    // The previous list of that kind.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind);
    BOOL DestroyWindow() override;

    bool IsSortable() const { return m_bSortable != FALSE; }
    bool HasHeaderCheckBox() const { return m_bHeaderCheckBox != 0; }
    int SortColumn() const { return m_nSortColumn; }
    bool SortAscending() const { return m_bAscending != FALSE; }
    HWND ContainerWindow() const { return m_wndContainer.m_hWnd; }
    HWND HeaderWindow() const { return m_header.m_hWnd; }
    const nsSkin::CSkinHeaderCtrl& Header() const { return m_header; }
    // The header image of column 0 (0 clear, 1 checked), -1 without one.
    int HeaderCheckImage() const;

    // IVantorAppModuleView
    LRESULT STDMETHODCALLTYPE OnParentMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    HRESULT STDMETHODCALLTYPE Update(IVantorAppModuleView* sender, UINT_PTR what) override;
    HWND STDMETHODCALLTYPE GetHwnd() override { return m_hWnd; }
    HRESULT STDMETHODCALLTYPE GetName(LPWSTR buffer, int size) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    // A row of the sort: its data and its text in the sort column, both taken
    // before the list view moves anything.
    struct SSortEntry {
        DWORD_PTR data;
        int index;
        CString text;
    };
    virtual int CompareItems(const SSortEntry* a, const SSortEntry* b) const;

private:
    void Send(int event, INT_PTR a, INT_PTR b, INT_PTR c) const;
    void CheckBoxHit(const NMITEMACTIVATE* activate);
    void OnColumnClick(int column);
    void SortByColumn(int column);
    static int CALLBACK CompareCallback(LPARAM a, LPARAM b, LPARAM self);
    CString TranslateHeading(const CString& key) const;
    void LoadStateImages(const CString& file);
    void SetHeaderCheckImage(int image);

    BOOL m_bAscending = TRUE;
    int m_nSortColumn = -1;
    BOOL m_bSortable = FALSE;
    IAppSettings* m_pSettings = nullptr;
    IAppLanguage* m_pLanguage = nullptr;
    IVantorEventSink* m_pEventSink = nullptr;
    CString m_strViewName;
    CString m_strSection;
    CMessageWnd m_wndContainer;
    std::vector<CString> m_columnKeys;
    BYTE m_bHeaderCheckBox = 0;
    CImageList m_stateImages;
};

// Makes a list view inside parent and hands it out: *list the object (owned by
// the caller), *view (when not NULL) its view interface. E_INVALIDARG for a NULL
// parent or out-pointer, or when the list cannot be made (then *list is NULL and
// nothing is left behind). Settings and language may be NULL.
HRESULT CreateSkinListView(IAppSettings* settings, IAppLanguage* language, CSkinListCtrlEx** list, LPCWSTR name,
                           HWND parent, const RECT* rect, LPCWSTR definition, IVantorAppModuleView** view,
                           IVantorEventSink* sink, const SListColumn* columns, int count, LPCWSTR section);
