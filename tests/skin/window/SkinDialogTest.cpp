// A real skinned dialog on the virtual display: frame pixels read back through
// WM_PRINTCLIENT, a skinned button driven by synthetic mouse messages, timers
// stepped by sending WM_TIMER, and the same dialog object run three times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DC.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/window/SkinDialog.h"
#include "skin/format/SkinFormat.h"
#include "tests/skin/window/SkinDialogFixture.h"
#include "tests/support/SkinTestUtil.h"

using namespace nsSkin;
using namespace skintest;
using skintest::Dib;

namespace {

// The fifteen points walk the frame: five along the top at y = 5, three down the left side, three
// along the bottom, three down the right side, and one in the middle.
TEST_F(SkinDialogTest, PaintsFramePiecesStretchedToTheWindow) {
    Open(200, 160);
    ASSERT_EQ(0, dialog.m_nWindowType);
    EXPECT_EQ(0u, dialog.GetStyle() & WS_CAPTION);
    const struct { int x, y; COLORREF colour; } cases[] = {
        {5, 5, RGB(200, 0, 0)},     {40, 5, RGB(0, 200, 0)},   {100, 5, RGB(0, 0, 200)},
        {160, 5, RGB(200, 200, 0)}, {195, 5, RGB(0, 200, 200)}, {4, 20, RGB(200, 0, 200)},
        {4, 60, RGB(100, 0, 0)},    {4, 130, RGB(0, 100, 0)},   {5, 155, RGB(0, 0, 100)},
        {100, 155, RGB(0, 100, 100)}, {195, 155, RGB(50, 50, 50)}, {196, 20, RGB(150, 0, 0)},
        {196, 60, RGB(0, 150, 0)},  {196, 130, RGB(0, 0, 150)}, {100, 80, RGB(1, 2, 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.colour, PrintedPixel(dialog, c.x, c.y)) << c.x << "," << c.y;
    CRect inner;
    dialog.GetSkinClientRect(&inner);
    // The inner area leaves 8 pixels at the left and right (200 - 192) and 10 at the top and
    // bottom (160 - 150).
    EXPECT_EQ(CRect(8, 10, 192, 150), inner);
}

TEST_F(SkinDialogTest, WithoutMainImagePaintsTheBackgroundColour) {
    // The path has to be emptied before Open, since the skin is read while the dialog is being
    // created.
    g_skinIniPath.Empty();
    Open();
    dialog.m_crBkColor = RGB(9, 8, 7);
    EXPECT_EQ(RGB(9, 8, 7), PrintedPixel(dialog, 50, 40));
    // With no frame loaded even the very corner is no sizing border, so the hit test answers 0.
    EXPECT_EQ(0u, dialog.HitTestBorders(CPoint(0, 0)));
}

TEST_F(SkinDialogTest, ButtonShowsStateImagesAndReportsByName) {
    Open();
    CSkinButton* button = dialog.AddButton(L"OK", 0, CRect(30, 30, 70, 50));
    ASSERT_NE(nullptr, button);
    HWND b = *button;
    EXPECT_EQ(kBtn, PrintedPixel(b, 5, 5));

    SendMessageW(b, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(CBitmapBtn::kHover, button->GetState());
    // Hovering takes the mouse capture, which is how the button still hears of a mouse that has
    // moved off it.
    EXPECT_EQ(b, GetCapture());
    EXPECT_EQ(kBtnOver, PrintedPixel(b, 5, 5));

    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(CBitmapBtn::kPressed, button->GetState());
    EXPECT_EQ(kBtnDown, PrintedPixel(b, 5, 5));
    // Released inside, the button returns to hover rather than normal, because the mouse is still
    // over it.
    SendMessageW(b, WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(CBitmapBtn::kHover, button->GetState());
    // Anything the release posted is delivered here, before the record is compared. One move
    // message gives one "move", and the press adds no event of its own.
    Pump();
    EXPECT_EQ((std::vector<std::string>{"move OK", "click OK"}), dialog.events);

    button->EnableWindow(FALSE);
    EXPECT_EQ(CBitmapBtn::kDisabled, button->GetState());
    EXPECT_EQ(kBtnDisabled, PrintedPixel(b, 5, 5));
    button->EnableWindow(TRUE);
    // Enabling starts again from normal, although the last mouse position was over the button.
    EXPECT_EQ(CBitmapBtn::kNormal, button->GetState());
}

TEST_F(SkinDialogTest, ReleaseOutsideTheButtonGoesBackToNormalWithoutAClick) {
    Open();
    CSkinButton* button = dialog.AddButton(L"OK", 0, CRect(30, 30, 70, 50));
    HWND b = *button;
    SendMessageW(b, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // The capture would deliver such a release in the button's own coordinates, hence the negative
    // point. It ends the press, and the record holds the hover only.
    SendMessageW(b, WM_LBUTTONUP, 0, At(-20, -20));
    EXPECT_EQ(CBitmapBtn::kNormal, button->GetState());
    EXPECT_EQ((std::vector<std::string>{"move OK"}), dialog.events);
}

// A checked button shows the pressed state. The mouse move must leave that state alone, start no
// fade even though fading is enabled, and take no capture.
TEST_F(SkinDialogTest, CheckedButtonNeitherHoversNorFades) {
    Open();
    CSkinButton* button = dialog.AddButton(L"LOOP", 0, CRect(30, 30, 70, 50));
    button->SetFadeEnabled(TRUE);
    button->SetCheck(1);
    SendMessageW(*button, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(CBitmapBtn::kPressed, button->GetState());
    EXPECT_FALSE(button->IsFading());
    EXPECT_NE(static_cast<HWND>(*button), GetCapture());
}

TEST_F(SkinDialogTest, CheckedButtonKeepsItsCheckWhenTheFocusLeaves) {
    Open();
    CSkinButton* checked = dialog.AddButton(L"LOOP", 0, CRect(30, 30, 70, 50));
    CSkinButton* plain = dialog.AddButton(L"OK", 1, CRect(80, 30, 120, 50));
    checked->SetCheck(1);
    SetFocus(*checked);
    // Moving the focus makes the checked button lose it. A handler that always reset the state to
    // normal on losing focus would wipe out the check.
    SetFocus(*plain);
    EXPECT_EQ(CBitmapBtn::kPressed, checked->GetState());
    EXPECT_EQ(kBtnDown, PrintedPixel(*checked, 5, 5));
    // An unchecked button held down goes back to normal when the focus leaves.
    SendMessageW(*plain, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageW(*plain, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ASSERT_EQ(CBitmapBtn::kPressed, plain->GetState());
    SetFocus(*checked);
    EXPECT_EQ(CBitmapBtn::kNormal, plain->GetState());
    // The hover above may have left the capture with the button, and the capture is shared by all
    // windows of the thread.
    ReleaseCapture();
}

TEST_F(SkinDialogTest, CrossFadeRunsFiveFramesOnTimerSteps) {
    Open();
    CSkinButton* button = dialog.AddButton(L"OK", 0, CRect(30, 30, 70, 50));
    button->SetFadeEnabled(TRUE);
    SendMessageW(*button, WM_MOUSEMOVE, 0, At(5, 5));
    ASSERT_TRUE(button->IsFading());
    // Each sent WM_TIMER advances the fade by 60, so the steps read 60, 120, 180, 240 and 300. No
    // messages are pumped in between, so a real timer cannot slip in an extra step.
    for (int frame = 0; frame < 5; ++frame) {
        SendMessageW(*button, WM_TIMER, CBitmapBtn::kFadeTimer, 0);
        EXPECT_EQ((frame + 1) * 60, button->GetFadeStep());
        EXPECT_TRUE(button->IsFading());
    }
    // The sixth tick ends the fade instead of drawing: the step returns to 0 and the button shows
    // the plain hover image.
    SendMessageW(*button, WM_TIMER, CBitmapBtn::kFadeTimer, 0);
    EXPECT_FALSE(button->IsFading());
    EXPECT_EQ(0, button->GetFadeStep());
    EXPECT_EQ(kBtnOver, PrintedPixel(*button, 5, 5));
}

TEST_F(SkinDialogTest, EventsNameControlsByTheirOwnIndexAndDropUnknownOnes) {
    Open();
    dialog.AddButton(L"FIRST", 0, CRect(30, 30, 40, 40));
    dialog.AddButton(L"FOURTH", 3, CRect(50, 30, 60, 40));  // keys 2 and 3 were skipped
    // The lookup goes by the index given to AddButton, not by position in the list. FOURTH is the
    // second button added but answers to 3. Index 1 lies in the skipped gap, and -1 and 99 are out
    // of range, so those three record nothing.
    dialog.OnButtonClicked(3);
    dialog.OnButtonClicked(1);
    dialog.OnButtonClicked(-1);
    dialog.OnButtonClicked(99);
    EXPECT_EQ((std::vector<std::string>{"click FOURTH"}), dialog.events);
}

TEST_F(SkinDialogTest, SetButtonImagesTakesTheDialogImagesForAnEmptyName) {
    Open();
    CSkinButton* button = dialog.AddButton(L"OK", 0, CRect(30, 30, 70, 50));
    // Three cases in turn: a button name that no control has, an image name the skin lacks, and
    // image names that are all empty. After the last two the button must still paint its normal
    // image.
    dialog.SetButtonImages(L"missing", L"", L"", L"", L"");
    dialog.SetButtonImages(L"ok", L"NO_SUCH_IMAGE", L"", L"", L"");
    EXPECT_EQ(kBtn, PrintedPixel(*button, 5, 5));
    dialog.SetButtonImages(L"ok", L"", L"", L"", L"");
    EXPECT_EQ(kBtn, PrintedPixel(*button, 5, 5));
}

TEST_F(SkinDialogTest, ControlsFollowTheirFrameZoneOnResize) {
    Open();
    // This button starts 8 pixels from the right edge of a 100-pixel window. After widening to 200
    // it keeps that distance, so its left is 200 - 8 = 192, while its top stays at 2.
    CSkinButton* corner = dialog.AddButton(L"CLOSE", 0, CRect(92, 2, 98, 8));
    CSkinButton* middle = dialog.AddButton(L"MID", 1, CRect(40, 40, 60, 50));
    dialog.SetWindowPos(nullptr, 0, 0, 200, 160, SWP_NOMOVE | SWP_NOZORDER);
    CRect r = corner->GetWindowRect();
    POINT p = r.TopLeft();
    // GetWindowRect answers in screen coordinates, so the corner is converted back before it is
    // compared with the position inside the dialog.
    ScreenToClient(dialog, &p);
    EXPECT_EQ(CPoint(192, 2), CPoint(p));
    r = middle->GetWindowRect();
    p = r.TopLeft();
    ScreenToClient(dialog, &p);
    EXPECT_EQ(CPoint(40, 40), CPoint(p));
}

TEST_F(SkinDialogTest, BorderHitTestAndDragTarget) {
    Open(200, 160);
    // WM_NCHITTEST carries screen coordinates. The dialog sits at 40, 40, so this is the point
    // 198, 158 of a 200 x 160 window, inside its bottom right corner.
    EXPECT_EQ(static_cast<LRESULT>(HTBOTTOMRIGHT), SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(40 + 198, 40 + 158)));
    // The hit test also leaves its answer in the dialog.
    EXPECT_EQ(static_cast<UINT>(HTBOTTOMRIGHT), dialog.m_nSizingHit);
    // Client point 100, 80, the middle of the window.
    EXPECT_EQ(static_cast<LRESULT>(HTCLIENT), SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(140, 120)));
    EXPECT_EQ(static_cast<HWND>(dialog), dialog.GetDragTarget());

    // A skinned child of a plain popup drags the popup.
    CWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    RecordingDialog child;
    std::vector<BYTE> t = CDialog::BuildTemplate(WS_CHILD, 0, 40, 40);
    child.SetTemplate(t.data(), t.size());
    ASSERT_TRUE(child.Create(outer));
    EXPECT_EQ(static_cast<HWND>(outer), child.GetDragTarget());
    // A point next to the child's own corner still counts as client area: a child offers no sizing
    // border.
    EXPECT_EQ(static_cast<LRESULT>(HTCLIENT), SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(1, 1)));
    // The child goes first, while its parent window still exists.
    child.DestroyWindow();
}

TEST_F(SkinDialogTest, ProgressBarPaintsFillAndReportsPressDragAndRelease) {
    Open();
    CSkinProgress* bar = dialog.AddProgress(L"SEEK", 0, CRect(30, 30, 70, 50), TRUE);
    ASSERT_NE(nullptr, bar);
    HWND h = *bar;
    // The bar is 40 pixels wide, so position 50 of 100 fills up to x = 20: x = 10 lies in the fill
    // and x = 30 in the background.
    bar->SetPos(50);
    EXPECT_EQ(kBtnDown, PrintedPixel(h, 10, 5));  // fill: the "Down" image
    EXPECT_EQ(kBtn, PrintedPixel(h, 30, 5));      // background: "Main"
    // A position above the maximum is clamped to it, unlike one above the limit, which is dropped.
    bar->SetPos(150);
    EXPECT_EQ(100u, bar->GetPos());
    bar->SetPos(10);
    bar->SetPosLimit(60);
    bar->SetPos(70);  // beyond the limit: ignored
    EXPECT_EQ(10u, bar->GetPos());
    // Position 10 fills up to x = 4 and limit 60 reaches x = 24, so x = 20 falls in the stretch
    // between them.
    EXPECT_EQ(kBtnOver, PrintedPixel(h, 20, 5));  // limit fill: the "Over" image
    // A limit this far above the maximum no longer holds back any position, so 70 is now accepted.
    bar->SetPosLimit(65535);
    bar->SetPos(70);
    EXPECT_EQ(70u, bar->GetPos());

    // The press starts the drag but neither moves the position nor reports anything: it still
    // reads 70 below, not the 25 that x = 10 would give.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 5));
    EXPECT_TRUE(bar->IsDragging());
    bar->SetPos(5);  // the program cannot move a bar being dragged
    EXPECT_EQ(70u, bar->GetPos());
    // Moving to x = 20 of 40 reports 50, and releasing at x = 30 reports 75.
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, At(20, 5));
    SendMessageW(h, WM_LBUTTONUP, 0, At(30, 5));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ((std::vector<std::string>{"progress SEEK 50", "progress SEEK 75"}), dialog.events);
}

TEST_F(SkinDialogTest, ProgressBarSurvivesZeroRangeLostCaptureAndReadOnly) {
    Open();
    CSkinProgress* bar = dialog.AddProgress(L"SEEK", 0, CRect(30, 30, 70, 50), TRUE);
    HWND h = *bar;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 5));
    // Losing the capture ends the drag without a release. Otherwise the bar would ignore SetPos
    // from then on, waiting for a button-up that never comes.
    SendMessageW(h, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(bar->IsDragging());
    bar->SetPos(40);
    EXPECT_EQ(40u, bar->GetPos());

    // With a maximum of 0 no share of the range can be computed, so the bar paints background
    // only, and a press and release leave the position at 0.
    bar->SetMax(0);
    EXPECT_EQ(kBtn, PrintedPixel(h, 10, 5));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 5));
    SendMessageW(h, WM_LBUTTONUP, 0, At(10, 5));
    EXPECT_EQ(0u, bar->GetPos());

    // Earlier presses may have recorded events, and only those of the non-seekable bar matter
    // below.
    dialog.events.clear();
    bar->SetMax(100);
    bar->m_bSeekable = FALSE;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 5));
    SendMessageW(h, WM_LBUTTONUP, 0, At(10, 5));
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(0u, bar->GetPos());
}

