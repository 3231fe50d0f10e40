// The module's command handlers as a table: each command with its parameter
// block, the result, what it leaves in the command table and what it asks of
// the dialogs, without dialogs and with recording stand-ins for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/AppModuleZelvio.h"
#include "core/ControlValues.h"
#include "core/UserPrompts.h"
#include "tests/module/RecordingDialogs.h"
#include "tests/support/CoreTestDoubles.h"

namespace {

using core_test::CommandTableTest;

using module_test::CFakeEffects;
using module_test::CRecordingDialog;
using module_test::Log;
using module_test::Narrow;

std::vector<std::string> g_boxes;
// Joins text, caption, type and owner into one line, so a single comparison checks all four. Only
// the presence of an owner is noted, because a window handle differs from run to run.
int AnswerBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    g_boxes.push_back(Narrow(text) + "|" + Narrow(caption) + "|" + std::to_string(type) + "|" +
                      (owner ? "owner" : "none"));
    return IDOK;
}

// False acts as a cancelled prompt. SetUp resets neither this nor g_browsePath, so a test that
// changes one must put it back or the next test inherits it.
bool g_browseAnswer = false;
CString g_browsePath = L"C:\\subs\\a.srt";
// The filter is logged before the answer is looked at, so a declined prompt shows in the log too.
// When declined, the caller's path stays untouched.
bool AnswerBrowse(LPCWSTR filter, CString& path) {
    Log("browse(" + Narrow(filter) + ")");
    if (g_browseAnswer) path = g_browsePath;
    return g_browseAnswer;
}

class Handlers : public CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        module_test::g_dialogLog = &log;
        g_boxes.clear();
        SetModuleMessageBoxHook(AnswerBox);
        SetOpenFileHook(AnswerBrowse);
    }
    // The log pointer must be cleared here, because the vector it points to dies with the fixture.
    void TearDown() override {
        SetModuleMessageBoxHook(nullptr);
        SetOpenFileHook(nullptr);
        module_test::g_dialogLog = nullptr;
        CommandTableTest::TearDown();
    }
    // GetValue returns the address of the entry's own text, and the CString copies it, so the
    // result keeps the text as it was at this call. An unknown name gives -1, which is not a
    // readable address; pass only names that the table has.
    CString Text(LPCWSTR name) { return reinterpret_cast<LPCWSTR>(module.GetValue(name, CMD_VALUE_TEXT)); }
    int Value(LPCWSTR name) { return static_cast<int>(module.GetValue(name, 0)); }
    // The block is a copy that lives only for this call. Tests that need a null block call Execute
    // directly.
    HRESULT Run(LPCWSTR name, int code, SCommandParam param) { return module.Execute(name, code, &param); }

    std::vector<std::string> log;
    CAppModuleZelvio module;
};

// Fields left out are zero. In a position report, Block(0, 25, 61, 10, 40) means 25 percent, 61
// seconds, and a clip range from 10 to 40 percent.
SCommandParam Block(INT_PTR value = 0, INT_PTR data = 0, int extra = 0, int x = 0, int y = 0) {
    SCommandParam p = {};
    p.m_value = value;
    p.m_data = data;
    p.m_nExtra = extra;
    p.m_nX = x;
    p.m_nY = y;
    return p;
}

// Some commands take their text in m_value (SubTitle, CropWidth) and others in m_data (Title,
// EnableCtrl, CmbGeneralsSize), so the cast result goes into either place of Block.
INT_PTR TextArg(LPCWSTR text) { return reinterpret_cast<INT_PTR>(text); }

