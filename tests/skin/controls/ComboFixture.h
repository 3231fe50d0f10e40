// The fixture of the combo, edit and list-box window tests: a skinned dialog
// without a skin that records the named events it receives, a message pump that
// offers each message to PreTranslateMessage as the dialogs' loop does, and
// synthetic mouse and key input.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/HistoryFile.h"
#include "skin/controls/ListPopup.h"
#include "skin/window/SkinDialog.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/SkinTestUtil.h"

// Readable values in failure messages.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << CStringToCodePage(s, CP_UTF8).GetString() << '"'; }

namespace combotest {

inline std::string Narrow(const CString& s) { return CStringToCodePage(s, CP_UTF8).GetString(); }

class RecordingDialog : public nsSkin::CSkinDialog {
public:
    std::vector<std::string> events;
    int commands = 0;  // change notifications that reached the dialog itself

    void OnComboBoxEvent(LPCWSTR name, int index, CString text) override {
        events.push_back("combo " + Narrow(name) + " " + std::to_string(index) + " " + Narrow(text));
    }
    void OnTextChanged(LPCWSTR name, LPCWSTR text) override {
        events.push_back("text " + Narrow(name) + " " + Narrow(text));
    }
    void OnEditSetFocus() override { events.push_back("setfocus"); }
    void OnEditKillFocus() override { events.push_back("killfocus"); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_COMMAND && (HIWORD(wp) == EN_CHANGE || HIWORD(wp) == LBN_SELCHANGE)) ++commands;
        return CSkinDialog::WindowProc(msg, wp, lp);
    }
};

class ComboTest : public ::testing::Test {
protected:
    // One dialog serves every test of a program: Wine without a window manager
    // takes a while to show and hide a window. Each test starts with no
    // controls, no events and the dialog in its place with the focus.
    static void SetUpTestSuite() {
        g_skinIniPath.Empty();
        s_dialog = new RecordingDialog;
        std::vector<BYTE> t = CDialog::BuildTemplate(WS_POPUP | WS_CLIPCHILDREN, 0, 200, 150);
        s_dialog->SetTemplate(t.data(), t.size());
        ASSERT_TRUE(s_dialog->Create(nullptr));
        s_sink = new CButton;
        ASSERT_TRUE(s_sink->Create(L"", WS_CHILD | WS_VISIBLE, CRect(380, 280, 390, 290), *s_dialog));
    }
    static void TearDownTestSuite() {
        delete s_sink;
        delete s_dialog;
        s_sink = nullptr;
        s_dialog = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_dialog, nullptr);
        dialog.SetWindowPos(HWND_TOP, 100, 100, 400, 300, SWP_SHOWWINDOW);
        SetForegroundWindow(dialog);
        FocusElsewhere();
        dialog.events.clear();
        dialog.commands = 0;
    }
    void TearDown() override {
        dialog.DestroySkinControls();
        Pump();
    }
    // Moves the focus to a plain control of the dialog.
    void FocusElsewhere() {
        SetFocus(*s_sink);
        Pump();
    }

    // Dispatches what is queued, offering each message to the bound windows
    // from its target up to the dialog first.
    void Pump(DWORD ms = 0) {
        const DWORD end = GetTickCount() + ms;
        do {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!WalkPreTranslate(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            if (ms) Sleep(5);
        } while (ms && static_cast<LONG>(GetTickCount() - end) < 0);
    }
    bool WalkPreTranslate(MSG* msg) {
        for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
            CWnd* object = CWnd::FromHandlePermanent(window);
            if (object && object->PreTranslateMessage(msg)) return true;
            if (window == dialog.m_hWnd) break;
        }
        return false;
    }

    static nsSkin::CSkinComboBox* Fill(nsSkin::CSkinComboBox* combo, std::initializer_list<const wchar_t*> items) {
        for (const wchar_t* item : items) combo->AddString(item);
        return combo;
    }
    nsSkin::CSkinComboBox* AddCombo(const wchar_t* name, int index, const RECT& rect, bool editable,
                                    const CString& history = CString()) {
        auto combo = std::make_unique<nsSkin::CSkinComboBox>();
        combo->m_strName = name;
        combo->m_nIndex = index;
        combo->m_rcSkin = rect;
        combo->SetHistoryFile(history.IsEmpty() ? folder.Path(L"none.bin") : history);
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | (editable ? nsSkin::CBitmapComboBox::kEditable : 0);
        EXPECT_TRUE(combo->Create(style, rect, dialog));
        dialog.m_comboBoxes.push_back(std::move(combo));
        return dialog.m_comboBoxes.back().get();
    }

    // A click as the system reports it: down and up at a client point.
    static void Click(HWND window, int x, int y) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The open drop-down list of this thread, NULL when none.
    static BOOL CALLBACK FindList(HWND window, LPARAM out) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (wcscmp(name, L"ZelvioSkinListPopup") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<CSkinListPopup**>(out) = dynamic_cast<CSkinListPopup*>(CWnd::FromHandlePermanent(window));
        return FALSE;
    }
    static CSkinListPopup* DropList() {
        CSkinListPopup* found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindList, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Clicks the combo; the window of the list it opened, NULL when none.
    static HWND OpenList(nsSkin::CSkinComboBox* combo) {
        Click(*combo, 5, 5);
        return DropList() ? DropList()->m_hWnd : nullptr;
    }
    static bool Layered(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
    static void Move(HWND window, int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    static void Key(HWND window, UINT key) { SendMessageW(window, WM_KEYDOWN, key, 1); }
    void Type(HWND edit, const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) {
            SendMessageW(edit, WM_CHAR, *c, 1);
            Pump();
        }
    }
    // Enter in the edit, through the message queue as the keyboard delivers it.
    void Enter(HWND edit) {
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        Pump();
    }
    // A point of a row of a list, in its client coordinates.
    static int RowY(int row) { return row * g_cyMenuSize + g_cyMenuSize / 2; }
    // The screen point of a row of the list (for the cursor).
    static POINT RowOnScreen(const CSkinListPopup* list, int row) {
        POINT p = {5, RowY(row)};
        ClientToScreen(list->m_hWnd, &p);
        return p;
    }

    static inline RecordingDialog* s_dialog = nullptr;
    static inline CButton* s_sink = nullptr;
    skintest::TempFolder folder;
    RecordingDialog& dialog = *s_dialog;
};

}  // namespace combotest
