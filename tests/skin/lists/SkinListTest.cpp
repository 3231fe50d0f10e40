// The skinned report list and its header in real windows: the view definition
// read token by token, rows in two colours, the header painted from its three
// images, the list's events as the owner's sink receives them (click, double
// click, key, right button, check, rename), the header check box, sorting, and
// the view interface. Images are written by the test into a folder of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/format/SkinFormat.h"
#include "skin/lists/SkinListCtrlEx.h"

namespace {

using skinlist::FindOption;
using skinlist::NextColor;

// Handles every message already queued and returns without waiting, so posted messages and the
// paints they cause are done before a test looks at the result.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A 24-bit bitmap file whose pixel colours come from colourAt(x, y).
void WriteBmp(const CString& path, int width, int height, const std::function<COLORREF(int, int)>& colourAt) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12,
    // a width of 26 needs 78 and takes 80.
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, since a 24-bit bitmap needs no colour table
    // between them.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<BYTE> bits(info.biSizeImage);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A positive height means the bottom row is stored first, so file row 0 of a 20-row
            // image asks colourAt for y = 19. Callers can then count y from the top.
            COLORREF c = colourAt(x, height - 1 - y);
            BYTE* p = &bits[static_cast<size_t>(y * stride + x * 3)];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    FILE* out = _wfopen(path, L"wb");
    // A failed assertion returns from this helper alone; the calling test or folder setup carries
    // on without the file.
    ASSERT_NE(nullptr, out);
    fwrite(&file, sizeof(file), 1, out);
    fwrite(&info, sizeof(info), 1, out);
    fwrite(bits.data(), 1, bits.size(), out);
    fclose(out);
}

// The first three colours fill the header images. kOdd and kEven repeat numbers written out in
// Definition, so the two places must change together.
constexpr COLORREF kFirst = RGB(200, 0, 0);
constexpr COLORREF kSeparator = RGB(0, 0, 200);
constexpr COLORREF kBack = RGB(0, 160, 0);
constexpr COLORREF kOdd = RGB(250, 240, 200);
constexpr COLORREF kEven = RGB(200, 220, 250);

// The test's skin folder: three header images and a check-box strip.
CString SkinFolder() {
    // Runs once per process, on first use, and all tests then share the folder. CreateDirectoryW
    // failing because the folder exists does no harm, as each image is opened for writing from
    // scratch.
    static CString folder = [] {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its path with a backslash, and this one keeps that form, so file names
        // can be appended directly.
        CString path = CString(temp) + L"zelvio-skinlist\\";
        CreateDirectoryW(path, nullptr);
        WriteBmp(path + L"first.bmp", 4, 20, [](int, int) { return kFirst; });
        WriteBmp(path + L"sep.bmp", 2, 20, [](int, int) { return kSeparator; });
        WriteBmp(path + L"back.bmp", 3, 20, [](int, int) { return kBack; });
        WriteBmp(path + L"other.bmp", 3, 20, [](int, int) { return RGB(90, 90, 90); });
        // 13 x 13 clear box, then the checked one; the red corners are transparent.
        WriteBmp(path + L"boxes.bmp", 26, 13, [](int x, int y) {
            // Both boxes are drawn by the same rule on the column within a box: x = 20 is column 7
            // of the second one. Only the second has the tick, a square covering x 17 to 21 and y
            // 4 to 8.
            int cx = x % 13;
            if (cx == 0 && y == 0) return RGB(255, 0, 0);
            bool border = cx == 1 || cx == 11 || y == 1 || y == 11;
            bool tick = x >= 13 && cx > 3 && cx < 9 && y > 3 && y < 9;
            return border || tick ? RGB(0, 0, 0) : RGB(255, 255, 255);
        });
        return path;
    }();
    return folder;
}

