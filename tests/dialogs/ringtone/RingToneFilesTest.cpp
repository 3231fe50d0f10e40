// The ring-tone maker and the person's files, end to end: each row of the table
// is a sequence a person performs with files of their own already in the
// device folder and in the temporary folder, and afterwards every file of both
// folders is checked for what it holds. A tone on the device is never
// replaced (a new one whose name is taken is numbered, and its row says the
// name it got), a file in the temporary folder is never deleted (each run works
// in a folder of its own there and removes only that), a second request for the
// open maker changes nothing of its run, a rename is refused while a run is on,
// and a stopped conversion leaves no file behind.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include <algorithm>
#include <string>

#include "host/HostMainModule.h"
#include "host/MediaConverter.h"
#include "host/SettingsStore.h"
#include "media/MediaInfoLib.h"

using namespace ringtone_test;

namespace {

// What a file of the device or the temporary folder holds afterwards: the
// bytes of a test medium (a file of the person's, as they put it there), or a
// ring tone of about that many seconds that a run made.
struct SContent {
    const wchar_t* name;
    const wchar_t* medium;  // NULL: a ring tone of toneSeconds
    int toneSeconds;
};
SContent Persons(const wchar_t* name, const wchar_t* medium) { return {name, medium, 0}; }
SContent Tone(const wchar_t* name, int seconds) { return {name, nullptr, seconds}; }

// What the person does while the maker is open, besides adding, renaming,
// checking and "Make".
enum class EDuring {
    kNothing,
    kAskAgain,  // before "Make", the host asks for the maker again with objects of its own
    kRename,    // while the first row converts, a rename of the second opened by clicks on its name
    kRenameOpen,  // a rename of the first row typed, not yet ended by Enter, when "Make" is pressed
    kStop,      // once the converter writes, "Stop"
};

// The converter the host hands the maker.
enum class EConverter {
    kHosts,        // the host's, on the real ffmpeg
    kSlowToLetGo,  // a host's whose stopped process still holds its output a moment after it returned
};

struct SRun {
    // "device\NAME", "temporary\NAME" or a test medium, added in this order.
    std::vector<const wchar_t*> files;
    // The rows' names typed before "Make"; NULL keeps the file's own.
    std::vector<const wchar_t*> names;
    std::vector<const wchar_t*> statuses;  // each row's after the run
    EDuring during = EDuring::kNothing;
    bool realTime = false;  // a segment converts in its own length
    EConverter converter = EConverter::kHosts;
};

struct SFilesCase {
    const char* name;
    std::vector<SContent> deviceBefore, temporaryBefore;
    std::vector<SRun> runs;
    std::vector<SContent> deviceAfter, temporaryAfter;
};

// Every file of the person's in both folders besides those a row names.
const SContent kKeepOnDevice = Persons(L"keep.m4r", L"tone40.m4a");
const SContent kKeepInTemporary = Persons(L"notes.txt", L"text.txt");

const SFilesCase kCases[] = {
    {"AToneReCutFromTheDeviceStaysBesideTheNewOne",
     {kKeepOnDevice, Persons(L"zbar-song.m4r", L"tone40.m4a")},
     {kKeepInTemporary},
     {{{L"device\\zbar-song.m4r"}, {}, {L"Task Successful: zbar-song (2).m4r"}}},
     {kKeepOnDevice, Persons(L"zbar-song.m4r", L"tone40.m4a"), Tone(L"zbar-song (2).m4r", 35)},
     {kKeepInTemporary}},
    {"ATitleMadeTwiceInTwoRunsKeepsTheFirstTone",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"tone40.mp3"}, {L"bell"}, {L"Task Successful"}},
      {{L"sound.mp3"}, {L"bell"}, {L"Task Successful: bell (2).m4r"}}},
     {kKeepOnDevice, Tone(L"bell.m4r", 35), Tone(L"bell (2).m4r", 2)},
     {kKeepInTemporary}},
    {"ADeviceSourceWhoseTitleAnEarlierRowTakesIsConvertedAsItWas",
     {kKeepOnDevice, Persons(L"bell.m4r", L"tone40.m4a")},
     {kKeepInTemporary},
     {{{L"sound.mp3", L"device\\bell.m4r"},
       {L"bell"},
       {L"Task Successful: bell (2).m4r", L"Task Successful: bell (3).m4r"}}},
     {kKeepOnDevice, Persons(L"bell.m4r", L"tone40.m4a"), Tone(L"bell (2).m4r", 2), Tone(L"bell (3).m4r", 35)},
     {kKeepInTemporary}},
    {"TheMakerAskedForWhileOpenKeepsItsRun",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"sound.mp3"}, {}, {L"Task Successful"}, EDuring::kAskAgain}},
     {kKeepOnDevice, Tone(L"sound.m4r", 2)},
     {kKeepInTemporary}},
    {"ThePersonsTitleFilesInTheTemporaryFolderStay",
     {kKeepOnDevice},
     {kKeepInTemporary, Persons(L"sound.m4a", L"av.mp4"), Persons(L"sound.m4r", L"tone40.m4a")},
     {{{L"sound.mp3"}, {}, {L"Task Successful"}}},
     {kKeepOnDevice, Tone(L"sound.m4r", 2)},
     {kKeepInTemporary, Persons(L"sound.m4a", L"av.mp4"), Persons(L"sound.m4r", L"tone40.m4a")}},
    {"ARenameDuringAConversionIsRefused",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"av.mp4", L"sound.mp3"}, {}, {L"Task Successful", L"Task Successful"}, EDuring::kRename, true}},
     {kKeepOnDevice, Tone(L"av.m4r", 6), Tone(L"sound.m4r", 2)},
     {kKeepInTemporary}},
    {"ARenameStillOpenWhenMakeIsPressedIsTaken",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"sound.mp3"}, {}, {L"Task Successful"}, EDuring::kRenameOpen}},
     {kKeepOnDevice, Tone(L"chime.m4r", 2)},
     {kKeepInTemporary}},
    {"StopDuringAConversionLeavesNoFile",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"tone40.mp3", L"sound.mp3"}, {}, {L"Task Failed", L"Edit"}, EDuring::kStop, true}},
     {kKeepOnDevice},
     {kKeepInTemporary}},
    {"StopWhileTheConvertersProcessStillHoldsItsFileLeavesNoFile",
     {kKeepOnDevice},
     {kKeepInTemporary},
     {{{L"tone40.mp3", L"sound.mp3"},
       {},
       {L"Task Failed", L"Edit"},
       EDuring::kStop,
       true,
       EConverter::kSlowToLetGo}},
     {kKeepOnDevice},
     {kKeepInTemporary}},
};