// A border drag as the mouse makes it: the hit test, the press on the border,
// the cursor moved to the point and one move, then the release.
void DragBorder(HWND window, POINT grab, POINT to) {
    // The hit code found here is passed on with the press, as the system does for a real mouse, so
    // the dialog learns which edge was grabbed.
    const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(grab.x, grab.y));
    SendMessageW(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(grab.x, grab.y));
    // The move below carries a zero lParam, so the dialog has to take the new point from the real
    // cursor position.
    SetCursorPos(to.x, to.y);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
}

TEST_F(SkinDialogTest, BorderDragsStopAtTheFrameMinimumAndKeepTheOtherEdge) {
    Open(200, 160);  // the frame's smallest size is 80 x 80
    const CRect start = dialog.GetWindowRect();
    const int middleY = start.top + start.Height() / 2;
    ASSERT_EQ(static_cast<LRESULT>(HTLEFT), SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(start.left + 1, middleY)));
    // The drag asks for a width of about 5 pixels. The left edge stops when the width is 80, and
    // the right edge must not move: from 40..240 the window becomes 160..240.
    DragBorder(dialog, CPoint(start.left + 1, middleY), CPoint(start.right - 5, middleY));
    CRect now = dialog.GetWindowRect();
    EXPECT_EQ(start.right, now.right);
    EXPECT_EQ(80, now.Width());
    const int nowMiddleX = now.left + now.Width() / 2;
    // The same for the top edge, at the middle of the narrowed window, since the old middle now
    // lies outside it.
    DragBorder(dialog, CPoint(nowMiddleX, now.top + 1), CPoint(nowMiddleX, now.bottom - 5));
    now = dialog.GetWindowRect();
    EXPECT_EQ(start.bottom, now.bottom);
    EXPECT_EQ(80, now.Height());
    EXPECT_EQ(nullptr, GetCapture());
    // Parks the cursor clear of the place where Open puts the window, so later tests get no stray
    // hover.
    SetCursorPos(5, 5);
}