TEST(ControlValues, TimesPercentsAndPackedValues) {
    // 3725 seconds are 1 x 3600 + 2 x 60 + 5. The third case shows that hours may grow past two
    // digits.
    EXPECT_EQ(CString(L"01:02:05"), FormatSeconds(3725));
    EXPECT_EQ(CString(L"00:00:00"), FormatSeconds(0));
    EXPECT_EQ(CString(L"100:00:59"), FormatSeconds(360059));
    struct {
        double t, duration;
        int percent;
    } percents[] = {{20, 95.6, 20}, {95, 95.6, 99}, {3, 0.0, 0}, {3, -1.0, 0}, {200, 100, 100}, {-5, 100, 0}};
    // Percents are cut, not rounded: 95 of 95.6 is 99.37 and gives 99. A duration of zero or less
    // gives 0, and times outside the duration are held to 0 and 100.
    for (const auto& row : percents) EXPECT_EQ(row.percent, PercentOf(row.t, row.duration)) << row.t;
    // (3 x 256 + 13) x 65536 + 12 = 51183628: the range start, the range end and the position in
    // one number.
    EXPECT_EQ(51183628, PackProgressValue(3, 13, 12));
    EXPECT_EQ((10 * 256 + 40) * 65536 + 25, PackProgressValue(10, 40, 25));
    // Out-of-range parts are held so none spills into its neighbour.
    EXPECT_EQ((100 * 256 + 0) * 65536 + 100, PackProgressValue(300, -4, 70000));
}

TEST_F(Handlers, WithoutDialogsEveryHandlerAnswersAndChangesOnlyTheTable) {
    struct SRow {
        const wchar_t* name;
        int code;
        SCommandParam param;
        HRESULT result;
    };
    // The rows run from top to bottom on one table, and the checks below see their combined
    // effect. CropSize writes 320 and 240 over the size VideoSize set, then CropWidth replaces
    // only the width, which leaves 640 and 240. Moving a row can change the expected values.
    const SRow rows[] = {
        {L"Play", 0, Block(), S_OK},
        {L"Stop", 0, Block(), S_OK},
        {L"Mute", 0, Block(), S_OK},
        {L"PlayProgress", 0, Block(40, 40), S_OK},
        {L"PlayProgress", 2, Block(), S_OK},
        {L"PlayProgress", 9, Block(), S_OK},
        {L"MakeRingPlayProgress", 0, Block(10, 10), S_OK},
        {L"MakeRingPlayProgress", 5, Block(0, 33), S_OK},
        {L"Duration", 0, Block(0, 3725), S_OK},
        {L"Title", 0, Block(0, TextArg(L"Holiday")), S_OK},
        {L"Title", 0, Block(), E_INVALIDARG},
        {L"EnableClip", 0, Block(0, -1, 1), S_OK},
        {L"EnableCtrl", 0, Block(1, TextArg(L"Stop")), S_OK},
        {L"EnableCtrl", 0, Block(1, 0), E_INVALIDARG},
        {L"Watermark", 0, Block(), S_OK},
        {L"VideoSize", 0, Block(0, 720, 576), S_OK},
        {L"CropSize", 0, Block(0, 320, 240), S_OK},
        {L"CropPos", 0, Block(0, 16, 8), S_OK},
        {L"WatermarkPos", 0, Block(0, 25, 50), S_OK},
        {L"KeepAspect", 0, Block(), S_OK},
        {L"Restore", 0, Block(), S_OK},
        {L"CmbGeneralsSize", 0, Block(2, TextArg(L"320x240")), E_POINTER},
        {L"SubTitle", 0, Block(TextArg(L"Hello")), S_OK},
        {L"CropWidth", 0, Block(TextArg(L"640")), S_OK},
        {L"BtnEnableSubtitle", 0, Block(), S_OK},
        {L"BtnSubtitleBrowse", 0, Block(), S_OK},
        {L"VertPosProgress", 0, Block(75), S_OK},
    };
    for (const SRow& row : rows) EXPECT_EQ(row.result, Run(row.name, row.code, row.param)) << Narrow(row.name);
    EXPECT_EQ(CString(L"01:02:05"), module.TotalTime());
    // The Duration command fills only the total after the slash. No PlayProgress report with code
    // 5 has run, so the position before it is still zero.
    EXPECT_EQ(CString(L"00:00:00/01:02:05"), Text(L"Duration"));
    EXPECT_EQ(CString(L"Holiday"), Text(L"Title"));
    EXPECT_FALSE(module.IsEnabled(L"EndClip"));
    EXPECT_TRUE(module.IsEnabled(L"BeginClip"));
    EXPECT_TRUE(module.IsEnabled(L"Stop"));
    EXPECT_EQ(0, Value(L"Crop"));
    EXPECT_EQ(1, Value(L"Watermark"));
    EXPECT_EQ(0, Value(L"BtnSubtitle"));
    EXPECT_EQ(CString(L"720x576"), Text(L"VideoSize"));
    EXPECT_EQ(CString(L"640"), Text(L"CropWidth"));
    EXPECT_EQ(CString(L"240"), Text(L"CropHeight"));
    EXPECT_EQ(CString(L"16"), Text(L"CropLeft"));
    EXPECT_EQ(CString(L"8"), Text(L"CropTop"));
    // WatermarkPos keeps its two numbers differently: the horizontal one as the value of HorzPos,
    // the vertical one as the text of VertPos.
    EXPECT_EQ(25, Value(L"HorzPos"));
    EXPECT_EQ(CString(L"50"), Text(L"VertPos"));
    EXPECT_EQ(CString(L"Hello"), Text(L"SubTitle"));
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"BtnEnableSubtitle"));
    EXPECT_TRUE(module.IsEnabled(L"BtnSubtitleBrowse"));
    EXPECT_FALSE(module.IsEnabled(L"SubtitleVertPos"));
    EXPECT_EQ(75, Value(L"VertPosProgress"));
    EXPECT_EQ(CString(L"75%"), Text(L"SubtitleVertPos"));
    // Left by the first PlayProgress row; codes 2 and 9 do not change the value.
    EXPECT_EQ(40, Value(L"PlayProgress"));
    EXPECT_EQ(33, Value(L"MakeRingPlayProgress"));
    // Without dialogs nothing is asked of one; only the browse prompt was raised.
    EXPECT_EQ(std::vector<std::string>{"browse(srt Subtitle Files(*.srt)|*.srt||)"}, log);
    EXPECT_TRUE(g_boxes.empty());
}