// Host settings and translations as the tests set them.
class CFakeHost : public IAppSettings, public IAppLanguage {
public:
    // Setting values by name. A name that is not here reads as an empty string, still with S_OK.
    std::map<std::wstring, std::wstring> values;
    // Put in front of each text passed to TranslateBuffer, so a test can tell by the heading which
    // translation pass produced it.
    std::wstring prefix;
    int longTranslation = 0;  // a translation of this many characters when not 0
    // The section of each TranslateBuffer call in order, with a null section kept as "(null)" so
    // that it differs from an empty one.
    std::vector<std::wstring> sections;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is fixed because the host belongs to the test or its fixture, and no Release may
    // free it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetString(LPCWSTR name, LPWSTR buffer, int size, int) override {
        // Asks count first, since operator[] alone would add an empty entry for every unknown
        // name.
        std::wstring value = values.count(name) ? values[name] : std::wstring();
        lstrcpynW(buffer, value.c_str(), size);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetString(LPCWSTR, LPCWSTR, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterWindow(HWND, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateMenu(HMENU, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateBuffer(LPWSTR buffer, LPCWSTR section) override {
        sections.push_back(section ? section : L"(null)");
        // A long translation replaces the text altogether; the prefix is used only while
        // longTranslation is 0.
        std::wstring text = longTranslation ? std::wstring(static_cast<size_t>(longTranslation), L'x')
                                            : prefix + buffer;
        lstrcpynW(buffer, text.c_str(), kLanguageBufferChars);  // the host's contract: the full buffer
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE TranslateText(LPWSTR buffer, LPCWSTR text, LPCWSTR) override {
        lstrcpynW(buffer, text, kLanguageBufferChars);
        return S_OK;
    }
};

// One recorded event with its raw arguments. Where an argument is a pointer, the structure behind
// it may be gone once the event returns, so later checks compare the pointer but do not read
// through it.
struct SEvent {
    int event;
    INT_PTR a, b, c;
    std::wstring text;  // the edited text of an end of label edit
};

// Keeps events in arrival order and answers 0 to each. Tests clear the vector themselves before
// the step they want to observe.
class CRecordingSink : public IVantorEventSink {
public:
    std::vector<SEvent> events;
    LRESULT STDMETHODCALLTYPE OnEvent(int event, INT_PTR a, INT_PTR b, INT_PTR c) override {
        SEvent e = {event, a, b, c, L""};
        if (event == SKINLIST_EVT_ENDLABELEDIT) {
            const NMLVDISPINFOW* info = reinterpret_cast<const NMLVDISPINFOW*>(b);
            // Copied now, while the notification's structure is still alive. A null text is how
            // the list view reports a cancelled edit.
            e.text = info->item.pszText ? info->item.pszText : L"(none)";
        }
        events.push_back(e);
        return 0;
    }
    int Count(int event) const {
        int n = 0;
        for (const SEvent& e : events) n += e.event == event;
        return n;
    }
};

// The widths all differ, so a column given another column's width would show up in the width
// checks. A test that makes fewer columns uses the first ones.
const SListColumn kColumns[] = {{L"Name", LVCFMT_LEFT, 70}, {L"Status", LVCFMT_LEFT, 60},
                                {L"Size", LVCFMT_LEFT, 50}, {L"Other", LVCFMT_LEFT, 40}};

// "0", three header images, four colours, widths, options.
CString Definition(const wchar_t* widthsAndOptions) {
    // The second colour is kOdd, the third kEven and the last one the text colour. Widths and
    // options come after them, and a null or empty argument adds no comma, so no empty token
    // trails behind.
    return CString(L"1, first.bmp, sep.bmp, back.bmp, 9,9,9, 250,240,200, 200,220,250, 10,20,30") +
           (widthsAndOptions && *widthsAndOptions ? CString(L", ") + widthsAndOptions : CString());
}

// Gives each test a fresh host, sink and visible parent window. A test builds its list with Make;
// a test that destroys the list itself must set it to null, or TearDown would destroy it again.
class SkinListTest : public testing::Test {
protected:
    void SetUp() override {
        host.values[L"SkinPath"] = SkinFolder().GetString();
        // The same folder without its closing backslash, while SkinPath keeps it.
        host.values[L"CurrentSkinPath"] = SkinFolder().Left(SkinFolder().GetLength() - 1).GetString();
        // The window has to be visible because the row colour tests read their pixels back from
        // the screen.
        parent = CreateWindowExW(0, L"STATIC", L"list test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                 30, 30, 420, 320, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    void TearDown() override {
        // The list goes before its parent, while its own windows still exist.
        if (list) list->Destroy();
        list = nullptr;
        DestroyWindow(parent);
        Pump();
    }
    // Creates the list through the factory and stores it in the fixture. The fixture holds one
    // list at a time, so a second Make needs the first list destroyed before it.
    CSkinListCtrlEx* Make(const wchar_t* widthsAndOptions, int columns = 4) {
        RECT rect = {10, 10, 390, 260};
        CString definition = Definition(widthsAndOptions);
        IVantorAppModuleView* view = nullptr;
        EXPECT_EQ(S_OK, CreateSkinListView(&host, &host, &list, L"TestList", parent, &rect, definition, &view,
                                           &sink, kColumns, columns, L"TestSection"));
        // The cast matters: the view interface is a base of the list class and may lie at another
        // address than the object itself.
        EXPECT_EQ(static_cast<IVantorAppModuleView*>(list), view);
        Pump();
        return list;
    }
    void AddRows(std::initializer_list<const wchar_t*> names) {
        // Row data counts up from 10 in the order of adding, so a row can still be recognised
        // after sorting. Each call starts at 10 again, so two calls on one list would repeat
        // values.
        int data = 10;
        for (const wchar_t* name : names) {
            int row = list->InsertItem(list->GetItemCount(), name);
            list->SetItemText(row, 1, CString(name) + L"!");
            list->SetItemData(row, static_cast<DWORD_PTR>(data++));
        }
        Pump();
    }
    // Sends the list's column click the way the list view reports a header click.
    void ColumnClick(int column) {
        NMLISTVIEW click = {};
        click.hdr.hwndFrom = list->m_hWnd;
        click.hdr.idFrom = kSkinListId;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        // Goes to the container because it is the list's parent, the window to which a list view
        // sends its notifications. Sent, not posted, so the sort or check is finished on return.
        SendMessageW(list->ContainerWindow(), WM_NOTIFY, kSkinListId, reinterpret_cast<LPARAM>(&click));
    }
    // Moves the real mouse pointer to a point in the list's client area. ColumnClick carries no
    // position, so header box tests place the pointer first: (10, 10) counts as on the box, (60,
    // 10) as beside it.
    void CursorAt(int x, int y) {
        POINT p = {x, y};
        ClientToScreen(list->m_hWnd, &p);
        SetCursorPos(p.x, p.y);
    }
    // A point 3 pixels inside the left edge of the chosen part of a row, halfway down: a part from
    // left 20, top 24 to bottom 42 gives (23, 33).
    POINT RowPoint(int row, int code) {
        CRect r;
        list->GetItemRect(row, &r, code);
        return {r.left + 3, (r.top + r.bottom) / 2};
    }
    // The column's texts from top to bottom in the present order, which makes a sorted list
    // comparable in one line.
    std::vector<CString> Column(int column) {
        std::vector<CString> texts;
        for (int i = 0; i < list->GetItemCount(); ++i) texts.push_back(list->GetItemText(i, column));
        return texts;
    }

    CFakeHost host;
    CRecordingSink sink;
    HWND parent = nullptr;
    CSkinListCtrlEx* list = nullptr;
};

TEST(SkinListDefinition, TokensNumbersColoursAndOptions) {
    CString text = L"12 ,  a b , ,last";
    // Blanks after a comma are dropped but those before one stay, so the second token is "a b "
    // with its last blank. Two commas with only a blank between them give an empty token.
    EXPECT_STREQ(L"12 ", PopCommaToken(text).GetString()) << "the token is not trimmed";
    EXPECT_STREQ(L"a b ", PopCommaToken(text).GetString());
    EXPECT_STREQ(L"", PopCommaToken(text).GetString());
    EXPECT_STREQ(L"last", PopCommaToken(text).GetString());
    EXPECT_TRUE(text.IsEmpty());
    // Reading past the end yields empty tokens, so a short definition needs no special handling by
    // its reader.
    EXPECT_STREQ(L"", PopCommaToken(text).GetString());

    struct Case { const wchar_t* token; int value; };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "5 6" is 5. Without digits the value is 0.
    const Case numbers[] = {{L"42", 42}, {L"  -7x", -7}, {L"+3", 3}, {L"abc", 0}, {L"", 0}, {L"5 6", 5}};
    for (const Case& c : numbers) EXPECT_EQ(c.value, TokenToInt(c.token)) << c.token;

    CString colours = L"256, 1, 511, 7";
    // 256 keeps its low byte 0 and 511 keeps 255. Just three numbers are taken, so the 7 is left
    // for the next reader.
    EXPECT_EQ(RGB(0, 1, 255), NextColor(colours)) << "each part masked to 8 bits";
    EXPECT_STREQ(L"7", colours.GetString());

    const std::vector<CString> options = {L"checkboximage:boxes.bmp", L"sort", L"headercheckbox"};
    // An option is matched by its beginning, in any case, and the rest is returned. CheckBox
    // therefore also finds the checkboximage option, with "image:boxes.bmp" as the rest.
    EXPECT_STREQ(L"image:boxes.bmp", FindOption(options, L"CheckBox").GetString());
    EXPECT_STREQ(L"boxes.bmp", FindOption(options, L"CheckBoxImage:").GetString());
    // When nothing follows the name, the option itself comes back, because an empty result means
    // that the option is absent.
    EXPECT_STREQ(L"sort", FindOption(options, L"SORT").GetString());
    EXPECT_STREQ(L"headercheckbox", FindOption(options, L"HeaderCheckBox").GetString());
    EXPECT_TRUE(FindOption(options, L"DefScrollBar").IsEmpty());
}

TEST_F(SkinListTest, DefinitionGivesColoursWidthsAndOptions) {
    // A width of 0 keeps the column's own width, and abc reads as 0 too, so columns 1 and 2 stay
    // at 60 and 50.
    Make(L"100, 0, abc, 40, CHECKBOXIMAGE:boxes.bmp, HeaderCheckBox, Sort");
    EXPECT_EQ(kEven, list->EvenRowColor());
    EXPECT_EQ(kOdd, list->OddRowColor());
    EXPECT_EQ(RGB(10, 20, 30), list->GetTextColor());
    EXPECT_EQ(RGB(10, 20, 30), list->Header().m_clrText) << "headings in the rows' text colour";
    EXPECT_EQ(kEven, static_cast<COLORREF>(list->SendMessage(LVM_GETBKCOLOR)));
    const int widths[] = {100, 60, 50, 40};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(widths[i], list->GetColumnWidth(i)) << i;
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES) << "CheckBoxImage: alone switches boxes on";
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    HIMAGELIST state = list->GetImageList(LVSIL_STATE);
    ASSERT_NE(nullptr, state);
    // The strip is 26 pixels wide and gives two images of 13: clear at index 0 and checked at
    // index 1.
    EXPECT_EQ(2, ImageList_GetImageCount(state));
    EXPECT_TRUE(list->HasHeaderCheckBox());
    // The header uses the very same image list handle as the rows, so its box looks like theirs.
    EXPECT_EQ(state, list->Header().GetImageList());
    EXPECT_TRUE(list->IsSortable());
    // The list is no direct child of the owner's window: a container with its own id stands
    // between them and receives the list's notifications.
    EXPECT_EQ(GetParent(list->m_hWnd), list->ContainerWindow());
    EXPECT_EQ(static_cast<int>(kSkinListContainerId), GetDlgCtrlID(list->ContainerWindow()));
    EXPECT_EQ(static_cast<int>(kSkinListId), GetDlgCtrlID(list->m_hWnd));
}

TEST_F(SkinListTest, ColumnsTakeTheirOwnWidthsWithoutAnyGiven) {
    Make(L"");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kColumns[i].m_nWidth, list->GetColumnWidth(i)) << i;
    EXPECT_FALSE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES);
    EXPECT_FALSE(list->IsSortable());
}

TEST_F(SkinListTest, BoxOptionsInAnyCaseAndWithoutTheirImages) {
    // The four zeros are needed, since with four columns the first four tokens are read as widths
    // whatever they contain.
    Make(L"0,0,0,0, checkbox, HeaderCheckBox");
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES);
    // The list view's own boxes make a state list, which the header takes.
    EXPECT_EQ(list->GetImageList(LVSIL_STATE) != nullptr, list->HasHeaderCheckBox());
    list->Destroy();
    list = nullptr;
    Make(L"0,0,0,0, HeaderCheckBox");
    EXPECT_FALSE(list->HasHeaderCheckBox()) << "no state images, no header box";
    list->Destroy();
    list = nullptr;
    // With one width too few, CheckBox itself is read as the fourth width. It has no digits, so it
    // counts as 0 and no option is left.
    Make(L"0,0,0, CheckBox");
    EXPECT_FALSE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES) << "options come after every width";
    list->Destroy();
    list = nullptr;
    Make(L"0,0,0,0, CheckBoxImage:missing.bmp");
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES);
    HIMAGELIST state = list->GetImageList(LVSIL_STATE);
    // The list view may have no state images here, which is accepted; if it has some, both the
    // clear and the checked one must still be there.
    if (state) {
        EXPECT_GE(ImageList_GetImageCount(state), 2) << "a missing strip leaves the list's own boxes";
    }
}

