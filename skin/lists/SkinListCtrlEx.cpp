/*
 * Builds a report-style list view from one comma-separated definition text and turns its window
 * messages into calls on a single event sink. Create consumes the definition strictly from front
 * to back, so images, colours, widths and options must stand in the order it pops them.
 * Notifications come back through OnChildNotify, which reports clicks and keys and routes column
 * clicks to the header box or to the sort. Check state lives in the list view's state images
 * alone: rows are read back from there and the header box is recomputed from them. Column keys
 * stay parallel to the columns so that headings can be translated again.
 */
#include "skin/lists/SkinListCtrlEx.h"

#include <cwchar>
#include <cwctype>
#include <new>

#include "framework/Path.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/SkinScrollBar.h"
#include "skin/window/SkinSetup.h"

namespace skinlist {

// Three separate statements fix the order of the pops: red, then green, then blue. The mask wraps
// rather than clamps, so a token of 300 becomes 44.
COLORREF NextColor(CString& definition) {
    int red = TokenToInt(PopCommaToken(definition)) & 0xFF;
    int green = TokenToInt(PopCommaToken(definition)) & 0xFF;
    int blue = TokenToInt(PopCommaToken(definition)) & 0xFF;
    return RGB(red, green, blue);
}

// Only name is lowered here, so the options must already be lower case, as Create makes them. With
// "checkboximage:a.bmp" in the list, "CheckBoxImage:" gives "a.bmp", while the shorter "CheckBox"
// matches the same option and gives "image:a.bmp".
CString FindOption(const std::vector<CString>& options, const wchar_t* name) {
    CString lowered(name);
    lowered.MakeLower();
    for (const CString& option : options) {
        if (option == lowered) return lowered;
        if (option.GetLength() > lowered.GetLength() && option.Left(lowered.GetLength()) == lowered)
            return option.Mid(lowered.GetLength());
    }
    return CString();
}

}  // namespace skinlist

using namespace skinlist;

namespace {

// Counts the terminator, so a heading keeps at most 259 characters.
constexpr int kHeadingChars = 260;
constexpr int kCheckImageSize = 13;

// The state image number sits in bits 12 to 15: 0x2000 gives 2. For check boxes 1 is clear, 2 is
// checked and 0 means the row shows no box.
int StateImage(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12); }

}  // namespace

LRESULT CMessageWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        // A nonzero answer from the scroll-bar library ends the matter; zero lets the notification
        // go on to the ordinary handling.
        LRESULT result = nsSkin::SkinSB_ParentWndProc(m_hWnd, msg, wp, lp);
        if (result) return result;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

// Inside a destructor the call resolves to this class's DestroyWindow, so the scroll bar is
// released while the members still exist.
CSkinListCtrlEx::~CSkinListCtrlEx() {
    if (m_hWnd) DestroyWindow();
}