// For the two sliders, codes 0 and 5 read the block and so refuse null, while code 3 never reads
// it and succeeds.
TEST_F(Handlers, HandlersThatReadTheBlockRefuseNone) {
    for (const wchar_t* name : {L"PlayProgress", L"MakeRingPlayProgress"}) {
        EXPECT_EQ(E_INVALIDARG, module.Execute(name, 0, nullptr)) << Narrow(name);
        EXPECT_EQ(E_INVALIDARG, module.Execute(name, 5, nullptr)) << Narrow(name);
        EXPECT_EQ(S_OK, module.Execute(name, 3, nullptr)) << Narrow(name);
    }
    for (const wchar_t* name : {L"Duration", L"Title", L"EnableClip", L"EnableCtrl", L"VideoSize", L"CropSize",
                                L"CropPos", L"WatermarkPos", L"SubTitle", L"VertPosProgress"})
        EXPECT_EQ(E_INVALIDARG, module.Execute(name, 0, nullptr)) << Narrow(name);
}

TEST_F(Handlers, PositionReportsPackTheClipRangeUnlessTheEffectsDialogShows) {
    // The total must be known before the report: 100 seconds become the 00:01:40 after the slash.
    EXPECT_EQ(S_OK, Run(L"Duration", 0, Block(0, 100)));
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 5, Block(0, 25, 61, 10, 40)));
    EXPECT_EQ((10 * 256 + 40) * 65536 + 25, Value(L"PlayProgress"));
    EXPECT_EQ(CString(L"00:01:01/00:01:40"), Text(L"Duration"));

    CFakeEffects effects("effects", true);
    module.SetEffectsDialog(&effects);
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 5, Block(0, 25, 61, 10, 40)));
    // With the effects dialog showing, the range is packed as 0 to 100 instead of 10 to 40: (0 x
    // 256 + 100) x 65536 + 25.
    EXPECT_EQ(25 + 100 * 65536, Value(L"PlayProgress"));
    EXPECT_EQ(std::vector<std::string>{"effects.Refresh(PlayProgress,Duration)"}, log);
}

