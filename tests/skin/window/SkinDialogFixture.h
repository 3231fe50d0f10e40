// The fixture of the skinned-window tests: a dialog of the "frame" test skin that
// records the named events it receives, and pixels read back through
// WM_PRINTCLIENT into 32-bit bitmaps.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/DC.h"
#include "skin/window/SkinDialog.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/SkinTestUtil.h"

namespace skintest {

using nsSkin::CSkinDialog;

// Colours the tests expect from the skin's button images in the normal, hover, pressed and
// disabled states. A progress bar built from the same images shows kBtn as its background,
// kBtnDown as its fill and kBtnOver as its limit fill.
const COLORREF kBtn = RGB(10, 20, 30), kBtnOver = RGB(40, 50, 60), kBtnDown = RGB(70, 80, 90),
               kBtnDisabled = RGB(110, 120, 130);

// Each override appends one line in order of arrival and does not call the base handler, so a test
// can compare the whole vector and catch extra, missing or reordered events.
class RecordingDialog : public CSkinDialog {
public:
    std::vector<std::string> events;
    void OnButtonEvent(CString name) override { events.push_back("click " + Narrow(name)); }
    void OnControlMouseMove(CString name, int, int) override { events.push_back("move " + Narrow(name)); }
    void OnProgressEvent(CString name, int pos) override {
        events.push_back("progress " + Narrow(name) + " " + std::to_string(pos));
    }
    void OnSliderEvent(CString name, int code, int pos) override {
        events.push_back("slider " + Narrow(name) + " " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnLabelEvent(CString name) override { events.push_back("label " + Narrow(name)); }
    void OnTextChanged(LPCWSTR name, LPCWSTR text) override {
        events.push_back("text " + Narrow(name) + " " + Narrow(text));
    }
    void OnComboBoxEvent(LPCWSTR name, int index, CString text) override {
        events.push_back("combo " + Narrow(name) + " " + std::to_string(index) + " " + Narrow(text));
    }
    void OnEditSetFocus() override { events.push_back("focus"); }
    void OnEditKillFocus() override { events.push_back("blur"); }

protected:
    // Messages are recorded before the base class handles them. For WM_COMMAND a non-zero lParam
    // means a control sent it; BN_CLICKED is left out because clicks are recorded through
    // OnButtonEvent.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_HSCROLL || msg == WM_VSCROLL) events.push_back("scroll " + std::to_string(LOWORD(wp)));
        if (msg == WM_COMMAND && lp && HIWORD(wp) != BN_CLICKED) events.push_back("command " + std::to_string(HIWORD(wp)));
        return CSkinDialog::WindowProc(msg, wp, lp);
    }

public:
    static std::string Narrow(const CString& s) { return CStringToCodePage(s, CP_UTF8).GetString(); }
};

class SkinDialogTest : public ::testing::Test {
protected:
    // Prepares the skin path, section and template but makes no window, so a test can still change
    // the section or empty the path before it opens the dialog.
    void SetUp() override {
        g_skinIniPath = skintest::TestSkin(L"frame");
        dialog.m_strSkinSection = L"FrameDialog";
        std::vector<BYTE> t = CDialog::BuildTemplate(WS_POPUP | WS_CLIPCHILDREN, 0, 60, 40);
        dialog.SetTemplate(t.data(), t.size());
    }
    // The skin path is global, so it is emptied here to keep it from reaching the next test. Tests
    // that destroyed their own window skip the first step.
    void TearDown() override {
        if (dialog.m_hWnd) dialog.DestroyWindow();
        g_skinIniPath.Empty();
    }
    // The size is set in pixels after creation because a template measures in dialog units. Tests
    // that send screen coordinates rely on the 40, 40 origin.
    void Open(int width = 100, int height = 80) {
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.SetWindowPos(HWND_TOP, 40, 40, width, height, SWP_SHOWWINDOW);
        SetForegroundWindow(dialog);
        Pump();
    }
    // Returns as soon as the queue is empty and never waits for a message.
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The window's client area as painted for WM_PRINTCLIENT.
    static COLORREF PrintedPixel(HWND window, int x, int y) {
        CRect client;
        GetClientRect(window, &client);
        // Magenta marks whatever the window leaves unpainted, so a test can tell a gap from a
        // painted pixel.
        Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
        CMemDC dc(nullptr);
        CSelectObject sel(dc, dib.Handle());
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT | PRF_ERASEBKGND);
        return dib.Get(x, y);
    }
    // Negative coordinates survive the packing as 16-bit values: -20 becomes 0xFFEC and reads back
    // as -20 when taken as signed.
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

    RecordingDialog dialog;
};


// A solid bitmap with pure-blue corners (the slider thumbs' colour key).
inline void MakeThumb(CBitmap& bitmap, COLORREF colour, int w, int h) {
    bitmap.CreateDIB32(w, h);
    CMemDC dc(nullptr);
    CSelectObject sel(dc, bitmap);
    dc.FillSolidRect(0, 0, w, h, colour);
    dc.FillSolidRect(0, 0, 1, 1, RGB(0, 0, 255));
}

}  // namespace skintest
