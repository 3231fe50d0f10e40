// The editing operations that run the module's dialogs, with recording
// stand-ins for the dialogs: what each hands a dialog, what it leaves in the
// command table and the record around the dialog's run, and what a person's
// steps during the run (in the stand-in's modal run) reach.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EditingRecords.h"
#include "framework/App.h"
#include "module/AppModuleZelvio.h"
#include "tests/module/RecordingDialogs.h"
#include "tests/support/CoreTestDoubles.h"

namespace {

using module_test::CFakeEffects;
using module_test::CFakeRingTone;
using module_test::CRecordingClip;

// Makes the ring-tone maker as a recording stand-in, which the module then owns.
class CRingToneHooks : public IModuleUiHooks {
public:
    int made = 0;
    CFakeRingTone* last = nullptr;
    void LoadItemSkin(IAppSettings*) override {}
    void FreeItemSkin() override {}
    HRESULT BuildView(CAppModuleZelvio&, LPCWSTR, HWND, const RECT&, LPCWSTR, IVantorAppModuleView**) override {
        return E_POINTER;
    }
    HRESULT CreateRingToneDialog(CAppModuleZelvio&, IRingToneDialog** dialog) override {
        ++made;
        *dialog = last = new CFakeRingTone("ring", true);
        return S_OK;
    }
};

SCommandParam Block(INT_PTR value = 0, INT_PTR data = 0) {
    SCommandParam p = {};
    p.m_value = value;
    p.m_data = data;
    return p;
}

class EditingOperations : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        module_test::g_dialogLog = &log;
        SetModuleUiHooks(&hooks);
        ASSERT_EQ(S_OK, zelvio().CreateEditingInfo(&record));
    }
    void TearDown() override {
        record->Release();
        SetModuleUiHooks(nullptr);
        AfxSetMainWnd(nullptr);
        if (mainWindow) DestroyWindow(mainWindow);
        module_test::g_dialogLog = nullptr;
        CommandTableTest::TearDown();
    }
    IZelvio& zelvio() { return module; }
    CString Text(LPCWSTR name) { return reinterpret_cast<LPCWSTR>(module.GetValue(name, CMD_VALUE_TEXT)); }
    int Value(LPCWSTR name) { return static_cast<int>(module.GetValue(name, 0)); }
    HRESULT Run(LPCWSTR name, int code, SCommandParam param) { return module.Execute(name, code, &param); }
    void GiveTheApplicationAWindow() {
        mainWindow = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                     nullptr);
        ASSERT_NE(nullptr, mainWindow);
        AfxSetMainWnd(mainWindow);
    }
    SWatermarkEntry& AddWatermark(LPCWSTR file, int title, const CString& text, int horz = 50, int x = -300) {
        SWatermarkEntry entry;
        entry.m_strFile = file;
        entry.m_nTitle = title;
        entry.m_strText = text;
        entry.m_nHorzPos = horz;
        entry.m_nX = x;
        record->Watermarks().push_back(entry);
        return record->Watermarks().back();
    }
    // The three panel buttons' values as the dialog found them when its run began.
    void NotePanelsAtRun(CFakeEffects& effects) {
        effects.onRun = [this] {
            panelsAtRun = {Value(L"Crop"), Value(L"Watermark"), Value(L"BtnSubtitle")};
        };
    }

    std::vector<std::string> log;
    CRingToneHooks hooks;
    CAppModuleZelvio module;
    SEditingInfo* record = nullptr;
    HWND mainWindow = nullptr;
    std::vector<int> panelsAtRun;
};

