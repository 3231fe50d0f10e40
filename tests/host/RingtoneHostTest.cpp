// The host's side of ring tones: its converter with the real Windows ffmpeg on
// media made by Debian's ffmpeg for the run (cut, fades, AAC, progress, stop),
// and its "MakeRingTone" command (device probe from the settings, hand-over
// into the device folder).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/EditingRecords.h"
#include "framework/CommandLine.h"
#include "framework/FindFile.h"
#include "host/HostMainModule.h"
#include "host/MediaConverter.h"
#include "host/SettingsStore.h"
#include "media/MediaInfoLib.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestPaths.h"

namespace {

// The name is appended directly, so this relies on BinFolder() ending in a backslash.
CString Media(const wchar_t* name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

using testing_support::FreshFolder;

// True for a folder as well as a file. Failure to read the attributes, for whatever reason, counts
// as absent.
bool Exists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Inside this namespace the helper hides the Win32 function of the same name, so the call in its
// body needs the :: to compile. The text is written without its terminating zero.
void WriteFile(const CString& path, const char* text) {
    // CREATE_ALWAYS empties a file that is already there, so a test can call this on a path left
    // by an earlier run.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

// Records what the converter reports; can ask it to stop after a number of reports.
class CRecordingSink : public IEventSink {
public:
    // In the order they came. The tests read them once ConvertFile has returned: 100 ends a
    // finished job, -1 a failed or stopped one.
    std::vector<int> reports;
    // A negative value never asks for a stop.
    int stopAfter = -1;
    std::atomic<int> stopQueries{0};
    void STDMETHODCALLTYPE OnProgress(int percent) override { reports.push_back(percent); }
    void STDMETHODCALLTYPE Reserved1(INT_PTR) override {}
    void STDMETHODCALLTYPE Reserved2(INT_PTR, INT_PTR) override {}
    bool STDMETHODCALLTYPE IsStopped() override {
        ++stopQueries;
        // With stopAfter at 1, the answer is still false after one report and turns true with the
        // second.
        return stopAfter >= 0 && static_cast<int>(reports.size()) > stopAfter;
    }
};

// All four numbers are whole seconds. The fades lie inside the length: a length of 10 with a
// fade-out of 3 starts fading at second 7 of the cut.
SRingToneEntry Job(const CString& source, int start, int length, int fadeIn, int fadeOut) {
    SRingToneEntry job;
    job.m_nStart = start;
    job.m_nLength = length;
    job.m_nFadeIn = fadeIn;
    job.m_nFadeOut = fadeOut;
    job.m_strSource = source;
    return job;
}

// Root mean square of 0.2 s of the file's sound from the second given, decoded
// to 16-bit mono by the same ffmpeg.
double LoudnessAt(const CHostMediaConverter& converter, const CString& file, double second) {
    // The samples go to a file beside the measured one. A leftover is deleted first, so that a
    // failed decode cannot be measured from old samples.
    CString raw = file + L".raw";
    DeleteFileW(raw);
    CString at;
    at.Format(L"%.2f", second);
    CString line;
    // Placed before -i, -ss and -t apply to reading the input: ffmpeg seeks to the second and
    // reads 0.2 s from there. At 8000 mono samples a second that gives about 1600 samples. The
    // program's path leads because a process expects its own name as the first argument.
    const wchar_t* args[] = {converter.ProgramPath(), L"-nostdin", L"-loglevel", L"error", L"-y", L"-ss", at,
                             L"-t", L"0.2", L"-i", file, L"-ac", L"1", L"-ar", L"8000", L"-f", L"s16le", raw};
    for (const wchar_t* arg : args) AppendCommandLineArgument(line, arg);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line it is given, hence the writable buffer from
    // GetBuffer.
    if (!CreateProcessW(converter.ProgramPath(), line.GetBuffer(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &info))
        return -1;
    WaitForSingleObject(info.hProcess, 30000);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    FILE* in = _wfopen(raw, L"rb");
    if (!in) return -1;
    double sum = 0;
    int count = 0;
    short sample = 0;
    while (fread(&sample, sizeof(sample), 1, in) == 1) {
        // The sum is kept as a double because full-scale samples square to about 2^30 each, and a
        // few of those would already overflow an int.
        sum += static_cast<double>(sample) * sample;
        ++count;
    }
    fclose(in);
    DeleteFileW(raw);
    // -1 means nothing could be measured, which keeps it apart from 0, the value of true silence.
    return count ? std::sqrt(sum / count) : -1;
}

// Asks MediaInfo for the text of the Format field of the first audio stream; an empty result means
// it gave none. The text is copied into the returned string before info, and with it the library's
// handle, goes away.
std::wstring AudioFormat(const CString& file) {
    CMediaInfoLib info;
    if (!info.Load()) return L"(no MediaInfo)";
    info.Open(file);
    const wchar_t* format = info.m_pfnGet(info.m_hMediaInfo, 2, 0, L"Format", 1, 0);
    return format ? format : L"";
}

// Compares only the text of the command line; no ffmpeg is started and none of the named files has
// to exist.
TEST(HostMediaConverter, ArgumentsForTheJob) {
    struct Case {
        SRingToneEntry job;
        bool realTime;
        const wchar_t* expected;
    };
    // The fade-out starts at length minus its own duration: 10 - 3 gives st=7, 10 - 4 gives st=6.
    // These times count from the start of the cut, not of the source, since -ss precedes -i. A
    // start of -4 becomes 0 while the length stays 10, and without fades the whole -af option is
    // dropped. Only paths with a blank are quoted.
    const Case cases[] = {
        {Job(L"C:\\a b\\in.mp3", 5, 10, 2, 3), false,
         L"-nostdin -hide_banner -loglevel error -y -ss 5 -t 10 -i \"C:\\a b\\in.mp3\" -vn -map 0:a:0 "
         L"-af afade=t=in:st=0:d=2,afade=t=out:st=7:d=3 -c:a aac -b:a 128k -f ipod -progress pipe:1 -nostats "
         L"\"C:\\t\\out put.m4a\""},
        {Job(L"in.mp3", 0, 35, 0, 0), true,
         L"-nostdin -hide_banner -loglevel error -y -re -ss 0 -t 35 -i in.mp3 -vn -map 0:a:0 -c:a aac -b:a 128k "
         L"-f ipod -progress pipe:1 -nostats \"C:\\t\\out put.m4a\""},
        {Job(L"in.mp3", -4, 10, 0, 4), false,
         L"-nostdin -hide_banner -loglevel error -y -ss 0 -t 10 -i in.mp3 -vn -map 0:a:0 "
         L"-af afade=t=out:st=6:d=4 -c:a aac -b:a 128k -f ipod -progress pipe:1 -nostats \"C:\\t\\out put.m4a\""},
    };
    for (const Case& c : cases) {
        CString line = CHostMediaConverter::BuildArguments(c.job, c.job.m_strSource, L"C:\\t\\out put.m4a",
                                                           c.realTime);
        EXPECT_STREQ(c.expected, line.GetString());
    }
}

TEST(HostMediaConverter, ProgressLines) {
    struct Case {
        const char* line;
        int length;
        int percent;
    };
    // Both out_time_us and out_time_ms carry microseconds in ffmpeg's progress output, so 2500000
    // of 10 s is 25 percent under either key. Time past the end, 12 s of 10, is held at 99, which
    // leaves 100 for the finished job. -1 marks a line without a usable number, or a job of length
    // 0, for which no percentage exists.
    const Case cases[] = {{"out_time_us=5000000", 10, 50}, {"out_time_ms=2500000", 10, 25},
                          {"out_time_us=12000000", 10, 99}, {"out_time_us=N/A", 10, -1},
                          {"out_time=00:00:05.000000", 10, -1}, {"progress=end", 10, -1},
                          {"out_time_us=5000000", 0, -1}, {"out_time_us=0", 35, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.percent, CHostMediaConverter::ProgressFromLine(c.line, c.length)) << c.line;
}

TEST(HostMediaConverter, CutsFadesAndEncodesTheSegment) {
    CHostMediaConverter converter;
    ASSERT_TRUE(Exists(converter.ProgramPath())) << "no ffmpeg.exe beside the host";
    ASSERT_TRUE(Exists(Media(L"tone40.mp3")));
    CString folder = FreshFolder(L"zelvio-converter");
    // The blank and the accented letter check that such a path survives the trip through ffmpeg's
    // command line.
    CString output = folder + L"ring \x00E9.m4a";
    SEditingInfo editing;
    // The converter has to find the job by its source: taking this first one would give 3 seconds
    // instead of the 10 checked below.
    editing.RingTones().push_back(Job(Media(L"av.mp4"), 0, 3, 0, 0));  // an older job of another file
    editing.RingTones().push_back(Job(Media(L"tone40.mp3"), 12, 10, 2, 2));
    CRecordingSink sink;
    ASSERT_EQ(S_OK, converter.ConvertFile(Media(L"tone40.mp3"), output, &sink, &editing));
    ASSERT_FALSE(sink.reports.empty());
    EXPECT_EQ(100, sink.reports.back());
    // Stops before the last report, which was checked on its own above. For 0, 40, 80, 100 it
    // compares 0 with 40 and 40 with 80.
    for (size_t i = 1; i + 1 < sink.reports.size(); ++i) EXPECT_LE(sink.reports[i - 1], sink.reports[i]);
    EXPECT_EQ(2u, editing.RingTones().size()) << "the record is the module's";

    // The tolerance is needed because AAC stores sound in blocks of fixed size, so the length
    // seldom comes out exact.
    long long ms = ReadMediaDuration(output, CMediaInfoLib::kStreamGeneral);
    EXPECT_NEAR(10000, ms, 300);
    EXPECT_EQ(L"AAC", AudioFormat(output));
    // Each probe covers 0.2 s. The first lies at the start of the fade-in (0 to 2 s), the second
    // clear of both fades, the third from 9.75 to 9.95 near the end of the fade-out (8 to 10 s).
    double start = LoudnessAt(converter, output, 0.0), middle = LoudnessAt(converter, output, 5.0),
           end = LoudnessAt(converter, output, 9.75);
    // The middle must be clearly audible first, or the comparisons with a quarter of it would say
    // nothing about fades.
    ASSERT_GT(middle, 1000.0);
    EXPECT_LT(start, middle / 4) << "the fade-in";
    EXPECT_LT(end, middle / 4) << "the fade-out";
    DeleteFileW(output);
}

TEST(HostMediaConverter, VideoSourceGivesItsSound) {
    CHostMediaConverter converter;
    CString output = FreshFolder(L"zelvio-converter-video") + L"v.m4a";
    SEditingInfo editing;
    editing.RingTones().push_back(Job(Media(L"av.mp4"), 1, 4, 0, 0));
    CRecordingSink sink;
    ASSERT_EQ(S_OK, converter.ConvertFile(Media(L"av.mp4"), output, &sink, &editing));
    EXPECT_NEAR(4000, ReadMediaDuration(output, CMediaInfoLib::kStreamGeneral), 300);
    // A duration of 0 for the video kind shows that no picture stream came along with the sound.
    EXPECT_EQ(0, ReadMediaDuration(output, CMediaInfoLib::kStreamVideo));
    DeleteFileW(output);
}

TEST(HostMediaConverter, StopEndsFfmpegAndLeavesNoFile) {
    CHostMediaConverter converter;
    converter.SetRealTime(true);  // 30 s of sound take 30 s
    CString output = FreshFolder(L"zelvio-converter-stop") + L"stopped.m4a";
    SEditingInfo editing;
    editing.RingTones().push_back(Job(Media(L"tone40.mp3"), 0, 30, 0, 0));
    CRecordingSink sink;
    sink.stopAfter = 1;  // after the first progress report
    DWORD began = GetTickCount();
    EXPECT_EQ(E_ABORT, converter.ConvertFile(Media(L"tone40.mp3"), output, &sink, &editing));
    // Half the time the whole job needs at real speed, so staying below it proves that ffmpeg was
    // cut short. The unsigned subtraction stays right even when the tick count wraps.
    EXPECT_LT(GetTickCount() - began, 15000u);
    ASSERT_FALSE(sink.reports.empty());
    // The sink hears -1 for a stop just as for a failure; only the returned E_ABORT tells the two
    // apart.
    EXPECT_EQ(-1, sink.reports.back());
    EXPECT_FALSE(Exists(output));
}

TEST(HostMediaConverter, FailuresReportFailedAndLeaveNoFile) {
    CHostMediaConverter converter;
    CString folder = FreshFolder(L"zelvio-converter-fail");
    CString output = folder + L"bad.m4a";
    WriteFile(output, "stale");  // an earlier run's file never passes for this one's
    struct Case {
        const wchar_t* what;
        CString source;
        bool withJob;
        HRESULT result;
    };
    // E_FAIL stands for a conversion that was tried and went wrong, E_INVALIDARG for a call
    // refused because the record holds no job for the source.
    const Case cases[] = {{L"not media", Media(L"text.txt"), true, E_FAIL},
                          {L"missing file", Media(L"no such.mp3"), true, E_FAIL},
                          {L"no job", Media(L"tone40.mp3"), false, E_INVALIDARG}};
    for (const Case& c : cases) {
        SEditingInfo editing;
        if (c.withJob) editing.RingTones().push_back(Job(c.source, 0, 5, 0, 0));
        CRecordingSink sink;
        EXPECT_EQ(c.result, converter.ConvertFile(c.source, output, &sink, &editing)) << c.what;
        // Even a refused call must report to the sink, so that whoever watches the progress learns
        // of the end.
        ASSERT_FALSE(sink.reports.empty()) << c.what;
        EXPECT_EQ(-1, sink.reports.back()) << c.what;
        // The absence of the output is checked only where a conversion was tried, not for the
        // refused call.
        if (c.result == E_FAIL) {
            EXPECT_FALSE(Exists(output)) << c.what;
        }
    }
    SEditingInfo editing;
    editing.RingTones().push_back(Job(Media(L"tone40.mp3"), 0, 5, 0, 0));
    EXPECT_EQ(E_INVALIDARG, converter.ConvertFile(nullptr, output, nullptr, &editing));
    CString input = folder + L"input.m4a";
    ASSERT_TRUE(CopyFileW(Media(L"tone40.mp3"), input, FALSE));
    // The job follows the copy, so that a missing job cannot be the reason for the refusal; what
    // remains is that output and input are one file.
    editing.RingTones().back().m_strSource = input;
    EXPECT_EQ(E_INVALIDARG, converter.ConvertFile(input, input, nullptr, &editing)) << "output over its input";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(input));
    // Matches the job to its source again. The last call below then fails with E_FAIL for the
    // missing program and not with E_INVALIDARG for a missing job.
    editing.RingTones().back().m_strSource = Media(L"tone40.mp3");
    EXPECT_EQ(E_INVALIDARG, converter.ConvertFile(Media(L"tone40.mp3"), output, nullptr, nullptr));
    CHostMediaConverter missing(L"C:\\no\\ffmpeg.exe");
    EXPECT_EQ(E_FAIL, missing.ConvertFile(Media(L"tone40.mp3"), output, nullptr, &editing));
}

// The pointer travels as an integer, so the text must live until Execute returns; a temporary
// CString in the caller's expression does. m_value stays 0, which means no buffer for the
// delivered name.
HRESULT MakeRingTone(CHostMainModule& host, LPCWSTR data, int extra = 0) {
    SCommandParam param = {};
    param.m_data = reinterpret_cast<INT_PTR>(data);
    param.m_nExtra = extra;
    return host.Execute(L"MakeRingTone", 0, &param);
}

TEST(HostMakeRingTone, ProbeAnswersFromTheDeviceSetting) {
    CString folder = FreshFolder(L"zelvio-device-probe");
    CSettingsStore settings(folder + L"settings.txt");
    CHostMainModule host;
    // The probe answers 0 when the device folder is there and 1 when it is not, so 1 is an answer
    // here and not an error.
    EXPECT_EQ(1, MakeRingTone(host, L"Check Device", -1)) << "no settings";
    host.SetSettings(&settings);
    EXPECT_EQ(1, MakeRingTone(host, L"Check Device", -1)) << "no folder set";
    // Set after the host got the settings: the host must look the value up at each probe, not keep
    // what it read first.
    settings.Set(kRingtoneDeviceSetting, folder + L"not there");
    EXPECT_EQ(1, MakeRingTone(host, L"Check Device", -1)) << "a folder that does not exist";
    // Stored without the closing backslash, which DeviceFolder() is expected to add.
    settings.Set(kRingtoneDeviceSetting, folder.Left(folder.GetLength() - 1));
    EXPECT_EQ(0, MakeRingTone(host, L"Check Device", -1));
    EXPECT_STREQ(folder.GetString(), host.DeviceFolder().GetString());
    EXPECT_EQ(E_INVALIDARG, host.Execute(L"MakeRingTone", 0, nullptr));
    // Four probes and the call without parameters, which is recorded although it was refused.
    ASSERT_EQ(5u, host.ReceivedCommands().size()) << "every command is recorded";
    EXPECT_EQ(-1, host.ReceivedCommands()[0].param.m_nExtra);
}

TEST(HostMakeRingTone, CopiesTheRingToneIntoTheDeviceFolder) {
    CString device = FreshFolder(L"zelvio-device");
    CString work = FreshFolder(L"zelvio-device-work");
    CSettingsStore settings(work + L"settings.txt");
    settings.Set(kRingtoneDeviceSetting, device);
    CHostMainModule host;
    host.SetSettings(&settings);
    CString tone = work + L"my tone.m4r";
    WriteFile(tone, "ring");
    EXPECT_EQ(S_OK, MakeRingTone(host, tone));
    EXPECT_TRUE(Exists(device + L"my tone.m4r"));
    EXPECT_TRUE(Exists(tone)) << "copied, not moved: the module deletes its own file";

    CString other = work + L"song.m4a";
    WriteFile(other, "not a ring tone");
    EXPECT_EQ(E_INVALIDARG, MakeRingTone(host, other));
    EXPECT_EQ(E_INVALIDARG, MakeRingTone(host, work + L"missing.m4r"));
    EXPECT_EQ(E_INVALIDARG, MakeRingTone(host, work.Left(work.GetLength() - 1) + L".m4r"));
    // Only the file's name reaches the device folder.
    CreateDirectoryW(work + L"sub", nullptr);
    WriteFile(work + L"sub\\deep.m4r", "deep");
    // The path leads out of sub and back in to the same file; a host that joined it whole to the
    // device folder would not produce the plain deep.m4r checked next.
    EXPECT_EQ(S_OK, MakeRingTone(host, work + L"sub\\..\\sub\\deep.m4r"));
    EXPECT_TRUE(Exists(device + L"deep.m4r"));
    // An empty setting means no device. The same tone was accepted above, so the refusal can only
    // come from the setting.
    settings.Set(kRingtoneDeviceSetting, L"");
    EXPECT_EQ(E_INVALIDARG, MakeRingTone(host, tone)) << "no device";
}

// A file that cannot be opened gives an empty string, like an empty file. The callers compare with
// text that is not empty, so a missing file fails them.
std::string Bytes(const CString& path) {
    std::string bytes;
    FILE* in = _wfopen(path, L"rb");
    if (!in) return bytes;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), in)) > 0) bytes.append(buffer, read);
    fclose(in);
    return bytes;
}