TEST_F(SkinListTest, RowsAlternateTheirColours) {
    Make(L"120, 60, 60, 60, DefScrollBar");
    AddRows({L"a", L"b", L"c", L"d", L"e", L"f"});
    UpdateWindow(parent);
    // Forces erasing and painting before returning, so the pixels read next are those of the
    // finished rows.
    RedrawWindow(list->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // The screen's device context takes screen coordinates, which is why each point goes through
    // ClientToScreen first.
    HDC screen = GetDC(nullptr);
    for (int row = 0; row < 6; ++row) {
        CRect r;
        list->GetItemRect(row, &r, LVIR_BOUNDS);
        POINT p = {r.left + 110, (r.top + r.bottom) / 2};  // past the text, inside column 0
        ClientToScreen(list->m_hWnd, &p);
        EXPECT_EQ(row % 2 ? kOdd : kEven, GetPixel(screen, p.x, p.y)) << "row " << row;
    }
    CRect last;
    list->GetItemRect(5, &last, LVIR_BOUNDS);
    POINT below = {last.left + 50, last.bottom + 15};
    ClientToScreen(list->m_hWnd, &below);
    EXPECT_EQ(kEven, GetPixel(screen, below.x, below.y)) << "below the last row";
    ReleaseDC(nullptr, screen);
}

// The system's selection colours never show: a selected row has the text
// colour behind its texts, in every column, whether the list has the focus or not.
TEST_F(SkinListTest, SelectedRowShowsTheListsColoursTurnedRound) {
    Make(L"120, 60, 60, 60, DefScrollBar");
    AddRows({L"a", L"b", L"c", L"d"});
    // Row 2 is the selected one. Row 1 stays unselected as a control and must keep its odd colour
    // in the same picture.
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    HDC screen = GetDC(nullptr);
    // The pass without focus has to come first, because nothing takes the focus away from the list
    // again.
    for (bool focused : {false, true}) {
        if (focused) ::SetFocus(list->m_hWnd);
        RedrawWindow(list->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        for (int row : {1, 2}) {
            CRect r;
            list->GetItemRect(row, &r, LVIR_BOUNDS);
            // With widths 120, 60, 60, 60 the second point, 230, lies in column 2, which covers
            // 180 to 239.
            for (int x : {r.left + 110, r.left + 230}) {  // past the texts of columns 0 and 2
                POINT p = {x, (r.top + r.bottom) / 2};
                ClientToScreen(list->m_hWnd, &p);
                EXPECT_EQ(row == 2 ? RGB(10, 20, 30) : kOdd, GetPixel(screen, p.x, p.y))
                    << "row " << row << " x " << x << (focused ? " focused" : "");
            }
        }
    }
    ReleaseDC(nullptr, screen);
}

// The header painted into a bitmap of its own size.
struct SHeaderPicture {
    CBitmap bitmap;
    std::vector<COLORREF> pixels;
    int width = 0, height = 0;
    COLORREF At(int x, int y) const {
        // A 32-bit bitmap row needs no padding, so y * width + x finds the pixel. Red is in the
        // high colour byte there but in the low one of a COLORREF: 0x00C80000 becomes RGB(200, 0,
        // 0).
        DWORD v = pixels[static_cast<size_t>(y * width + x)];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
};

// Paints without the screen, so the header need not be visible. If the bitmap cannot be made, only
// this helper returns and the picture stays empty.
void PaintHeader(nsSkin::CSkinHeaderCtrl& header, SHeaderPicture& picture, COLORREF background) {
    CRect client;
    GetClientRect(header.m_hWnd, &client);
    picture.width = client.Width();
    picture.height = client.Height();
    void* bits = nullptr;
    ASSERT_TRUE(picture.bitmap.CreateDIB32(picture.width, picture.height, &bits));
    ::CMemDC dc;
    {
        CSelectObject select(dc, picture.bitmap);
        // Paint fills with the background colour of the device context it is given, so this sets
        // what shows wherever no image is drawn.
        SetBkColor(dc, background);
        header.Paint(dc);
        // GDI may hold drawing calls back in a batch; reading the bitmap's memory directly without
        // this could miss the last of them.
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        picture.pixels.assign(p, p + picture.width * picture.height);
    }
}

TEST_F(SkinListTest, HeaderIsPaintedFromItsThreeImages) {
    Make(L"100, 60, 50, 40");
    auto& header = const_cast<nsSkin::CSkinHeaderCtrl&>(list->Header());
    ASSERT_TRUE(header.HasBitmaps());
    SHeaderPicture picture;
    // This background matches none of the image colours, so a spot the images left open would fail
    // each of the checks below.
    PaintHeader(header, picture, RGB(1, 2, 3));
    int y = picture.height / 2;
    EXPECT_EQ(kFirst, picture.At(1, y)) << "the first column's left edge";
    EXPECT_EQ(kBack, picture.At(50, y)) << "inside a column";
    CRect column0, column1;
    header.GetItemRect(0, &column0);
    header.GetItemRect(1, &column1);
    // The separator image is 2 pixels wide, so in a column of 100 it covers 98 and 99; this checks
    // the first of them and the next line the last one of column 1.
    EXPECT_EQ(kSeparator, picture.At(column0.right - 2, y)) << "the column's right edge";
    EXPECT_EQ(kSeparator, picture.At(column1.right - 1, y));
    // first.bmp is 4 pixels wide and would cover this point if it were drawn at the start of
    // column 1 as well.
    EXPECT_EQ(kBack, picture.At(column1.left + 2, y)) << "other columns start with the background";

    // One missing file changes nothing.
    CString folder = SkinFolder();
    // The three images are taken together or not at all: other.bmp exists, yet the old background
    // stays because the separator is missing.
    EXPECT_FALSE(list->SetHeaderBitmaps(folder + L"first.bmp", folder + L"none.bmp", folder + L"other.bmp"));
    SHeaderPicture again;
    PaintHeader(header, again, RGB(1, 2, 3));
    EXPECT_EQ(kBack, again.At(50, y));
    EXPECT_TRUE(list->SetHeaderBitmaps(folder + L"first.bmp", folder + L"sep.bmp", folder + L"other.bmp"));
    SHeaderPicture changed;
    PaintHeader(header, changed, RGB(1, 2, 3));
    EXPECT_EQ(RGB(90, 90, 90), changed.At(50, y));
}

TEST(SkinHeader, WithoutImagesOnlyTheBackgroundFill) {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    // This list is a local object, not one from the factory, so the test destroys its window by
    // hand, before the parent, and the object goes with the scope.
    CSkinListCtrlEx list;
    CFakeHost host;  // no SkinPath: the header images are not found
    list.SetSettings(&host);
    ASSERT_TRUE(list.Create(parent, CRect(0, 0, 300, 200), Definition(L""), kColumns, 2));
    auto& header = const_cast<nsSkin::CSkinHeaderCtrl&>(list.Header());
    EXPECT_FALSE(header.HasBitmaps());
    SHeaderPicture picture;
    PaintHeader(header, picture, RGB(12, 34, 56));
    // The two columns cover 70 and 60 pixels, so the first three points lie in column 0 and the
    // last in column 1.
    for (int x : {0, 10, 60, 120}) EXPECT_EQ(RGB(12, 34, 56), picture.At(x, picture.height / 2)) << x;
    list.DestroyWindow();
    DestroyWindow(parent);
}

TEST_F(SkinListTest, EventsReachTheSinkWithTheirArguments) {
    Make(L"100, 60, 50, 40, CheckBoxImage:boxes.bmp");
    AddRows({L"one", L"two", L"three"});
    const INT_PTR self = reinterpret_cast<INT_PTR>(list);
    // A point on row 1, used by all mouse steps, so the right button check below expects row 1 to
    // be selected.
    POINT label = RowPoint(1, LVIR_LABEL);
    struct Step {
        const char* what;
        std::function<void()> act;
        int event;
    };
    const Step steps[] = {
        {"click", [&] {
             list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.x, label.y));
             list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
         }, SKINLIST_EVT_CLICK},
        {"double click", [&] {
             list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(label.x, label.y));
             list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
         }, SKINLIST_EVT_DBLCLK},
        {"key", [&] { list->SendMessage(WM_KEYDOWN, VK_DELETE, 0); }, SKINLIST_EVT_KEYDOWN},
        {"right button", [&] {
             // The release is queued before the press is sent, because the list view handles a
             // right press in a loop of its own that waits for the button to come up.
             list->PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(label.x, label.y));
             list->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(label.x, label.y));
         }, SKINLIST_EVT_RBUTTONDOWN},
    };
    for (const Step& step : steps) {
        sink.events.clear();
        step.act();
        Pump();
        // At least one, since a step may cause other events too; the first one with the expected
        // number is examined.
        ASSERT_GE(sink.Count(step.event), 1) << step.what;
        // Points into the sink's vector, so no event may be recorded or cleared while it is in
        // use.
        const SEvent* e = nullptr;
        for (const SEvent& candidate : sink.events) {
            if (candidate.event == step.event) { e = &candidate; break; }
        }
        // The argument order depends on the event: clicks pass the list first, a key passes its
        // code and then the list, and the right button passes x, y and the key flags without the
        // list.
        switch (step.event) {
        case SKINLIST_EVT_CLICK:
        case SKINLIST_EVT_DBLCLK: {
            EXPECT_EQ(self, e->a) << step.what;
            const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(e->b);
            ASSERT_NE(nullptr, activate);
            EXPECT_EQ(0, e->c);
            break;
        }
        case SKINLIST_EVT_KEYDOWN:
            EXPECT_EQ(VK_DELETE, e->a);
            EXPECT_EQ(self, e->b);
            EXPECT_NE(0, e->c);
            break;
        case SKINLIST_EVT_RBUTTONDOWN:
            EXPECT_EQ(label.x, e->a);
            EXPECT_EQ(label.y, e->b);
            EXPECT_EQ(MK_RBUTTON | MK_SHIFT, e->c);
            EXPECT_EQ(1, list->GetNextItem(-1, LVNI_SELECTED)) << "the press selects first";
            break;
        }
    }

    // A click on a row's box reports that row's check.
    sink.events.clear();
    POINT box = RowPoint(2, LVIR_ICON);
    LVHITTESTINFO hit = {};
    hit.pt = box;
    // The list view itself says whether the point is on the box. If it is not, a point 8 pixels
    // into the row is used, which falls inside a 13-pixel box at the row's edge.
    list->HitTest(&hit);
    if (hit.flags & LVHT_ONITEMSTATEICON) {
        box = hit.pt;
    } else {
        CRect r;
        list->GetItemRect(2, &r, LVIR_BOUNDS);
        box = {r.left + 8, (r.top + r.bottom) / 2};
    }
    BOOL before = list->GetCheck(2);
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    Pump();
    EXPECT_NE(before, list->GetCheck(2)) << "the list view toggles its box";
    bool reported = false;
    // Only a check event for row 2 is required; the click may bring other events with it.
    for (const SEvent& e : sink.events) reported |= e.event == SKINLIST_EVT_CHECK && e.a == 2;
    EXPECT_TRUE(reported);

    // Nothing is sent without a sink.
    list->SetEventSink(nullptr);
    sink.events.clear();
    list->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    list->SetCheck(0, TRUE);
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(SkinListTest, RenameReportsTheTextAndLeavesTheRowToTheOwner) {
    Make(L"100, 60, 50, 40");
    AddRows({L"one", L"two"});
    // The list view opens its edit box only with this style set, and the list needs the focus as
    // well.
    list->ModifyStyle(0, LVS_EDITLABELS);
    SetFocus(list->m_hWnd);
    HWND edit = list->EditLabel(1);
    ASSERT_NE(nullptr, edit);
    SetWindowTextW(edit, L"renamed");
    // Return ends the edit and accepts the text, which makes the list view report it.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    ASSERT_EQ(1, sink.Count(SKINLIST_EVT_ENDLABELEDIT));
    const SEvent& e = sink.events.back();
    EXPECT_EQ(reinterpret_cast<INT_PTR>(list), e.a);
    EXPECT_EQ(L"renamed", e.text);
    // The list does not take over the new text by itself: the sink only recorded it, so the row
    // still reads "two".
    EXPECT_STREQ(L"two", list->GetItemText(1, 0).GetString()) << "the owner stores what it accepts";
}