TEST_F(EditingOperations, WithoutARecordTheClipDialogStillRunsOnTheFileOrTitle) {
    CRecordingClip clip("clip", true);
    module.SetClipDialog(&clip);
    module.SetText(L"Duration", L"00:00:10/00:01:00", FALSE);
    module.SetValue(L"PlayProgress", 17, FALSE);
    EXPECT_EQ(E_ABORT, zelvio().EditFileClips(L"a.avi", nullptr));
    clip.result = IDOK;
    EXPECT_EQ(S_OK, zelvio().EditFileClips(L"b.avi", nullptr));
    EXPECT_EQ(17, Value(L"PlayProgress")) << "a file's run resets nothing";
    clip.result = IDCANCEL;
    EXPECT_EQ(S_OK, zelvio().EditTitleClips(L"D:\\", 2, 1, nullptr));
    EXPECT_EQ((std::vector<std::string>{"clip.SetFile(a.avi,none)", "clip.RunModal", "clip.SetFile(b.avi,none)",
                                        "clip.RunModal", "clip.SetFileWithTitle(D:\\,2,1,none)", "clip.RunModal"}),
              log);
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"Duration"));
    EXPECT_EQ(0, Value(L"PlayProgress"));
    EXPECT_EQ(E_INVALIDARG, zelvio().EditTitleClips(nullptr, 2, 1, nullptr));
}

TEST_F(EditingOperations, TheRingToneMakerIsMadeOnlyWhileTheApplicationHasItsWindow) {
    EXPECT_EQ(E_INVALIDARG, zelvio().MakeRingtone(nullptr, nullptr, record));
    EXPECT_EQ(0, hooks.made);
    EXPECT_EQ(nullptr, module.RingToneDialog());
    EXPECT_TRUE(log.empty());

    GiveTheApplicationAWindow();
    EXPECT_EQ(E_ABORT, zelvio().MakeRingtone(nullptr, nullptr, record));
    EXPECT_EQ(1, hooks.made);
    // Once made, the maker runs again whatever window the application has.
    AfxSetMainWnd(nullptr);
    DestroyWindow(mainWindow);
    mainWindow = nullptr;
    EXPECT_EQ(E_ABORT, zelvio().MakeRingtone(nullptr, nullptr, record));
    EXPECT_EQ(1, hooks.made);
    EXPECT_EQ((std::vector<std::string>{"ring.SetHostObjects(record)", "ring.RunModal", "ring.SetHostObjects(record)",
                                        "ring.RunModal"}),
              log);
}

// While the maker runs, a person drags its slider, the preview reports its
// position, the thumb is dropped, the preview reports again and the person
// clicks on the slider.
TEST_F(EditingOperations, TheRingToneSliderRefreshesTheMakerOnlyWhenNotDragged) {
    GiveTheApplicationAWindow();
    std::vector<HRESULT> results;
    std::vector<int> values;
    EXPECT_EQ(E_ABORT, zelvio().MakeRingtone(nullptr, nullptr, record));
    CFakeRingTone* ring = hooks.last;
    ASSERT_NE(nullptr, ring);
    log.clear();
    ring->onRun = [&] {
        results.push_back(Run(L"MakeRingPlayProgress", 3, Block(40)));
        results.push_back(Run(L"MakeRingPlayProgress", 5, Block(0, 12)));
        values.push_back(Value(L"MakeRingPlayProgress"));
        results.push_back(Run(L"MakeRingPlayProgress", 4, Block(40)));
        results.push_back(Run(L"MakeRingPlayProgress", 5, Block(0, 41)));
        results.push_back(Run(L"MakeRingPlayProgress", 0, Block(75, 76)));
        values.push_back(Value(L"MakeRingPlayProgress"));
    };
    EXPECT_EQ(E_ABORT, zelvio().MakeRingtone(nullptr, nullptr, record));
    EXPECT_EQ((std::vector<HRESULT>(5, S_OK)), results);
    EXPECT_EQ((std::vector<int>{12, 76}), values);
    EXPECT_EQ((std::vector<std::string>{"ring.SetHostObjects(record)", "ring.RunModal", "ring.Seek(40,0)",
                                        "ring.Refresh(MakeRingPlayProgress)", "ring.Seek(75,0)"}),
              log);
}

