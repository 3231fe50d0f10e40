// Skinned child views built in-process through the module's view call, with the
// view test skin: controls at their rectangles, clicks to named commands in the
// module's executive, refreshes from the command table, texts through the
// language service, and the frame's own commands.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "media/MediaInfoLib.h"
#include "module/ViewFactory.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "dialogs/DialogTemplates.h"
#include "skin/format/SkinFormat.h"
#include "framework/DC.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SkinTestUtil.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

using namespace viewtest;

namespace {

// Ends in a backslash, so a file name can be appended directly, as the scroll bar test does with
// skin.ini.
CString TestSkinFolder() { return testing_support::BinFolder() + L"testskins\\view\\"; }

// Opens views from the test skin through the module. Settings and translations come from services,
// commands run by a view are recorded in module.executed, and panels handed to the host appear in
// hostViews.attached. Members are destroyed in reverse order, so the module goes before the
// services and the host it was given.
class ViewTest : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        // Must be set before a view is opened. With the setting missing, the lookup would fall
        // back to the default skin and write that path into the settings.
        services.values[L"CurrentSkinPath"] = TestSkinFolder().GetString();
        host.Add(CLSID_HostServicesModule, static_cast<IAppSettings*>(&services));
        host.Add(CLSID_HostMainModule, static_cast<IVantorAppModuleUICtrl*>(&hostViews));
        module.SetHost(&host);
        // A fatal failure here keeps the test body from running, so no test works with a parent
        // that has no window.
        ASSERT_NE(nullptr, static_cast<HWND>(parent));
    }
    void TearDown() override {
        // The loop runs over a copy, since destroying a view removes it from the module's list,
        // and one call can remove several: a panel takes its app views with it.
        for (IVantorAppModuleView* v : std::vector<IVantorAppModuleView*>(module.Views())) module.DestroyView(v);
        // This global would otherwise still name the test skin's file when the next test starts.
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    // The default rectangle is in the parent's client coordinates and gives a panel of 320 by 200.
    // A failed creation is reported here and comes back as null.
    CSkinDialogEx* Open(LPCWSTR name = L"SubtitleDialog", RECT rect = {10, 10, 330, 210}) {
        IVantorAppModuleView* view = nullptr;
        EXPECT_EQ(S_OK, module.CreateView(name, parent, &rect, L"", &view));
        // Handles the messages that creation left in the queue, so tests see the view settled.
        Pump();
        return dynamic_cast<CSkinDialogEx*>(view);
    }

    core_test::CFakeHost host;
    CFakeServices services;
    CFakeHostViews hostViews;
    CSpyModule module;
    CTopWindow parent{640, 480};
};

TEST_F(ViewTest, ChildViewHoldsTheControlsTheSkinNamesAtTheirRectangles) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(static_cast<HWND>(parent), GetParent(view->GetHwnd()));
    EXPECT_TRUE(IsWindowVisible(view->GetHwnd()));
    EXPECT_TRUE(view->SkinFound());
    const RECT at = ChildRect(view->GetHwnd());
    // The rectangle comes back relative to the parent, so the left edge is the 10 that was asked
    // for, and the width is 330 - 10 = 320.
    EXPECT_EQ((RECT{10, 10, 330, 210}).left, at.left);
    EXPECT_EQ(320, at.right - at.left);

    struct SCase {
        const wchar_t* name;
        RECT rect;
    } cases[] = {
        {L"Mute", {20, 40, 80, 64}},
        {L"Play", {100, 36, 132, 68}},
        {L"BtnEnableSubtitle", {150, 44, 166, 60}},
        {L"LabEnableSubtitle", {172, 44, 292, 60}},
        {L"VertPosProgress", {20, 80, 220, 94}},
        {L"PlayProgress", {20, 130, 220, 138}},
        {L"EdtSubtitle", {180, 150, 300, 170}},
        {L"ComboFadein", {230, 130, 310, 148}},
    };
    for (const SCase& c : cases) {
        // One lookup by name serves controls of different kinds. The object and its window are
        // checked separately and fatally, because the rectangle is read from the window handle.
        CWnd* control = view->FindSkinControl(c.name);
        ASSERT_NE(nullptr, control) << Narrow(c.name);
        ASSERT_NE(nullptr, control->m_hWnd) << Narrow(c.name);
        const RECT r = ChildRect(control->m_hWnd);
        EXPECT_EQ(c.rect.left, r.left) << Narrow(c.name);
        EXPECT_EQ(c.rect.top, r.top) << Narrow(c.name);
        EXPECT_EQ(c.rect.right, r.right) << Narrow(c.name);
        EXPECT_EQ(c.rect.bottom, r.bottom) << Narrow(c.name);
    }
    // The slider whose thumb image is missing is not built at all.
    EXPECT_EQ(nullptr, view->FindSlider(L"NoThumb"));
    // The one slider left is VertPosProgress. A slider that failed to load leaves no empty slot in
    // the list.
    EXPECT_EQ(1u, view->m_sliders.size());
    EXPECT_EQ(1u, view->m_strings.size());
    ASSERT_EQ(1u, view->m_listBoxes.size());
    const RECT list = ChildRect(view->m_listBoxes[0]->m_hWnd);
    EXPECT_EQ(230, list.left);
    EXPECT_EQ(64, list.top);
    // Buttons start as their check token says, with their translated caption.
    EXPECT_EQ(1, view->FindButton(L"BtnEnableSubtitle")->GetCheck());
    EXPECT_EQ(0, view->FindButton(L"Mute")->GetCheck());
    EXPECT_EQ(L"Mute", view->FindButton(L"Mute")->GetWindowText());
    // The subtitle panel is handed to the host; the other panels are not.
    ASSERT_EQ(1u, hostViews.attached.size());
    // The cast turns the view into the interface pointer the host received, so that two pointers
    // of the same type are compared.
    EXPECT_EQ(static_cast<IVantorAppModuleView*>(view), hostViews.attached[0]);
}

