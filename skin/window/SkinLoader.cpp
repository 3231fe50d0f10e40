// The skin-reading side of nsSkin::CSkinDialog: the dialog's own keys, the
// current skin file, the control sections, the window's shape and the reloading
// of texts; the input controls' sections are skin/window/SkinLoaderInput.cpp.
#include <memory>
#include <optional>

#include "framework/DC.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/window/SkinDialog.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"

namespace nsSkin {

namespace {

// Turns a skin's ini entries into a dialog's images, child controls and window shape. LoadSkin
// destroys the old controls, loads the full-size state images, then has LoadSkinControls run the
// section loaders, which cut control faces out of those images, so the images must come first. A
// loader parses an entry into a plain struct, builds the control, and moves it into the dialog's
// list as the last step, so a failed entry leaves nothing behind. SetSkinPath chooses the file and
// section but loads no controls itself. ReloadTexts later finds entries again through each
// control's m_nIndex and refreshes texts without rebuilding.
const COLORREF kWhite = RGB(255, 255, 255);
// Red is the key colour in the masks of single controls; the dialog's ResizingMask image is keyed
// on kWhite instead.
const COLORREF kRegionKey = RGB(255, 0, 0);
const COLORREF kTolerance = 0x101010;

// Removes a leading "group" (any case) and reports whether it was there.
bool StripGroupPrefix(CString& text) {
    // The length test comes first, so shorter text is left alone. "GroupPlay" becomes "Play" and
    // gives true; "group" alone becomes empty and still gives true.
    if (text.GetLength() < 5 || text.Left(5).CompareNoCase(L"group") != 0) return false;
    text = text.Mid(5);
    return true;
}

// A window region from a named image-list piece, the key colour lying outside;
// NULL when the name is empty or the piece does not load.
HRGN RegionFromSkinImage(const CString& name, COLORREF key) {
    // The caller owns the returned region and must delete it or hand it to a window.
    if (name.IsEmpty()) return nullptr;
    CBitmap mask;
    if (!LoadSkinBitmap(name, &mask)) return nullptr;
    return CreateRgnFromBitmap(mask, key, kTolerance);
}

CString SectionOf(const CString& dialogSection, const wchar_t* suffix) { return dialogSection + suffix; }

// Tries the skin's own cursor file, then the hand cursor, then the system arrow, so a missing key
// or an unreadable file still leaves a usable cursor.
HCURSOR LoadSkinCursor(const CIniReader& ini, const CString& folder) {
    CString name;
    ini.GetString(name, L"SKININFO", L"CursorFileName");
    HCURSOR cursor = nullptr;
    if (!name.IsEmpty()) cursor = LoadCursorFromFileW(folder + name);
    if (!cursor) cursor = CSkinDialog::LoadHandCursor();
    if (!cursor) cursor = LoadCursorW(nullptr, IDC_ARROW);
    return cursor;
}

}  // namespace

void CSkinDialog::LoadSkin() {
    // The dialog's own keys: images, window type, colours and frame; then the
    // control sections and the window's shape.
    const bool visible = m_hWnd && IsWindowVisible();
    if (visible) ShowWindow(SW_HIDE);
    DestroySkinControls();
    CIniReader ini(g_skinIniPath);
    CString folder;
    GetSkinFolder(folder, g_skinIniPath);
    const wchar_t* section = m_strSkinSection;
    CString main, over, down, disabled, noPanel, type, colour;
    ini.GetString(main, section, L"Main");
    ini.GetString(type, section, L"Windowtype");
    ini.GetString(over, section, L"Over", main);
    ini.GetString(down, section, L"Down", main);
    ini.GetString(disabled, section, L"Disabled", main);
    ini.GetString(noPanel, section, L"NormalNoAdvancedPanel");
    CString frame[4];
    const wchar_t* frameKeys[] = {L"TopParam", L"LeftParam", L"BottomParam", L"RightParam"};
    for (int i = 0; i < 4; ++i) ini.GetString(frame[i], section, frameKeys[i]);
    ini.GetString(colour, section, L"OtherColor");
    if (!colour.IsEmpty()) m_crOtherColor = ParseColor(colour);
    ini.GetString(colour, section, L"BKColor");
    if (!colour.IsEmpty()) m_crBkColor = ParseColor(colour);
    m_nWindowType = TokenToInt(type);

    if (!main.IsEmpty()) LoadImageFile(folder + main, &m_bmpMain, nullptr);
    if (!over.IsEmpty()) LoadImageFile(folder + over, &m_bmpOver, nullptr);
    if (!down.IsEmpty()) LoadImageFile(folder + down, &m_bmpDown, nullptr);
    if (!disabled.IsEmpty()) LoadImageFile(folder + disabled, &m_bmpDisabled, nullptr);
    if (!noPanel.IsEmpty()) LoadImageFile(folder + noPanel, &m_bmpNormalNoPanel, nullptr);
    UnpackKeptStatePictures();  // what did not load stands as it was, before pieces are cut from it
    const FrameEdgeKind order[] = {kEdgeTop, kEdgeLeft, kEdgeBottom, kEdgeRight};
    // The pieces are cut from one reading of the main picture's pixels.
    std::optional<CDibRows> mainRows;
    for (int i = 0; i < 4; ++i) {
        if (!frame[i].IsEmpty() && !mainRows) mainRows.emplace(m_bmpMain);
        LoadFrameEdge(order[i], frame[i], mainRows ? &*mainRows : nullptr);
    }
    UnpackKeptFramePictures();
    LoadSkinControls(ini, folder);
    if (visible) ShowWindow(SW_SHOW);
}

// Selects the skin without rebuilding the dialog; LoadSkin must follow for the new section to
// show. The path is a global shared by dialogs, while the section belongs to this one.
void CSkinDialog::SetSkinPath(LPCWSTR iniPath, LPCWSTR section) {
    CString path(iniPath);
    // The image, enumeration and font managers are loaded again only when the path differs, so
    // changing just the section is cheap, but edits to the same file are not picked up here. The
    // comparison is case-sensitive: the same file in other letter case counts as a new path.
    if (path != g_skinIniPath) {
        g_skinImageListManager.SetSkinPath(path);
        g_skinEnumManager.Load(path);
        g_skinFontManager.Load(path, m_hWnd);
    }
    g_skinIniPath = path;
    m_strSkinSection = section;
}

void CSkinDialog::LoadSkinControls(CIniReader& ini, const CString& folder) {
    m_hSkinCursor = LoadSkinCursor(ini, folder);
    // The global follows the dialog loaded last, while m_hSkinCursor keeps this dialog's own
    // cursor.
    g_hSkinCursor = m_hSkinCursor;

    LoadButtons(ini);
    LoadLabels(ini);
    LoadSliders(ini);
    LoadProgressBars(ini);
    LoadEdits(ini);
    LoadListBoxes(ini);
    LoadComboBoxes(ini);
    LoadSkinStrings(ini);

    // Comes before the ResizingMask step, so if a skin has both, the later region and size are the
    // ones that stay.
    if (m_nWindowType == 1) ApplyWindowMask(L"MaskNoAdvancedPanel");

    CString resizing;
    ini.GetString(resizing, m_strSkinSection, L"ResizingMask");
    // From here on the resizing mask is optional: a missing key, window, image or region ends the
    // method early and leaves m_bResizingMask unset by it.
    if (resizing.IsEmpty() || !m_hWnd) return;
    CBitmap mask;
    if (!LoadImageFile(folder + resizing, &mask, nullptr)) return;
    HRGN region = CreateRgnFromBitmap(mask, kWhite, kTolerance);
    if (!region) return;
    RECT box = {};
    GetRgnBox(region, &box);
    // The window takes the size of the region's bounding box: a box from (0,0) to (300,200) gives
    // 300 by 200. The zero position and the null order argument are ignored because of the two
    // flags.
    SetWindowPos(nullptr, 0, 0, box.right - box.left, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowRgn(m_hWnd, region, FALSE);  // the window owns the region now
    m_bResizingMask = TRUE;
}

// Shapes and sizes the window from the image named by the given key of the dialog's section.
// Returns FALSE, with the panel flag and the window untouched, when the key is empty or its image
// does not load.
BOOL CSkinDialog::ApplyWindowMask(CString maskKey) {
    CIniReader ini(g_skinIniPath);
    CString file;
    ini.GetString(file, m_strSkinSection, maskKey);
    if (file.IsEmpty()) return FALSE;
    CString folder;
    GetSkinFolder(folder, g_skinIniPath);
    CBitmap mask;
    SIZE size = {};
    if (!LoadImageFile(folder + file, &mask, &size)) return FALSE;
    // Set only after the image has loaded. The key name itself decides the state:
    // MaskNoAdvancedPanel in any letter case means no panel, and any other key means the panel is
    // there.
    m_bAdvancedPanel = maskKey.CompareNoCase(L"MaskNoAdvancedPanel") == 0 ? FALSE : TRUE;
    CString offsetText;
    ini.GetString(offsetText, m_strSkinSection, L"MaskOffsetSize");
    POINT offset = {0, 0};
    // The x part is taken from the text first, then y. Without the key both stay 0 and the window
    // gets exactly the image's size.
    if (!offsetText.IsEmpty()) {
        offset.x = PopIntToken(offsetText);
        offset.y = PopIntToken(offsetText);
    }
    SetWindowRgnFromBitmap(&mask, &offset);
    if (!m_hWnd) return TRUE;
    // The top-left corner stays where it is and only the size changes. A 400 by 300 mask with
    // offsets 4 and 6 makes the window 404 by 306.
    CRect window = GetWindowRect();
    ::MoveWindow(m_hWnd, window.left, window.top, size.cx + offset.x, size.cy + offset.y, TRUE);
    CString invalid;
    // The key is looked up in exactly this spelling, so skin files have to use it too. It may hold
    // one or two rectangles: parsing the first takes it off the text, and whatever remains is read
    // as the second.
    ini.GetString(invalid, m_strSkinSection, L"InvalidteRect");
    if (!invalid.IsEmpty()) {
        CRect first;
        ParseRect(first, invalid);
        ::InvalidateRect(m_hWnd, &first, TRUE);
        if (!invalid.IsEmpty()) {
            CRect second;
            ParseRect(second, invalid);
            ::InvalidateRect(m_hWnd, &second, TRUE);
        }
    }
    return TRUE;
}

namespace {

// One line of the "/BUTTONS" section, split into fields. The enum fields hold names of
// enumerations, not images or texts themselves.
struct SButtonEntry {
    CString name;
    CRect rect;
    CString tip;
    bool group = false;
    bool checked = false;
    CString mask;
    CString imageEnum, tipEnum;
    CString caption, font, textEnum;
};

// Fields are taken off the front one after another, so the order of these statements is the file
// format. The value is a copy, which lets ReloadTexts parse the same entry again from a const
// string. Tabs become spaces first.
SButtonEntry ParseButton(CString value) {
    value.Replace(L"\t", L" ");
    SButtonEntry e;
    e.name = PopToken(value).MakeUpper();
    ParseRect(e.rect, value);
    e.tip = PopToken(value);
    // A "group" prefix on the tip is a flag, not text: "groupPlay" gives group true and the tip
    // "Play".
    e.group = StripGroupPrefix(e.tip);
    CString check = PopToken(value);
    // Only a capital T counts: "TRUE" starts the button checked, "true" or "1" does not.
    e.checked = !check.IsEmpty() && check[0] == L'T';
    e.mask = PopToken(value).MakeUpper();
    e.imageEnum = PopToken(value);
    e.tipEnum = PopToken(value);
    e.caption = PopToken(value);
    e.font = PopToken(value);
    e.textEnum = PopToken(value);
    return e;
}

// Copies a skin font's look onto a button. If the font has no readable LOGFONT the button keeps
// its current face, but colours, shadow, margins and offsets are still applied.
void ApplyButtonFont(CSkinButton& button, const SKIN_FONT_INFO& info) {
    LOGFONTW font = {};
    if (info.pFont && info.pFont->GetLogFont(&font)) button.SetFont(&font);
    button.SetTextColors(&info.clrText[0], &info.clrText[1], &info.clrText[2], &info.clrText[3], &info.clrShadow);
    button.SetShadow(info.bShadow);
    button.SetTextFormat(info.nFormat);
    button.SetTextMargins(&info.rcMargin);
    button.SetStateOffsets(&info.rcOverOffset, &info.rcDownOffset);
    button.SetShadowOffset(&info.ptShadowOffset);
}

}  // namespace

void CSkinDialog::LoadButtons(CIniReader& ini) {
    const BOOL fade = ini.GetInt(m_strSkinSection, L"ButtonAlpha", 0) != 0;
    ReadNumberedUntilEmpty(ini, SectionOf(m_strSkinSection, L"/BUTTONS"), [&](int index, CString& value) {
        SButtonEntry e = ParseButton(value);
        auto button = std::make_unique<CSkinButton>();
        // Returning from the lambda skips just this entry and frees the button. Without a dialog
        // window the button is kept, but has no window of its own.
        if (m_hWnd && !button->CreateButton(L"", e.rect, m_hWnd)) return;
        button->SetBitmapsFromRect(e.rect, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
        button->m_strName = e.name;
        // The entry's index, not the position in m_buttons; the two drift apart once an entry is
        // skipped. ReloadTexts builds the key as m_nIndex + 1, so index 0 belongs to key "1".
        button->m_nIndex = index;
        button->m_rcSkin = e.rect;
        button->m_strImageEnum = e.imageEnum;
        button->m_strTipEnum = e.tipEnum;
        button->m_strTextEnum = e.textEnum;
        button->m_bImageGroup = e.group;
        // The tip is translated before the extra text is appended, because the lookup needs the
        // tip exactly as the skin gives it.
        TranslateString(e.tip, nullptr);
        e.tip += GetToolTipExtra(e.name);
        RegisterToolTip(button->m_hWnd, e.tip);
        button->SetFadeEnabled(fade);
        button->SetCheck(e.checked ? 1 : 0);
        CRgn region(RegionFromSkinImage(e.mask, kRegionKey));
        // Detach passes the handle to the button; otherwise the CRgn would delete it at the end of
        // the scope. With no button window the CRgn keeps the region and frees it.
        if (!region.IsNull() && button->m_hWnd) button->SetRegion(static_cast<HRGN>(region.Detach()), TRUE);
        // The font entry is looked up only for a button with a caption; for one drawn purely from
        // images the font field has no effect.
        if (!e.caption.IsEmpty()) {
            TranslateString(e.caption, nullptr);
            if (button->m_hWnd) button->SetWindowText(e.caption);
            if (const SKIN_FONT_INFO* info = g_skinFontManager.GetFont(e.font)) ApplyButtonFont(*button, *info);
        }
        m_buttons.push_back(std::move(button));
    });
}

namespace {

// One line of "/PROGRESSINFO". A bar reports drags unless the entry says otherwise.
struct SProgressEntry {
    CString name, tip;
    CRect rect;
    bool horizontal = false;
    CString mask, imageEnum;
    bool notifyDrag = true;
    int readOnly = 0;
};

// Here the tip stands before the rectangle, unlike in a button's entry, and the name keeps its
// letter case.
SProgressEntry ParseProgress(CString value) {
    SProgressEntry e;
    e.name = PopToken(value);
    e.tip = PopToken(value);
    ParseRect(e.rect, value);
    CString orientation = PopToken(value);
    // The token is not made upper case, so only a capital H gives a horizontal bar; a lower-case h
    // leaves it vertical.
    e.horizontal = !orientation.IsEmpty() && orientation[0] == L'H';
    e.mask = PopToken(value);
    e.imageEnum = PopToken(value);
    CString drag = PopToken(value);
    // Only a token starting with 0 turns notification off; an absent field or "1" leaves it on.
    e.notifyDrag = drag.IsEmpty() || drag[0] != L'0';
    e.readOnly = PopIntToken(value);
    return e;
}

// The enumeration's entry as a bitmap; false when it names no image.
bool LoadEnumImage(const CString& enumName, int entry, CBitmap* out) {
    CString name;
    GetEnumString(name, enumName, entry);
    return !name.IsEmpty() && LoadSkinBitmap(name, out);
}

}  // namespace

void CSkinDialog::LoadProgressBars(CIniReader& ini) {
    ReadNumberedByKeyCount(ini, SectionOf(m_strSkinSection, L"/PROGRESSINFO"), [&](int index, CString& value) {
        SProgressEntry e = ParseProgress(value);
        auto bar = std::make_unique<CSkinProgress>();
        // The file states read-only, the control the opposite: 0 makes the bar seekable.
        bar->m_bSeekable = e.readOnly == 0;
        if (m_hWnd && !bar->CreateButton(L"", e.rect, m_hWnd)) return;
        // Images of an enumeration hold just this bar and are cut from their top-left corner, so a
        // bar at (20,40)-(220,50) uses (0,0)-(200,10). An image that does not load is passed as
        // null, and the bar is kept.
        if (!e.imageEnum.IsEmpty()) {
            CBitmap back, fill, limit, thumb;
            LoadEnumImage(e.imageEnum, 0, &back);
            LoadEnumImage(e.imageEnum, 1, &fill);
            LoadEnumImage(e.imageEnum, 2, &limit);
            const CRect corner(0, 0, e.rect.Width(), e.rect.Height());
            bar->SetBitmaps(corner, back.IsNull() ? nullptr : &back, fill.IsNull() ? nullptr : &fill,
                            limit.IsNull() ? nullptr : &limit);
            if (LoadEnumImage(e.imageEnum, 3, &thumb)) bar->SetThumbBitmap(&thumb);
        } else {
            // Without an enumeration the parts come from the dialog's images at the bar's own
            // place: background from Main, fill from Down, limit from Over.
            bar->SetBitmaps(e.rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
        }
        bar->m_strName = e.name;
        bar->m_nIndex = index;
        bar->m_rcSkin = e.rect;
        TranslateString(e.tip, nullptr);
        RegisterToolTip(bar->m_hWnd, e.tip);
        bar->m_bHorizontal = e.horizontal;
        if (!e.notifyDrag) bar->SetNotifyDrag(FALSE);
        CRgn region(RegionFromSkinImage(e.mask, kRegionKey));
        if (!region.IsNull() && bar->m_hWnd) bar->SetRegion(static_cast<HRGN>(region.Detach()), TRUE);
        m_progresses.push_back(std::move(bar));
    });
}

namespace {

struct SLabelEntry {
    CString name, face;
    int bold = 0, italic = 0, size = 0;
    UINT format = 0;
    COLORREF colour = 0;
    CRect rect;
    CString text, tip, backEnum;
    BOOL marquee = TRUE;
};

// The text's two characters backslash and n become a real line break here, before translation, so
// the translation lookup sees the text with the break in it.
SLabelEntry ParseLabel(CString value) {
    SLabelEntry e;
    e.name = PopToken(value);
    e.face = PopToken(value);
    e.bold = PopIntToken(value);
    e.italic = PopIntToken(value);
    e.size = PopIntToken(value);
    e.format = static_cast<UINT>(PopIntToken(value));
    e.colour = ParseColor(value);
    ParseRect(e.rect, value);
    e.text = PopToken(value);
    e.text.Replace(L"\\n", L"\n");
    e.tip = PopToken(value);
    e.backEnum = PopToken(value);
    CString marquee = PopToken(value);
    // Scrolling is on by default; only a field that is present and evaluates to 0 turns it off.
    e.marquee = marquee.IsEmpty() ? TRUE : (TokenToInt(marquee) != 0);
    return e;
}

// One line of "/TRACKBARINFO": four thumb image names, the place, the range and an optional
// enumeration for the channel.
struct SSliderEntry {
    CString name;
    CString thumbs[4];
    CRect rect;
    bool horizontal = false;
    int pos = 0;
    CString tip;
    int min = 0, max = 0;
    CString channelEnum;
};

SSliderEntry ParseSlider(CString value) {
    SSliderEntry e;
    e.name = PopToken(value).MakeUpper();
    for (CString& thumb : e.thumbs) thumb = PopToken(value).MakeUpper();
    ParseRect(e.rect, value);
    // Made upper case first, so "h" and "H" both mean horizontal here, unlike in ParseProgress.
    CString orientation = PopToken(value).MakeUpper();
    e.horizontal = !orientation.IsEmpty() && orientation[0] == L'H';
    e.pos = PopIntToken(value);
    e.tip = PopToken(value);
    e.min = PopIntToken(value);
    e.max = PopIntToken(value);
    e.channelEnum = PopToken(value);
    return e;
}

int ScreenPixelsPerInch() {
    CMemDC screen(nullptr);  // a memory DC of the screen answers as the screen's own
    return screen ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
}

}  // namespace

void CSkinDialog::LoadLabels(CIniReader& ini) {
    const int pixelsPerInch = ScreenPixelsPerInch();
    ReadNumberedByKeyCount(ini, SectionOf(m_strSkinSection, L"/TEXTINFO"), [&](int index, CString& value) {
        SLabelEntry e = ParseLabel(value);
        // Translated before the label is created, because the text is also passed to CreateButton.
        TranslateString(e.text, nullptr);
        auto label = std::make_unique<CSkinLabel>();
        if (m_hWnd && !label->CreateButton(e.text, e.rect, m_hWnd)) return;
        TranslateString(e.tip, nullptr);
        RegisterToolTip(label->m_hWnd, e.tip);
        CBitmap back;
        if (!e.backEnum.IsEmpty() && LoadEnumImage(e.backEnum, 0, &back)) {
            // An own background is cut from its top-left corner; otherwise the label takes the
            // piece of the main image lying under it, so it blends into the dialog.
            label->SetBackground(CRect(0, 0, e.rect.Width(), e.rect.Height()), &back);
        } else {
            label->SetBackground(e.rect, &m_bmpMain);
        }
        label->m_strName = e.name;
        label->m_nIndex = index;
        label->m_rcSkin = e.rect;
        label->SetText(e.text);
        label->SetMarquee(e.marquee);
        label->SetTextColors(&e.colour, &e.colour, &e.colour, &e.colour, &e.colour);
        LOGFONTW lf = {};
        HFONT own = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
        // The dialog's font is the starting point, or the stock GUI font if there is none; the
        // entry then overrides face, weight, italic and height.
        GetObjectW(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        if (!e.face.IsEmpty()) {
            // wcsncpy adds no terminator when the name fills the space, so the last element is set
            // to zero by hand.
            wcsncpy(lf.lfFaceName, e.face.Left(LF_FACESIZE - 1), LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        }
        lf.lfWeight = e.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (e.italic & 0xFF) ? TRUE : FALSE;
        // Points to pixels: size 9 at 96 per inch gives 9 * 96 / 72 = 12, stored as -12, where the
        // minus asks for character height rather than cell height. Size 0 lets GDI choose its
        // default height.
        lf.lfHeight = -MulDiv(e.size, pixelsPerInch, 72);
        if (e.size == 0) lf.lfHeight = 0;
        CFont font;
        font.CreateFontIndirect(&lf);
        label->SetFont(&font);
        label->SetTextFormat(e.format);
        m_labels.push_back(std::move(label));
    });
}

void CSkinDialog::LoadSliders(CIniReader& ini) {
    ReadNumberedByKeyCount(ini, SectionOf(m_strSkinSection, L"/TRACKBARINFO"), [&](int index, CString& value) {
        SSliderEntry e = ParseSlider(value);
        auto slider = std::make_unique<CSkinSlider>();
        if (m_hWnd && !slider->Create(WS_CHILD | WS_VISIBLE | (e.horizontal ? TBS_HORZ : TBS_VERT), e.rect, m_hWnd))
            return;
        slider->m_rcSkin = e.rect;
        slider->m_nIndex = index;
        if (e.max != 0 && slider->m_hWnd) slider->SetRange(e.min, e.max, FALSE);
        slider->m_strName = e.name;
        TranslateString(e.tip, nullptr);
        RegisterToolTip(slider->m_hWnd, e.tip);
        CBitmap thumbs[4];
        for (int i = 0; i < 4; ++i)
            if (!LoadSkinBitmap(e.thumbs[i], &thumbs[i])) {
                // The slider and its window go, and its tool with them.
                DropToolTip(slider->m_hWnd);
                return;
            }
        slider->SetBitmaps(&m_bmpMain, &e.rect, &thumbs[0], &thumbs[1], &thumbs[2], &thumbs[3]);
        if (!e.channelEnum.IsEmpty()) {
            CBitmap channel, fill, range;
            LoadEnumImage(e.channelEnum, 0, &channel);
            LoadEnumImage(e.channelEnum, 1, &fill);
            LoadEnumImage(e.channelEnum, 2, &range);
            slider->SetChannelBitmaps(CRect(0, 0, e.rect.Width(), e.rect.Height()),
                                      channel.IsNull() ? nullptr : &channel, fill.IsNull() ? nullptr : &fill,
                                      range.IsNull() ? nullptr : &range);
        } else {
            slider->SetChannelBitmaps(e.rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
        }
        if (slider->m_hWnd) slider->SetPos(e.pos);
        m_sliders.push_back(std::move(slider));
    });
}

// These strings are not child controls: AddString stores the text with its place, format and
// colour, and no window is created. ReloadTexts does not touch them.
void CSkinDialog::LoadSkinStrings(CIniReader& ini) {
    const int pixelsPerInch = ScreenPixelsPerInch();
    ReadNumberedByKeyCount(ini, SectionOf(m_strSkinSection, L"/STRINGSINFO"), [&](int, CString& value) {
        CString text = PopToken(value);
        CRect rect;
        ParseRect(rect, value);
        const int size = PopIntToken(value);
        const int weight = PopIntToken(value);
        const UINT format = static_cast<UINT>(PopIntToken(value));
        const COLORREF colour = ParseColor(value);
        TranslateString(text, nullptr);
        _STRING_INFO* info = AddString(text, rect, format, colour);
        LOGFONTW font = {};
        if (!info || !info->font.GetLogFont(&font)) return;
        // Starts from the font AddString gave the string. A size of 0 or less keeps its height,
        // while the weight is replaced in either case.
        if (size > 0) font.lfHeight = -MulDiv(size, pixelsPerInch, 72);
        font.lfWeight = weight;
        // The old font is deleted first, since the wrapper holds one handle and would lose it when
        // the new one is created.
        info->font.DeleteObject();
        info->font.CreateFontIndirect(&font);
    });
}

CString CSkinDialog::SkinValue(LPCWSTR key, int maxChars, LPCWSTR section) const {
    CString value;
    CIniReader(g_skinIniPath).GetString(value, section ? section : m_strSkinSection.GetString(), key);
    if (maxChars >= 0 && value.GetLength() > maxChars) value = value.Left(maxChars);
    return value;
}

int CSkinDialog::SkinNumber(LPCWSTR key, int defaultValue) const {
    return CIniReader(g_skinIniPath).GetInt(m_strSkinSection, key, defaultValue);
}

// Reads the texts again from the given section, which may differ from the one the dialog was built
// from; places, images and fonts stay as they are. A control whose entry is empty there keeps its
// current texts.
int CSkinDialog::ReloadTexts(LPCWSTR section) {
    CIniReader ini(g_skinIniPath);
    const CString base(section);
    // Each existing control of a kind whose entry is still in the section.
    auto forEach = [&](const auto& controls, const wchar_t* suffix, auto apply) {
        for (const auto& control : controls) {
            CString key, value;
            // The same numbering as at load time: the control with m_nIndex 4 reads key "5".
            key.Format(L"%d", control->m_nIndex + 1);
            ini.GetString(value, base + suffix, key);
            if (!value.IsEmpty()) apply(*control, value);
        }
    };
    forEach(m_buttons, L"/BUTTONS", [this](CSkinButton& button, const CString& value) {
        // The whole entry is parsed again, so the "group" prefix is stripped here too and does not
        // show up in the tip.
        SButtonEntry e = ParseButton(value);
        TranslateString(e.tip, nullptr);
        TranslateString(e.caption, nullptr);
        if (button.m_hWnd) button.SetWindowText(e.caption);
        ReplaceToolTip(button.m_hWnd, e.tip);
    });
    forEach(m_sliders, L"/TRACKBARINFO", [this](CSkinSlider& slider, const CString& value) {
        CString tip = ParseSlider(value).tip;
        TranslateString(tip, nullptr);
        ReplaceToolTip(slider.m_hWnd, tip);
    });
    forEach(m_labels, L"/TEXTINFO", [this](CSkinLabel& label, const CString& value) {
        SLabelEntry e = ParseLabel(value);
        TranslateString(e.text, nullptr);
        TranslateString(e.tip, nullptr);
        label.SetText(e.text);
        ReplaceToolTip(label.m_hWnd, e.tip);
    });
    forEach(m_progresses, L"/PROGRESSINFO", [this](CSkinProgress& bar, const CString& value) {
        CString tip = ParseProgress(value).tip;
        TranslateString(tip, nullptr);
        ReplaceToolTip(bar.m_hWnd, tip);
    });
    ReloadInputTexts(ini, base);
    return 1;
}

}  // namespace nsSkin