TEST_F(Handlers, PlaybackReachesEveryDialogThatHasAWindow) {
    CRecordingDialog<IClipDialog> clip("clip", true);
    CFakeEffects effects("effects", false);
    CRecordingDialog<IClipDialog> other("other", true);
    module.SetClipDialog(&clip);
    module.SetEffectsDialog(&effects);
    EXPECT_EQ(S_OK, Run(L"Play", 0, Block()));
    EXPECT_EQ(S_OK, Run(L"Stop", 0, Block()));
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 0, Block(30, 30)));
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 4, Block(70)));
    EXPECT_EQ((std::vector<std::string>{"clip.Play", "clip.Stop", "clip.Seek(30,0)", "clip.Seek(70,0)"}),
              log);
    log.clear();
    // A later dialog replaces the earlier one, which no longer hears anything.
    module.SetClipDialog(&other);
    EXPECT_EQ(S_OK, Run(L"Play", 0, Block()));
    EXPECT_EQ(std::vector<std::string>{"other.Play"}, log);
}

TEST_F(Handlers, TheSliderSeeksTheEffectsDialogFirstAndADropSeeksOnlyTheClipDialog) {
    CRecordingDialog<IClipDialog> clip("clip", true);
    CFakeEffects effects("effects", true);
    module.SetClipDialog(&clip);
    module.SetEffectsDialog(&effects);
    // The two numbers differ on purpose: 30 is the place sent to the dialogs, 31 the value stored
    // in the table.
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 0, Block(30, 31)));
    EXPECT_EQ((std::vector<std::string>{"effects.Seek(30,0)", "clip.Seek(30,0)"}), log);
    EXPECT_EQ(31, Value(L"PlayProgress"));
    log.clear();
    EXPECT_EQ(S_OK, Run(L"PlayProgress", 4, Block(70)));
    EXPECT_EQ(std::vector<std::string>{"clip.Seek(70,0)"}, log);
}

// A person drags the slider's thumb (scrolled or tracked), the player goes on
// reporting its position, then the thumb is dropped and the player reports again.
TEST_F(Handlers, PositionReportsRefreshNothingWhileTheSliderIsDragged) {
    CRecordingDialog<IClipDialog> clip("clip", true);
    module.SetClipDialog(&clip);
    EXPECT_EQ(S_OK, Run(L"Duration", 0, Block(0, 100)));
    // Codes 2 and 3 both begin a drag. Each pass ends with a drop (code 4), so the second starts
    // with the slider free again.
    for (int drag : {2, 3}) {
        SCOPED_TRACE(drag);
        log.clear();
        EXPECT_EQ(S_OK, Run(L"PlayProgress", drag, Block(60)));
        EXPECT_EQ(S_OK, Run(L"PlayProgress", 5, Block(0, 25, 25, 10, 40)));
        // The streamed message is evaluated only when the check fails, that is, when the log has a
        // first line to show.
        EXPECT_TRUE(log.empty()) << log.front();
        // The table keeps up; only the controls wait.
        EXPECT_EQ((10 * 256 + 40) * 65536 + 25, Value(L"PlayProgress"));
        EXPECT_EQ(CString(L"00:00:25/00:01:40"), Text(L"Duration"));
        EXPECT_EQ(S_OK, Run(L"PlayProgress", 4, Block(60)));
        EXPECT_EQ(std::vector<std::string>{"clip.Seek(60,0)"}, log);
        // The drop ended the drag, so this report refreshes the dialog again. The earlier seek
        // line is still in the log, as it is not cleared in between.
        EXPECT_EQ(S_OK, Run(L"PlayProgress", 5, Block(0, 61, 61, 10, 40)));
        EXPECT_EQ((std::vector<std::string>{"clip.Seek(60,0)", "clip.Refresh(PlayProgress,Duration)"}), log);
        EXPECT_EQ(CString(L"00:01:01/00:01:40"), Text(L"Duration"));
    }
}

