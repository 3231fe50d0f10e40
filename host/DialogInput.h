// Finding a module dialog's windows and giving them input the way a person
// would: the thread's dialog, its skinned controls by caption or by the
// rectangle the skin gives them (their ids are all 0), their rectangles read
// from a skin.ini, and posted clicks and drags. Used by the demo's script runner
// and the dialog tests, on the dialog's own thread.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "framework/String.h"

namespace dialog_input {

// ---- finding windows ----

namespace detail {
struct SDialogSearch {
    std::function<bool(HWND)> accept;
    HWND found;
};
struct SOwnedSearch {
    HWND owner;
    HWND found;
};
inline BOOL CALLBACK OwnedVisible(HWND window, LPARAM data) {
    auto* find = reinterpret_cast<SOwnedSearch*>(data);
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != find->owner) return TRUE;
    find->found = window;
    return FALSE;
}
inline BOOL CALLBACK AcceptDialog(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<SDialogSearch*>(data);
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    if (s->accept && !s->accept(window)) return TRUE;
    s->found = window;
    return FALSE;
}
}  // namespace detail

// The first visible top-level dialog window ("#32770") of the calling thread for
// which accept answers true (NULL accepts every one); NULL when none.
inline HWND FindThreadDialog(std::function<bool(HWND)> accept = nullptr) {
    detail::SDialogSearch search{std::move(accept), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), detail::AcceptDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The system message box this thread shows (its text is the static control
// 0xFFFF, as the system lays such a box out); NULL when none stands.
inline HWND FindMessageBox() {
    return FindThreadDialog([](HWND window) {
        HWND text = GetDlgItem(window, 0xFFFF);
        wchar_t cls[16] = {};
        if (text) GetClassNameW(text, cls, 16);
        return text && lstrcmpiW(cls, L"Static") == 0;
    });
}

// A window's text on one line: line breaks become blanks.
inline CString WindowTextLine(HWND window) {
    const int length = GetWindowTextLengthW(window);
    CString text;
    if (length > 0) {
        const int got = GetWindowTextW(window, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer(got);
    }
    text.Replace(L"\r\n", L" ");
    text.Replace(L"\r", L" ");
    text.Replace(L"\n", L" ");
    return text;
}

// Presses the button id of a message box; false when the box has none.
inline bool PressBoxButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    if (!button) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

// The visible top-level window of this thread that owner owns; NULL when none.
inline HWND OwnedWindow(HWND owner) {
    detail::SOwnedSearch find{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), detail::OwnedVisible, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// A window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The direct child of parent whose window text is caption (exact); NULL when none.
inline HWND FindControlByCaption(HWND parent, LPCWSTR caption) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        if (lstrcmpW(text, caption) == 0) return child;
    }
    return nullptr;
}

// Whether a child window stands exactly at the skin rectangle {left, top,
// width, height} (its parent's client coordinates).
inline bool StandsAt(HWND child, const RECT& skinRect) {
    const RECT r = RectInParent(child);
    return r.left == skinRect.left && r.top == skinRect.top && r.right - r.left == skinRect.right &&
           r.bottom - r.top == skinRect.bottom;
}

// The direct child of parent that stands exactly at the skin rectangle; NULL when none.
inline HWND FindControlAt(HWND parent, const RECT& skinRect) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (StandsAt(child, skinRect)) return child;
    }
    return nullptr;
}

// The first list view anywhere under window, depth first (the skin's lists
// stand inside a container of their own); NULL when none.
inline HWND FindListViewUnder(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(child, cls, 32);
        if (lstrcmpiW(cls, L"SysListView32") == 0) return child;
        if (HWND list = FindListViewUnder(child)) return list;
    }
    return nullptr;
}

// The text of one cell of a list view.
inline CString ListViewText(HWND list, int row, int column) {
    wchar_t text[512] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// ---- reading the skin ----

// The first four numbers after the name of the line of a control list section
// ("ClipDialog/BUTTONS", "ClipDialog/TRACKBARINFO", ...) whose first field is
// name (letter case ignored), as {left, top, width, height}. With nameFirst
// false the line's first field is compared and the numbers read from the
// fields at firstNumber on. False when the skin has no such line.
inline bool SkinControlRect(const CString& iniPath, const CString& section, LPCWSTR name, RECT& rect,
                            int firstNumber = 1) {
    for (int n = 1; n < 200; ++n) {
        wchar_t key[8] = {}, value[1024] = {};
        wsprintfW(key, L"%d", n);
        if (!GetPrivateProfileStringW(section, key, L"", value, 1024, iniPath)) return false;
        std::vector<std::wstring> fields(1);
        for (const wchar_t* c = value; *c; ++c) {
            if (*c == L',') fields.emplace_back();
            else fields.back().push_back(*c);
        }
        if (fields.size() < static_cast<size_t>(firstNumber + 4) || lstrcmpiW(fields[0].c_str(), name) != 0) continue;
        rect = RECT{_wtoi(fields[firstNumber].c_str()), _wtoi(fields[firstNumber + 1].c_str()),
                    _wtoi(fields[firstNumber + 2].c_str()), _wtoi(fields[firstNumber + 3].c_str())};
        return true;
    }
    return false;
}

// The leading "left,top,width,height" of a plain key ("ClipBeginPoint", "PlayerRect").
inline bool SkinKeyRect(const CString& iniPath, const CString& section, LPCWSTR key, RECT& rect) {
    wchar_t value[512] = {};
    if (!GetPrivateProfileStringW(section, key, L"", value, 512, iniPath)) return false;
    int v[4] = {};
    if (swscanf(value, L"%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    rect = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

// The dialog's skinned button, slider or progress bar that section of the skin
// names name; NULL when the skin has none or no window stands there.
inline HWND FindSkinControl(HWND dialog, const CString& iniPath, const CString& section, LPCWSTR name) {
    struct {
        const wchar_t* list;
        int firstNumber;
    } lists[] = {{L"/BUTTONS", 1}, {L"/TRACKBARINFO", 5}, {L"/PROGRESSINFO", 1}};
    for (const auto& list : lists) {
        RECT rect = {};
        if (!SkinControlRect(iniPath, section + list.list, name, rect, list.firstNumber)) continue;
        if (HWND control = FindControlAt(dialog, rect)) return control;
    }
    return nullptr;
}

// ---- input ----

// Posted mouse input at a client point of window.
inline void PostMouse(HWND window, UINT msg, int x, int y, WPARAM keys = 0) {
    PostMessageW(window, msg, keys, MAKELPARAM(x, y));
}

// Clicks a skinned button the way it reacts to a real click: the pointer comes,
// the button goes down and up inside it. Posted input also reaches a disabled
// window, which a real click never does, so a disabled or missing control is
// not clicked and the answer is false.
inline bool ClickSkinButton(HWND button) {
    if (!button || !IsWindow(button) || !IsWindowEnabled(button) || !IsWindowVisible(button)) return false;
    PostMouse(button, WM_MOUSEMOVE, 2, 2);
    PostMouse(button, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    PostMouse(button, WM_LBUTTONUP, 2, 2);
    return true;
}

// A press-move-release drag on window from one client point to another.
inline void PostDrag(HWND window, POINT from, POINT to) {
    PostMouse(window, WM_MOUSEMOVE, from.x, from.y);
    PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    PostMouse(window, WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
    PostMouse(window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    PostMouse(window, WM_LBUTTONUP, to.x, to.y);
}

}  // namespace dialog_input