// A tone handed over whose name the device folder has: what stands there stays
// as it was and the new tone gets the first number free; the host's record and
// the module's buffer say the name it got.
TEST(HostMakeRingTone, NeverReplacesWhatTheDeviceHoldsAndNumbersTheNewTone) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> files;    // in the device before
        std::vector<const wchar_t*> folders;  // in the device before
        const wchar_t* tone;                  // handed over
        const wchar_t* named;                 // the name it gets
    };
    // Numbers start at 2, stand before the extension and fill the first gap: with bell and bell
    // (3) present the new tone becomes bell (2). A number already in the title is not counted up
    // but treated as part of the name, hence bell (2) (2). A folder blocks a name just as a file
    // does.
    const Case cases[] = {
        {"a free name", {L"other.m4r"}, {}, L"bell.m4r", L"bell.m4r"},
        {"the name taken", {L"bell.m4r"}, {}, L"bell.m4r", L"bell (2).m4r"},
        {"taken in another letter case", {L"BELL.M4R"}, {}, L"bell.m4r", L"bell (2).m4r"},
        {"the first numbers taken too", {L"bell.m4r", L"bell (2).m4r", L"bell (3).m4r"}, {}, L"bell.m4r",
         L"bell (4).m4r"},
        {"a gap", {L"bell.m4r", L"bell (3).m4r"}, {}, L"bell.m4r", L"bell (2).m4r"},
        {"a folder under the name", {}, {L"bell.m4r"}, L"bell.m4r", L"bell (2).m4r"},
        {"a numbered title", {L"bell (2).m4r"}, {}, L"bell (2).m4r", L"bell (2) (2).m4r"},
    };
    for (const Case& c : cases) {
        const CString device = FreshFolder(L"zelvio-device-numbers");
        // Clears folders that an interrupted run may have left, since they would make a name count
        // as taken. RemoveDirectoryW removes only empty folders, which is what this test creates.
        for (CFindFile find(device + L"*"); find.Found(); find.Next()) {
            if (find.IsFolder()) RemoveDirectoryW(device + find.Data().cFileName);
        }
        const CString work = FreshFolder(L"zelvio-device-numbers-work");
        CSettingsStore settings(work + L"settings.txt");
        settings.Set(kRingtoneDeviceSetting, device);
        CHostMainModule host;
        host.SetSettings(&settings);
        for (const wchar_t* file : c.files) WriteFile(device + file, "the person's");
        for (const wchar_t* folder : c.folders) ASSERT_TRUE(CreateDirectoryW(device + folder, nullptr)) << c.what;
        const CString tone = work + c.tone;
        WriteFile(tone, "new tone");

        // The host writes the delivered name here through m_value. No length is passed along, so
        // the buffer has to have the agreed kRingToneNameChars.
        wchar_t named[kRingToneNameChars] = {};
        SCommandParam param = {};
        param.m_data = reinterpret_cast<INT_PTR>(tone.GetString());
        param.m_value = reinterpret_cast<INT_PTR>(named);
        EXPECT_EQ(S_OK, host.Execute(L"MakeRingTone", 0, &param)) << c.what;
        EXPECT_STREQ(c.named, named) << c.what;
        ASSERT_EQ(1u, host.ReceivedCommands().size());
        EXPECT_STREQ(c.named, host.ReceivedCommands()[0].deliveredAs.GetString()) << c.what;
        EXPECT_EQ("new tone", Bytes(device + c.named)) << c.what;
        for (const wchar_t* file : c.files) EXPECT_EQ("the person's", Bytes(device + file)) << c.what << ": " << file;
        for (const wchar_t* folder : c.folders) {
            const DWORD attributes = GetFileAttributesW(device + folder);
            // INVALID_FILE_ATTRIBUTES has all bits set, so the folder bit alone would also seem
            // present for a path that is gone.
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << c.what;
            RemoveDirectoryW(device + folder);
        }
    }
}