TEST_F(Handlers, TheVideoSizeSetsTheCropToTheWholePicture) {
    // The position and size are set first so that the zeros and the full size checked below can
    // only come from VideoSize, not from the table's starting state.
    EXPECT_EQ(S_OK, Run(L"CropPos", 0, Block(0, 16, 8)));
    EXPECT_EQ(S_OK, Run(L"CropSize", 0, Block(0, 320, 240)));
    EXPECT_EQ(S_OK, Run(L"VideoSize", 0, Block(0, 720, 576)));
    EXPECT_EQ(CString(L"720x576"), Text(L"VideoSize"));
    EXPECT_EQ(CString(L"0"), Text(L"CropLeft"));
    EXPECT_EQ(CString(L"0"), Text(L"CropTop"));
    EXPECT_EQ(CString(L"720"), Text(L"CropWidth"));
    EXPECT_EQ(CString(L"576"), Text(L"CropHeight"));
}

TEST_F(Handlers, EffectsControlsAskTheEffectsDialog) {
    CFakeEffects effects("effects", true);
    module.SetEffectsDialog(&effects);
    EXPECT_EQ(S_OK, Run(L"KeepAspect", 0, Block()));
    EXPECT_EQ(1, Value(L"KeepAspect"));
    EXPECT_EQ(S_OK, Run(L"Restore", 0, Block()));
    EXPECT_EQ(3, Value(L"CmbGeneralsSize"));
    // The index sent is 4, yet the table reads 3 afterwards, the same value that Restore left.
    EXPECT_EQ(S_OK, Run(L"CmbGeneralsSize", 0, Block(4, TextArg(L"640x480"))));
    EXPECT_EQ(3, Value(L"CmbGeneralsSize"));
    // DEFAULT is accepted and reaches the dialog as a crop size of 0 by 0, while a zero width
    // written as a size is refused on the next line. Neither refused text leads to a SetCropSize
    // call.
    EXPECT_EQ(S_OK, Run(L"CmbGeneralsSize", 0, Block(0, TextArg(L"DEFAULT"))));
    EXPECT_EQ(E_INVALIDARG, Run(L"CmbGeneralsSize", 0, Block(2, TextArg(L"0x480"))));
    EXPECT_EQ(2, Value(L"CmbGeneralsSize"));  // the index is kept before the text is read
    EXPECT_EQ(E_INVALIDARG, Run(L"CmbGeneralsSize", 0, Block(2, TextArg(L"wide"))));
    EXPECT_EQ(S_OK, Run(L"VertPosProgress", 0, Block(33)));
    std::vector<std::string> asked;
    for (const std::string& line : log) {
        // Drops the plain refresh lines. The open parenthesis belongs to the prefix, so the
        // "effects.RefreshControls(" lines are kept and checked.
        if (line.rfind("effects.Refresh(", 0) != 0) asked.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"effects.ToggleKeepAspect", "effects.ResetCrop",
                                        "effects.RefreshControls(CmbGeneralsSize)", "effects.SetCropSize(640,480)",
                                        "effects.RefreshControls(CmbGeneralsSize)", "effects.SetCropSize(0,0)",
                                        "effects.SetSubtitlePosition(33)"}),
              asked);
}

TEST_F(Handlers, TheWatermarkTextIsHeldToTwentyCharactersWithOneMessage) {
    CFakeEffects effects("effects", true);
    effects.window = GetDesktopWindow();  // the box stands over the dialog's window
    module.SetEffectsDialog(&effects);
    // Twenty characters are still within the limit and raise no box. The 21 sent next are cut to
    // the first 20, and the command still returns S_OK.
    EXPECT_EQ(S_OK, Run(L"SubTitle", 0, Block(TextArg(L"12345678901234567890"))));
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(CString(L"12345678901234567890"), Text(L"SubTitle"));
    EXPECT_EQ(S_OK, Run(L"SubTitle", 0, Block(TextArg(L"123456789012345678901"))));
    EXPECT_EQ(CString(L"12345678901234567890"), Text(L"SubTitle"));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("The WaterMark is Limited below 20 characters!!|Lumiqo(Infomation)|" +
                  std::to_string(MB_OK | MB_ICONINFORMATION) + "|owner",
              g_boxes[0]);
}

