// The dialog test harness on a modal skinned dialog of the view test skin: the
// script's steps on the dialog's own thread, look-ups by caption and by skin
// rectangle, clicks that skip disabled buttons, the neutered window drag and the
// watchdog that ends a dialog that never finishes its script.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogTemplates.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

using namespace testing_support;

namespace {

// Each test builds a script of steps, starts it and then blocks in DoModal, so the steps run while
// the dialog pumps messages; the results are checked once DoModal has returned. The fixture hands
// the dialog its settings, executive and skin, and reads the Play button's rectangle from the same
// skin so that steps can find the button by place. The first step of each script stores the
// dialog's window in the fixture, and the later steps and closers that look up buttons rely on it.
CString SkinIni() { return testing_support::BinFolder() + L"testskins\\view\\skin.ini"; }

// A modal skinned dialog that ends with the command of "Play" (IDOK) or "Mute" (IDCANCEL).
class CScriptedDialog : public CSkinDialogEx {
public:
    CScriptedDialog() : CSkinDialogEx(IDD_CLIP_DIALOG, nullptr) {}
    std::vector<CString> commands;
    // Records the name before the dialog may end. The comparison ignores case because the skin
    // delivers names in capitals; an exact match with "Play" would leave the dialog open.
    BOOL OnSkinCommand(LPCWSTR name) override {
        commands.push_back(name);
        if (CompareStringOrdinal(name, -1, L"Play", -1, TRUE) == CSTR_EQUAL) EndDialog(IDOK);
        if (CompareStringOrdinal(name, -1, L"Mute", -1, TRUE) == CSTR_EQUAL) EndDialog(IDCANCEL);
        return TRUE;
    }
};

class DialogDriver : public testing::Test {
protected:
    void SetUp() override {
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"testskins\\view\\").GetString();
        dialog.SetSettings(&services);
        dialog.SetCommandExecutive(&module);
        dialog.SetSkinName(L"SubtitleDialog");
        // A fatal failure in SetUp keeps the test body from running, so no script starts with an
        // empty rectangle.
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"SubtitleDialog/BUTTONS", L"Play", playRect));
    }
    void TearDown() override { g_skinIniPath.Empty(); }

    // The dialog holds pointers to services and module. Declared before it, they are destroyed
    // after it.
    viewtest::CFakeServices services;
    viewtest::CSpyModule module;
    CScriptedDialog dialog;
    RECT playRect = {};
    HWND window = nullptr;
};

TEST_F(DialogDriver, StepsRunInsideTheModalLoopAndFindControlsByCaptionAndRectangle) {
    // Must be in place before the step that presses on the free point, since that press starts the
    // frame's window drag.
    CCaptionDragHook dragHook;
    ASSERT_TRUE(dragHook.Installed());
    CDialogScript script;
    DWORD stepThread = 0;
    // Play is clicked once while disabled and once while enabled, so the single command recorded
    // at the end shows that only the second click got through.
    script.WaitUntil("open", [&] { return (window = FindThreadDialog()) != nullptr; })
        .Do("note the thread", [&] { stepThread = GetCurrentThreadId(); })
        .Do("press on a free point", [&] { PostMouse(window, WM_LBUTTONDOWN, 300, 150, MK_LBUTTON); })
        .Sleep(100)
        .Do("disable Play", [&] { EnableWindow(FindControlAt(window, playRect), FALSE); })
        .Do("a disabled button is not clicked",
            [&] { EXPECT_FALSE(ClickSkinButton(FindControlAt(window, playRect))); })
        .Sleep(100)
        .Do("enable Play", [&] { EnableWindow(FindControlAt(window, playRect), TRUE); })
        .WaitUntil("Mute by caption", [&] { return FindControlByCaption(window, L"Mute") != nullptr; })
        .Click("Play", [&] { return FindControlAt(window, playRect); });
    script.Start(10000);
    INT_PTR result = dialog.DoModal();
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(GetCurrentThreadId(), stepThread);
    ASSERT_EQ(1u, dialog.commands.size());
    EXPECT_EQ(0, lstrcmpiW(L"Play", dialog.commands[0]));  // the skin keeps names in capitals
    // The frame's window drag was seen, with the client point, and never ran.
    ASSERT_EQ(1u, CCaptionDragHook::Drags().size());
    EXPECT_EQ(MAKELPARAM(300, 150), CCaptionDragHook::Drags()[0].point);
}

TEST_F(DialogDriver, TheWatchdogEndsADialogWhoseScriptStalls) {
    CDialogScript script;
    int closes = 0;
    script.WaitUntil("open", [&] { return (window = FindThreadDialog()) != nullptr; })
        .WaitUntil("something that never happens", [] { return false; });
    // Mute ends the dialog with IDCANCEL, so the result below shows that the closer ended it, and
    // the counter that it was called once.
    script.SetCloser([&] {
        ++closes;
        ClickSkinButton(FindControlByCaption(window, L"Mute"));
    });
    script.Start(800);
    INT_PTR result = dialog.DoModal();
    script.Stop();
    EXPECT_FALSE(script.Finished());
    ASSERT_EQ(1u, script.Failures().size());
    EXPECT_NE(std::string::npos, script.Failures()[0].find("watchdog")) << script.Report();
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(1, closes);
}

TEST_F(DialogDriver, ADialogThatIgnoresItsCloserIsDestroyed) {
    CDialogScript script;
    script.WaitUntil("open", [&] { return (window = FindThreadDialog()) != nullptr; })
        .WaitUntil("never", [] { return false; });
    // A closer that does nothing leaves the dialog open, which forces the harness to destroy the
    // window.
    script.SetCloser([] {});
    script.Start(300);
    const DWORD start = GetTickCount();
    // Neither command ends the dialog with -1, so this result tells destruction from a normal end.
    EXPECT_EQ(-1, dialog.DoModal());
    script.Stop();
    EXPECT_LT(GetTickCount() - start, 6000u);
    EXPECT_FALSE(script.Finished());
}

TEST_F(DialogDriver, AStepThatTimesOutIsNamed) {
    CDialogScript script;
    // The second wait has its own limit of 200, far below the script's 10000, so the step runs out
    // first.
    script.WaitUntil("open", [&] { return (window = FindThreadDialog()) != nullptr; })
        .WaitUntil("a late thing", [] { return false; }, 200);
    script.SetCloser([&] { ClickSkinButton(FindControlByCaption(window, L"Mute")); });
    script.Start(10000);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    script.Stop();
    ASSERT_FALSE(script.Failures().empty());
    // Steps count from 1: "open" is step 1, the late one step 2.
    EXPECT_NE(std::string::npos, script.Failures()[0].find("step 2 (a late thing) timed out")) << script.Report();
}

}  // namespace