// The view's client area as painted for WM_PRINTCLIENT.
COLORREF PrintedPixel(HWND window, int x, int y) {
    CRect client;
    GetClientRect(window, &client);
    // Magenta is none of the colours the test expects, so a pixel the view leaves alone cannot
    // pass for a painted one.
    skintest::Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
    CMemDC dc(nullptr);
    // Declared last and so destroyed first, before the device context and the bitmap. GDI does not
    // delete a bitmap that is still selected into a device context.
    CSelectObject sel(dc, dib.Handle());
    // The view paints into the given device context instead of the screen, so windows lying over
    // it do not affect the result.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT | PRF_ERASEBKGND);
    return dib.Get(x, y);
}

TEST_F(ViewTest, ViewIsPaintedFromTheSkin) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(RGB(30, 38, 53), PrintedPixel(view->GetHwnd(), 5, 5));        // the title strip
    EXPECT_EQ(RGB(120, 130, 140), PrintedPixel(view->GetHwnd(), 0, 100));   // the left border
    EXPECT_EQ(RGB(240, 240, 240), PrintedPixel(view->GetHwnd(), 260, 60));  // the inner fill
}

TEST_F(ViewTest, ClickOnAButtonRunsTheNamedCommandInTheModulesExecutive) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    HWND mute = view->FindButton(L"Mute")->m_hWnd;
    // Drops whatever was recorded while the view was made, so the count below covers the click
    // alone.
    module.executed.clear();
    // Press and release are sent to the button itself, at a point in its own client coordinates,
    // well within its 60 by 24 pixels. Pump then delivers anything the click posted.
    SendMessageW(mute, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(mute, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    ASSERT_EQ(1u, module.executed.size());
    // The skin calls the button "Mute" but the command arrives in capitals; the table still finds
    // its handler, as the result below shows.
    EXPECT_EQ(L"MUTE", module.executed[0].name);
    EXPECT_EQ(0, module.executed[0].code);
    // The sender is the panel, not the button that was clicked.
    EXPECT_EQ(view->GetHwnd(), module.executed[0].param.m_hSender);
    EXPECT_EQ(S_OK, module.executed[0].result);  // the table's "Mute" handler ran
}

TEST_F(ViewTest, SliderCodesBecomeCommandCodes) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // Pairs of slider code and expected command code: 8 becomes 4, 4 becomes 3, and 0, 1 and 5 all
    // become 2.
    const int cases[][2] = {{8, 4}, {4, 3}, {5, 2}, {0, 2}, {1, 2}};
    for (const auto& c : cases) {
        module.executed.clear();
        // Calls the handler directly, without mouse input. The position 7 has to come through
        // unchanged as the command's value.
        view->OnSliderEvent(L"VertPosProgress", c[0], 7);
        ASSERT_EQ(1u, module.executed.size());
        EXPECT_EQ(c[1], module.executed[0].code) << "slider code " << c[0];
        EXPECT_EQ(7, module.executed[0].param.m_value);
    }
}