TEST_F(SkinListTest, ChecksAndTheHeaderBox) {
    Make(L"100, 60, 50, 40, CheckBoxImage:boxes.bmp, HeaderCheckBox");
    ASSERT_TRUE(list->HasHeaderCheckBox());
    CursorAt(10, 10);
    // With no rows there is nothing to check, so a click on the header box must stay silent.
    ColumnClick(0);
    EXPECT_TRUE(sink.events.empty()) << "an empty list";

    AddRows({L"a", L"b", L"c"});
    // The header box is brought up to date when the list erases its background. Sending the
    // message directly avoids depending on when a paint happens.
    list->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetDC(nullptr)));
    EXPECT_EQ(0, list->HeaderCheckImage()) << "rows with clear boxes";
    CursorAt(10, 10);
    ColumnClick(0);
    // One event per row, in row order, each with the row in a and the new check in b.
    EXPECT_EQ(3, sink.Count(SKINLIST_EVT_CHECK));
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(list->GetCheck(row)) << row;
    EXPECT_EQ(1, list->HeaderCheckImage());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(row, sink.events[static_cast<size_t>(row)].a);
        EXPECT_EQ(TRUE, sink.events[static_cast<size_t>(row)].b);
    }
    sink.events.clear();
    // All rows are checked now, so the same click clears them.
    ColumnClick(0);
    EXPECT_EQ(3, sink.Count(SKINLIST_EVT_CHECK));
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(list->GetCheck(row)) << row;

    list->CheckAll(TRUE);
    // One clear row is enough to clear the header box; it shows as checked again only when every
    // row is.
    list->SetCheck(1, FALSE);
    HDC screen = GetDC(nullptr);
    list->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen));
    EXPECT_EQ(0, list->HeaderCheckImage());
    list->SetCheck(1, TRUE);
    list->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen));
    EXPECT_EQ(1, list->HeaderCheckImage());
    ReleaseDC(nullptr, screen);

    // Out of range rows.
    sink.events.clear();
    // The rows are 0 to 2. Calls outside them change nothing, send nothing, and read as not
    // checked.
    list->SetCheck(7, TRUE);
    list->SetCheck(-1, TRUE);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_FALSE(list->GetCheck(7));

    // A click outside the box, on a list that does not sort, does nothing.
    CursorAt(60, 10);
    ColumnClick(0);
    EXPECT_TRUE(sink.events.empty());
    // Still the image left by the last erase above, when all rows were checked.
    EXPECT_EQ(1, list->HeaderCheckImage());
}

