// The ring-tone maker's conversion end to end, each as the sequence a person
// performs, with the host's converter on the real Windows ffmpeg and the host's
// "MakeRingTone" copying each tone into the device folder: sorting the list
// while a row converts, titles that name devices or cannot make a path, sources
// that lie in the temporary folder under the names of the rows' own files, a
// refused hand-over and an empty segment, "Make" pressed again right after a
// cancelled worker left, and the play controls while a conversion starts.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include <algorithm>
#include <string>

#include "framework/SentMessageWait.h"
#include "skin/controls/BitmapComboBox.h"
#include "tests/dialogs/ringtone/RingToneRunFolders.h"

using namespace ringtone_test;

namespace {

// The names of the files in folder, sorted, each followed by "|".
std::wstring SortedFiles(const CString& folder) {
    std::vector<CString> names = FilesIn(folder);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    std::wstring joined;
    for (const CString& name : names) joined += std::wstring(name.GetString()) + L"|";
    return joined;
}

// Three rows whose segments make every column order them differently from the
// list: "tone40" 1 s of 40 s, "av" 3 s of 6 s, "sound" 2 s of 2 s. While the
// second row converts, a click on any heading moves a row that was taken by
// its place in the list.
class RingToneSortTest : public RingToneDialogTest, public testing::WithParamInterface<int> {};

TEST_P(RingToneSortTest, SortingWhileTheSecondRowConvertsConvertsEachRowOnce) {
    const int column = GetParam();
    host->Converter().SetRealTime(true);  // a segment takes its length: the sort lands inside the second row
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4"), Media(L"sound.mp3")})
        .Do("the first row's end to 1 s", [&] { DragEndTo(1); })
        .WaitUntil("its segment is 1 s", [&] { return Ring()->ItemOfRow(0)->m_nEnd == 1; })
        .Do("select the second row", [&] { ClickRow(1); })
        .Do("its end to 3 s", [&] { DragEndTo(3); })
        .WaitUntil("its segment is 3 s", [&] { return Ring()->ItemOfRow(1)->m_nEnd == 3; })
        .Do("check all three rows", [&] {
            EXPECT_STREQ(L"00:00:01", Ring()->List()->GetItemText(0, 2).GetString());
            EXPECT_STREQ(L"00:00:03", Ring()->List()->GetItemText(1, 2).GetString());
            EXPECT_STREQ(L"00:00:02", Ring()->List()->GetItemText(2, 2).GetString());
            for (int row = 0; row < 3; ++row) Ring()->List()->SetCheck(row, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("the first tone is handed over and the second row converts",
                   [&] { return HandOvers() == 1 && RunFileExists(L"av.m4a"); }, 30000)
        .Do("click the heading", [&] {
            ClickHeading(column);
            EXPECT_EQ(column, Ring()->List()->SortColumn()) << "the list sorts while converting";
        })
        .WaitUntil("all converted", [&] { return Idle(); }, 60000)
        .Do("each row converted and handed over once", [&] {
            for (const wchar_t* title : {L"tone40", L"av", L"sound"}) {
                const int row = RowNamed(title);
                ASSERT_GE(row, 0) << title;
                EXPECT_STREQ(L"Task Successful", Status(row).GetString()) << title;
            }
            EXPECT_EQ(3, HandOvers());
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 120000));
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(L"av.m4r|sound.m4r|tone40.m4r|", SortedFiles(device));
}

// Name, Status, Ringtone Duration, Duration, OutPut Size.
INSTANTIATE_TEST_SUITE_P(EveryColumn, RingToneSortTest, testing::Values(0, 1, 2, 3, 4));

TEST_F(RingToneDialogTest, TitlesBecomePlainFilesOrFailTheirRowCleanly) {
    struct Case {
        CString title;
        const wchar_t* tone;  // the file in the device folder; NULL: the row fails
    };
    const std::vector<Case> cases = {{L"COM1 .a", L"_COM1 .a.m4r"},  {L"CON .x", L"_CON .x.m4r"},
                                     {L"PRN  .b", L"_PRN  .b.m4r"},  {L"CONIN$", L"_CONIN$.m4r"},
                                     {L"conout$.x", L"_conout$.x.m4r"}, {L"lpt3", L"_lpt3.m4r"},
                                     {L"a<b>c", L"a_b_c.m4r"},        {CString(L'x', 240), nullptr}};
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, std::vector<CString>(cases.size(), Media(L"sound.mp3")))
        .Do("rename every row through the menu and check it", [&] {
            for (size_t row = 0; row < cases.size(); ++row) {
                Rename(static_cast<int>(row), cases[row].title);
                EXPECT_EQ(cases[row].title, Ring()->ItemOfRow(static_cast<int>(row))->m_strTitle);
                Ring()->List()->SetCheck(static_cast<int>(row), TRUE);
            }
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("all converted", [&] { return Idle(); }, 60000)
        .Do("each row's result, with the name its tone got", [&] {
            for (size_t row = 0; row < cases.size(); ++row)
                EXPECT_STREQ(cases[row].tone ? L"Task Successful: " + CString(cases[row].tone) : CString(L"Task Failed"),
                             Status(static_cast<int>(row)).GetString())
                    << cases[row].title.GetString();
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 90000));
    EXPECT_TRUE(script.Finished()) << script.Report();
    std::vector<CString> tones;
    for (const Case& c : cases) {
        if (c.tone) tones.push_back(c.tone);
    }
    std::sort(tones.begin(), tones.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    std::wstring expected;
    for (const CString& tone : tones) expected += std::wstring(tone.GetString()) + L"|";
    EXPECT_EQ(expected, SortedFiles(device));
    EXPECT_TRUE(RunFoldersLeft().empty()) << "the run's folder is gone";
    EXPECT_EQ(static_cast<int>(tones.size()), HandOvers());
}

// The temporary folder is the short 8.3 form of a folder whose sources the
// rows name by its long form. Among the sources: one named as its own row's
// ".m4r", one named as another row's ".m4a" (that row renamed to its title),
// one named as its own ".m4a"; and two rows of one title, whose tones the host
// numbers on the device.
TEST_F(RingToneDialogTest, SourcesInTheTemporaryFolderStayAsTheyWere) {
    const CString folder = FreshFolder(L"zelvio ring temporary folder");
    wchar_t shortForm[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(folder, shortForm, MAX_PATH), 0u);
    CTemporaryFolderAs shortTemporaryFolder;
    ASSERT_TRUE(shortTemporaryFolder.Set(shortForm));
    ASSERT_NE(folder, TempFolder()) << "the temporary folder is spelt in its short form";
    const CString bell = folder + L"zr-bell.m4r", chime = folder + L"zr-chime.m4a", tone = folder + L"zr-tone.m4a";
    ASSERT_TRUE(CopyFileW(Media(L"tone40.mp3"), bell, FALSE));
    ASSERT_TRUE(CopyFileW(Media(L"sound.mp3"), chime, FALSE));
    ASSERT_TRUE(CopyFileW(Media(L"tone40.mp3"), tone, FALSE));
    const std::vector<CString> sources = {bell, chime, tone};
    std::vector<std::vector<char>> before;
    for (const CString& source : sources) before.push_back(FileBytes(source));

    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {bell, Media(L"av.mp4"), chime, tone, Media(L"sound.mp3"), Media(L"sound.mp3")})
        .Do("rename the video to the title of the second source, check every row", [&] {
            Rename(1, L"zr-chime");
            for (int row = 0; row < 6; ++row) Ring()->List()->SetCheck(row, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("all converted", [&] { return Idle(); }, 90000)
        .Do("every row's tone made", [&] {
            const wchar_t* const statuses[] = {L"Task Successful", L"Task Successful",
                                               L"Task Successful: zr-chime (2).m4r", L"Task Successful",
                                               L"Task Successful", L"Task Successful: sound (2).m4r"};
            for (int row = 0; row < 6; ++row) EXPECT_STREQ(statuses[row], Status(row).GetString()) << row;
        })
        .Click("close", [&] { return CloseButton(); });
    const HRESULT hr = Run(script, 120000);
    shortTemporaryFolder.Restore();
    EXPECT_EQ(E_ABORT, hr);
    EXPECT_TRUE(script.Finished()) << script.Report();
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_TRUE(!before[i].empty() && before[i] == FileBytes(sources[i])) << sources[i].GetString();
    EXPECT_EQ(L"zr-bell.m4r|zr-chime.m4a|zr-tone.m4a|", SortedFiles(folder)) << "only the sources are left";
    EXPECT_TRUE(RunFoldersLeft().empty()) << "the run's folder is gone";
    EXPECT_EQ(L"sound (2).m4r|sound.m4r|zr-bell.m4r|zr-chime (2).m4r|zr-chime.m4r|zr-tone.m4r|",
              SortedFiles(device));
    EXPECT_EQ(6, HandOvers());
}

// The host's executive, whose device takes no tone (full, say): the probe
// passes on to the host, every hand-over is refused and counted.
class CRefusingDevice : public ICommandExecutive {
public:
    explicit CRefusingDevice(ICommandExecutive& host) : m_host(host) {}
    int refused = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR) override { return FALSE; }
    INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR, int) override { return -1; }
    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int code, SCommandParam* param) override {
        if (param && param->m_nExtra == -1) return m_host.Execute(name, code, param);
        ++refused;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return E_NOTIMPL; }

private:
    ICommandExecutive& m_host;
};

TEST_F(RingToneDialogTest, ARefusedHandOverAndAnEmptySegmentFailTheirRows) {
    CRefusingDevice refusing(host->MainModule());
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"sound.mp3")})
        .Do("select the second row", [&] { ClickRow(1); })
        .Do("its end onto its start", [&] { DragEndTo(0); })
        .WaitUntil("its segment is empty", [&] { return Ring()->ItemOfRow(1)->m_nEnd == 0; })
        .Do("check both rows", [&] {
            EXPECT_STREQ(L"00:00:00", Ring()->List()->GetItemText(1, 2).GetString());
            Ring()->List()->SetCheck(0, TRUE);
            Ring()->List()->SetCheck(1, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("both done", [&] { return Idle(); }, 60000)
        .Do("both failed", [&] {
            EXPECT_STREQ(L"Task Failed", Status(0).GetString());
            EXPECT_STREQ(L"Task Failed", Status(1).GetString());
            EXPECT_EQ(1, refusing.refused) << "the empty segment is never handed over";
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000, &refusing));
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(RunFoldersLeft().empty()) << "the run's folder is gone";
    EXPECT_TRUE(FilesIn(device).empty());
    EXPECT_TRUE(editing.RingTones().empty());
}

TEST_F(RingToneDialogTest, MakePressedAgainBeforeACancelledWorkersNoticeConvertsTheRow) {
    host->Converter().SetRealTime(true);  // 35 s of sound take 35 s: the cancel lands inside the row
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("check the row", [&] { Ring()->List()->SetCheck(0, TRUE); })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("converting", [&] { return RunFileExists(L"tone40.m4a"); }, 20000)
        .Click("cancel", [&] { return Button(L"BtnCancel"); })
        .WaitUntil("make is enabled again", [&] { return module.IsEnabled(L"BtnOK") != FALSE; })
        .Do("the worker leaves; make is pressed before its notice is handled", [&] {
            ASSERT_TRUE(WaitServingSentMessages(Ring()->WorkerThread(), 20000)) << "the worker did not end";
            host->Converter().SetRealTime(false);
            EXPECT_TRUE(PressNow(Control(okRect)));
        })
        .WaitUntil("the second run is done", [&] { return Idle() && Status(0) != L"Edit"; }, 60000)
        .Do("its row is converted", [&] {
            EXPECT_STREQ(L"Task Successful", Status(0).GetString());
            EXPECT_EQ(1, HandOvers());
        })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 90000));
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(L"tone40.m4r|", SortedFiles(device));
}

TEST_F(RingToneDialogTest, ThePlayControlsAreOffBeforeTheWorkerRuns) {
    host->Converter().SetRealTime(true);
    CCaptionDragHook dragHook;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Click("play the segment", [&] { return Control(clipPlayRect); })
        .WaitUntil("playing", [&] { return Ring()->Player().IsPlaying() != FALSE; })
        .Do("check the row", [&] { Ring()->List()->SetCheck(0, TRUE); })
        .Do("make, and at once play", [&] {
            ASSERT_TRUE(PressNow(Control(okRect)));
            EXPECT_FALSE(Ring()->Player().IsPlaying()) << "the preview stopped";
            for (LPCWSTR name : {L"MakeRingPlay", L"ClipPlay", L"MakeRingStop"}) {
                EXPECT_FALSE(module.IsEnabled(name)) << name;
                HWND control = Button(name);
                EXPECT_TRUE(control && !IsWindowEnabled(control)) << name << " is shown disabled";
            }
            ClickSkinButton(Button(L"MakeRingPlay"));
        })
        .Do("no preview while converting", [&] {
            EXPECT_TRUE(Ring()->IsConverting());
            EXPECT_FALSE(Ring()->Player().IsPlaying());
            EXPECT_FALSE(module.IsEnabled(L"MakeRingPlay"));
            EXPECT_FALSE(module.IsEnabled(L"MakeRingPlayProgress"));
        })
        .Click("cancel", [&] { return Button(L"BtnCancel"); })
        .WaitUntil("idle", [&] { return Idle(); }, 20000)
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000));
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// Both fades ticked with lengths of their own, then "Make": the run may switch
// the boxes off while it works, and when it ends, or is stopped, they stand as
// the person set them.
TEST_F(RingToneDialogTest, TheFadeBoxesStandAsSetAfterARunAndAfterAStop) {
    CCaptionDragHook dragHook;
    CDialogScript script;
    auto expectFades = [&](const char* when) {
        EXPECT_EQ(4, module.GetValue(L"Fadein", 0)) << "Fade in ticked " << when;
        EXPECT_EQ(4, module.GetValue(L"Fadeout", 0)) << "Fade out ticked " << when;
        for (LPCWSTR name : {L"Fadein", L"Fadeout", L"ComboFadein", L"ComboFadeout"})
            EXPECT_TRUE(module.IsEnabled(name)) << name << " " << when;
        EXPECT_EQ(1, module.GetValue(L"ComboFadein", 0)) << when;
        EXPECT_EQ(4, module.GetValue(L"ComboFadeout", 0)) << when;
        EXPECT_STREQ(L"2", Ring()->FindComboBox(L"ComboFadein")->GetWindowText().GetString()) << when;
        EXPECT_STREQ(L"5", Ring()->FindComboBox(L"ComboFadeout")->GetWindowText().GetString()) << when;
        EXPECT_EQ(2, Ring()->ItemOfRow(0)->m_nFadeIn) << when;
        EXPECT_EQ(5, Ring()->ItemOfRow(0)->m_nFadeOut) << when;
    };
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Click("Fade in", [&] { return Control(fadeInRect); })
        .Click("Fade out", [&] { return Control(fadeOutRect); })
        .WaitUntil("both ticked", [&] { return module.GetValue(L"Fadein", 0) == 4 && module.GetValue(L"Fadeout", 0) == 4; })
        .Do("their lengths picked from their lists: 2 s and 5 s", [&] {
            Ring()->FindComboBox(L"ComboFadein")->OnSelect(1, 0);
            Ring()->FindComboBox(L"ComboFadeout")->OnSelect(4, 0);
            expectFades("before the run");
            Ring()->List()->SetCheck(0, TRUE);
        })
        .Click("make", [&] { return Control(okRect); })
        .WaitUntil("the run is over", [&] { return Idle() && Status(0) != L"Edit"; }, 60000)
        .Do("the boxes after the run", [&] {
            EXPECT_STREQ(L"Task Successful", Status(0).GetString());
            expectFades("after the run");
            host->Converter().SetRealTime(true);  // the stop lands inside the row
        })
        .Click("make again", [&] { return Control(okRect); })
        .WaitUntil("converting", [&] { return Ring()->IsConverting() && module.IsEnabled(L"BtnCancel"); })
        .Click("stop", [&] { return Button(L"BtnCancel"); })
        .WaitUntil("stopped", [&] { return module.IsEnabled(L"BtnOK") != FALSE; })
        .Do("the boxes after the stop", [&] { expectFades("after the stop"); })
        .WaitUntil("the stopped worker has left", [&] { return Idle(); }, 20000)
        .Do("the boxes once it left", [&] { expectFades("once the stopped worker left"); })
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 90000));
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(L"tone40.m4r|", SortedFiles(device));
}

}  // namespace