// A disc title's effects: the panel chosen before the dialog opens, the controls
// of the run reset after it, and the watermark of that title on that disc path
// placed for the picture's width, also when the person cancelled.
TEST_F(EditingOperations, TitleEffectsPlaceTheWatermarkOfThatTitleAndPathAfterAnyEnd) {
    CFakeEffects effects("effects", true);
    effects.sourceWidth = 720;
    NotePanelsAtRun(effects);
    module.SetEffectsDialog(&effects);
    AddWatermark(L"D:\\", 2, L"0123456789");
    AddWatermark(L"D:\\VIDEO_TS", 3, L"0123456789");
    AddWatermark(L"d:\\", 3, L"0123456789");
    AddWatermark(L"D:\\", 3, L"0123456789");
    AddWatermark(L"D:\\", 3, L"0123456789");
    module.SetText(L"Duration", L"00:00:10/00:01:00", FALSE);
    module.SetValue(L"PlayProgress", 17, FALSE);
    module.SetValue(L"Crop", 1, FALSE);

    EXPECT_EQ(S_OK, zelvio().EditTitleEffects(L"D:\\", 3, 1, record, 2));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), panelsAtRun) << "panel 2 is the watermark";
    EXPECT_EQ((std::vector<std::string>{"effects.SetFileWithTitle(D:\\,3,1)", "effects.RunModal"}),
              std::vector<std::string>(log.end() - 2, log.end()));
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"Duration"));
    EXPECT_EQ(0, Value(L"PlayProgress"));
    std::vector<int> xs;
    for (const SWatermarkEntry& entry : record->Watermarks()) xs.push_back(entry.m_nX);
    EXPECT_EQ((std::vector<int>{-300, -300, -300, 10, -300}), xs) << "only the first entry of title 3 at D:\\";

    // A panel the dialog does not have leaves the buttons as they were.
    module.SetValue(L"Crop", 1, FALSE);
    module.SetValue(L"Watermark", 0, FALSE);
    EXPECT_EQ(S_OK, zelvio().EditTitleEffects(L"D:\\", 3, 1, record, 7));
    EXPECT_EQ((std::vector<int>{1, 0, 0}), panelsAtRun);
}

// The watermark's place from its horizontal percent p on a picture W wide, for
// n characters of about 9 pixels: 2 x ((p x W / 100 - (W - 9n) / 2) / 9) while
// the text fits (9n <= W); a text wider than the picture keeps its place.
TEST_F(EditingOperations, AFileWatermarkIsPlacedForThePictureWidthAfterOkOnly) {
    struct SCase {
        int chars, width, horz, before, after;
    };
    const SCase cases[] = {
        {10, 720, 50, -300, 10}, {80, 720, 50, -300, 80}, {81, 720, 50, 77, 77}, {10, 720, 0, -300, -70},
        {10, 0, 50, 5, 5},       {0, 720, 50, 5, 5},
    };
    CFakeEffects effects("effects", true);
    effects.result = IDOK;
    module.SetEffectsDialog(&effects);
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.chars) + " characters on " + std::to_string(c.width));
        record->Watermarks().clear();
        AddWatermark(L"b.avi", 0, L"x");
        AddWatermark(L"a.avi", 0, CString(L'w', c.chars), c.horz, c.before);
        AddWatermark(L"a.avi", 0, L"0123456789");
        effects.sourceWidth = c.width;
        EXPECT_EQ(S_OK, zelvio().EditFileEffects(L"a.avi", record, 1));
        EXPECT_EQ(c.after, record->Watermarks()[1].m_nX);
        EXPECT_EQ(-300, record->Watermarks()[0].m_nX);
        EXPECT_EQ(-300, record->Watermarks()[2].m_nX);
    }
    effects.result = IDCANCEL;
    effects.sourceWidth = 720;
    record->Watermarks()[1].m_nX = 3;
    EXPECT_EQ(E_ABORT, zelvio().EditFileEffects(L"a.avi", record, 1));
    EXPECT_EQ(3, record->Watermarks()[1].m_nX) << "a cancelled run places nothing";
}

}  // namespace