TEST_F(SkinListTest, ColumnClicksSortTheRowsWithTheirData) {
    Make(L"100, 60, 50, 40, Sort");
    AddRows({L"b", L"a", L"B", L"C"});  // data 10, 11, 12, 13
    CursorAt(200, 100);
    ColumnClick(0);
    // Compared by character code: B is 66, C is 67, a is 97 and b is 98.
    EXPECT_EQ((std::vector<CString>{L"B", L"C", L"a", L"b"}), Column(0)) << "code units: capitals first";
    // B was added third and so carries 12; the data must move with its row, or owners would act on
    // the wrong entry.
    EXPECT_EQ(12u, list->GetItemData(0));
    EXPECT_EQ(13u, list->GetItemData(1));
    EXPECT_EQ(11u, list->GetItemData(2));
    EXPECT_EQ(10u, list->GetItemData(3));
    EXPECT_EQ((std::vector<CString>{L"B!", L"C!", L"a!", L"b!"}), Column(1)) << "rows keep their texts";
    // A second click on the same column turns the order round; a click on another column, as
    // below, starts ascending again.
    ColumnClick(0);
    EXPECT_EQ((std::vector<CString>{L"b", L"a", L"C", L"B"}), Column(0));
    EXPECT_FALSE(list->SortAscending());
    ColumnClick(1);
    EXPECT_TRUE(list->SortAscending());
    EXPECT_EQ(1, list->SortColumn());
    EXPECT_EQ((std::vector<CString>{L"B!", L"C!", L"a!", L"b!"}), Column(1));
    // 10 belongs to "b", the first row added, which now stands last of four.
    EXPECT_EQ(list->FindItemByData(10), 3);
}

