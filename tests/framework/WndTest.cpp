// How a CWnd object is bound to its window: it hears the window's messages and
// hands the rest to the window's own procedure, it can be found from the handle
// whatever subclass lies over it, it lets go without breaking a subclass laid
// over it later, and it may delete itself once its window is gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "framework/Wnd.h"

namespace {

constexpr UINT kAsk = WM_APP + 1;      // answered by the object: 42
constexpr UINT kDestroy = WM_APP + 2;  // the object destroys its own window

class CProbeWnd : public CWnd {
public:
    bool Make() { return CreateEx(0, nullptr, L"made", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0); }
    std::vector<UINT> heard;
    bool* deleted = nullptr;  // set when the object deletes itself after its window
    bool deleteAfterWindow = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        heard.push_back(msg);
        if (msg == kAsk) return 42;
        if (msg == kDestroy) {
            DestroyWindow();
            return 7;
        }
        return Default();
    }
    void PostNcDestroy() override {
        if (!deleteAfterWindow) return;
        if (deleted) *deleted = true;
        delete this;
    }
};

bool Heard(const CProbeWnd& probe, UINT msg) {
    for (UINT m : probe.heard)
        if (m == msg) return true;
    return false;
}

CString TextOf(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

LRESULT CALLBACK CountingSubclass(HWND window, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    if (msg == kAsk) ++*reinterpret_cast<int*>(data);
    return DefSubclassProc(window, msg, wp, lp);
}

TEST(CWndBinding, TheObjectHearsItsMessagesAndTheWindowProcedureTheRest) {
    CProbeWnd probe;
    ASSERT_TRUE(probe.Make());
    EXPECT_EQ(&probe, CWnd::FromHandlePermanent(probe));
    EXPECT_EQ(42, SendMessageW(probe, kAsk, 0, 0));
    SetWindowTextW(probe, L"changed");  // through the object to the class's own procedure
    EXPECT_TRUE(Heard(probe, WM_SETTEXT));
    EXPECT_EQ(CString(L"changed"), TextOf(probe));
    HWND window = probe;
    ASSERT_TRUE(probe.DestroyWindow());
    EXPECT_EQ(nullptr, probe.m_hWnd);
    EXPECT_TRUE(Heard(probe, WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(window));
    // The object can make a window again.
    ASSERT_TRUE(probe.Make());
    EXPECT_EQ(42, SendMessageW(probe, kAsk, 0, 0));
}

TEST(CWndBinding, AnObjectDeletesItselfOnceTheWindowItDestroyedIsGone) {
    bool deleted = false;
    auto* probe = new CProbeWnd;
    probe->deleted = &deleted;
    probe->deleteAfterWindow = true;
    ASSERT_TRUE(probe->Make());
    HWND window = *probe;
    // The object destroys its window from inside its own handler and is deleted
    // before the handler's caller returns; the answer still comes back.
    EXPECT_EQ(7, SendMessageW(window, kDestroy, 0, 0));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window));
}

TEST(CWndBinding, ASubclassLaidOverTheObjectOutlivesItsBinding) {
    CProbeWnd probe;
    ASSERT_TRUE(probe.Make());
    int counted = 0;
    ASSERT_TRUE(SetWindowSubclass(probe, CountingSubclass, 1, reinterpret_cast<DWORD_PTR>(&counted)));
    EXPECT_EQ(&probe, CWnd::FromHandlePermanent(probe));  // found through the subclass
    EXPECT_EQ(42, SendMessageW(probe, kAsk, 0, 0));
    EXPECT_EQ(1, counted);

    HWND window = probe.UnsubclassWindow();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window));
    probe.heard.clear();
    // The subclass and the window's own procedure go on; the object hears nothing.
    EXPECT_EQ(0, SendMessageW(window, kAsk, 0, 0));
    EXPECT_EQ(2, counted);
    SetWindowTextW(window, L"after");
    EXPECT_EQ(CString(L"after"), TextOf(window));
    EXPECT_TRUE(probe.heard.empty());
    EXPECT_TRUE(RemoveWindowSubclass(window, CountingSubclass, 1));
    EXPECT_EQ(0, SendMessageW(window, kAsk, 0, 0));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(probe.heard.empty());
    // The object binds again to a window of its own.
    ASSERT_TRUE(probe.Make());
    EXPECT_EQ(42, SendMessageW(probe, kAsk, 0, 0));
}

TEST(CWndBinding, AWindowWhoseUserDataIsTakenStaysUnbound) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 1234);
    CProbeWnd probe;
    EXPECT_FALSE(probe.SubclassWindow(window));
    EXPECT_EQ(nullptr, probe.m_hWnd);
    EXPECT_EQ(1234, GetWindowLongPtrW(window, GWLP_USERDATA));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window));
    DestroyWindow(window);
}

}  // namespace
