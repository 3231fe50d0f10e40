// The self-drawn edit: its notifications to the parent, its one brush, and what
// it paints (background, text, placeholder).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "framework/DC.h"
#include "skin/controls/VtrEdit.h"
#include "tests/support/SkinTestUtil.h"

namespace {

// A parent that records the WM_EDIT_NOTIFY messages it receives.
class CNotifyParent : public CWnd {
public:
    // The messages are kept in the order they arrive as (wParam, lParam) and are never cleared, so
    // a test that goes on counts from the earlier total.
    std::vector<std::pair<WPARAM, LPARAM>> notes;
    bool Create() {
        return CreateEx(0, nullptr, L"edit parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 400, 300),
                        nullptr, 0);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // The message is swallowed here. Everything else must reach the base class, since the
        // brush test relies on it to answer WM_CTLCOLOREDIT sent to this parent.
        if (msg == WM_EDIT_NOTIFY) {
            notes.emplace_back(wp, lp);
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Drains the thread's queue without waiting. The edit's notifications are posted, not sent, so
// they show up in the parent's notes only after this has run.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class VtrEditTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create());
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN,
                                CRect(10, 10, 210, 70), parent.m_hWnd, 0));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 210, 130), parent.m_hWnd, 0));
        // Both colours are set before the first Pump, and they are plain fields: the edit picks
        // them up when it next needs them.
        edit.m_crBack = RGB(20, 30, 40);
        edit.m_crText = RGB(250, 250, 0);
        SetForegroundWindow(parent.m_hWnd);
        Pump();
    }

    // The edit's client area as it paints itself.
    skintest::Dib Printed() {
        CRect client = edit.GetClientRect();
        // The picture starts out magenta, which is neither the back nor the text colour, so a
        // pixel the edit fails to paint cannot pass for a painted one.
        skintest::Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
        CMemDC dc(nullptr);
        CSelectObject sel(dc, dib.Handle());
        edit.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT);
        return dib;
    }
    // Only exact matches count; edge pixels that font smoothing blends with the background are
    // left out.
    static int CountColour(const skintest::Dib& dib, COLORREF colour) {
        int n = 0;
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x)
                if (dib.Get(x, y) == colour) ++n;
        return n;
    }
    // Rows of the picture that hold text-coloured pixels, as bands of rows.
    static int TextBands(const skintest::Dib& dib, COLORREF colour) {
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < dib.Height(); ++y) {
            bool any = false;
            for (int x = 0; x < dib.Width() && !any; ++x) any = dib.Get(x, y) == colour;
            // A band begins where a row with the colour follows one without it. Coloured rows 5 to
            // 9 and 15 to 19 give 2, so lines of text need at least one clear row between them to
            // count apart.
            if (any && !inBand) ++bands;
            inBand = any;
        }
        return bands;
    }

    // Members are destroyed in reverse order, so both child controls go before their parent.
    CNotifyParent parent;
    CVtrEdit edit;
    CEdit other;
};

TEST_F(VtrEditTest, ClickPostsZeroAndLeavingWhileEmptyPostsOne) {
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    ASSERT_EQ(1u, parent.notes.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(&edit), parent.notes[0].first);  // the object, not the window
    EXPECT_EQ(EDIT_NOTIFY_CLICK, parent.notes[0].second);
    SetFocus(edit.m_hWnd);
    SetFocus(other.m_hWnd);
    Pump();
    // Going from one note to two shows that gaining the focus posts nothing of its own.
    ASSERT_EQ(2u, parent.notes.size());
    EXPECT_EQ(EDIT_NOTIFY_LEFT_EMPTY, parent.notes[1].second);

    // A line break alone is text: leaving then posts nothing.
    edit.SetWindowText(L"\r\n");
    SetFocus(edit.m_hWnd);
    SetFocus(other.m_hWnd);
    Pump();
    EXPECT_EQ(2u, parent.notes.size());
}

TEST_F(VtrEditTest, OwnsOneBrushAtATime) {
    HBRUSH first = edit.BackgroundBrush();
    EXPECT_EQ(first, edit.BackgroundBrush());
    // The reflected colour request answers the same brush, with the colours set.
    CClientDC dc(edit.m_hWnd);
    // Windows sends this request to the parent of an edit, so the test does the same and leaves it
    // to the parent to pass it on.
    const LRESULT answered = parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                                                reinterpret_cast<LPARAM>(edit.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(first), answered);
    EXPECT_EQ(RGB(250, 250, 0), GetTextColor(dc));
    EXPECT_EQ(RGB(20, 30, 40), GetBkColor(dc));
    // Repeated painting must keep using the one brush instead of making a new one each time.
    for (int i = 0; i < 50; ++i) Printed();
    EXPECT_EQ(first, edit.BackgroundBrush());
    // No setter is involved: the next BackgroundBrush call has to notice the changed field.
    // GetObjectType then gives 0 for the old handle, as it no longer names a GDI object.
    edit.m_crBack = RGB(1, 2, 3);
    HBRUSH second = edit.BackgroundBrush();
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(0u, GetObjectType(first)) << "the brush of the old colour is freed";
}

TEST_F(VtrEditTest, PaintsItsBackgroundAndThePlaceholderOnlyWhileEmptyAndUnfocused) {
    edit.m_strPlaceholder = L"First line\r\nSecond line";
    SetFocus(other.m_hWnd);
    Pump();
    skintest::Dib empty = Printed();
    EXPECT_EQ(RGB(20, 30, 40), empty.Get(1, 1)) << "the edit fills its own background";
    // The placeholder is drawn in the text colour, so the same band count serves for it and for
    // real text.
    EXPECT_EQ(2, TextBands(empty, RGB(250, 250, 0))) << "the placeholder on two lines";

    SetFocus(edit.m_hWnd);
    Pump();
    skintest::Dib focused = Printed();
    EXPECT_EQ(0, CountColour(focused, RGB(250, 250, 0)));
    EXPECT_EQ(RGB(20, 30, 40), focused.Get(1, 1));

    edit.SetWindowText(L"One\r\nTwo");
    skintest::Dib text = Printed();
    EXPECT_EQ(2, TextBands(text, RGB(250, 250, 0)));

    edit.SetWindowText(L"");
    edit.m_strPlaceholder.Empty();
    // With the text empty and the focus elsewhere a placeholder would be drawn, so only the empty
    // string can account for the blank picture.
    SetFocus(other.m_hWnd);
    Pump();
    EXPECT_EQ(0, CountColour(Printed(), RGB(250, 250, 0))) << "no placeholder, nothing drawn";
}

TEST_F(VtrEditTest, LongLineIsBrokenAtWordsWhenDrawn) {
    edit.SetWindowText(L"many words that are far too wide for the edit to hold on one single line");
    // The edit has ES_AUTOHSCROLL, which normally keeps a long line whole, yet the drawing wraps
    // it. How many lines result depends on the font, hence a lower bound.
    EXPECT_GE(TextBands(Printed(), RGB(250, 250, 0)), 2);
}

TEST_F(VtrEditTest, CollectsLinesJoinedWithCrLf) {
    // An empty line in the middle is kept, and no line break is added after the last line.
    struct SCase {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"", L""},
        {L"single", L"single"},
        {L"Line1\r\nLine2", L"Line1\r\nLine2"},
        {L"a\r\n\r\nb", L"a\r\n\r\nb"},
    };
    for (const SCase& c : cases) {
        edit.SetWindowText(c.text);
        EXPECT_EQ(CString(c.expected), edit.CollectLines());
    }
}

}  // namespace