// A host's converter as one that ends its process and returns at once when
// asked to stop: the process still holds the output open while it ends (on
// Windows it may; Wine closes a process's files before TerminateProcess
// returns). It writes its output as a converter does, and deletes it at once
// when stopped, which fails while the file is held.
class CSlowToLetGoConverter : public IMediaConverter {
public:
    static constexpr DWORD kLetGoMs = 600;
    ~CSlowToLetGoConverter() {
        if (m_letGo) WaitForSingleObject(m_letGo, INFINITE);
        if (m_letGo) CloseHandle(m_letGo);
    }
    HRESULT STDMETHODCALLTYPE ConvertFile(LPCWSTR, LPCWSTR output, IEventSink* sink, SEditingInfo*) override {
        HANDLE file = CreateFileW(output, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                  0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return E_FAIL;
        DWORD written = 0;
        WriteFile(file, "ftyp", 4, &written, nullptr);
        sink->OnProgress(5);
        for (DWORD began = GetTickCount(); !sink->IsStopped() && GetTickCount() - began < 30000;) Sleep(20);
        if (m_letGo) CloseHandle(m_letGo);
        m_letGo = CreateThread(nullptr, 0, &LetGo, file, 0, nullptr);
        DeleteFileW(output);
        sink->OnProgress(-1);
        return E_ABORT;
    }

private:
    static DWORD WINAPI LetGo(void* file) {
        Sleep(kLetGoMs);
        CloseHandle(file);
        return 0;
    }
    HANDLE m_letGo = nullptr;
};

std::vector<char> MediumBytes(const wchar_t* medium) { return FileBytes(Media(medium)); }

// Every file and folder under folder ("sub\\name" for what a folder holds,
// a folder with its "\\"), sorted, each followed by "|".
void CollectTree(const CString& folder, const CString& prefix, std::vector<std::wstring>& names) {
    for (CFindFile find(folder + L"*"); find.Found(); find.Next()) {
        const CString name = find.Data().cFileName;
        if (name == L"." || name == L"..") continue;
        names.push_back(std::wstring((prefix + name).GetString()) + (find.IsFolder() ? L"\\" : L""));
        if (find.IsFolder()) CollectTree(folder + name + L"\\", prefix + name + L"\\", names);
    }
}
std::wstring Tree(const CString& folder) {
    std::vector<std::wstring> names;
    CollectTree(folder, CString(), names);
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) joined += name + L"|";
    return joined;
}

