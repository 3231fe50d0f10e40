// The skinned slider and label in a real dialog: synthetic mouse messages, timers
// stepped by sending WM_TIMER, the named events in order and pixels of the states.
#include <gtest/gtest.h>

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapSlider.h"
#include "tests/skin/window/SkinDialogFixture.h"

using namespace nsSkin;
using namespace skintest;

namespace {

// The four colours differ from one another and from the skin's colours checked below, so one pixel
// tells which thumb picture was drawn.
const COLORREF kThumb = RGB(1, 200, 1), kThumbDown = RGB(2, 201, 2), kThumbOver = RGB(3, 202, 3),
               kThumbOff = RGB(4, 203, 4);

class SliderTest : public SkinDialogTest {
protected:
    void SetUp() override {
        SkinDialogTest::SetUp();
        Open();
        // The slider is 40 pixels wide and its thumb 10, which leaves 30 pixels of travel: the
        // thumb's centre runs from x = 5 at position 0 to x = 35 at 100. The mouse points and
        // pixels in the tests rest on these numbers.
        slider = dialog.AddSlider(L"VOLUME", 0, CRect(30, 30, 70, 50), TRUE, 0, 100);
        ASSERT_NE(nullptr, slider);
        MakeThumb(thumbs[0], kThumb, 10, 10);
        MakeThumb(thumbs[1], kThumbDown, 10, 10);
        MakeThumb(thumbs[2], kThumbOver, 10, 10);
        MakeThumb(thumbs[3], kThumbOff, 10, 10);
        slider->SetThumbBitmaps(&thumbs[0], &thumbs[1], &thumbs[2], &thumbs[3]);
    }
    CSkinSlider* slider = nullptr;
    // Kept in the fixture so that they outlast SetUp, which hands their addresses to the slider.
    CBitmap thumbs[4];
};

TEST_F(SliderTest, PositionCarriesAMarkedRangeInItsHighBytes) {
    // The low word is the position, the top byte the start of the range and the byte below it the
    // end: 0x0A140032 holds 10, 20 and 50.
    slider->SetPos((10 << 24) | (20 << 16) | 50);
    EXPECT_EQ(50, slider->GetPos());
    EXPECT_EQ(10, slider->RangeFrom());
    EXPECT_EQ(20, slider->RangeTo());
    // A plain position has zero high bytes, yet the marked range stays as it was. Only setting 0
    // clears it.
    slider->SetPos(30);
    EXPECT_EQ(20, slider->RangeTo());
    slider->SetPos(0);
    EXPECT_EQ(0, slider->RangeFrom());
    EXPECT_EQ(0, slider->RangeTo());
}

TEST_F(SliderTest, PaintsChannelFillRangeAndThumb) {
    slider->SetPos((10 << 24) | (20 << 16) | 50);  // thumb centre x = 5 + 30 * 50 / 100 = 20
    HWND h = *slider;
    EXPECT_EQ(RGB(70, 80, 90), PrintedPixel(h, 2, 2));    // fill ("Down") left of the position
    EXPECT_EQ(RGB(40, 50, 60), PrintedPixel(h, 5, 2));    // marked range ("Over") 4..8
    EXPECT_EQ(RGB(10, 20, 30), PrintedPixel(h, 37, 2));   // channel ("Main")
    // Centred on (20, 10), the thumb covers x 15 to 24 and y 5 to 14, so this point is its middle
    // and (15, 5) its first corner pixel. The points at y = 2 lie above it and show the channel.
    EXPECT_EQ(kThumb, PrintedPixel(h, 20, 10));
    EXPECT_EQ(RGB(70, 80, 90), PrintedPixel(h, 15, 5));   // the thumb's blue corner is see-through
    slider->EnableWindow(FALSE);
    EXPECT_EQ(kThumbOff, PrintedPixel(h, 20, 10));
}

TEST_F(SliderTest, ClickBesideTheThumbJumpsThenDragsRelatively) {
    HWND h = *slider;
    slider->SetPos(50);
    // The thumb stands at x 15 to 24, so x = 35 misses it and the position jumps to (35 - 5) * 100
    // / 30 = 100. The same press also starts a drag, measured from the new position.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(35, 10));
    EXPECT_EQ(100, slider->GetPos());
    EXPECT_TRUE(slider->IsPressed());
    EXPECT_EQ(kThumbDown, PrintedPixel(h, 30, 10));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 10));  // 10 px of a 30 px travel
    // Ten pixels back from 100 is 100 - 10 * 100 / 30 = 66.7, rounded to 67.
    EXPECT_EQ(67, slider->GetPos());
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(25, 10));
    EXPECT_FALSE(slider->IsPressed());
    // The order matters: the jump sends only the named event, while the move and the release each
    // send a scroll first and the named event after it.
    EXPECT_EQ((std::vector<std::string>{"slider VOLUME 4 100", "scroll 5", "slider VOLUME 4 67", "scroll 8",
                                        "slider VOLUME 8 67"}),
              dialog.events);
}

