/*
 * Turns one ring-tone job into an ffmpeg command line, runs it as a child process and follows it
 * to its end. ConvertFile picks the job through FindJob, builds the arguments and then polls: it
 * drains the progress lines, waits briefly for the exit, and checks for a stop request and the
 * time limit. However the polling ends, the child is closed before the output is judged or
 * deleted. Only a zero exit code together with a non-empty file counts as success.
 */
#include "host/MediaConverter.h"

#include <cstdlib>
#include <cstring>

#include "core/EditingRecords.h"
#include "framework/CommandLine.h"
#include "host/ModuleLoader.h"
#include "media/ConsoleProcess.h"

namespace {

// A ring tone of at most 35 s encodes in a few seconds (in real time: its own
// length); an ffmpeg that has not finished by then hangs.
constexpr DWORD kConvertTimeoutMs = 120000;
constexpr DWORD kPollMs = 20;

// The job for source: the last one naming that file, else the record's last one
// (the module appends the job it wants converted just before the call).
const SRingToneEntry* FindJob(SEditingInfo* editing, LPCWSTR source) {
    if (!editing) return nullptr;
    const std::vector<SRingToneEntry>& jobs = editing->RingTones();
    if (jobs.empty()) return nullptr;
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        if (it->m_strSource.CompareNoCase(source) == 0) return &*it;
    }
    return &jobs.back();
}

void Report(IEventSink* sink, int percent) {
    if (sink) sink->OnProgress(percent);
}

bool IsStopped(IEventSink* sink) { return sink && sink->IsStopped(); }

bool HasContent(LPCWSTR path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.nFileSizeLow || data.nFileSizeHigh);
}

}  // namespace