// A module that gives no buffer (as the specification's hand-over does) still
// gets a numbered tone; only the record names it.
TEST(HostMakeRingTone, WithoutABufferTheRecordNamesTheTone) {
    const CString device = FreshFolder(L"zelvio-device-nobuffer");
    const CString work = FreshFolder(L"zelvio-device-nobuffer-work");
    CSettingsStore settings(work + L"settings.txt");
    settings.Set(kRingtoneDeviceSetting, device);
    CHostMainModule host;
    host.SetSettings(&settings);
    WriteFile(device + L"song.m4r", "the person's");
    WriteFile(work + L"song.m4r", "new tone");
    EXPECT_EQ(S_OK, MakeRingTone(host, work + L"song.m4r"));
    EXPECT_EQ("the person's", Bytes(device + L"song.m4r"));
    EXPECT_EQ("new tone", Bytes(device + L"song (2).m4r"));
    ASSERT_EQ(1u, host.ReceivedCommands().size());
    EXPECT_STREQ(L"song (2).m4r", host.ReceivedCommands()[0].deliveredAs.GetString());
    // The probe is the second command, so its record is at index 1.
    EXPECT_EQ(0, MakeRingTone(host, L"Check Device", -1));
    EXPECT_TRUE(host.ReceivedCommands()[1].deliveredAs.IsEmpty()) << "the probe delivers nothing";
}

}  // namespace
