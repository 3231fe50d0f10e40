// What the effects dialog shows a person, read from its windows for the
// end-to-end tests: the overlay's own painting (the crop rectangle, the
// watermark text, the subtitle line), the panels' labels, edits and size box
// as their windows hold them (shown or hidden), the drop-down list of the size
// box, and the module's information box. Everything runs on the test's thread,
// which owns the dialog.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "tests/support/DialogDriver.h"

namespace effects_e2e {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The caption of the module's message box (the watermark's length limit).
constexpr LPCWSTR kInformationCaption = L"Lumiqo(Infomation)";

struct SPicture {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// The overlay's own painting of its client area.
inline SPicture PaintOf(HWND overlay) {
    SPicture picture;
    RECT client = {};
    GetClientRect(overlay, &client);
    picture.w = client.right;
    picture.h = client.bottom;
    if (picture.w <= 0 || picture.h <= 0) return SPicture();
    CBitmap bitmap;
    void* bits = nullptr;
    if (!bitmap.CreateDIB32(picture.w, picture.h, &bits)) return SPicture();
    CMemDC dc;
    CSelectObject select(dc, bitmap);
    SendMessageW(overlay, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    picture.px.resize(static_cast<size_t>(picture.w) * picture.h);
    for (size_t i = 0; i < picture.px.size(); ++i) {
        picture.px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    }
    return picture;
}

// The smallest rectangle holding every pixel of that colour; empty when none.
inline CRect BoxOf(const SPicture& picture, COLORREF colour) {
    CRect box(picture.w, picture.h, -1, -1);
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            if (picture.At(x, y) != colour) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box.right < 0 ? CRect() : box;
}

// In crop mode the crop rectangle's dotted border is the only white there is
// (no watermark text in the rows that look at it).
inline CRect ShownCrop(HWND overlay) { return BoxOf(PaintOf(overlay), kWhite); }

inline CString WindowText(HWND window) {
    if (!window) return L"<no window>";
    const int length = GetWindowTextLengthW(window);
    CString text;
    if (length > 0) {
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
        GetWindowTextW(window, buffer.data(), length + 1);
        text = buffer.data();
    }
    return text;
}

// The dialog's panels, as the skin places them and the control that only that
// panel has.
class CPanels {
public:
    CPanels(HWND dialog, CString skinIni) : m_dialog(dialog), m_ini(std::move(skinIni)) {}

    // The panel window of view, shown or hidden: the three share one place.
    HWND Panel(LPCWSTR view) const {
        RECT place = {}, own = {};
        if (!testing_support::SkinControlRect(m_ini, L"EffectsDialog/APPVIEWS", view, place)) return nullptr;
        if (!OwnControl(view, own)) return nullptr;
        for (HWND child = GetWindow(m_dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (testing_support::StandsAt(child, place) && testing_support::FindControlAt(child, own)) return child;
        }
        return nullptr;
    }
    // The window of a label ("TEXTINFO"), edit ("EDITS") or combo box
    // ("COMBOBOXINFO") of view.
    HWND Control(LPCWSTR view, LPCWSTR list, LPCWSTR name) const {
        RECT rect = {};
        const int firstNumber = lstrcmpW(list, L"TEXTINFO") == 0 ? 9 : 1;
        if (!testing_support::SkinControlRect(m_ini, CString(view) + L"/" + list, name, rect, firstNumber)) {
            return nullptr;
        }
        HWND panel = Panel(view);
        return panel ? testing_support::FindControlAt(panel, rect) : nullptr;
    }
    CString Label(LPCWSTR view, LPCWSTR name) const { return WindowText(Control(view, L"TEXTINFO", name)); }
    CString Edit(LPCWSTR view, LPCWSTR name) const { return WindowText(Control(view, L"EDITS", name)); }
    HWND SizeBox() const { return Control(L"CropDialog", L"COMBOBOXINFO", L"CmbGeneralsSize"); }

    // The crop panel's four numbers, "left,top,width,height".
    CString Crop() const {
        return Label(L"CropDialog", L"CropLeft") + L"," + Label(L"CropDialog", L"CropTop") + L"," +
               Label(L"CropDialog", L"CropWidth") + L"," + Label(L"CropDialog", L"CropHeight");
    }

private:
    bool OwnControl(LPCWSTR view, RECT& rect) const {
        if (lstrcmpW(view, L"CropDialog") == 0) {
            return testing_support::SkinControlRect(m_ini, L"CropDialog/COMBOBOXINFO", L"CmbGeneralsSize", rect);
        }
        if (lstrcmpW(view, L"WatermarkDialog") == 0) {
            return testing_support::SkinControlRect(m_ini, L"WatermarkDialog/EDITS", L"SubTitle", rect);
        }
        return testing_support::SkinControlRect(m_ini, L"SubtitleDialog/EDITS", L"EdtSubtitle", rect);
    }

    HWND m_dialog;
    CString m_ini;
};

namespace detail {
inline BOOL CALLBACK AcceptDropList(HWND window, LPARAM out) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, L"ZelvioSkinListPopup") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}
}  // namespace detail

// The open drop-down list of a skinned combo box on this thread; NULL when none.
inline HWND OpenDropList() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), detail::AcceptDropList, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The y of the middle of a row of a drop-down list: rows are a menu's height.
inline int DropListRowY(int row) {
    const int height = GetSystemMetrics(SM_CYMENUSIZE);
    return row * height + height / 2;
}

// The module's information box while it is up; NULL when none.
inline HWND InformationBox() {
    return testing_support::FindThreadDialog([](HWND w) { return WindowText(w) == kInformationCaption; });
}

// The text the box says (its static control), for a failure message.
inline CString InformationText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        const CString text = WindowText(child);
        if (lstrcmpiW(cls, L"Static") == 0 && !text.IsEmpty()) return text;
    }
    return CString();
}

}  // namespace effects_e2e