TEST_F(ViewTest, ChangedTableEntriesRefreshTheirControls) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // With FALSE as the last argument the table entry changes but the control does not follow by
    // itself. PlayProgress shows this below: its entry is set, yet the bar stays at 0 until a
    // refresh names it correctly.
    module.SetValue(L"VertPosProgress", 40, FALSE);
    module.SetEnabled(L"Mute", FALSE, FALSE);
    module.SetText(L"LabEnableSubtitle", L"Now showing", FALSE);
    // The value packs two numbers: (50 << 16) | 16 is 3276816, and its low 16 bits, 16, are the
    // position the bar shows after the refresh.
    module.SetValue(L"PlayProgress", (50 << 16) | 16, FALSE);
    module.SetValue(L"Play", CMD_STATE_CHECKED, FALSE);
    // A blank after a comma is trimmed; one before it stays part of the name.
    view->UpdateUI(L"VertPosProgress, Mute,LabEnableSubtitle,PlayProgress ,Play");
    EXPECT_EQ(40, view->FindSlider(L"VertPosProgress")->GetPos());
    EXPECT_FALSE(view->FindButton(L"Mute")->IsWindowEnabled());
    EXPECT_EQ(L"Now showing", view->FindLabel(L"LabEnableSubtitle")->GetText());
    EXPECT_EQ(0u, view->FindProgress(L"PlayProgress")->GetPos());  // "PlayProgress " named nothing
    EXPECT_EQ(CMD_STATE_CHECKED, view->FindButton(L"Play")->m_nLastValue);

    // Nothing is set again here. The entry kept its value from before, so a refresh with the exact
    // name is enough to bring the bar to 16.
    view->UpdateUI(L"PlayProgress");
    EXPECT_EQ(16u, view->FindProgress(L"PlayProgress")->GetPos());

    // For a combo box the entry's value is the index of the selected item.
    module.SetValue(L"ComboFadein", 2, FALSE);
    view->UpdateUI(L"ComboFadein");
    EXPECT_EQ(2, view->FindComboBox(L"ComboFadein")->GetCurSel());

    // An edit takes its entry's text; disabled by name it only locks.
    module.SetText(L"EdtSubtitle", L"movie.srt", FALSE);
    module.SetEnabled(L"EdtSubtitle", FALSE, FALSE);
    view->UpdateUI(L"EdtSubtitle");
    EXPECT_EQ(L"movie.srt", view->FindEdit(L"EdtSubtitle")->GetWindowText());
    EXPECT_TRUE(view->FindEdit(L"EdtSubtitle")->IsReadOnly());
    EXPECT_TRUE(view->FindEdit(L"EdtSubtitle")->IsWindowEnabled());

    // Everything at once: the enabled flags and values of every control.
    module.SetEnabled(L"Mute", TRUE, FALSE);
    module.SetValue(L"VertPosProgress", 60, FALSE);
    // An empty list of names means every control, so the re-enabled button and the new slider
    // value arrive together.
    view->UpdateUI(L"");
    EXPECT_TRUE(view->FindButton(L"Mute")->IsWindowEnabled());
    EXPECT_EQ(60, view->FindSlider(L"VertPosProgress")->GetPos());
}

TEST_F(ViewTest, RefreshesFromAnotherThreadWaitForTheWindowsThread) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    module.SetValue(L"VertPosProgress", 70, FALSE);
    // The join returns although this thread handles no messages meanwhile, so the refresh cannot
    // be waiting for the window's thread; it is left in the queue. Joining also makes sure the
    // worker has finished before the slider is read.
    std::thread worker([view] { view->UpdateUI(L"VertPosProgress"); });
    worker.join();
    EXPECT_EQ(10, view->FindSlider(L"VertPosProgress")->GetPos());  // untouched off its thread
    // Delivers the waiting refresh on the thread that owns the window, which moves the slider from
    // its opening 10 to 70.
    Pump();
    EXPECT_EQ(70, view->FindSlider(L"VertPosProgress")->GetPos());
}

