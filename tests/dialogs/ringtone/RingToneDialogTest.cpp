// The ring-tone maker end to end in-process: the module object runs it modally
// through IZelvio::MakeRingtone in the default skin, with the host's real
// services, its converter on the real Windows ffmpeg, the real MediaInfo.dll and
// the real player for the preview. Files come in through the list's pop-up menu
// and the open-file dialog (both answered by their hooks), markers are dragged,
// fades chosen, the segment previewed and the checked rows converted.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include "media/MediaInfoLib.h"
#include "tests/support/SkinPictureCheck.h"

using namespace ringtone_test;

namespace {

// The chained calls only queue steps. They run later, inside the modal loop of MakeRingtone,
// between script.Start and script.Stop below. The lambdas hold these locals by reference, so the
// locals must outlive that run. The steps build on each other: a row must be selected before its
// markers can be dragged, and the dragged segment is what the preview and the conversion then use.
TEST_F(RingToneDialogTest, MarksPreviewsAndConvertsASegment) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    const int x0 = beginHome.left + beginHome.right;  // the begin marker points with its right edge
    // The skin rectangles hold a position and a size, so right is a width and bottom a height.
    // left + right is therefore the begin marker's right edge, and width is the slider distance
    // that stands for the whole file.
    const int width = endHome.left - x0;
    const int markerY = beginHome.top + beginHome.bottom / 2;
    CString shownBefore;
    int rowsBeforeAdd = -1;
    ChosenFiles() = {Media(L"tone40.mp3"), BinFolder() + L"media-e2e\\\\av.mp4"};
    script.WaitUntil("the dialog is open", [&] { return (window = FindThreadDialog()) != nullptr; })
        .WaitUntil("its set-up ran", [&] { return Ring() && Ring()->List() && !module.IsEnabled(L"BtnCancel"); })
        .Do("play controls start disabled", [&] {
            EXPECT_FALSE(module.IsEnabled(L"MakeRingPlay"));
            EXPECT_FALSE(module.IsEnabled(L"StartPoint"));
            EXPECT_STREQ(L"00:00:00/00:00:00", Text(L"MakeRingDiaDuration").GetString());
        })
        .Do("add two files from the menu below the rows", [&] {
            // Read here, inside the run, because the list belongs to the open dialog; the value is
            // checked once the run has returned.
            rowsBeforeAdd = Ring()->List()->GetItemCount();
            MenuChoice() = CMakeRing::kCmdAdd;
            RightClickList();
        })
        .WaitUntil("both rows are listed", [&] { return Ring()->List()->GetItemCount() == 2; })
        .Do("the menu below the rows offered two items; over a row five", [&] {
            EXPECT_EQ(2, MenuItems());
            // With 0 as the answer the menu chooses nothing, so the next right click just counts
            // the items of the row's menu and leaves the rows alone.
            MenuChoice() = 0;
            RightClickList(1);
            EXPECT_EQ(5, MenuItems());
            EXPECT_STREQ(Media(L"av.mp4").GetString(), Ring()->ItemOfRow(1)->m_strPath.GetString())
                << "the doubled backslash is reduced";
        })
        .Do("select the tone", [&] { ClickRow(0); })
        .WaitUntil("its controls are enabled", [&] { return module.IsEnabled(L"MakeRingPlay") != FALSE; })
        .Do("drag the end marker to 20 s and the begin marker to 10 s", [&] {
            EXPECT_STREQ(L"tone40.mp3", Text(L"PlayTitle").GetString());
            // The end marker points with its left edge and the begin marker with its right edge.
            // Each is gripped 2 pixels inside that edge and released with the same offset, so the
            // edge itself lands on the target. In the 40 s file 20 s is width * 20 / 40, half the
            // slider, and 10 s is a quarter of it.
            CRect end = Ring()->EndMarker();
            PostDrag(window, {end.left + 2, markerY}, {x0 + width * 20 / 40 + 2, markerY});
            CRect begin = Ring()->BeginMarker();
            PostDrag(window, {begin.right - 2, markerY}, {x0 + width * 10 / 40 - 2, markerY});
        })
        .Sleep(300)
        .Do("the segment is 10 s", [&] {
            // The drags arrive as posted mouse messages, hence the pause before this step. The
            // size column follows the segment and not the file: 10 s are shown as 320.00 KB, which
            // is 32 KB for a second.
            SRingItem* item = Ring()->ItemOfRow(0);
            EXPECT_EQ(10, item->m_nStart);
            EXPECT_EQ(20, item->m_nEnd);
            EXPECT_STREQ(L"00:00:10", Ring()->List()->GetItemText(0, 2).GetString());
            EXPECT_STREQ(L"320.00 KB", Ring()->List()->GetItemText(0, 4).GetString());
            EXPECT_TRUE(dragHook.Drags().empty()) << "pressing a marker does not move the window";
        })
        .Do("the picture shows no key, no unpainted block, borders round the inputs", [&] {
            std::vector<picture::SArea> areas = SkinDialogAreas(*Ring());
            // The list is added to the skin's areas by hand. Its rectangle comes in screen
            // coordinates and has to be mapped to the dialog's client area, as two points, before
            // it can be compared with the picture.
            CRect list = Ring()->List()->GetWindowRect();
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&list), 2);
            areas.push_back({L"RingToneList", list, picture::EKind::Input});
            picture::SResult result = picture::CheckWindow(window, areas, L"MakeRingDialog");
            EXPECT_TRUE(result.Ok()) << result.Describe();
            // The picture is saved whether or not the check passed.
            picture::CaptureScreen(window).Save(picture::FailureFolder() + L"MakeRingDialog-shown.bmp");
        })
        .Click("Fade in", [&] { return Control(fadeInRect); })
        .Click("Fade out", [&] { return Control(fadeOutRect); })
        .Sleep(200)
        .Do("both fades 2 s", [&] {
            // Clicking the fade button without touching its combo already sets 3 s. The events
            // sent next choose index 1 with the text 2, and the item takes 2 s from them.
            EXPECT_EQ(3, Ring()->ItemOfRow(0)->m_nFadeIn) << "the combo's third item";
            Ring()->OnComboBoxEvent(L"ComboFadein", 1, L"2");
            Ring()->OnComboBoxEvent(L"ComboFadeout", 1, L"2");
            EXPECT_EQ(2, Ring()->ItemOfRow(0)->m_nFadeIn);
            EXPECT_EQ(2, Ring()->ItemOfRow(0)->m_nFadeOut);
            // Taken before the play click, so that the wait below can tell a position reported by
            // the player from the text that was already there.
            shownBefore = Text(L"MakeRingDiaDuration");
        })
        .Click("play the segment", [&] { return Control(clipPlayRect); })
        .WaitUntil("the player reports its position", [&] {
            // Both halves are needed: the text must differ from the earlier one, and its first
            // eight characters, the position before the slash, must have left zero.
            return Text(L"MakeRingDiaDuration") != shownBefore && Text(L"MakeRingDiaDuration").Left(8) != L"00:00:00";
        }, 20000)
        .Do("the preview's command line", [&] {
            // The segment runs from 10 s to 20 s. Playing starts 2 s early, at 10 - 2 = 8, and
            // -endpos carries the segment's length, 20 - 10 = 10. The volume starts at 20 because
            // a fade in is set; without one it starts at 100.
            EXPECT_NE(-1, Ring()->Player().GetCommandLine().Find(L"-vo null  -volume 20 -ss 8 -endpos 10"))
                << Ring()->Player().GetCommandLine().GetString();
            EXPECT_GT(Ring()->Volume(), 20) << "the fade in rises";
        })
        .Click("stop", [&] { return Control(stopRect); })
        .WaitUntil("stopped", [&] { return !Ring()->Player().IsPlaying(); })
        .Do("check both rows", [&] {
            Ring()->List()->SetCheck(0, TRUE);
            Ring()->List()->SetCheck(1, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("both converted", [&] {
            // Right after the click the button may still be enabled with no conversion running,
            // which would look like the end. Asking that the second row has left its Edit status
            // closes that gap, as this row is converted last.
            return module.IsEnabled(L"BtnOK") && !Ring()->IsConverting() && Status(1) != L"Edit";
        }, 60000)
        .Do("statuses", [&] {
            EXPECT_STREQ(L"Task Successful", Status(0).GetString());
            EXPECT_STREQ(L"Task Successful", Status(1).GetString());
        })
        .Click("close", [&] {
            RECT r;
            SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"BtnClose", r);
            return Control(r);
        });
    // The limit covers the whole run and has to leave room for the waits inside it, 20 s for the
    // player and 60 s for the conversion.
    script.Start(120000);
    HRESULT hr = static_cast<IZelvio&>(module).MakeRingtone(&host->MainModule(), &host->Converter(), &editing);
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(0, rowsBeforeAdd) << "every run starts with an empty list";
    // The result says nothing about the conversions: it is E_ABORT although both rows succeeded.
    // What was made is therefore judged by the files in the device folder.
    EXPECT_EQ(E_ABORT, hr) << "the dialog always ends with 2";
    std::vector<CString> tones = FilesIn(device);
    ASSERT_EQ(2u, tones.size());
    // The tone has the length of the dragged segment, not the 40 s of its source. The video's
    // markers were never moved, and its tone is expected at 6 s. The 300 ms leave room for the
    // encoder's frame sizes.
    EXPECT_NEAR(10000, ReadMediaDuration(device + L"tone40.m4r", CMediaInfoLib::kStreamGeneral), 300);
    EXPECT_NEAR(6000, ReadMediaDuration(device + L"av.m4r", CMediaInfoLib::kStreamGeneral), 300);
    EXPECT_TRUE(editing.RingTones().empty());
    // Neither the encoded file nor its renamed form may stay behind in the temporary folder, for
    // either row.
    for (const wchar_t* name : {L"tone40.m4a", L"tone40.m4r", L"av.m4a", L"av.m4r"})
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(TempFolder() + name)) << name;
    EXPECT_TRUE(module.IsEnabled(L"BtnOK"));
    EXPECT_TRUE(module.IsEnabled(L"BtnCancel")) << "the shared entry is usable by the other dialogs again";
}