TEST_F(SliderTest, HoverReportsMovesAndKeysDoNothing) {
    HWND h = *slider;
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 10));  // over the thumb at the minimum
    EXPECT_TRUE(slider->IsHover());
    // Hovering takes the mouse capture, so the slider also hears of moves that leave it. The
    // second move is off the thumb and ends the hover, but is still reported.
    EXPECT_EQ(h, GetCapture());
    EXPECT_EQ(kThumbOver, PrintedPixel(h, 5, 10));
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_FALSE(slider->IsHover());
    EXPECT_EQ((std::vector<std::string>{"move VOLUME", "move VOLUME"}), dialog.events);
    SendMessageW(h, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(h, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(0, slider->GetPos());
}

TEST_F(SliderTest, LostCaptureEndsTheDragAndEmptyRangeDoesNotDivide) {
    HWND h = *slider;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    ASSERT_TRUE(slider->IsDragging());
    // ReleaseCapture notifies the window before it returns, so the drag has already ended at the
    // next line, and the final event is sent just as for a button release.
    ReleaseCapture();
    EXPECT_FALSE(slider->IsPressed());
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ("slider VOLUME 8 0", dialog.events.back());

    // A range of 5 to 5 has a span of zero, which must not become a divisor when a point is turned
    // into a position or a position into a point.
    slider->SetRange(5, 5);
    EXPECT_EQ(5, slider->PosFromPoint(20, 10));
    // The pixel is not looked at; the call is here to run the painting code with the empty range.
    PrintedPixel(h, 20, 10);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(35, 10));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(35, 10));
    EXPECT_EQ(5, slider->GetPos());
}

class LabelTest : public SkinDialogTest {};

TEST_F(LabelTest, ShortTextNeedsNoMarquee) {
    Open();
    CSkinLabel* label = dialog.AddLabel(L"TITLE", 0, CRect(10, 30, 90, 50), L"Hi");
    ASSERT_NE(nullptr, label);
    EXPECT_FALSE(label->IsTimerOn());
    UINT format = 0;
    EXPECT_STREQ(L"Hi", label->ShownText(&format).GetString());
    // Text that fits is centred on one line; the scrolling text further down gets neither flag.
    EXPECT_EQ(static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE), format);
    EXPECT_EQ(RGB(250, 250, 250), PrintedPixel(*label, 1, 1));  // background cut from "Main"
}

TEST_F(LabelTest, WideTextScrollsOneCharacterPerStepAndWraps) {
    Open();
    const CString text = L"\xD83D\xDE00 marquee text that is far too wide for the label";
    CSkinLabel* label = dialog.AddLabel(L"TITLE", 0, CRect(10, 30, 40, 50), text);
    ASSERT_TRUE(label->IsTimerOn());
    EXPECT_EQ(0, label->GetScrollPos());
    SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    EXPECT_EQ(2, label->GetScrollPos());  // a surrogate pair is one step
    SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    EXPECT_EQ(3, label->GetScrollPos());
    SendMessageW(*label, WM_TIMER, 99, 0);  // other timers do not step
    EXPECT_EQ(3, label->GetScrollPos());
    // From position 3 the remaining characters take one step each, which stops exactly at the
    // text's length. That end position is a step of its own; only the next timer message goes back
    // to 0.
    for (int i = 3; i < text.GetLength(); ++i) SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    EXPECT_EQ(text.GetLength(), label->GetScrollPos());
    SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    EXPECT_EQ(0, label->GetScrollPos());  // past the end: back to the start
    UINT format = 0;
    CString shown = label->ShownText(&format);
    EXPECT_EQ(static_cast<UINT>(DT_VCENTER), format);

    SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    label->SetText(text);  // the same text again restarts
    EXPECT_EQ(0, label->GetScrollPos());
    SendMessageW(*label, WM_TIMER, CAnimatedLabel::kMarqueeTimer, 0);
    // With the marquee off, SetText does not touch the position, so the 2 reached by the step over
    // the surrogate pair remains.
    label->SetMarquee(FALSE);
    label->SetText(L"other text that is also much too wide for it");
    EXPECT_EQ(2, label->GetScrollPos());  // kept, not reset
}

TEST_F(LabelTest, LineFeedWrapsAndEventsReachTheDialog) {
    Open();
    CSkinLabel* label = dialog.AddLabel(L"HINT", 0, CRect(10, 30, 90, 60), L"two\nlines");
    UINT format = 0;
    label->ShownText(&format);
    // A line feed swaps the single-line flag for word breaking. The flags are tested one by one,
    // so other bits may be set.
    EXPECT_EQ(0u, format & DT_SINGLELINE);
    EXPECT_NE(0u, format & DT_WORDBREAK);
    SendMessageW(*label, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    SendMessageW(*label, WM_MOUSEMOVE, 0, MAKELPARAM(4, 3));
    // The release alone counts as a click on the label; no button press was sent before it. Both
    // moves are reported, not just the first.
    SendMessageW(*label, WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
    EXPECT_EQ((std::vector<std::string>{"move HINT", "move HINT", "label HINT"}), dialog.events);
}

}  // namespace