TEST_F(SkinDialogTest, AnOwnedDialogIsClampedToo) {
    RecordingDialog owner;
    std::vector<BYTE> t = CDialog::BuildTemplate(WS_POPUP, 0, 60, 40);
    owner.SetTemplate(t.data(), t.size());
    ASSERT_TRUE(owner.Create(nullptr));
    ASSERT_TRUE(dialog.Create(owner));
    // Confirms that the window is owned rather than a child, as the two are easily confused when a
    // parent is passed to Create.
    ASSERT_EQ(static_cast<HWND>(owner), ::GetWindow(dialog, GW_OWNER));
    dialog.SetWindowPos(HWND_TOP, 300, 300, 200, 160, SWP_SHOWWINDOW);
    Pump();
    const CRect start = dialog.GetWindowRect();
    const int middleY = start.top + start.Height() / 2;
    // The target lies 50 pixels to the left of the fixed edge, so an unclamped width would be
    // negative. The left edge stays at 300 and the right one stops at 380.
    DragBorder(dialog, CPoint(start.right - 1, middleY), CPoint(start.left - 50, middleY));
    const CRect now = dialog.GetWindowRect();
    EXPECT_EQ(start.left, now.left);
    EXPECT_EQ(80, now.Width());
    // The owned dialog is destroyed before its owner, because destroying an owner takes its owned
    // windows down with it.
    dialog.DestroyWindow();
    owner.DestroyWindow();
    SetCursorPos(5, 5);
}