// A new row of the 40 s file starts with the segment 0 to 35 s, so the end marker stands short of
// its home. That leaves room to test both limits: the begin marker against the end marker, and the
// end marker against its home.
TEST_F(RingToneDialogTest, MarkersStayInOrderAndPointsNeedAPlayingFile) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    const int markerY = beginHome.top + beginHome.bottom / 2;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("the begin marker dragged far past the end marker stops at it", [&] {
            CRect begin = Ring()->BeginMarker();
            PostDrag(window, {begin.right - 2, markerY}, {endHome.left + 200, markerY});
        })
        .Sleep(300)
        .Do("the start never passes the end", [&] {
            EXPECT_EQ(Ring()->BeginMarker().right, Ring()->EndMarker().left);
            // The seconds are checked as well as the pixels, since they are what the length column
            // is worked out from. The blocked begin marker must leave the end at 35 s, and a start
            // past the end would show as a minus sign in the length.
            SRingItem* item = Ring()->ItemOfRow(0);
            EXPECT_LE(item->m_nStart, item->m_nEnd);
            EXPECT_EQ(item->m_nEnd, 35);
            CString length = Ring()->List()->GetItemText(0, 2);
            EXPECT_EQ(-1, length.Find(L'-')) << length.GetString();
        })
        .Do("the end marker dragged past its home stops there", [&] {
            CRect end = Ring()->EndMarker();
            PostDrag(window, {end.left + 2, markerY}, {endHome.left + endHome.right + 100, markerY});
        })
        .Sleep(300)
        .Do("points without a playing file change nothing", [&] {
            EXPECT_EQ(endHome.left, Ring()->EndMarker().left);
            // A copy, not a pointer, so the values from before the two commands are still there to
            // compare. The commands are called directly and do not depend on the state of their
            // buttons.
            SRingItem before = *Ring()->ItemOfRow(0);
            Ring()->OnSkinCommand(L"StartPoint");
            Ring()->OnSkinCommand(L"EndPoint");
            EXPECT_EQ(before.m_nStart, Ring()->ItemOfRow(0)->m_nStart);
            EXPECT_EQ(before.m_nEnd, Ring()->ItemOfRow(0)->m_nEnd);
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// The stop button's state serves as the sign of playing. The controls may come back before the
// player itself has gone, so that is waited for separately; otherwise the second play could meet
// the first player. The last click closes the dialog with a preview still running, and the run
// must return as usual.
TEST_F(RingToneDialogTest, APreviewThatEndsByItselfLeavesTheDialogReady) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"sound.mp3")})  // 2 s: the preview ends soon
        .Click("play the segment", [&] { return Control(clipPlayRect); })
        .WaitUntil("playing", [&] { return module.IsEnabled(L"MakeRingStop") != FALSE; })
        .WaitUntil("the player's end put the controls back", [&] {
            return !module.IsEnabled(L"MakeRingStop") && module.IsEnabled(L"ClipPlay");
        }, 20000)
        .WaitUntil("the player is gone", [&] { return !Ring()->Player().IsPlaying(); }, 5000)
        .Click("play the segment again", [&] { return Control(clipPlayRect); })
        .WaitUntil("playing again", [&] { return module.IsEnabled(L"MakeRingStop") != FALSE; })
        .Click("close while it plays", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(RingToneDialogTest, CloseDuringAConversionEndsAfterTheWorker) {
    // Without this the conversion could be over before the close is clicked. The host is made anew
    // for each test, so the setting needs no undoing.
    host->Converter().SetRealTime(true);  // 35 s of sound take 35 s
    CCaptionDragHook dragHook;
    CDialogScript script;
    DWORD closedAt = 0;
    OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4")})
        .Do("check both rows", [&] {
            Ring()->List()->SetCheck(0, TRUE);
            Ring()->List()->SetCheck(1, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("converting", [&] { return Ring()->IsConverting(); })
        .Sleep(1000)
        .Do("sort by name while the first row converts", [&] {
            // The zeroed notification leaves iSubItem at 0, the name column. av sorts before
            // tone40, so the row being converted moves from index 0 to index 1 while the worker is
            // busy with it.
            NMLISTVIEW click = {};
            click.hdr.hwndFrom = Ring()->List()->m_hWnd;
            click.hdr.idFrom = kSkinListId;
            click.hdr.code = LVN_COLUMNCLICK;
            SetCursorPos(1200, 1000);
            SendMessageW(Ring()->List()->ContainerWindow(), WM_NOTIFY, kSkinListId, reinterpret_cast<LPARAM>(&click));
            EXPECT_STREQ(L"av", Ring()->List()->GetItemText(0, 0).GetString());
        })
        .Do("right clicks and clicks on rows do nothing meanwhile", [&] {
            // Zero marks that no menu was opened, as the hook would overwrite it with the item
            // count. Clear all is the answer that would do the most harm: had the menu appeared,
            // the two rows would be gone.
            MenuItems() = 0;
            MenuChoice() = CMakeRing::kCmdClearAll;
            RightClickList(0);
            MenuChoice() = 0;
            EXPECT_EQ(0, MenuItems());
            EXPECT_EQ(2, Ring()->List()->GetItemCount());
        })
        .Do("close", [&] {
            closedAt = GetTickCount();
            ClickSkinButton(CloseButton());
        });
    std::vector<CString> statuses;
    HRESULT hr = E_FAIL;
    script.Start(60000);
    hr = static_cast<IZelvio&>(module).MakeRingtone(&host->MainModule(), &host->Converter(), &editing);
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(E_ABORT, hr);
    // The first row alone would need about 35 s at real-time speed, so returning within 15 s shows
    // that the conversion was cut short. The unsigned subtraction stays right even if the tick
    // count wraps during the run.
    EXPECT_LT(GetTickCount() - closedAt, 15000u) << "the close stopped ffmpeg instead of waiting for the row";
    EXPECT_TRUE(FilesIn(device).empty()) << "a cancelled row is never handed over";
    EXPECT_TRUE(editing.RingTones().empty());
    // The half-written output of the cancelled row must be removed too.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(TempFolder() + L"tone40.m4a"));
    EXPECT_TRUE(module.IsEnabled(L"BtnOK"));
    EXPECT_TRUE(module.IsEnabled(L"BtnCancel"));
}

}  // namespace