TEST_F(ViewTest, TextsGoThroughTheLanguageServiceInFullSizedBuffers) {
    // Set before opening, because the captions and labels are translated while the view is loaded.
    services.prefix = L"fr:";
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(L"fr:Enable subtitles", view->FindLabel(L"LabEnableSubtitle")->GetText());
    EXPECT_EQ(L"fr:Mute", view->FindButton(L"Mute")->GetWindowText());
    EXPECT_EQ(L"fr:Drawn text", view->m_strings[0]->text);
    EXPECT_EQ(L"", view->GetWindowText());  // an empty template caption stays empty
    EXPECT_EQ(L"fr:Hello", view->GetLocalizedString(L"Hello", nullptr));

    // A translation longer than the text it replaces is kept whole up to the
    // service's buffer, whatever the caller's text was.
    services.longTranslation = kLanguageBufferChars - 1;
    CString text(L"short");
    // The string is replaced in place, so five characters must grow to the full length without
    // being cut to the old size.
    view->TranslateString(text, nullptr);
    EXPECT_EQ(kLanguageBufferChars - 1, text.GetLength());
    EXPECT_EQ(L"SubtitleDialog", services.keys.back());  // a NULL key means the section
}

// Carries the owner into the enumeration callback and the matching windows back out, through the
// single LPARAM the callback gets.
struct SOwnedToolTips {
    HWND owner;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOwnedToolTip(HWND window, LPARAM data) {
    auto* tips = reinterpret_cast<SOwnedToolTips*>(data);
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    // Class names are compared without regard to letter case, and the owner must match, so
    // tooltips that belong to other windows of the thread are not counted.
    if (lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0 && GetWindow(window, GW_OWNER) == tips->owner)
        tips->found.push_back(window);
    // TRUE keeps the enumeration going, so that a second tooltip window would be found as well.
    return TRUE;
}

// The tooltip windows of the thread owned by a window.
std::vector<HWND> ToolTipsOwnedBy(HWND owner) {
    SOwnedToolTips tips{owner, {}};
    // The enumeration finishes before the call returns, so handing it the address of a local is
    // sound. It visits the thread's top-level windows, and a tooltip is one of these.
    EnumThreadWindows(GetCurrentThreadId(), CollectOwnedToolTip, reinterpret_cast<LPARAM>(&tips));
    return tips.found;
}

TEST_F(ViewTest, TheMouseComingOverAControlBringsTheToolTipsWithoutTakingTheActivation) {
    // Fixes the starting point: the last check of this test has meaning only if the parent was
    // active before the tooltips came up.
    SetActiveWindow(parent);
    ASSERT_EQ(static_cast<HWND>(parent), GetActiveWindow());
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(ToolTipsOwnedBy(parent).empty());  // not made for the first paint
    // The mouse comes over a button (the system asks the button for its cursor).
    HWND button = view->FindButton(L"Mute")->GetSafeHwnd();
    // The low word says the mouse is in the client area, the high word which mouse message caused
    // the question. Sending it directly makes the test independent of the real mouse position.
    SendMessageW(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The tips are looked for under the top-level parent, not the panel, since a child window
    // cannot own another window.
    const std::vector<HWND> tips = ToolTipsOwnedBy(parent);
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ(8, SendMessageW(tips[0], TTM_GETTOOLCOUNT, 0, 0));
    wchar_t text[80] = {};
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    // A tool is identified by the pair of window and id: here the panel and the button's handle.
    // The text is copied into the local buffer, whose 80 characters are also given as the limit.
    info.hwnd = view->GetHwnd();
    info.uId = reinterpret_cast<UINT_PTR>(button);
    info.lpszText = text;
    SendMessageW(tips[0], TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"Mute tip", text);
    EXPECT_EQ(static_cast<HWND>(parent), GetActiveWindow());
}

TEST_F(ViewTest, ReloadingTextsTwiceLeavesOneToolPerControl) {
    // The prefix changes from "a:" to "b:" between opening and reloading, which separates texts
    // translated again from those left over from the first load.
    services.prefix = L"a:";
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    const int tools = view->ToolTip().GetToolCount();
    EXPECT_EQ(8, tools);  // three buttons, a label, a slider, a progress bar, a list box, a combo box
    services.prefix = L"b:";
    view->Update(nullptr, WM_VIEW_RELOADTEXTS);
    // The edit's tooltip joins the dialog's on the first reload; the edit keeps its own.
    EXPECT_EQ(tools + 1, view->ToolTip().GetToolCount());
    // The second reload must leave the count at 8 + 1 = 9. If reloading added tools without
    // recognising those already there, the count would grow each time.
    view->Update(nullptr, WM_VIEW_RELOADTEXTS);
    EXPECT_EQ(tools + 1, view->ToolTip().GetToolCount());
    EXPECT_EQ(L"b:Enable subtitles", view->FindLabel(L"LabEnableSubtitle")->GetText());
    EXPECT_EQ(L"b:Mute", view->FindButton(L"Mute")->GetWindowText());
    // The label's new text is mirrored into its command entry.
    EXPECT_STREQ(L"b:Enable subtitles", reinterpret_cast<LPCWSTR>(module.GetValue(L"LabEnableSubtitle", 2)));
}

TEST_F(ViewTest, GetNameCutsAndRefusesWhatItCannotFill) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // Filled without a terminator, so the check after the refused calls can tell that nothing was
    // written, not even an empty string.
    wchar_t buffer[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(E_POINTER, view->GetName(nullptr, 8));
    EXPECT_EQ(E_INVALIDARG, view->GetName(buffer, 0));
    EXPECT_EQ(E_INVALIDARG, view->GetName(buffer, -3));
    EXPECT_EQ(L'#', buffer[0]);
    // Room for four characters holds three letters and the terminator, so "SubtitleDialog" becomes
    // "Sub". Cutting the name still counts as success.
    EXPECT_EQ(S_OK, view->GetName(buffer, 4));
    EXPECT_STREQ(L"Sub", buffer);
}

TEST_F(ViewTest, WindowCommandsOfTheFrame) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    module.executed.clear();
    // The part before the dot picks the view, either "this" or the view's own section name in any
    // letter case. The command toggles: the first call hides the view, the second shows it again.
    EXPECT_TRUE(view->OnSkinCommand(L"this.showhide"));
    EXPECT_FALSE(IsWindowVisible(view->GetHwnd()));
    EXPECT_TRUE(view->OnSkinCommand(L"subtitledialog.SHOWHIDE"));
    EXPECT_TRUE(IsWindowVisible(view->GetHwnd()));
    // Another view's name, an unknown verb and a command without a dot are all refused, and the
    // view stays as it was.
    EXPECT_FALSE(view->OnSkinCommand(L"OtherDialog.Hide"));
    EXPECT_FALSE(view->OnSkinCommand(L"this.explode"));
    EXPECT_FALSE(view->OnSkinCommand(L"NoDot"));
    EXPECT_TRUE(IsWindowVisible(view->GetHwnd()));
    // Two records for five calls: the refused commands run nothing in the executive. The accepted
    // ones report 0 on hiding and 5 on showing.
    ASSERT_EQ(2u, module.executed.size());
    EXPECT_EQ(L"ProcessWindowShowHide", module.executed[0].name);
    EXPECT_EQ(0, module.executed[0].param.m_value);
    EXPECT_EQ(5, module.executed[1].param.m_value);
    EXPECT_EQ(E_NOTIMPL, module.executed[1].result);  // no such entry in the module's table
}

TEST_F(ViewTest, ViewFollowsItsParentsSizeWithItsMargins) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    RECT before = {};
    GetWindowRect(view->GetHwnd(), &before);
    RECT outer = {};
    GetWindowRect(parent, &outer);
    // The parent grows by 100 by 60 and stays where it is. Its frame does not change, so its
    // client area grows by the same amounts.
    SetWindowPos(parent, nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    // The parent's resize is passed on by hand, with zeros where the message would carry the new
    // size. The view therefore has to take the size from the parent window.
    view->OnParentMessage(parent, WM_SIZE, 0, 0);
    RECT after = {};
    GetWindowRect(view->GetHwnd(), &after);
    // With the margins kept on both sides, the panel takes up the whole growth: a width of 320
    // becomes 420.
    EXPECT_EQ((before.right - before.left) + 100, after.right - after.left);
    EXPECT_EQ((before.bottom - before.top) + 60, after.bottom - after.top);
}

// A person presses on a free point of a panel and drags: a top-level skinned
// window would start a window drag (the frame posts WM_NCLBUTTONDOWN with
// HTCAPTION to the window it moves, which the hook records); a child panel
// starts none, and neither it nor the window it stands in moves.
TEST_F(ViewTest, ChildPanelIsNotDraggedByAPress) {
    // Installed before the view is opened, so that a drag started at any time during the test is
    // recorded.
    testing_support::CCaptionDragHook dragHook;
    ASSERT_TRUE(dragHook.Installed());
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    RECT panelBefore = {}, parentBefore = {};
    GetWindowRect(view->GetHwnd(), &panelBefore);
    GetWindowRect(parent, &parentBefore);
    // The press lands just under the subtitle edit, whose rectangle ends at 170 with that row left
    // out, and the drag goes 40 to the right and 20 down.
    testing_support::PostDrag(view->GetHwnd(), POINT{250, 170}, POINT{290, 190});
    Pump();
    EXPECT_TRUE(testing_support::CCaptionDragHook::Drags().empty()) << "a press started a window drag";
    RECT panelAfter = {}, parentAfter = {};
    GetWindowRect(view->GetHwnd(), &panelAfter);
    GetWindowRect(parent, &parentAfter);
    // Both rectangles are compared in screen coordinates, so a move of the panel within its parent
    // and a move of the parent itself would each show.
    EXPECT_TRUE(EqualRect(&panelBefore, &panelAfter));
    EXPECT_TRUE(EqualRect(&parentBefore, &parentAfter));
}

TEST_F(ViewTest, CropPanelOffersTheCommonSizes) {
    CSkinDialogEx* crop = Open(L"CropDialog");
    ASSERT_NE(nullptr, crop);
    EXPECT_TRUE(IsWindowVisible(crop->GetHwnd()));
    nsSkin::CSkinComboBox* sizes = crop->FindComboBox(L"CmbGeneralsSize");
    ASSERT_NE(nullptr, sizes);
    const wchar_t* expected[] = {L"Default", L"220x176", L"320x240", L"480x320", L"640x480"};
    // Fatal, because the loop below reads the items by index. Their order is checked as well, with
    // "Default" first.
    ASSERT_EQ(5, sizes->GetCount());
    for (int i = 0; i < 5; ++i) {
        CString text;
        sizes->GetLBText(i, text);
        EXPECT_EQ(expected[i], text);
    }
    CSkinDialogEx* watermark = Open(L"WatermarkDialog");
    ASSERT_NE(nullptr, watermark);
    EXPECT_FALSE(IsWindowVisible(watermark->GetHwnd()));  // built, not shown
    EXPECT_TRUE(hostViews.attached.empty());              // neither panel goes to the host
}

TEST_F(ViewTest, AppViewsOfTheSectionAreBuiltInsideTheViewAndGoWithIt) {
    CSkinDialogEx* panel = Open(L"WatermarkDialog");
    ASSERT_NE(nullptr, panel);
    // Keys 1 to 3: the unknown view is left out and the list goes on.
    ASSERT_EQ(2u, panel->AppViews().size());
    for (IVantorAppModuleView* child : panel->AppViews()) {
        wchar_t name[32] = {};
        child->GetName(name, 32);
        EXPECT_STREQ(L"CropDialog", name);
        // An app view is a child of the panel's window, not of the window in which the panel
        // stands.
        EXPECT_EQ(panel->GetHwnd(), GetParent(child->GetHwnd()));
    }
    EXPECT_EQ(5, ChildRect(panel->AppViews()[0]->GetHwnd()).left);
    EXPECT_EQ(170, ChildRect(panel->AppViews()[1]->GetHwnd()).left);
    EXPECT_EQ(3u, module.Views().size());  // the panel and its two app views
    // A refresh reaches the app views too.
    module.SetValue(L"CmbGeneralsSize", 3, FALSE);
    // The refresh is asked of the outer panel, while the combo box checked below belongs to its
    // first app view.
    panel->UpdateUI(L"");
    auto* inner = dynamic_cast<CSkinDialogEx*>(panel->AppViews()[0]);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(3, inner->FindComboBox(L"CmbGeneralsSize")->GetCurSel());
    // One call ends three views: destroying the panel also takes its two app views out of the
    // module's list.
    EXPECT_EQ(S_OK, module.DestroyView(panel));
    EXPECT_TRUE(module.Views().empty());
}

// The message box hook is a plain function with no argument for a context, so what it sees is kept
// in globals. Tests reset what they use before relying on it.
int g_boxes = 0;
std::wstring g_boxText, g_boxCaption;
// Stands in for the real box, which would hold up the test until someone answered it. The IDOK
// returned here is what the caller of ShowMessageBox gets. Text and caption must not be null,
// because they are copied into strings.
int AnswerBox(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    ++g_boxes;
    g_boxText = text;
    g_boxCaption = caption;
    return IDOK;
}

TEST_F(ViewTest, MessageBoxesAreTranslatedWithTheHostsAppNameAsCaption) {
    services.values[L"AppName"] = L"Lumiqo";
    services.prefix = L"fr:";
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // The hook belongs to the class, not to one view, so it would stay in force for later tests.
    // It is taken out again at the end, and the checks in between are non-fatal, so that line is
    // reached.
    CSkinDialogEx::SetMessageBoxHook(AnswerBox);
    g_boxes = 0;
    EXPECT_EQ(IDOK, view->ShowMessageBox(L"Cannot open", MB_OK, nullptr, nullptr));
    EXPECT_EQ(L"fr:Cannot open", g_boxText);
    EXPECT_EQ(L"fr:Lumiqo", g_boxCaption);
    // A null text is refused before the hook is called: the result is 0 and the count stays at 1.
    EXPECT_EQ(0, view->ShowMessageBox(nullptr, MB_OK, nullptr, nullptr));
    EXPECT_EQ(1, g_boxes);
    CSkinDialogEx::SetMessageBoxHook(nullptr);
}

// A host without a name for itself still gets boxes with a title: the module's.
TEST_F(ViewTest, MessageBoxesOfAHostWithoutAppNameAreCaptionedWithTheModulesName) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    CSkinDialogEx::SetMessageBoxHook(AnswerBox);
    // A setting that is absent and one that is present but empty are separate cases for the
    // service, and both must lead to the same caption.
    for (const bool emptyName : {false, true}) {
        SCOPED_TRACE(emptyName ? "AppName empty" : "AppName missing");
        if (emptyName) services.values[L"AppName"] = L"";
        else services.values.erase(L"AppName");
        // Cleared on each pass, so the caption left by the first pass cannot satisfy the second.
        g_boxCaption.clear();
        EXPECT_EQ(IDOK, view->ShowMessageBox(L"Cannot open", MB_OK, nullptr, nullptr));
        EXPECT_EQ(L"Zelvio", g_boxCaption);
    }
    CSkinDialogEx::SetMessageBoxHook(nullptr);
}