TEST_F(SkinListTest, ViewInterfaceNamesTranslatesAndDestroys) {
    // Set before Make, because the headings are translated while the list is created.
    host.prefix = L"T:";
    Make(L"100, 60, 50, 40");
    wchar_t header[64] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = header;
    item.cchTextMax = 64;
    list->Header().GetItem(0, &item);
    EXPECT_STREQ(L"T:Name", header);
    EXPECT_EQ(L"TestSection", host.sections.back());

    EXPECT_EQ(E_POINTER, list->GetName(nullptr, 10));
    // Room for four characters and the terminator: TestList is cut to "Test", and the call still
    // succeeds.
    wchar_t name[5] = {};
    EXPECT_EQ(S_OK, list->GetName(name, 5));
    EXPECT_STREQ(L"Test", name);
    EXPECT_EQ(list->m_hWnd, list->GetHwnd());
    EXPECT_EQ(0, list->OnParentMessage(parent, WM_SIZE, 0, 0));

    host.prefix = L"U:";
    list->Update(nullptr, 12345);
    list->Header().GetItem(0, &item);
    EXPECT_STREQ(L"T:Name", header) << "only a reload of texts translates";
    list->Update(nullptr, WM_VIEW_RELOADTEXTS);
    list->Header().GetItem(3, &item);
    // Translated from the column's original text, not from the heading on show, which would have
    // given "U:T:Other".
    EXPECT_STREQ(L"U:Other", header);

    // A translation longer than a heading is cut, never written past the buffer.
    host.longTranslation = 2047;
    list->Update(nullptr, WM_VIEW_RELOADTEXTS);
    // Larger than any heading, so it is not this buffer that cuts the text read back.
    wchar_t longText[600] = {};
    item.pszText = longText;
    item.cchTextMax = 600;
    list->Header().GetItem(1, &item);
    // A heading holds 260 characters including the terminator.
    EXPECT_EQ(259u, wcslen(longText));

    // Both handles are saved first, since the list is not touched after Destroy.
    HWND window = list->m_hWnd, container = list->ContainerWindow();
    list->Destroy();
    list = nullptr;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(container));
}