TEST_F(SkinDialogTest, AResizingMaskStretchesWithTheWindow) {
    Open(100, 80);
    dialog.m_bResizingMask = TRUE;
    // On success the system owns this region, so it is not deleted here. The copy fetched below
    // belongs to the test and is.
    SetWindowRgn(dialog, CreateRectRgn(0, 0, 100, 80), FALSE);
    // The region should follow the window's growth in each direction, from 100 to 160 across and
    // from 80 to 120 down.
    dialog.SetWindowPos(nullptr, 0, 0, 160, 120, SWP_NOMOVE | SWP_NOZORDER);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dialog, region));
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(CRect(0, 0, 160, 120), CRect(box));
}

TEST_F(SkinDialogTest, WithoutOtherColourTheBodyFillsTheInside) {
    Open(200, 160);
    // The frame test finds RGB(1, 2, 3) at 100, 80 while this colour is set. Without it the body
    // picture shows at the same point.
    dialog.m_crOtherColor = CLR_INVALID;
    // The body is tiled from the frame's inner corner (the skin's button area
    // lies in it too, left out here).
    for (POINT p : {POINT{15, 20}, POINT{100, 80}, POINT{180, 140}})
        EXPECT_EQ(RGB(250, 250, 250), PrintedPixel(dialog, p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(SkinDialogTest, AnEdgeWhoseSecondFillWasNotCutIsStillPaintedWhole) {
    // Set before Open, because the section is read when the dialog is created.
    dialog.m_strSkinSection = L"MismatchDialog";  // "TopParam" names a second fill of no length
    Open(200, 160);
    // Makes sure the top edge really has a stretch that its pieces do not cover; without one the
    // loop below would prove nothing.
    ASSERT_FALSE(dialog.Geometry().Mismatch(kEdgeTop).IsEmpty());
    for (int x : {5, 60, 110, 150, 195}) EXPECT_NE(RGB(255, 0, 255), PrintedPixel(dialog, x, 5)) << x;
}

// The window of type 1: shaped by its mask, sized to it plus the offset, the
// background without the advanced panel, the listed areas repainted.
class ShapeDialogTest : public SkinDialogTest {
protected:
    // The base class sets its own section name, so the override has to come after it.
    void SetUp() override {
        SkinDialogTest::SetUp();
        dialog.m_strSkinSection = L"ShapeDialog";
    }
};

TEST_F(ShapeDialogTest, TheMaskShapesAndSizesTheWindow) {
    // Open is not used, as it would set a size, and here the size must come from the mask.
    ASSERT_TRUE(dialog.Create(nullptr));
    ASSERT_EQ(1, dialog.m_nWindowType);
    EXPECT_FALSE(dialog.m_bAdvancedPanel);
    const CRect window = dialog.GetWindowRect();
    EXPECT_EQ(64, window.Width());   // the mask's 60 x 40 and "MaskOffsetSize" 4, 6
    EXPECT_EQ(46, window.Height());
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dialog, region));
    RECT box = {};
    GetRgnBox(region, &box);
    // The block lies at 10, 6 - 50, 30 in the mask. Adding the offset 4, 6 to both corners gives
    // 14, 12 - 54, 36.
    EXPECT_EQ(CRect(14, 12, 54, 36), CRect(box));  // the dark block, moved by the offset
    EXPECT_FALSE(PtInRegion(region, 5, 5));
    DeleteObject(region);
    EXPECT_EQ(RGB(220, 120, 20), PrintedPixel(dialog, 20, 20));  // "NormalNoAdvancedPanel"
    // Client point 15, 13, one pixel inside the shape's corner, is still client area and no sizing
    // border.
    EXPECT_EQ(static_cast<LRESULT>(HTCLIENT),
              SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(window.left + 15, window.top + 13)));
}