std::wstring Expected(std::vector<SContent> files) {
    std::vector<std::wstring> names;
    for (const SContent& file : files) names.push_back(file.name);
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) joined += name + L"|";
    return joined;
}

// A folder emptied of everything, folders too.
void Empty(const CString& folder) {
    for (CFindFile find(folder + L"*"); find.Found(); find.Next()) {
        const CString name = find.Data().cFileName;
        if (name == L"." || name == L"..") continue;
        if (find.IsFolder()) {
            Empty(folder + name + L"\\");
            RemoveDirectoryW(folder + name);
        } else {
            DeleteFileW(folder + name);
        }
    }
}

// Any ".m4a" under folder that is not one of the person's: the converter's file.
bool ConverterWrites(const CString& folder, const std::vector<SContent>& persons, const CString& prefix = CString()) {
    for (CFindFile find(folder + L"*"); find.Found(); find.Next()) {
        const CString name = find.Data().cFileName;
        if (name == L"." || name == L"..") continue;
        if (find.IsFolder()) {
            if (ConverterWrites(folder + name + L"\\", persons, prefix + name + L"\\")) return true;
            continue;
        }
        bool personsOwn = false;
        for (const SContent& file : persons) personsOwn = personsOwn || (prefix + name) == file.name;
        if (!personsOwn && name.Right(4).CompareNoCase(L".m4a") == 0) return true;
    }
    return false;
}

class RingToneFilesTest : public RingToneDialogTest, public testing::WithParamInterface<SFilesCase> {
protected:
    void SetUp() override {
        RingToneDialogTest::SetUp();
        // The objects of the host's second request: a host of their own with a device of its own.
        otherDevice = FreshFolder(L"zelvio-ringfiles-other-device");
        Empty(otherDevice);
        otherSettings = std::make_unique<CSettingsStore>(work + L"other-settings.txt");
        otherSettings->Set(kRingtoneDeviceSetting, otherDevice);
        otherHost.SetSettings(otherSettings.get());
        temporary = TempFolder() + L"zelvio-ringfiles-temporary\\";
        CreateDirectoryW(temporary, nullptr);
        Empty(temporary);
        Empty(device);
        ASSERT_TRUE(temporaryAs.Set(temporary));
        ASSERT_EQ(temporary, TempFolder());
    }
    void TearDown() override {
        temporaryAs.Restore();
        RingToneDialogTest::TearDown();
    }
    CString PathOf(const wchar_t* file) {
        const CString ref = file;
        if (ref.Left(7) == L"device\\") return device + ref.Mid(7);
        if (ref.Left(10) == L"temporary\\") return temporary + ref.Mid(10);
        return Media(file);
    }
    static void Put(const CString& folder, const std::vector<SContent>& files) {
        for (const SContent& file : files) ASSERT_TRUE(CopyFileW(Media(file.medium), folder + file.name, FALSE));
    }
    static void ExpectHolds(const CString& folder, const std::vector<SContent>& files, const char* where) {
        EXPECT_EQ(Expected(files), Tree(folder)) << where;
        for (const SContent& file : files) {
            const CString path = folder + file.name;
            if (file.medium) {
                EXPECT_TRUE(MediumBytes(file.medium) == FileBytes(path))
                    << where << ": " << file.name << " is not the person's any more";
            } else {
                EXPECT_NEAR(file.toneSeconds * 1000.0, ReadMediaDuration(path, CMediaInfoLib::kStreamGeneral), 400)
                    << where << ": " << file.name;
            }
        }
    }
    // The steps a person takes while the maker is open, once the files are in.
    void PersonsSteps(CDialogScript& script, const SRun& run) {
        script.Do("name and check the rows", [&] {
            for (size_t row = 0; row < run.names.size(); ++row)
                if (run.names[row]) Rename(static_cast<int>(row), run.names[row]);
            for (size_t row = 0; row < run.files.size(); ++row) Ring()->List()->SetCheck(static_cast<int>(row), TRUE);
        });
        if (run.during == EDuring::kAskAgain) {
            script.Do("the host asks for the maker again", [&] {
                EXPECT_EQ(host->MainWindow(), GetWindow(window, GW_OWNER)) << "the application's window owns the maker";
                EXPECT_FALSE(IsWindowEnabled(host->MainWindow())) << "and stays disabled while it runs";
                EXPECT_EQ(E_ABORT, static_cast<IZelvio&>(module).MakeRingtone(&otherHost, &otherConverter,
                                                                              &otherEditing));
                EXPECT_TRUE(IsWindow(window)) << "the open maker stays open";
            });
        }
        if (run.during == EDuring::kRenameOpen) {
            script.Do("type a new name for the first row, no Enter yet", [&] {
                MenuCommand(CMakeRing::kCmdRename, 0);
                HWND edit = reinterpret_cast<HWND>(SendMessageW(Ring()->List()->m_hWnd, LVM_GETEDITCONTROL, 0, 0));
                ASSERT_NE(nullptr, edit);
                SetWindowTextW(edit, L"chime");
            });
        }
        script.Click("make", [&] { return Control(okRect); });
        if (run.during == EDuring::kRename) {
            script.WaitUntil("the first row converts", [&] { return ConverterWrites(temporary, {}); }, 20000)
                .Do("click the second row's name twice", [&] {
                    ClickRow(1);
                    ClickRow(1);
                    clicked = GetTickCount();
                })
                .WaitUntil("a rename would have opened by now",
                           [&] { return GetTickCount() - clicked > GetDoubleClickTime() + 700; })
                .Do("no rename opened; what a person would type goes nowhere", [&] {
                    HWND edit =
                        reinterpret_cast<HWND>(SendMessageW(Ring()->List()->m_hWnd, LVM_GETEDITCONTROL, 0, 0));
                    EXPECT_EQ(nullptr, edit) << "a rename opened while the run is on";
                    if (edit) {
                        SetWindowTextW(edit, L"renamed");
                        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
                    }
                });
        }
        if (run.during == EDuring::kStop) {
            script.WaitUntil("the converter writes", [&] { return ConverterWrites(temporary, GetParam().temporaryBefore); },
                             20000)
                .Click("stop", [&] { return Button(L"BtnCancel"); });
        }
        script.WaitUntil("the run is over", [&] { return Idle(); }, 90000)
            .Do("each row's status", [&] {
                for (size_t row = 0; row < run.statuses.size(); ++row)
                    EXPECT_STREQ(run.statuses[row], Status(static_cast<int>(row)).GetString()) << "row " << row;
                if (run.during == EDuring::kRename) {
                    EXPECT_STREQ(L"sound", Ring()->List()->GetItemText(1, 0).GetString());
                    EXPECT_STREQ(L"sound", Ring()->ItemOfRow(1)->m_strTitle.GetString());
                }
                if (run.during == EDuring::kRenameOpen) {
                    EXPECT_STREQ(L"chime", Ring()->ItemOfRow(0)->m_strTitle.GetString());
                }
            })
            .Click("close", [&] { return CloseButton(); });
    }