TEST_F(ViewTest, SkinSectionsInitSizeSizesTheView) {
    CSkinChildPanel* panel = nullptr;
    RECT rect = {0, 0, 300, 200};
    SSkinViewArgs args;
    args.skinName = L"CropDialog";
    args.parent = parent;
    args.rect = &rect;
    // The caller's rectangle asks for 300 by 200, but the skin section's own size wins and the
    // panel comes out at 150 by 90.
    ASSERT_EQ(S_OK, CreateSkinView(module, args, &panel));
    ASSERT_NE(nullptr, panel);
    const RECT r = panel->GetWindowRect();
    EXPECT_EQ(150, r.right - r.left);
    EXPECT_EQ(90, r.bottom - r.top);
    EXPECT_EQ(150, panel->InitSize().right);
    // The panel was made directly, without the module's view call, so the test ends it itself.
    panel->Destroy();
}

// A panel that counts how often it reads its skin.
class CCountingPanel : public CSkinChildPanel {
public:
    // Counts the call and then lets the base class do the real loading, so the panel still gets
    // its controls.
    void LoadSkin() override {
        ++loads;
        CSkinChildPanel::LoadSkin();
    }
    int loads = 0;
};

TEST_F(ViewTest, AViewReadsItsSkinOnceWhenItIsMade) {
    // A skin read before leaves the path behind; the new view still reads once.
    Open(L"CropDialog");
    // Confirms the precondition: the first view has left the global path filled before the counted
    // one is made.
    ASSERT_FALSE(g_skinIniPath.IsEmpty());
    CCountingPanel* panel = nullptr;
    RECT rect = {0, 0, 300, 200};
    SSkinViewArgs args;
    args.skinName = L"SubtitleDialog";
    args.parent = parent;
    args.rect = &rect;
    // The type of the pointer passed in decides which class is created, so the counter is already
    // in place for the loading done during creation.
    ASSERT_EQ(S_OK, CreateSkinView(module, args, &panel));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, panel->loads);
    EXPECT_NE(nullptr, panel->FindButton(L"Play"));
    panel->Destroy();
}