TEST_F(ShapeDialogTest, TheListedAreasAreRepaintedAndTheAdvancedMaskIsNotMoved) {
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetWindowPos(HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    // Clears what showing the window left to be painted, so the update region read below holds
    // only what the mask change asks for.
    ValidateRect(dialog, nullptr);
    ASSERT_TRUE(dialog.ApplyWindowMask(L"MaskAdvancedPanel"));
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(dialog, update, FALSE);
    EXPECT_TRUE(PtInRegion(update, 5, 5));    // 1,2 - 11,12
    EXPECT_TRUE(PtInRegion(update, 35, 25));  // 30,20 - 40,30
    // This point lies between the two listed areas, so it shows that the window is not simply
    // repainted whole.
    EXPECT_FALSE(PtInRegion(update, 20, 15));
    DeleteObject(update);
    EXPECT_TRUE(dialog.m_bAdvancedPanel);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dialog, region));
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(CRect(10, 6, 50, 30), CRect(box));  // with the panel the offset only grows the window
    EXPECT_EQ(RGB(20, 120, 220), PrintedPixel(dialog, 20, 20));  // "Main"
}

TEST_F(SkinDialogTest, ProgressPressWithoutTheHoverCaptureEndsWhenReleasedOutside) {
    Open();
    CSkinProgress* bar = dialog.AddProgress(L"SEEK", 0, CRect(30, 30, 70, 50), TRUE);
    HWND h = *bar;
    bar->SetPos(30);
    // The first click on an inactive window comes without a hover before it.
    ReleaseCapture();
    // With no capture from a hover, the press has to take it itself; otherwise a release outside
    // the bar would never reach it.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 5));
    ASSERT_TRUE(bar->IsDragging());
    // The release happens far outside: it reaches the window holding the capture.
    EXPECT_EQ(h, GetCapture());
    // The bar is 40 pixels wide, so x = 200 is well past its right end.
    if (HWND target = GetCapture()) SendMessageW(target, WM_LBUTTONUP, 0, At(200, 5));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_NE(h, GetCapture());
    // The bar follows playback again, and plain hovering seeks nothing.
    bar->SetPos(40);
    EXPECT_EQ(40u, bar->GetPos());
    // Drops whatever the release reported, so the record shows the hover alone.
    dialog.events.clear();
    SendMessageW(h, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(40u, bar->GetPos());
    EXPECT_TRUE(dialog.events.empty());
    ReleaseCapture();
}

TEST_F(SkinDialogTest, VerticalFillShowsTheImagesLowestRowsWhateverTheBarsHeight) {
    Open(120, 160);
    CSkinProgress* bar = dialog.AddProgress(L"VOL", 0, CRect(10, 10, 30, 110), FALSE);
    ASSERT_NE(nullptr, bar);
    // Images 20 x 100: the fill red above its middle, blue below; the bar is
    // made half as tall as they are.
    CBitmap back, fill;
    back.CreateDIB32(20, 100);
    fill.CreateDIB32(20, 100);
    {
        // The inner block ends the selections before the bitmaps are handed to the bar, since GDI
        // lets a bitmap be selected into only one memory DC at a time.
        CMemDC dc(nullptr);
        CSelectObject b(dc, back);
        dc.FillSolidRect(0, 0, 20, 100, RGB(0, 160, 0));
        CSelectObject f(dc, fill);
        dc.FillSolidRect(0, 0, 20, 50, RGB(200, 0, 0));
        dc.FillSolidRect(0, 50, 20, 50, RGB(0, 0, 200));
    }
    bar->SetBitmaps(CRect(0, 0, 20, 100), &back, &fill, nullptr);
    // The bitmaps keep their 100 rows while the bar shrinks to 50, so rows of the bar and of the
    // image no longer match one to one.
    bar->SetWindowPos(nullptr, 10, 10, 20, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->SetPos(50);  // the lower half of the bar: the lower half of the image, all blue
    // Position 50 of 100 on a bar of 50 rows fills rows 25 to 49. Rows 24 and 26 sit on either
    // side of that boundary; red in the fill would mean it was taken from the top of the image.
    const struct { int y; COLORREF colour; } cases[] = {
        {10, RGB(0, 160, 0)}, {24, RGB(0, 160, 0)}, {26, RGB(0, 0, 200)}, {30, RGB(0, 0, 200)}, {48, RGB(0, 0, 200)}};
    for (const auto& c : cases) EXPECT_EQ(c.colour, PrintedPixel(*bar, 10, c.y)) << "row " << c.y;
}

// Closes itself with Escape from its first message, through the modal loop's
// pre-translate walk and the dialog's default keys.
class EscapingDialog : public CSkinDialog {
public:
    int initialised = 0;
    BOOL OnInitDialog() override {
        // The base class sets the dialog up first. The key is then posted, not sent, so it waits
        // in the queue until the modal loop reads it.
        CSkinDialog::OnInitDialog();
        ++initialised;
        ::PostMessageW(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }
};

// The template is set once and must serve all three runs. The closing count shows that each run
// created and initialised the dialog anew, and none merely returned an old result.
TEST(SkinDialogLifetime, SameObjectRunsModalThreeTimes) {
    EscapingDialog dialog;
    std::vector<BYTE> t = CDialog::BuildTemplate(WS_POPUP | WS_VISIBLE, 0, 60, 40);
    dialog.SetTemplate(t.data(), t.size());
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << run;
        EXPECT_EQ(nullptr, dialog.m_hWnd);
        EXPECT_FALSE(dialog.IsModalRunning());
    }
    EXPECT_EQ(3, dialog.initialised);
}

TEST(SkinDialogLifetime, SameObjectCreatedAndDestroyedThreeTimes) {
    // This test does not use the fixture, so it sets the global skin path itself and empties it at
    // the end.
    g_skinIniPath = skintest::TestSkin(L"frame");
    RecordingDialog dialog;
    dialog.m_strSkinSection = L"FrameDialog";
    std::vector<BYTE> t = CDialog::BuildTemplate(WS_POPUP, 0, 60, 40);
    dialog.SetTemplate(t.data(), t.size());
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(dialog.Create(nullptr)) << run;
        HWND window = dialog;
        // The handle map must lead back to this very object on each run, though the object gets a
        // new window each time.
        EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(window));
        ASSERT_NE(nullptr, dialog.AddButton(L"OK", 0, CRect(30, 30, 70, 50)));
        EXPECT_TRUE(dialog.DestroyWindow());
        EXPECT_EQ(nullptr, dialog.m_hWnd);
        // The button list is emptied with the window; a leftover entry would clash with the OK
        // button added again under index 0 on the next run.
        EXPECT_TRUE(dialog.m_buttons.empty());
        EXPECT_FALSE(IsWindow(window));
    }
    g_skinIniPath.Empty();
}

}  // namespace