TEST_F(SkinListTest, TranslationSectionFallsBackToTheViewName) {
    RECT rect = {0, 0, 200, 100};
    IVantorAppModuleView* view = nullptr;
    // The settings may be null. The empty section in the last argument makes the view's name the
    // section for translation.
    ASSERT_EQ(S_OK, CreateSkinListView(nullptr, &host, &list, L"NamedView", parent, &rect, Definition(L""), &view,
                                       &sink, kColumns, 1, L""));
    EXPECT_EQ(L"NamedView", host.sections.back());
}

TEST_F(SkinListTest, CreationFailuresLeaveNothing) {
    RECT rect = {0, 0, 200, 100};
    // Both pointers start as a value that is not null, so the checks prove that the factory itself
    // clears them on failure.
    IVantorAppModuleView* view = reinterpret_cast<IVantorAppModuleView*>(1);
    CSkinListCtrlEx* made = reinterpret_cast<CSkinListCtrlEx*>(1);
    EXPECT_EQ(E_INVALIDARG, CreateSkinListView(&host, &host, &made, L"x", nullptr, &rect, L"", &view, &sink,
                                               kColumns, 1, L""));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(nullptr, view);
    // This time the parent is valid and the column count is 0; the last call passes columns but a
    // null definition.
    EXPECT_EQ(E_INVALIDARG, CreateSkinListView(&host, &host, &made, L"x", parent, &rect, L"", &view, &sink,
                                               kColumns, 0, L""));
    EXPECT_EQ(nullptr, made) << "a list without window is not handed out";
    EXPECT_EQ(E_INVALIDARG, CreateSkinListView(&host, &host, &made, L"x", parent, &rect, nullptr, &view, &sink,
                                               kColumns, 1, L""));
    // The fixture's parent had no child before, so any child found here would come from a failed
    // call.
    EXPECT_EQ(nullptr, GetWindow(parent, GW_CHILD)) << "no container left behind";
}

}  // namespace