TEST_F(ViewTest, UninitializeLetsGoOfTheSharedMediaInfo) {
    // The file does not exist and its duration does not matter. The call is made because it loads
    // the shared library.
    ReadSharedMediaDuration(L"C:\\no\\such\\file.avi", 0);
    ASSERT_NE(nullptr, GetModuleHandleW(L"MediaInfo.dll")) << "MediaInfo.dll beside the test program";
    EXPECT_EQ(S_OK, module.Uninitialize());
    // Asking for the module handle does not add a reference, so these checks do not themselves
    // keep the library loaded.
    EXPECT_EQ(nullptr, GetModuleHandleW(L"MediaInfo.dll"));
    // Whatever needs it later loads it again.
    ReadSharedMediaDuration(L"C:\\no\\such\\file.avi", 0);
    EXPECT_NE(nullptr, GetModuleHandleW(L"MediaInfo.dll"));
    // Undoes the load made just above, so the library is not left in memory for the tests that
    // follow.
    ReleaseSharedMediaInfo();
}

TEST_F(ViewTest, ViewsThatCannotBeMadeAreFailures) {
    CSkinChildPanel* panel = nullptr;
    // Starts as a value that is neither null nor a real view, so the check shows that a failed
    // call clears the pointer instead of leaving it alone.
    IVantorAppModuleView* view = reinterpret_cast<IVantorAppModuleView*>(1);
    RECT rect = {0, 0, 100, 100};
    SSkinViewArgs args;
    args.skinName = L"SubtitleDialog";
    args.rect = &rect;
    args.attachToHost = true;
    // The parent is still unset, which is refused as a bad argument before a window is tried.
    EXPECT_EQ(E_INVALIDARG, CreateSkinView(module, args, &panel, &view));
    EXPECT_EQ(nullptr, view);
    args.parent = parent;
    args.templateId = 4242;  // no such template
    // Now the arguments are complete but the window cannot be made: a different error, both
    // pointers null, and nothing handed to the host although attachToHost is set.
    EXPECT_EQ(E_FAIL, CreateSkinView(module, args, &panel, &view));
    EXPECT_EQ(nullptr, panel);
    EXPECT_EQ(nullptr, view);
    EXPECT_TRUE(hostViews.attached.empty());
    // Through the view call: a failure, and nothing registered.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The handle is not null but its window is gone, so the request gets past a plain null check
    // and fails when the child window is made.
    DestroyWindow(gone);
    EXPECT_TRUE(FAILED(module.CreateView(L"CropDialog", gone, &rect, L"", &view)));
    EXPECT_TRUE(module.Views().empty());
    EXPECT_TRUE(FAILED(module.CreateView(L"NoSuchView", parent, &rect, L"", &view)));
}

