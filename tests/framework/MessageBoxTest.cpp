// A message box the module raises stands centred on the window it is about and
// shows its caption buttons in the system's symbol font (the session copies
// Wine's Marlett into the prefix for that).
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/WindowPlacement.h"

namespace {

struct SSeen {
    HWND owner = nullptr;
    RECT box = {};
    RECT ownerRect = {};
    bool found = false;
};
SSeen g_seen;

// Finds the box once it stands, notes where, and answers it.
VOID CALLBACK AnswerTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", L"Placed");
    if (!box || !IsWindowVisible(box)) return;
    KillTimer(nullptr, timer);
    g_seen.found = true;
    GetWindowRect(box, &g_seen.box);
    GetWindowRect(g_seen.owner, &g_seen.ownerRect);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

LONG Centre(LONG a, LONG b) { return (a + b) / 2; }

int CALLBACK NoteFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

TEST(MessageBoxOnOwner, TheBoxStandsCentredOnItsOwnerAnywhereOnTheScreen) {
    // Owners near a corner, off the middle and at the screen's middle.
    const RECT places[] = {{40, 60, 540, 460}, {700, 500, 1200, 900}, {390, 312, 890, 712}};
    for (const RECT& place : places) {
        SCOPED_TRACE(testing::Message() << "owner at " << place.left << "," << place.top);
        HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, place.left,
                                     place.top, place.right - place.left, place.bottom - place.top, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, owner);
        g_seen = SSeen{};
        g_seen.owner = owner;
        SetTimer(nullptr, 0, 50, AnswerTheBox);
        EXPECT_EQ(IDOK, MessageBoxOnOwner(owner, L"Over its owner", L"Placed", MB_OK));
        ASSERT_TRUE(g_seen.found);
        EXPECT_NEAR(Centre(g_seen.ownerRect.left, g_seen.ownerRect.right), Centre(g_seen.box.left, g_seen.box.right), 1);
        EXPECT_NEAR(Centre(g_seen.ownerRect.top, g_seen.ownerRect.bottom), Centre(g_seen.box.top, g_seen.box.bottom), 1);
        DestroyWindow(owner);
    }
}

TEST(MessageBoxOnOwner, ABoxOpenedFromTheBoxsOwnerLaterIsLeftWhereTheSystemPutsIt) {
    // The placing hook is gone once the box has ended: a window activated
    // afterwards is not moved.
    HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 60, 500, 400,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    g_seen = SSeen{};
    g_seen.owner = owner;
    SetTimer(nullptr, 0, 50, AnswerTheBox);
    MessageBoxOnOwner(owner, L"Over its owner", L"Placed", MB_OK);
    HWND later = CreateWindowExW(0, L"#32770", L"Later", WS_POPUP | WS_CAPTION, 10, 20, 200, 100, owner, nullptr,
                                 nullptr, nullptr);
    ShowWindow(later, SW_SHOW);
    RECT r = {};
    GetWindowRect(later, &r);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(20, r.top);
    DestroyWindow(later);
    DestroyWindow(owner);
}

TEST(SystemBoxes, TheSymbolFontOfTheCaptionButtonsIsInstalled) {
    HDC screen = GetDC(nullptr);
    LOGFONTW font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, L"Marlett");
    bool found = false;
    EnumFontFamiliesExW(screen, &font, NoteFont, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(found) << "without Marlett, a box's close button shows the letter r";
}