BOOL CSkinListCtrlEx::Create(HWND parent, const RECT& rect, LPCWSTR definition, const SListColumn* columns,
                             int count) {
    // An object that already has a window is refused as well, so Create succeeds at most once per
    // live window.
    if (!parent || !definition || !columns || count < 1 || m_hWnd) return FALSE;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    if (!m_wndContainer.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, kSkinListContainerId))
        return FALSE;
    CRect outer = m_wndContainer.GetWindowRect();
    // The list is placed in the container's own coordinates, hence the origin 0,0 with the
    // container's size.
    CRect inside(0, 0, outer.Width(), outer.Height());
    // The list shares its image lists: the check-box strip is this object's.
    if (!CreateEx(0, WC_LISTVIEWW, L"",
                  WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS, inside,
                  m_wndContainer, kSkinListId)) {
        m_wndContainer.DestroyWindow();
        return FALSE;
    }
    AttachHeader();
    AddExtendedStyle(LVS_EX_FULLROWSELECT);

    CString text(definition);
    text.Trim();
    PopCommaToken(text);  // a number of no further use
    CString folder;
    if (m_pSettings) {
        wchar_t buffer[MAX_PATH] = {};
        m_pSettings->GetString(L"SkinPath", buffer, MAX_PATH, 0);
        folder = buffer;
        // The image names are appended directly to the folder, so it has to end in a backslash.
        // Without settings the folder stays empty and the names are used as they stand.
        if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
    }
    CString first = folder + PopCommaToken(text);
    CString separator = folder + PopCommaToken(text);
    CString background = folder + PopCommaToken(text);
    SetHeaderBitmaps(first, separator, background);
    NextColor(text);  // a colour of no further use
    // The definition gives the odd rows' colour first, whereas SetRowColors takes the even one
    // first.
    COLORREF odd = NextColor(text);
    COLORREF even = NextColor(text);
    SetRowColors(even, odd);
    const COLORREF textColour = NextColor(text);
    SetTextColor(textColour);
    // The headings in the rows' text colour, not the header's black.
    SetHeaderTextColor(textColour);
    for (int i = 0; i < count; ++i) {
        // One width token is consumed per column even when it is not used; otherwise the options
        // behind the widths would be read from the wrong place.
        int width = TokenToInt(PopCommaToken(text));
        InsertColumn(i, columns[i].m_pszName, columns[i].m_nFormat, width > 0 ? width : columns[i].m_nWidth, -1);
    }
    std::vector<CString> options;
    while (!text.IsEmpty()) {
        CString option = PopCommaToken(text);
        option.MakeLower();
        options.push_back(option);
    }
    SetOptions(options);
    // The skinned scroll bar is the default, and the option word keeps the system's. DestroyWindow
    // undoes this step.
    if (FindOption(options, L"DefScrollBar").IsEmpty()) nsSkin::SkinSB_InitializeScrollBar(m_hWnd);
    return TRUE;
}

// The order matters: the check-box style comes first, then the custom strip replaces the state
// images, and only then does the header box take whichever state list is in force. Without a state
// list the header box stays off.
void CSkinListCtrlEx::SetOptions(const std::vector<CString>& options) {
    if (options.empty()) return;
    if (!FindOption(options, L"CheckBox").IsEmpty()) AddExtendedStyle(LVS_EX_CHECKBOXES);
    CString file = FindOption(options, L"CheckBoxImage:");
    // "CheckBoxImage:" alone names no file.
    if (!file.IsEmpty() && file != L"checkboximage:" && m_pSettings) LoadStateImages(file);
    if (!FindOption(options, L"HeaderCheckBox").IsEmpty()) {
        HIMAGELIST state = GetImageList(LVSIL_STATE);
        if (state) {
            m_bHeaderCheckBox = 1;
            m_header.SetImageList(state);
            UpdateHeaderCheck();
        }
    }
    if (!FindOption(options, L"Sort").IsEmpty()) m_bSortable = TRUE;
}

void CSkinListCtrlEx::LoadStateImages(const CString& file) {
    const CString path = JoinPath(nsSkin::CSkinLocation::FromSetting(m_pSettings).Folder(), file);
    const CBitmap strip(static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (strip.IsNull()) return;  // the list view's own boxes stay
    CImageList images;
    if (images.Create(kCheckImageSize, kCheckImageSize, ILC_COLOR24 | ILC_MASK, 1, 1))
        images.Add(strip, RGB(255, 0, 0));
    // State images count from 1 while the strip counts from 0: state 1 draws image 0 (clear) and
    // state 2 draws image 1 (checked). A strip 26 pixels wide gives exactly these two.
    if (images.GetImageCount() < 2) return;  // a strip without both boxes would hide them
    // The list view shares its image lists, so it frees none of them, not even
    // the check boxes it made itself for LVS_EX_CHECKBOXES: the list it gives
    // back is this object's to free, unless it is the strip already held.
    CImageList replaced;
    HIMAGELIST previous = SetImageList(images.GetSafeHandle(), LVSIL_STATE);
    if (previous && previous != m_stateImages.GetSafeHandle()) replaced.Attach(previous);
    // The header uses the same list, so it is switched over before the old strip is let go.
    if (m_bHeaderCheckBox) m_header.SetImageList(images.GetSafeHandle());
    // Ownership passes to the member, which must keep the strip alive for as long as the list view
    // draws with it.
    m_stateImages.Attach(images.Detach());
}

int CSkinListCtrlEx::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem) {
    CString key(heading);
    CString shown = TranslateHeading(key);
    LVCOLUMNW info = {};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    info.fmt = format;
    info.cx = width;
    info.pszText = const_cast<wchar_t*>(shown.GetString());
    // -1 stands for no subitem index; the field is then left out of the mask.
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    int index = static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                                             reinterpret_cast<LPARAM>(&info)));
    if (index < 0) return -1;
    // The key goes in at the index the list view returned, not the one asked for, so that
    // m_columnKeys[i] always belongs to column i. Update relies on this pairing.
    if (index < static_cast<int>(m_columnKeys.size())) {
        m_columnKeys.insert(m_columnKeys.begin() + index, key);
    } else {
        m_columnKeys.push_back(key);
    }
    return index;
}

