// The ring-tone maker's rules as a table (times, sizes, titles and their file
// names, paths from the file dialog, fade steps, jobs), and its rows and
// conversion with the real MediaInfo.dll, the host's converter running the
// real Windows ffmpeg and the host's "MakeRingTone" command: rows found by their
// records, failed and cancelled rows never handed over, no device, titles that
// cannot leave the temporary folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/ringtone/MakeRingDialog.h"
#include "dialogs/ringtone/RingToneText.h"
#include "host/HostMainModule.h"
#include "host/MediaConverter.h"
#include "host/SettingsStore.h"
#include "media/MediaInfoLib.h"
#include "tests/dialogs/ringtone/RingToneRunFolders.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestPaths.h"

using namespace ringtone;

namespace {

// The name is appended to the media folder as it is. A file that is not there gives a path all the
// same, which RowsFromTheFilesLengths uses for its missing medium.
CString Media(const wchar_t* name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

using testing_support::FilesIn;
using testing_support::FreshFolder;

// File names are appended to the result directly, so it has to end with a backslash.
CString TempPath() { return testing_support::TempFolder(); }

// FormatTime splits whole seconds into hours, minutes and seconds: 3661 is 3600 + 60 + 1, hence
// 01:01:01.
TEST(RingToneRules, TimesSizesAndTitles) {
    EXPECT_STREQ(L"00:00:20", FormatTime(20).GetString());
    EXPECT_STREQ(L"00:03:00", FormatTime(180).GetString());
    EXPECT_STREQ(L"01:01:01", FormatTime(3661).GetString());
    // The estimate is 32 KB for a second of sound: 20 s give 640 and 35 s give 1120. The unit
    // stays KB past 1024.
    EXPECT_STREQ(L"640.00 KB", FormatSize(SizeEstimateKB(20)).GetString());
    EXPECT_STREQ(L"1120.00 KB", FormatSize(SizeEstimateKB(35)).GetString());
    // Only the last extension of the last path part is cut. The dot in the folder a.b does not
    // count, my.song.mp3 keeps its inner dot, and a name without a dot is taken whole.
    EXPECT_STREQ(L"tone", TitleFromPath(L"C:\\a.b\\tone.mp3").GetString());
    EXPECT_STREQ(L"my.song", TitleFromPath(L"C:\\x\\my.song.mp3").GetString());
    EXPECT_STREQ(L"noext", TitleFromPath(L"C:\\x\\noext").GetString());
}

// A title is free text, while its file name must stay one valid name inside the target folder.
// Separators, reserved characters and control characters become underscores one for one, an empty
// title gets a fixed name, and a device name gets an underscore in front. Single dots and blanks
// inside the name are kept.
TEST(RingToneRules, TitlesBecomeNamesInsideTheFolder) {
    struct Case { const wchar_t* title; const wchar_t* name; };
    // In the second row each dot of both pairs and each backslash turns into one underscore: 2 + 1
    // + 2 + 1 make the six before Windows, so nothing is left that could climb out of the folder.
    const Case cases[] = {{L"tone", L"tone"},
                          {L"..\\..\\Windows\\evil", L"______Windows_evil"},
                          {L"C:\\x", L"C__x"},
                          {L"a/b:c*d?e\"f<g>h|i", L"a_b_c_d_e_f_g_h_i"},
                          {L"..", L"__"},
                          {L" .lead and trail. ", L"__lead and trail__"},
                          {L"", L"ringtone"},
                          {L"con", L"_con"},
                          {L"LPT1.txt", L"_LPT1.txt"},
                          {L"tab\there", L"tab_here"},
                          {L"caf\x00E9 \x00FC", L"caf\x00E9 \x00FC"},
                          // Devices whatever follows them, blanks before the dot included.
                          {L"COM1 .a", L"_COM1 .a"},
                          {L"CON .x", L"_CON .x"},
                          {L"PRN  .b", L"_PRN  .b"},
                          {L"aux", L"_aux"},
                          {L"Nul.tar.gz", L"_Nul.tar.gz"},
                          {L"CONIN$", L"_CONIN$"},
                          {L"conout$.x", L"_conout$.x"},
                          {L"lpt3", L"_lpt3"},
                          {L"COM0", L"_COM0"},
                          {L"com\x00B9", L"_com\x00B9"},
                          {L"LPT\x00B3.m4r", L"_LPT\x00B3.m4r"},
                          // Names that only begin like devices stay.
                          {L"COM10", L"COM10"},
                          {L"CONSOLE", L"CONSOLE"},
                          {L"COM", L"COM"},
                          {L"COM\x00B4", L"COM\x00B4"},
                          {L"a CON", L"a CON"},
                          {L"a<b>c", L"a_b_c"}};
    // The comparison is exact, so it also checks that letter case survives: Nul.tar.gz is
    // recognised as a device in mixed case, yet only gains the underscore.
    for (const Case& c : cases) EXPECT_STREQ(c.name, SafeFileName(c.title).GetString()) << c.title;
}

// ChooseFileStem tries the name itself, then the name with (2), (3) and so on, until one is
// neither in the taken list nor a file of the folder with the wanted extension. An empty result
// means that no stem fits the path limit.
TEST(RingToneRules, FileStemsAvoidTakenNamesAndFilesThereAndLongPaths) {
    // Five characters long, which the length rows below subtract together with the four of the
    // extension.
    const CString folder = L"C:\\t\\";
    struct Case {
        const char* what;
        CString name;
        std::vector<CString> taken;
        std::vector<CString> there;  // files of the folder
        // Null stands for the name unchanged, which spares repeating the 250-character one; an
        // empty string expects that no stem was found.
        const wchar_t* stem;
    };
    // MAX_PATH is 260 and counts the terminating null, so 260 - 1 - 5 - 4 leaves 250 characters
    // for the stem. With 251 the path no longer fits. In the last row the 250-character name is
    // taken, and the four characters of " (2)" would push it over the limit, so the result is
    // empty rather than a cut name.
    const Case cases[] = {
        {"free", L"bell", {}, {}, L"bell"},
        {"taken in any letter case", L"bell", {L"BELL"}, {}, L"bell (2)"},
        {"a file of that name", L"bell", {}, {L"C:\\t\\bell.m4r"}, L"bell (2)"},
        {"a file of another extension", L"bell", {}, {L"C:\\t\\bell.m4a"}, L"bell"},
        {"taken and a file", L"bell", {L"bell"}, {L"C:\\t\\bell (2).m4r"}, L"bell (3)"},
        {"the longest that fits", CString(L'x', MAX_PATH - 1 - 5 - 4), {}, {}, nullptr},
        {"one longer", CString(L'x', MAX_PATH - 5 - 4), {}, {}, L""},
        {"fits only unnumbered", CString(L'x', MAX_PATH - 1 - 5 - 4), {CString(L'x', MAX_PATH - 1 - 5 - 4)}, {}, L""},
    };
    for (const Case& c : cases) {
        // The caller supplies the check for existing files, so the table can describe a folder
        // that need not exist on the disk.
        const CString stem = ChooseFileStem(folder, c.name, L".m4r", c.taken, [&](const CString& path) {
            for (const CString& file : c.there) {
                // Letter case is ignored here as Windows ignores it in file names.
                if (file.CompareNoCase(path) == 0) return true;
            }
            return false;
        });
        EXPECT_STREQ(c.stem ? c.stem : c.name.GetString(), stem.GetString()) << c.what;
    }
}

// Runs of backslashes shrink to one, except the pair at the very start, which marks a network path
// and would turn into a path on the current drive if it were reduced.
TEST(RingToneRules, DoubledBackslashesWithoutBreakingNetworkPaths) {
    struct Case { const wchar_t* in; const wchar_t* out; };
    const Case cases[] = {{L"C:\\\\tone.mp3", L"C:\\tone.mp3"},
                          {L"C:\\a\\\\b\\\\\\c.mp3", L"C:\\a\\b\\c.mp3"},
                          {L"\\\\server\\share\\a.mp3", L"\\\\server\\share\\a.mp3"},
                          {L"\\\\server\\\\share\\a.mp3", L"\\\\server\\share\\a.mp3"},
                          {L"C:\\plain.mp3", L"C:\\plain.mp3"}};
    for (const Case& c : cases) EXPECT_STREQ(c.out, ReduceDoubledBackslashes(c.in).GetString()) << c.in;
}

TEST(RingToneRules, VolumeStepsAndJobs) {
    // The index is the step and the value is what VolumeStep returns for it. The values fall from
    // 8 at step 1 to 1 at step 10; both ends, 0 and 11, give 0.
    const int steps[] = {0, 8, 5, 5, 4, 4, 3, 3, 2, 2, 1, 0};
    for (int s = 0; s <= 11; ++s) EXPECT_EQ(steps[s], VolumeStep(s)) << s;
    // A step below the range gives 0 too, so a caller need not clamp it first.
    EXPECT_EQ(0, VolumeStep(-3));
    // The second and third numbers are the segment's start and end, not a length: 10 to 60 is 50
    // s, which is cut to the 35 s a ring tone may last. The start stays where it was.
    SRingToneEntry job = BuildJob(L"a.mp3", 10, 60, 2, 2);
    EXPECT_EQ(0, job.m_nReserved);
    EXPECT_EQ(10, job.m_nStart);
    EXPECT_EQ(35, job.m_nLength) << "a 50-second segment";
    EXPECT_EQ(2, job.m_nFadeIn);
    EXPECT_EQ(2, job.m_nFadeOut);
    EXPECT_STREQ(L"a.mp3", job.m_strSource.GetString());
    // 6 + 5 = 11 s of fading do not fit into 10 s, and then both fades are dropped instead of
    // being shortened.
    job = BuildJob(L"a.mp3", 0, 10, 6, 5);
    EXPECT_EQ(10, job.m_nLength);
    EXPECT_EQ(0, job.m_nFadeIn) << "fades longer than the segment";
    EXPECT_EQ(0, job.m_nFadeOut);
    // 5 + 5 fill the 10 s exactly, which still counts as fitting. This is the boundary to the case
    // above.
    job = BuildJob(L"a.mp3", 0, 10, 5, 5);
    EXPECT_EQ(5, job.m_nFadeIn);
}

// The tone's name is added only after a success and only when it differs from the title plus its
// extension. A failure stays plain even if a name was reported.
TEST(RingToneRules, StatusesNameTheToneWhereItIsNotTheTitles) {
    struct Case {
        bool done;
        const wchar_t* title;
        const wchar_t* tone;  // as the host named it; empty: it did not say
        const wchar_t* status;
    };
    // The comparison heeds letter case: the title Bell with the tone bell.m4r counts as different
    // and is named. An empty tone gives the plain text, since there is nothing to compare.
    const Case cases[] = {
        {false, L"bell", L"", L"Task Failed"},
        {false, L"bell", L"bell (2).m4r", L"Task Failed"},
        {true, L"bell", L"", L"Task Successful"},
        {true, L"bell", L"bell.m4r", L"Task Successful"},
        {true, L"bell", L"bell (2).m4r", L"Task Successful: bell (2).m4r"},
        {true, L"Bell", L"bell.m4r", L"Task Successful: bell.m4r"},
        {true, L"a<b>c", L"a_b_c.m4r", L"Task Successful: a_b_c.m4r"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.status, ResultStatus(c.done, c.title, c.tone).GetString()) << c.title << " " << c.tone;
}

// RunFoldersLeft searches by this same pattern. If the name changed here alone, that search would
// find nothing and the checks for leftover folders would pass without checking anything.
TEST(RingToneRules, RunFoldersAreNamedAfterTheProcessAndTheRun) {
    // Both numbers are written in decimal; in hexadecimal 4660 would read 1234.
    EXPECT_STREQ(L"zelvio-ringtone-4660-7", CRingConversion::RunFolderName(4660, 7).GetString());
}

// What a message box would have said.
std::vector<CString> g_messages;
// Returning IDOK at once takes the place of a person's click, so a message does not halt the test
// in a modal box. The text goes to a global because the hook is a plain function without an
// object.
int RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT) {
    g_messages.push_back(text);
    return IDOK;
}

// The dialog's list inside a plain window, with the host's converter, command
// and a device folder of the test's own.
class RingToneConversionTest : public testing::Test {
protected:
    // The order matters: the folders come before the settings that name them, the settings before
    // the host that reads them, and the parent window before the list created in it.
    void SetUp() override {
        device = FreshFolder(L"zelvio-ring-device");
        work = FreshFolder(L"zelvio-ring-work");
        settings = std::make_unique<CSettingsStore>(work + L"settings.txt");
        // This setting is what makes the folder the device.
        // NoDeviceShowsTheMessageAndConvertsNothing empties it to take the device away.
        settings->Set(kRingtoneDeviceSetting, device);
        host.SetSettings(settings.get());
        parent = CreateWindowExW(0, L"STATIC", L"ring test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        dialog = std::make_unique<CMakeRing>();
        RECT rect = {0, 0, 480, 200};
        // Only the list is created, not the whole dialog; the tests call the dialog's command
        // handler directly. An assertion is used because List() dereferences the list without
        // checking it.
        ASSERT_EQ(S_OK, dialog->CreateRingToneList(L"RingToneList", parent, &rect,
                                                   L"0, a, b, c, 0,0,0, 255,255,255, 240,240,240, 0,0,0, "
                                                   L"120, 100, 80, 80, 80, CheckBox, Sort",
                                                   nullptr));
        dialog->SetHostObjects(&host, &converter, &editing);
        CSkinDialogEx::SetMessageBoxHook(&RecordMessage);
        // The messages are global and outlive a test, so those of an earlier one would spoil the
        // count.
        g_messages.clear();
    }
    // The dialog goes first, while its list's parent window and the host objects it was given
    // still exist. The hook is taken out last, so a message during the dialog's end would still be
    // recorded.
    void TearDown() override {
        dialog.reset();
        DestroyWindow(parent);
        CSkinDialogEx::SetMessageBoxHook(nullptr);
    }
    CSkinListCtrlEx& List() { return *dialog->List(); }
    // Column 1 holds the status text; column 0 is the title.
    CString Status(int row) { return List().GetItemText(row, 1); }
    // Presses the maker's OK and handles window messages until the run ends. The conversion goes
    // on after OnSkinCommand returns, so this thread has to keep dispatching for windows that
    // belong to it.
    void Convert() {
        dialog->OnSkinCommand(L"BtnOK");
        DWORD began = GetTickCount();
        // Subtracting the unsigned tick counts gives the right span even if the counter wraps to
        // zero in between.
        while (dialog->IsConverting() && GetTickCount() - began < 60000) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(10);
        }
        // A failed assertion leaves only this helper; the test that called it goes on with its own
        // checks.
        ASSERT_FALSE(dialog->IsConverting());
    }
    // The run's files in the temporary folder once it has ended: its folder
    // is gone, and no file of the title's stands beside the person's.
    std::vector<CString> TempRingFiles(const CString& title) {
        // An empty result is the good one. Anything found is returned by name, whether a run
        // folder of this process or a file with the title's safe name directly in the temporary
        // folder.
        std::vector<CString> left = ringtone_test::RunFoldersLeft();
        for (const wchar_t* ext : {L".m4a", L".m4r"}) {
            if (GetFileAttributesW(TempPath() + SafeFileName(title) + ext) != INVALID_FILE_ATTRIBUTES)
                left.push_back(title + ext);
        }
        return left;
    }

    CString device, work;
    // Declared before the host, which gets a raw pointer to it: members are destroyed in reverse
    // order, so the settings outlive the host.
    std::unique_ptr<CSettingsStore> settings;
    CHostMainModule host;
    CHostMediaConverter converter;
    SEditingInfo editing;
    HWND parent = nullptr;
    std::unique_ptr<CMakeRing> dialog;
};

TEST_F(RingToneConversionTest, RowsFromTheFilesLengths) {
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    EXPECT_FALSE(dialog->AddFile(Media(L"text.txt"))) << "no length, no row";
    EXPECT_FALSE(dialog->AddFile(Media(L"missing.mp3")));
    ASSERT_EQ(2, List().GetItemCount());
    // The columns are title, status, segment length, file length and estimated size. The 40 s file
    // starts with a segment cut to 35 s (35 x 32 = 1120 KB), the 6 s one with its whole length (6
    // x 32 = 192 KB).
    const wchar_t* first[] = {L"tone40", L"Edit", L"00:00:35", L"00:00:40", L"1120.00 KB"};
    const wchar_t* second[] = {L"av", L"Edit", L"00:00:06", L"00:00:06", L"192.00 KB"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_STREQ(first[column], List().GetItemText(0, column).GetString()) << column;
        EXPECT_STREQ(second[column], List().GetItemText(1, column).GetString()) << column;
    }
    EXPECT_FALSE(List().GetCheck(0)) << "new rows start clear";
    SRingItem* item = dialog->ItemOfRow(0);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(40, item->m_nDuration);
    EXPECT_EQ(35, item->m_nEnd);
}

TEST_F(RingToneConversionTest, CheckedRowsBecomeRingTonesOnTheDevice) {
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    SRingItem* first = dialog->ItemOfRow(0);
    // From 5 to 15 makes a tone of 10 s, the 10000 ms measured at the end. The untouched segment
    // would give 35 s, so the length shows that the row's own times were used.
    first->m_nStart = 5;
    first->m_nEnd = 15;
    first->m_nFadeIn = 2;
    first->m_nFadeOut = 2;
    first->m_strTitle = L"..\\..\\bell: one";  // as renamed
    List().SetCheck(0, TRUE);
    List().SetCheck(1, TRUE);
    Convert();
    // The safe name is six underscores, then "bell_ one": the colon becomes an underscore and the
    // blank stays. It differs from the title, so the first row's status names the tone, while av
    // keeps the plain text.
    CString safe = SafeFileName(L"..\\..\\bell: one") + L".m4r";
    EXPECT_STREQ(L"Task Successful: " + safe, Status(0).GetString()) << "the name the tone got";
    EXPECT_STREQ(L"Task Successful", Status(1).GetString());
    EXPECT_STREQ(L"Edit", Status(2).GetString()) << "an unchecked row keeps its text";
    std::vector<CString> tones = FilesIn(device, L"*.m4r");
    ASSERT_EQ(2u, tones.size());
    bool found = false;
    for (const CString& name : tones) found |= name == safe;
    EXPECT_TRUE(found) << "the title's file stays a name inside the folders";
    long long ms = ReadMediaDuration(device + safe, CMediaInfoLib::kStreamGeneral);
    EXPECT_NEAR(10000, ms, 300);
    EXPECT_TRUE(editing.RingTones().empty());
    EXPECT_TRUE(TempRingFiles(L"..\\..\\bell: one").empty());
    EXPECT_TRUE(TempRingFiles(L"av").empty());
    EXPECT_STREQ(L"..\\..\\bell: one", first->m_strTitle.GetString()) << "the title shown stays as typed";
}

TEST_F(RingToneConversionTest, ASourceInTheTemporaryFolderIsNeverOverwritten) {
    CString source = TempPath() + L"zelvio-ring-source.m4a";
    // The source bears the very name an .m4a of its title would have in the temporary folder,
    // which is where a run writing directly there would hit it.
    ASSERT_TRUE(CopyFileW(Media(L"tone40.mp3"), source, FALSE));
    ASSERT_TRUE(dialog->AddFile(source));
    ASSERT_STREQ(L"zelvio-ring-source", dialog->ItemOfRow(0)->m_strTitle.GetString());
    // A tone of 5 s from a source of 40 s: if the source had been overwritten, its length would
    // read about 5000 instead of 40000.
    dialog->ItemOfRow(0)->m_nEnd = 5;
    List().SetCheck(0, TRUE);
    Convert();
    EXPECT_STREQ(L"Task Successful", Status(0).GetString());
    EXPECT_NEAR(40000, ReadMediaDuration(source, CMediaInfoLib::kStreamGeneral), 500) << "the source is untouched";
    EXPECT_EQ(std::vector<CString>{L"zelvio-ring-source.m4r"}, FilesIn(device));
    // The temporary folder is not emptied by SetUp, so the test removes its own copy.
    DeleteFileW(source);
}

TEST_F(RingToneConversionTest, FailedRowsAreNeverHandedOver) {
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    // The first row's file goes away before the conversion; a file of the
    // person's named like that title's tone waits in the temporary folder.
    CString copy = work + L"gone.mp4";
    ASSERT_TRUE(CopyFileW(Media(L"av.mp4"), copy, FALSE));
    // AddFile refuses a file whose length it cannot read, so the row is made from a good file
    // first and only then pointed at the one that is deleted.
    dialog->ItemOfRow(0)->m_strPath = copy;
    dialog->ItemOfRow(0)->m_strTitle = L"gone";
    DeleteFileW(copy);
    const CString persons = TempPath() + L"gone.m4r";
    HANDLE stale = CreateFileW(persons, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The handle was opened without sharing; left open, it would itself keep the file from being
    // deleted at the end.
    CloseHandle(stale);
    List().SetCheck(0, TRUE);
    List().SetCheck(1, TRUE);
    Convert();
    EXPECT_STREQ(L"Task Failed", Status(0).GetString());
    EXPECT_STREQ(L"Task Successful", Status(1).GetString()) << "the failed job does not reach the next row";
    EXPECT_EQ(std::vector<CString>{L"tone40.m4r"}, FilesIn(device, L"*.m4r"));
    EXPECT_TRUE(ringtone_test::RunFoldersLeft().empty());
    // The deletion is check and clean-up in one: it succeeds only if the file is still there.
    EXPECT_TRUE(DeleteFileW(persons)) << "the person's file is neither handed over nor deleted";
    EXPECT_TRUE(editing.RingTones().empty());
}

TEST_F(RingToneConversionTest, CancelStopsTheRowAndHandsNothingOver) {
    converter.SetRealTime(true);  // 35 s of sound take 35 s
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    List().SetCheck(0, TRUE);
    List().SetCheck(1, TRUE);
    dialog->OnSkinCommand(L"BtnOK");
    ASSERT_TRUE(dialog->IsConverting());
    // Two seconds of handled messages let the conversion get under way, so the cancel meets a
    // running row and not one about to start.
    for (DWORD until = GetTickCount() + 2000; GetTickCount() < until;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    dialog->OnSkinCommand(L"BtnCancel");
    dialog->OnSkinCommand(L"BtnOK");  // no second worker, no un-cancel
    DWORD began = GetTickCount();
    while (dialog->IsConverting() && GetTickCount() - began < 20000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    // Left alone, the row would need some 33 s more of its 35, so an end within 15 s can only come
    // from the cancel.
    EXPECT_LT(GetTickCount() - began, 15000u) << "ffmpeg was ended";
    EXPECT_STREQ(L"Task Failed", Status(0).GetString());
    EXPECT_STREQ(L"Edit", Status(1).GetString()) << "rows after a cancel wait";
    EXPECT_TRUE(FilesIn(device).empty());
    EXPECT_TRUE(TempRingFiles(L"tone40").empty());
    // The dialog is usable again.
    converter.SetRealTime(false);
    // The second row is still checked from before, so clearing the first leaves exactly the one
    // that had been waiting.
    List().SetCheck(0, FALSE);
    Convert();
    EXPECT_STREQ(L"Task Successful", Status(1).GetString());
}

TEST_F(RingToneConversionTest, NoDeviceShowsTheMessageAndConvertsNothing) {
    settings->Set(kRingtoneDeviceSetting, L"");
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    List().SetCheck(0, TRUE);
    // Convert() is not used, because the refusal has to come before OnSkinCommand returns: no run
    // may have begun, and the message must already be recorded.
    dialog->OnSkinCommand(L"BtnOK");
    EXPECT_FALSE(dialog->IsConverting());
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_STREQ(L"Please insert a device.", g_messages[0].GetString());
    EXPECT_STREQ(L"Edit", Status(0).GetString());
    ASSERT_FALSE(host.ReceivedCommands().empty());
    // The first command the host received has to be the question about the device, asked before
    // any tone is handed over. The assertion above keeps the index valid.
    const SReceivedCommand probe = host.ReceivedCommands()[0];
    EXPECT_STREQ(L"MakeRingTone", probe.name.GetString());
    EXPECT_STREQ(L"Check Device", reinterpret_cast<LPCWSTR>(probe.param.m_data));
    EXPECT_EQ(-1, probe.param.m_nExtra);
}

TEST_F(RingToneConversionTest, StatusesFollowTheirRowsThroughASort) {
    converter.SetRealTime(true);  // the 6-second video takes 6 s
    ASSERT_TRUE(dialog->AddFile(Media(L"tone40.mp3")));
    ASSERT_TRUE(dialog->AddFile(Media(L"av.mp4")));
    // The record is kept by its address because the row number changes with the sort; the same
    // address is the item data by which the row is found again.
    SRingItem* av = dialog->ItemOfRow(1);
    List().SetCheck(1, TRUE);
    dialog->OnSkinCommand(L"BtnOK");
    for (DWORD until = GetTickCount() + 1500; GetTickCount() < until;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    ASSERT_TRUE(dialog->IsConverting());
    // Sorted by name while the worker converts the row it took as row 1.
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = List().m_hWnd;
    click.hdr.idFrom = kSkinListId;
    click.hdr.code = LVN_COLUMNCLICK;
    SetCursorPos(1200, 1000);
    // Sent and not posted, so the sort is finished when the call returns and the next line can
    // check it. It goes to the list's container, the window that receives the list's
    // notifications.
    SendMessageW(List().ContainerWindow(), WM_NOTIFY, kSkinListId, reinterpret_cast<LPARAM>(&click));
    ASSERT_EQ(0, List().FindItemByData(reinterpret_cast<DWORD_PTR>(av))) << "the sort moved the row";
    DWORD began = GetTickCount();
    while (dialog->IsConverting() && GetTickCount() - began < 30000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    // By name av comes before tone40, so the converting row moved from 1 to 0. A run that
    // remembered the row number would have written its success into row 1, beside tone40, which
    // was not even checked.
    EXPECT_STREQ(L"Task Successful", Status(0).GetString());
    EXPECT_STREQ(L"Edit", Status(1).GetString());
}

}  // namespace
