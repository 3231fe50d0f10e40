// The ring-tone maker's editing steps end to end, each as the sequence a person
// performs: renaming, deleting and clearing rows, clicks beside the rows, the
// hover time over the slider after the dialog was moved, seeking from the
// slider, the clip preview's lead-in and its fade-out, a window destroyed while
// the preview plays, and the dialog opened and closed again and again.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include "tests/support/GdiObjectCount.h"

using namespace ringtone_test;

namespace {

// Each run gets its own script and goes through adding, selecting, checking and closing, so
// objects made by any of these steps count. The two numbers must be equal: a single object left
// behind by each run would show as a difference of 20.
TEST_F(RingToneDialogTest, OpenedAndClosedAgainAndAgainKeepsTheGdiObjectCount) {
    CCaptionDragHook dragHook;
    auto openAndClose = [&] {
        CDialogScript script;
        OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4")})
            .Do("check a row", [&] { Ring()->List()->SetCheck(1, TRUE); })
            .Click("close", [&] { return CloseButton(); });
        EXPECT_EQ(E_ABORT, Run(script, 30000));
        EXPECT_TRUE(script.Finished()) << script.Report();
    };
    openAndClose();  // what the first run makes once a process stays
    const int before = ProcessGdiObjectCount();
    // A count of 0 would make the comparison at the end pass without proving anything, so the test
    // stops here instead.
    ASSERT_GT(before, 0) << "no way to count the GDI objects";
    for (int run = 0; run < 20; ++run) openAndClose();
    EXPECT_EQ(before, ProcessGdiObjectCount()) << "after 20 more runs";
}


// The name lives in two places, the list's first column and the item's title, and both are checked
// after each rename. The second rename shows that an empty text restores the last accepted name,
// bell, and not the file's own name, av.
TEST_F(RingToneDialogTest, RenamesThroughTheMenuAndKeepsTheNameOnAnEmptyOne) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4")})
        .Do("rename the second row", [&] { Rename(1, L"bell"); })
        .Do("its name and title", [&] {
            EXPECT_STREQ(L"bell", Ring()->List()->GetItemText(1, 0).GetString());
            EXPECT_STREQ(L"bell", Ring()->ItemOfRow(1)->m_strTitle.GetString());
            // The neighbouring row is looked at as well, to catch a rename that reaches the wrong
            // item.
            EXPECT_STREQ(L"tone40", Ring()->ItemOfRow(0)->m_strTitle.GetString());
        })
        .Do("rename it to nothing", [&] { Rename(1, L""); })
        .Do("the name stays", [&] {
            EXPECT_STREQ(L"bell", Ring()->List()->GetItemText(1, 0).GetString());
            EXPECT_STREQ(L"bell", Ring()->ItemOfRow(1)->m_strTitle.GetString());
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 30000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(RingToneDialogTest, DeleteClearAllAndAClickBesideTheRows) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    // Describes the dialog with no current row: zero times, no title, and the controls that work
    // on a row disabled. Three different ways lead to this state below, so the label tells which
    // of them failed.
    auto expectNoRowShown = [&](const char* after) {
        EXPECT_STREQ(L"00:00:00/00:00:00", Text(L"MakeRingDiaDuration").GetString()) << after;
        EXPECT_STREQ(L"", Text(L"PlayTitle").GetString()) << after;
        for (LPCWSTR name : {L"MakeRingPlay", L"ClipPlay", L"MakeRingPlayProgress", L"StartPoint", L"Fadein"})
            EXPECT_FALSE(module.IsEnabled(name)) << name << " after " << after;
    };
    OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4"), Media(L"sound.mp3")})
        .Do("the first row is shown", [&] {
            EXPECT_STREQ(L"tone40.mp3", Text(L"PlayTitle").GetString());
            EXPECT_STREQ(L"00:00:00/00:00:40", Text(L"MakeRingDiaDuration").GetString());
        })
        .Do("a click beside the rows", [&] { ClickList({300, 140}); })
        .Do("no row is shown", [&] {
            expectNoRowShown("a click beside the rows");
            EXPECT_EQ(3, Ring()->List()->GetItemCount());
        })
        .Do("select the second row and delete it from the menu", [&] {
            // The row is selected first, so the delete hits the one whose title and times are
            // shown. The dialog must then let go of it: no neighbour takes its place and the
            // current item becomes null.
            ClickRow(1);
            EXPECT_STREQ(L"av.mp4", Text(L"PlayTitle").GetString());
            MenuCommand(CMakeRing::kCmdDelete, 1);
        })
        .Do("it is gone", [&] {
            // A fatal check, which leaves this step at once on failure, so the lines below do not
            // read rows that are not there.
            ASSERT_EQ(2, Ring()->List()->GetItemCount());
            EXPECT_STREQ(L"tone40", Ring()->List()->GetItemText(0, 0).GetString());
            EXPECT_STREQ(L"sound", Ring()->List()->GetItemText(1, 0).GetString());
            EXPECT_EQ(nullptr, Ring()->CurrentItem());
            expectNoRowShown("the delete");
        })
        .Do("select a row, then clear all from below the rows", [&] {
            // A current row is needed here, otherwise the empty display after clearing would
            // already have been true before it.
            ClickRow(0);
            EXPECT_TRUE(module.IsEnabled(L"MakeRingPlay"));
            MenuCommand(CMakeRing::kCmdClearAll);
        })
        .Do("the list is empty", [&] {
            EXPECT_EQ(0, Ring()->List()->GetItemCount());
            EXPECT_EQ(nullptr, Ring()->CurrentItem());
            expectNoRowShown("clear all");
        })
        .Do("files can be added again", [&] { MenuCommand(CMakeRing::kCmdAdd); })
        .WaitUntil("listed", [&] { return Ring()->List()->GetItemCount() == 3; })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 30000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(RingToneDialogTest, TheHoverTimeFollowsTheDialogWhereverItIsMoved) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    HWND slider = nullptr;
    POINT at = {};
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("move the dialog", [&] {
            // The dialog is moved before the pointer comes in, so a hover position worked out from
            // the place where it first opened would be off by 120 and 90 pixels.
            RECT r;
            GetWindowRect(window, &r);
            SetWindowPos(window, nullptr, r.left + 120, r.top + 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        })
        .Do("the pointer moves over three quarters of the slider", [&] {
            CWnd* control = Ring()->FindSkinControl(L"MakeRingPlayProgress");
            ASSERT_NE(nullptr, control);
            slider = control->m_hWnd;
            RECT r;
            GetWindowRect(slider, &r);
            // A quarter of the width back from the right edge is three quarters of the slider,
            // which in the 40 s file stands for 30 s. The point is kept in screen coordinates
            // because it is compared with the time window's screen rectangle later.
            at = {r.right - (r.right - r.left) / 4, (r.top + r.bottom) / 2};
            // The real pointer and the posted message must name the same place: the message
            // carries client coordinates, the pointer screen coordinates.
            SetCursorPos(at.x, at.y);
            POINT client = at;
            ScreenToClient(slider, &client);
            PostMouse(slider, WM_MOUSEMOVE, client.x, client.y);
        })
        .WaitUntil("the hover time shows", [&] { return IsWindowVisible(Ring()->ToolTipWindow()) != FALSE; }, 3000)
        .Do("the time under the pointer, below it", [&] {
            wchar_t text[32] = {};
            GetWindowTextW(Ring()->ToolTipWindow(), text, 32);
            EXPECT_STREQ(L"00:00:30", text);
            RECT r;
            GetWindowRect(Ring()->ToolTipWindow(), &r);
            EXPECT_EQ(at.x, r.left);
            EXPECT_EQ(at.y + 20, r.top);
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 30000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(RingToneDialogTest, ASeekFromTheSliderKeepsTheSegmentWithinTheFile) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3")})  // 40 s, the segment 0 to 35 s
        .Do("the slider is clicked at half its length", [&] {
            // The value is a percentage of the slider: 50 of 100 in a 40 s file is 20 s. The
            // command goes straight to the module, so no mouse position is involved.
            SCommandParam param = {};
            param.m_value = 50;
            module.Execute(L"MakeRingPlayProgress", 0, &param);
        })
        .Do("the segment starts at 20 s and ends with the file", [&] {
            // A seek moves the start and tries to keep the segment's length. Here 20 + 35 = 55 s
            // lies past the file's 40 s, so the end is held at 40 and the length shrinks to 20 s.
            SRingItem* item = Ring()->ItemOfRow(0);
            EXPECT_EQ(20, item->m_nStart);
            EXPECT_EQ(40, item->m_nEnd) << "35 s from 20 s would pass the end";
            EXPECT_EQ(endHome.left, Ring()->EndMarker().left) << "the end marker at its home";
            EXPECT_STREQ(L"00:00:20", Ring()->List()->GetItemText(0, 2).GetString());
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 30000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(RingToneDialogTest, TheClipPreviewLeadsInFromTheStartAndTheFadeOutLowersTheVolume) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("the segment from 1 s to 5 s", [&] {
            // The helpers round up to the first pixel that stands for the wanted second. On a
            // slider of 300 pixels, for example, 5 s of 40 s gives (1500 + 39) / 40 = 38; pixel 37
            // would stand for 4.9 s and read as 4.
            DragEndTo(5);
            DragBeginTo(1);
        })
        .WaitUntil("set", [&] { return Ring()->ItemOfRow(0)->m_nStart == 1 && Ring()->ItemOfRow(0)->m_nEnd == 5; })
        .Click("fade out", [&] { return Control(fadeOutRect); })
        .Do("of 2 s", [&] { Ring()->OnComboBoxEvent(L"ComboFadeout", 1, L"2"); })
        .Click("play the segment", [&] { return Control(clipPlayRect); })
        .WaitUntil("playing", [&] { return Ring()->Player().IsPlaying() != FALSE; })
        .Do("the lead-in stops at the file's start", [&] {
            // The preview normally starts 2 s before the segment, which from 1 s would be -1, so
            // it is held at 0. -endpos is again the segment's length, 5 - 1 = 4, and the volume
            // starts at 100 because no fade in is set.
            EXPECT_NE(-1, Ring()->Player().GetCommandLine().Find(L"-vo null  -volume 100 -ss 0 -endpos 4"))
                << Ring()->Player().GetCommandLine().GetString();
        })
        .Click("stop", [&] { return Control(stopRect); })
        .WaitUntil("stopped", [&] { return !Ring()->Player().IsPlaying(); })
        .Click("play the whole file", [&] { return Button(L"MakeRingPlay"); })
        .WaitUntil("the volume goes down past the fade-out's start", [&] { return Ring()->Volume() < 100; }, 20000)
        .Do("by the fade-out's step", [&] {
            // Several steps may have passed before this check runs, so no exact volume can be
            // expected. The drop from 100 must be a whole number of steps for a 2 s fade, and the
            // volume must not fall below 20.
            EXPECT_EQ(0, (100 - Ring()->Volume()) % ringtone::VolumeStep(2));
            EXPECT_GE(Ring()->Volume(), 20);
        })
        .Click("stop", [&] { return Control(stopRect); })
        .WaitUntil("stopped", [&] { return !Ring()->Player().IsPlaying(); })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// The window destroyed by someone else than the dialog (its owner going, a
// watchdog) while the preview plays.
TEST_F(RingToneDialogTest, AWindowDestroyedWhileThePreviewPlaysStopsIt) {
    // The steps run on the thread that owns the window, which Windows requires for DestroyWindow.
    // The dialog's own closing path is skipped this way, so the player has to be stopped by the
    // window's destruction itself.
    CCaptionDragHook dragHook;
    CDialogScript script;
    CString shownBefore;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("", [&] { shownBefore = Text(L"MakeRingDiaDuration"); })
        .Click("play the whole file", [&] { return Button(L"MakeRingPlay"); })
        .WaitUntil("the player reports its position", [&] {
            return Text(L"MakeRingDiaDuration") != shownBefore && Text(L"MakeRingDiaDuration").Left(8) != L"00:00:00";
        }, 20000)
        .Do("the window is destroyed", [&] { ::DestroyWindow(window); });
    // The result is left unchecked, because the dialog did not end through its close button. What
    // counts is that the modal loop returns at all and that every step ran.
    Run(script, 30000);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The dialog object outlives its window, so its player can still be asked after the run.
    EXPECT_FALSE(Ring()->Player().IsPlaying()) << "the preview outlived its window";
    // The maker opens again as new.
    CDialogScript again;
    // The first step looks up the dialog's window again, which replaces the destroyed handle kept
    // in the fixture.
    OpenWithFiles(again, {Media(L"sound.mp3")}).Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(again, 30000));
    EXPECT_TRUE(again.Finished()) << again.Report();
}

}  // namespace