CString CSkinListCtrlEx::TranslateHeading(const CString& key) const {
    if (!m_pLanguage) return key;
    // The host writes up to its full buffer size whatever the heading's length;
    // the heading is then cut to what a column shows.
    std::vector<wchar_t> buffer(kLanguageBufferChars, L'\0');
    // At most 259 characters are copied into a zero-filled buffer, so the text is terminated even
    // when the heading is longer.
    wcsncpy(buffer.data(), key.GetString(), kHeadingChars - 1);
    // The section name, when set, takes precedence over the view name as the place to look up the
    // text.
    m_pLanguage->TranslateBuffer(buffer.data(), m_strSection.IsEmpty() ? m_strViewName : m_strSection);
    buffer[kLanguageBufferChars - 1] = L'\0';
    buffer[kHeadingChars - 1] = L'\0';
    return CString(buffer.data());
}

// The sink is told even when the row already had that state. Rows out of range are ignored without
// an event.
void CSkinListCtrlEx::SetCheck(int row, BOOL checked, int) {
    if (row < 0 || row >= GetItemCount()) return;
    SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    Send(SKINLIST_EVT_CHECK, row, checked ? TRUE : FALSE, 0);
}

BOOL CSkinListCtrlEx::GetCheck(int row, int) const {
    if (row < 0 || row >= GetItemCount()) return FALSE;
    return StateImage(GetItemState(row, LVIS_STATEIMAGEMASK)) == 2;
}

// Goes through SetCheck, so the sink receives one check event per row: 500 rows bring 500 events.
void CSkinListCtrlEx::CheckAll(BOOL checked) {
    int count = GetItemCount();
    for (int row = 0; row < count; ++row) SetCheck(row, checked);
}

int CSkinListCtrlEx::HeaderCheckImage() const {
    if (!m_header.m_hWnd || !m_header.GetImageList()) return -1;
    HDITEMW item = {};
    item.mask = HDI_IMAGE;
    if (!m_header.GetItem(0, &item)) return -1;
    return item.iImage;
}

void CSkinListCtrlEx::SetHeaderCheckImage(int image) {
    HDITEMW item = {};
    // The format is read along with the image so that writing it back adds HDF_IMAGE and keeps the
    // column's other flags, such as its alignment.
    item.mask = HDI_IMAGE | HDI_FORMAT;
    if (!m_header.GetItem(0, &item)) return;
    if (item.iImage == image && (item.fmt & HDF_IMAGE)) return;  // painted on every erase: change only what changed
    item.iImage = image;
    item.fmt |= HDF_IMAGE;
    m_header.SetItem(0, &item);
}

// Stops at the first clear row: states 2, 2, 1 give image 0. Rows without a box do not count as
// clear, and an empty list therefore shows the header box checked.
void CSkinListCtrlEx::UpdateHeaderCheck() {
    if (!m_header.m_hWnd || !m_header.GetImageList()) return;
    bool anyClear = false;
    int count = GetItemCount();
    for (int row = 0; row < count && !anyClear; ++row)
        anyClear = StateImage(GetItemState(row, LVIS_STATEIMAGEMASK)) == 1;
    SetHeaderCheckImage(anyClear ? 0 : 1);
}

HIMAGELIST CSkinListCtrlEx::SetImageList(HIMAGELIST list, int kind) {
    HIMAGELIST state = GetImageList(LVSIL_STATE);
    HIMAGELIST previous = reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list)));
    // A list view passes its small images on to its header, which would replace the check boxes
    // there. The header gets the state list back, or none when it has no box.
    if (kind == LVSIL_SMALL && m_header.m_hWnd) m_header.SetImageList(m_bHeaderCheckBox ? state : nullptr);
    return previous;
}