namespace {

// The same dialog object opened again and again: with no window it keeps its
// pictures packed rather than whole, and paints as before when it opens again,
// also when a picture cannot be read then (that one stands as it was, the ones
// that read are new).
TEST_F(SkinDialogTest, AClosedDialogKeepsItsPicturesPackedAndPaintsThemAgain) {
    // The test overwrites pictures later, so it works on a copy of the skin in a folder of its
    // own.
    TempFolder skin;
    const CString from = testing_support::BinFolder() + L"testskins\\frame\\";
    for (const wchar_t* file : {L"skin.ini", L"Main.bmp", L"Over.bmp", L"Down.bmp", L"Disabled.bmp"})
        ASSERT_TRUE(CopyFileW(from + file, skin.Path(file), FALSE));
    g_skinIniPath = skin.Path(L"skin.ini");
    const POINT places[] = {{5, 5}, {40, 5}, {100, 5}, {195, 5}, {4, 60}, {100, 155}, {196, 130}, {100, 80}};
    // Samples eight points of the frame and the middle from whatever window the dialog has at the
    // time, so the openings can be compared as whole lists.
    auto painted = [this, &places] {
        std::vector<COLORREF> colours;
        for (POINT p : places) colours.push_back(PrintedPixel(dialog, p.x, p.y));
        return colours;
    };

    Open(200, 160);
    const std::vector<COLORREF> first = painted();
    // Taken before the first close, as the "over" picture will be replaced on disk.
    const COLORREF over = PixelOf(dialog.m_bmpOver, 0, 0);
    dialog.DestroyWindow();
    // The closed dialog must hold no unpacked bitmap: neither the four pictures nor the pieces cut
    // for the four edges.
    for (CBitmap* picture : {&dialog.m_bmpMain, &dialog.m_bmpOver, &dialog.m_bmpDown, &dialog.m_bmpDisabled})
        EXPECT_TRUE(picture->IsNull());
    for (int edge = 0; edge < 4; ++edge)
        for (int piece = 0; piece < kPieceCount; ++piece) EXPECT_TRUE(dialog.m_pieces[edge][piece].IsNull());

    Open(200, 160);
    EXPECT_EQ(first, painted());
    dialog.DestroyWindow();

    // The main picture is broken, the "over" picture of another colour.
    ASSERT_TRUE(WriteFile(skin.Path(L"Main.bmp"), "not a picture"));
    Dib other(100, 80, RGB(7, 77, 177));
    ASSERT_TRUE(WriteBitmapFile(skin.Path(L"Over.bmp"), other));
    Open(200, 160);
    // The frame is unchanged although its picture is unreadable, while the replaced "over" picture
    // is taken from disk: one failed picture does not hold back the others.
    EXPECT_EQ(first, painted());
    EXPECT_EQ(RGB(7, 77, 177), PixelOf(dialog.m_bmpOver, 0, 0));
    // Shows that the new colour differs from the old one, so the check above could not have passed
    // with the kept picture.
    EXPECT_NE(over, PixelOf(dialog.m_bmpOver, 0, 0));
}

}  // namespace