    CString temporary, otherDevice;
    CTemporaryFolderAs temporaryAs;
    std::unique_ptr<CSettingsStore> otherSettings;
    // Kept after the second request returned, to see whether anything reaches them.
    CHostMainModule otherHost;
    CHostMediaConverter otherConverter;
    SEditingInfo otherEditing;
    DWORD clicked = 0;
};

TEST_P(RingToneFilesTest, EveryFileOfBothFoldersHoldsWhatItShould) {
    const SFilesCase& c = GetParam();
    Put(device, c.deviceBefore);
    Put(temporary, c.temporaryBefore);
    CCaptionDragHook dragHook;
    for (const SRun& run : c.runs) {
        host->Converter().SetRealTime(run.realTime);
        CSlowToLetGoConverter slowToLetGo;
        std::vector<CString> files;
        for (const wchar_t* file : run.files) files.push_back(PathOf(file));
        CDialogScript script;
        OpenWithFiles(script, files);
        PersonsSteps(script, run);
        EXPECT_EQ(E_ABORT, Run(script, 150000, nullptr,
                               run.converter == EConverter::kSlowToLetGo ? &slowToLetGo : nullptr));
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_TRUE(IsWindowEnabled(host->MainWindow())) << "the application's window is enabled again";
    }
    ExpectHolds(device, c.deviceAfter, "the device folder");
    ExpectHolds(temporary, c.temporaryAfter, "the temporary folder");
    EXPECT_EQ(L"", Tree(otherDevice)) << "the second request's device";
    EXPECT_TRUE(otherHost.ReceivedCommands().empty()) << "the second request's host was never called";
    EXPECT_TRUE(otherEditing.RingTones().empty()) << "nor its record";
    EXPECT_TRUE(editing.RingTones().empty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, RingToneFilesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SFilesCase>& info) { return std::string(info.param.name); });

}  // namespace