BOOL CSkinListCtrlEx::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Must come before the window is destroyed, while the handle is still valid.
    nsSkin::SkinSB_UnInitializeScrollBar(m_hWnd);
    return CSkinListCtrl::DestroyWindow();
}

// Translates from the stored keys, not from the headings on show, so repeated language changes do
// not build on an earlier translation.
HRESULT STDMETHODCALLTYPE CSkinListCtrlEx::Update(IVantorAppModuleView*, UINT_PTR what) {
    if (what != WM_VIEW_RELOADTEXTS || !m_header.m_hWnd) return S_OK;
    int count = m_header.GetItemCount();
    for (int i = 0; i < count && i < static_cast<int>(m_columnKeys.size()); ++i) {
        CString text = TranslateHeading(m_columnKeys[i]);
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = const_cast<wchar_t*>(text.GetString());
        SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinListCtrlEx::GetName(LPWSTR buffer, int size) {
    if (!buffer) return E_POINTER;
    if (size <= 0) return S_OK;
    // Cuts the name to size - 1 characters and terminates it: "abcdef" with size 4 gives "abc".
    lstrcpynW(buffer, m_strViewName, size);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinListCtrlEx::Destroy() {
    if (m_hWnd) DestroyWindow();
    // The object must have come from new, as in CreateSkinListView, and neither of its pointers
    // may be used after this call.
    delete this;
    return S_OK;
}

void CSkinListCtrlEx::Send(int event, INT_PTR a, INT_PTR b, INT_PTR c) const {
    if (m_pEventSink) m_pEventSink->OnEvent(event, a, b, c);
}

LRESULT CSkinListCtrlEx::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_RBUTTONDOWN: {
        // The list view handles the press first, so the sink finds the selection already updated.
        // The casts to short keep negative coordinates: 0xFFFF arrives as -1.
        LRESULT result = Default();
        Send(SKINLIST_EVT_RBUTTONDOWN, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
             static_cast<INT_PTR>(wp));
        return result;
    }
    case WM_ERASEBKGND:
        // Row changes do not update the header box themselves; it catches up here, whenever the
        // background is erased.
        UpdateHeaderCheck();
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp));
    default:
        return CSkinListCtrl::WindowProc(msg, wp, lp);
    }
}

bool CSkinListCtrlEx::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != WM_NOTIFY) return false;
    NMHDR* header = reinterpret_cast<NMHDR*>(lp);
    // Turns away notifications that other windows, such as the header, send through the same path.
    if (header->hwndFrom != m_hWnd) return false;
    const INT_PTR self = reinterpret_cast<INT_PTR>(this);
    switch (header->code) {
    case NM_DBLCLK:
    case NM_CLICK:
        Send(header->code == NM_CLICK ? SKINLIST_EVT_CLICK : SKINLIST_EVT_DBLCLK, self, lp, 0);
        CheckBoxHit(reinterpret_cast<NMITEMACTIVATE*>(lp));
        *result = 0;
        return true;
    case LVN_KEYDOWN:
        Send(SKINLIST_EVT_KEYDOWN, reinterpret_cast<NMLVKEYDOWN*>(lp)->wVKey, self, lp);
        *result = 0;
        return true;
    case LVN_ENDLABELEDITW:
        // The owner stores the text it accepts; the list view keeps its own.
        Send(SKINLIST_EVT_ENDLABELEDIT, self, lp, 0);
        *result = 0;
        return true;
    case LVN_ITEMCHANGED:
        *result = 0;
        return true;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lp)->iSubItem);
        *result = 0;
        return true;
    default:
        return CSkinListCtrl::OnChildNotify(msg, wp, lp, result);
    }
}

void CSkinListCtrlEx::CheckBoxHit(const NMITEMACTIVATE* activate) {
    if (!activate || !m_pEventSink) return;
    LVHITTESTINFO hit = {};
    hit.pt = activate->ptAction;
    int row = HitTest(&hit);
    if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON) || activate->iSubItem != 0) return;
    // The list view toggles the box after this notification: report the state to come.
    Send(SKINLIST_EVT_CHECK, row, StateImage(GetItemState(row, LVIS_STATEIMAGEMASK)) != 2, 0);
    Invalidate();
}