CHostMediaConverter::CHostMediaConverter(const CString& ffmpegPath)
    : m_program(ffmpegPath.IsEmpty() ? GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe" : ffmpegPath) {}

CString CHostMediaConverter::BuildArguments(const SRingToneEntry& job, LPCWSTR source, LPCWSTR output,
                                            bool realTime) {
    CString start, length;
    start.Format(L"%d", job.m_nStart > 0 ? job.m_nStart : 0);
    length.Format(L"%d", job.m_nLength);
    CString filters;
    if (job.m_nFadeIn > 0) filters.Format(L"afade=t=in:st=0:d=%d", job.m_nFadeIn);
    if (job.m_nFadeOut > 0) {
        if (!filters.IsEmpty()) filters += L',';
        // The fade-out ends with the segment: a 30 s job with a 5 s fade starts it at 25; a fade
        // as long as the segment or longer starts at 0.
        int fadeStart = job.m_nLength > job.m_nFadeOut ? job.m_nLength - job.m_nFadeOut : 0;
        filters.AppendFormat(L"afade=t=out:st=%d:d=%d", fadeStart, job.m_nFadeOut);
    }
    CString line;
    // -nostdin keeps ffmpeg from reading its standard input, which is a pipe here, and -y
    // overwrites without asking; a question would never get an answer.
    const wchar_t* head[] = {L"-nostdin", L"-hide_banner", L"-loglevel", L"error", L"-y"};
    for (const wchar_t* arg : head) AppendCommandLineArgument(line, arg);
    if (realTime) AppendCommandLineArgument(line, L"-re");
    // Standing before -i, -ss and -t limit the input, so timestamps start again at 0 and the fade
    // times above count from the segment's start. -vn and 0:a:0 leave just the first audio stream.
    const wchar_t* input[] = {L"-ss", start, L"-t", length, L"-i", source, L"-vn", L"-map", L"0:a:0"};
    for (const wchar_t* arg : input) AppendCommandLineArgument(line, arg);
    if (!filters.IsEmpty()) {
        AppendCommandLineArgument(line, L"-af");
        AppendCommandLineArgument(line, filters);
    }
    // -progress pipe:1 sends "key=value" lines to standard output, where ConvertFile reads them.
    const wchar_t* tail[] = {L"-c:a", L"aac", L"-b:a", L"128k", L"-f", L"ipod", L"-progress", L"pipe:1",
                             L"-nostats", output};
    for (const wchar_t* arg : tail) AppendCommandLineArgument(line, arg);
    return line;
}

int CHostMediaConverter::ProgressFromLine(const char* line, int lengthSeconds) {
    if (!line || lengthSeconds <= 0) return -1;
    const char* value = nullptr;
    if (strncmp(line, "out_time_us=", 12) == 0) value = line + 12;
    else if (strncmp(line, "out_time_ms=", 12) == 0) value = line + 12;
    // A value that does not begin with a digit, such as "N/A" or a negative time, counts as no
    // progress.
    if (!value || *value < '0' || *value > '9') return -1;
    long long micro = strtoll(value, nullptr, 10);
    // Microseconds / 10000 are hundredths of a second, so dividing by whole seconds gives percent:
    // 15000000 in a 30 s job is 1500 / 30 = 50.
    long long percent = micro / 10000 / lengthSeconds;
    if (percent < 0) percent = 0;
    if (percent > 99) percent = 99;
    return static_cast<int>(percent);
}

HRESULT STDMETHODCALLTYPE CHostMediaConverter::ConvertFile(LPCWSTR source, LPCWSTR output, IEventSink* sink,
                                                           SEditingInfo* editing) {
    const SRingToneEntry* found = source && *source && output && *output ? FindJob(editing, source) : nullptr;
    // Writing the output must never touch the input.
    if (!found || found->m_nLength <= 0 || CString(source).CompareNoCase(output) == 0) {
        Report(sink, -1);
        return E_INVALIDARG;
    }
    // The record is the module's: copy the job before ffmpeg runs.
    const SRingToneEntry job = *found;
    // An older file at this path must go first, or HasContent could take it for the result of this
    // run.
    DeleteFileW(output);
    CString line;
    AppendCommandLineArgument(line, m_program);
    line += L' ';
    line += BuildArguments(job, source, output, m_bRealTime);

    CConsoleProcess ffmpeg;
    if (!ffmpeg.Create(line.GetBuffer(), CREATE_NO_WINDOW)) {
        Report(sink, -1);
        return E_FAIL;
    }
    HANDLE process = ffmpeg.GetProcessHandle();
    bool stopped = false, timedOut = false;
    int lastPercent = -1;
    const DWORD began = GetTickCount();
    for (;;) {
        char text[512];
        // TRUE ends this loop once no byte waits, so that the checks below get their turn.
        // Draining also keeps ffmpeg from blocking on a full pipe.
        while (ffmpeg.ReadLine(text, sizeof(text), TRUE)) {
            int percent = ProgressFromLine(text, job.m_nLength);
            if (percent >= 0 && percent != lastPercent) {
                lastPercent = percent;
                Report(sink, percent);
            }
        }
        // This wait is also the pause between polls. The exit is checked before the stop request,
        // so a run that has already finished is not reported as stopped.
        if (WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0) break;
        if (IsStopped(sink)) {
            stopped = true;
            break;
        }
        // The unsigned difference stays right when the tick count wraps round to 0.
        if (GetTickCount() - began > kConvertTimeoutMs) {
            timedOut = true;
            break;
        }
    }
    // Stays 1, a failure, if the exit code cannot be read.
    DWORD exitCode = 1;
    if (stopped || timedOut) {
        // Ending a process only starts it ending: until it is gone its output
        // is still open, and a file still open cannot be deleted. Close waits.
        TerminateProcess(process, 1);
    } else {
        GetExitCodeProcess(process, &exitCode);
    }
    ffmpeg.Close();
    if (stopped || timedOut || exitCode != 0 || !HasContent(output)) {
        DeleteFileW(output);
        Report(sink, -1);
        return stopped ? E_ABORT : E_FAIL;
    }
    Report(sink, 100);
    return S_OK;
}