TEST_F(ViewTest, TheScrollBarLibraryIsPointedAtTheSkin) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // Opening the view has already loaded the library. This call merely looks it up and gives null
    // if that did not happen.
    HMODULE library = GetModuleHandleW(L"SkinScrollBar.Dll");
    ASSERT_NE(nullptr, library);
    using StateFn = int(WINAPI*)(char*, int, char*, int, int*);
    auto state = reinterpret_cast<StateFn>(reinterpret_cast<void*>(GetProcAddress(library, "SkinSB_GetState")));
    ASSERT_NE(nullptr, state);
    char path[MAX_PATH] = {}, section[64] = {};
    int loads = 0;
    // Each buffer is passed with its size, and the buffers start zeroed, so they read as empty
    // strings if nothing is filled in.
    state(path, MAX_PATH, section, 64, &loads);
    EXPECT_STREQ("SCROLLBAR", section);
    // The library works with 8-bit paths, so the expected path is converted with the ANSI code
    // page before the two are compared as strings.
    EXPECT_EQ(CStringToCodePage(TestSkinFolder() + L"skin.ini", CP_ACP), CStringA(path));
    // A lower bound, not an exact count, because views opened earlier in the same process can have
    // loaded a skin into the library too.
    EXPECT_GE(loads, 1);
}

}  // namespace