void CSkinListCtrlEx::OnColumnClick(int column) {
    POINT p;
    // The notification carries no position, so the cursor is asked and mapped to the list's client
    // area to tell the box from the rest of column 0.
    GetCursorPos(&p);
    ScreenToClient(m_hWnd, &p);
    if (m_header.m_hWnd && m_header.GetImageList() && GetItemCount() > 0 && column == 0 && p.x >= 4 &&
        p.x <= 17 && p.y >= 5 && p.y <= 18) {
        // Any image other than 1 turns to checked. The rows then follow the header, and the return
        // keeps a click on the box from sorting.
        int image = HeaderCheckImage() == 1 ? 0 : 1;
        SetHeaderCheckImage(image);
        SetRedraw(FALSE);
        CheckAll(image == 1);
        SetRedraw(TRUE);
        Invalidate();
        return;
    }
    if (!m_bSortable) return;
    SortByColumn(column);
}

void CSkinListCtrlEx::SortByColumn(int column) {
    // A second click on the same column reverses the order; a different column starts ascending
    // again.
    if (column == m_nSortColumn) {
        m_bAscending = !m_bAscending;
    } else {
        m_bAscending = TRUE;
        m_nSortColumn = column;
    }
    int count = GetItemCount();
    // Sized once up front: the rows will hold addresses of these elements, so the vector must not
    // grow or move until the last loop is done.
    std::vector<SSortEntry> entries(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        // The row's own data is saved before the next line overwrites it with the entry's address.
        entries[row] = {GetItemData(row), row, GetItemText(row, column)};
        SetItemData(row, reinterpret_cast<DWORD_PTR>(&entries[row]));
    }
    // LVM_SORTITEMS hands the callback each row's item data, here the entries, so comparing needs
    // no query of a list that is being rearranged. The message returns only after the sort, while
    // the entries still exist.
    SendMessage(LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareCallback));
    // The rows have moved but each took its entry along, so following the pointer restores the
    // right data wherever the row now stands.
    for (int row = 0; row < count; ++row) {
        const SSortEntry* entry = reinterpret_cast<const SSortEntry*>(GetItemData(row));
        if (entry) SetItemData(row, entry->data);
    }
}

int CALLBACK CSkinListCtrlEx::CompareCallback(LPARAM a, LPARAM b, LPARAM self) {
    const CSkinListCtrlEx* list = reinterpret_cast<const CSkinListCtrlEx*>(self);
    const SSortEntry* first = reinterpret_cast<const SSortEntry*>(a);
    const SSortEntry* second = reinterpret_cast<const SSortEntry*>(b);
    if (!list || !first || !second) return 0;
    return list->CompareItems(first, second);
}

int CSkinListCtrlEx::CompareItems(const SSortEntry* a, const SSortEntry* b) const {
    // Compares character codes, not numbers or language order: "10" comes before "9" and "Z"
    // before "a".
    int order = wcscmp(a->text.GetString(), b->text.GetString());
    // Reduced to -1, 0 or 1 so that the negation for descending order cannot overflow.
    order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return m_bAscending ? order : -order;
}

HRESULT CreateSkinListView(IAppSettings* settings, IAppLanguage* language, CSkinListCtrlEx** list, LPCWSTR name,
                           HWND parent, const RECT* rect, LPCWSTR definition, IVantorAppModuleView** view,
                           IVantorEventSink* sink, const SListColumn* columns, int count, LPCWSTR section) {
    // Both outputs are cleared before any check, so every failure leaves them NULL.
    if (list) *list = nullptr;
    if (view) *view = nullptr;
    if (!parent || !list) return E_INVALIDARG;
    CSkinListCtrlEx* built = new (std::nothrow) CSkinListCtrlEx();
    if (!built) return E_OUTOFMEMORY;
    // These must be set before Create, which reads the skin folder from the settings and
    // translates the headings by language and section.
    built->SetSettings(settings);
    built->SetEventSink(sink);
    built->SetViewName(name);
    built->SetSectionName(section);
    built->SetLanguage(language);
    CRect area = rect ? CRect(*rect) : CRect();
    if (!built->Create(parent, area, definition, columns, count)) {
        delete built;
        return E_INVALIDARG;
    }
    *list = built;
    // Both outputs refer to the same object, so it is to be ended once, not once for each pointer.
    if (view) *view = built;
    return S_OK;
}