TEST_F(Handlers, TheSubtitleBoxTogglesAndBrowseStoresTheChosenPath) {
    // The label and the check box share one state: running the label's command toggles the value
    // of BtnEnableSubtitle. Switching it off also disables the browse button and the position
    // slider.
    EXPECT_EQ(S_OK, Run(L"LabEnableSubtitle", 0, Block()));
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"BtnEnableSubtitle"));
    EXPECT_EQ(S_OK, Run(L"LabEnableSubtitle", 0, Block()));
    EXPECT_EQ(0, Value(L"BtnEnableSubtitle"));
    EXPECT_FALSE(module.IsEnabled(L"BtnSubtitleBrowse"));
    EXPECT_FALSE(module.IsEnabled(L"VertPosProgress"));
    g_browseAnswer = true;
    // The browse button is disabled at this point, but Execute does not look at the enabled flag,
    // so the command still runs.
    EXPECT_EQ(S_OK, Run(L"BtnSubtitleBrowse", 0, Block()));
    g_browseAnswer = false;
    EXPECT_EQ(CString(L"C:\\subs\\a.srt"), Text(L"EdtSubtitle"));
}

TEST_F(Handlers, BrowseHandsTheEffectsDialogTheWholeOfALongPath) {
    CFakeEffects effects("effects", true);
    module.SetEffectsDialog(&effects);
    // 8 + 300 + 4 = 312 characters, more than the 259 that a table entry keeps. The dialog must
    // therefore get the path from the prompt's answer and not from the table.
    const CString path = L"C:\\subs\\" + CString(L's', 300) + L".srt";
    g_browsePath = path;
    g_browseAnswer = true;
    EXPECT_EQ(S_OK, Run(L"BtnSubtitleBrowse", 0, Block()));
    g_browseAnswer = false;
    g_browsePath = L"C:\\subs\\a.srt";
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "effects.SetSubtitlePath(" + Narrow(path) + ")"));
    // Compares only as many characters as the table kept, so the check does not depend on the
    // exact limit.
    EXPECT_EQ(path.Left(Text(L"EdtSubtitle").GetLength()), Text(L"EdtSubtitle")) << "the panel shows its start";
}

// The dialogs are made with new so that the test can choose when each one dies. Deleting a dialog
// clears the module's pointer only if it still points to that dialog; otherwise deleting the
// replaced one would cut off its successor.
TEST_F(Handlers, ADeletedDialogClearsTheModulesPointerOnlyWhileItNamesIt) {
    auto* first = new CRecordingDialog<IClipDialog>("first", true);
    auto* second = new CRecordingDialog<IClipDialog>("second", true);
    module.SetClipDialog(first);
    module.SetClipDialog(second);
    delete first;  // replaced: the module keeps the second
    EXPECT_EQ(second, module.ClipDialog());
    delete second;
    EXPECT_EQ(nullptr, module.ClipDialog());
    // With the pointer cleared, Play finds no clip dialog and still succeeds. A pointer left
    // behind would be used after the delete.
    EXPECT_EQ(S_OK, Run(L"Play", 0, Block()));
    EXPECT_TRUE(log.empty());
}

TEST_F(Handlers, ADialogMayOutliveTheModule) {
    auto* clip = new CRecordingDialog<IClipDialog>("clip", true);
    {
        // A module of its own, in an inner scope, is destroyed while the dialog still exists; the
        // fixture's module lives until the test is over and could not show this.
        CAppModuleZelvio other;
        other.SetClipDialog(clip);
    }
    delete clip;  // the module's slot is gone; nothing to clear
}

}  // namespace
