// The host's converter handed to IZelvio::MakeRingtone: cuts the segment that the
// last ring-tone job of the editing record describes out of a media file, fades
// it in and out and encodes it as AAC into an ".m4a" file, by running the
// Windows ffmpeg.exe installed beside the host in "ffmpeg\".
//
// ConvertFile runs on the caller's thread (the module's conversion worker) and
// returns when ffmpeg has finished, failed or been stopped, and has exited. It
// reports progress read from ffmpeg through the sink, and ends ffmpeg as soon as
// the sink's IsStopped answers true. The object holds no state between calls; the host
// application owns it.
#pragma once

#include <windows.h>

#include "core/HostInterfaces.h"
#include "framework/String.h"

struct SRingToneEntry;

class CHostMediaConverter : public IMediaConverter {
public:
    // ffmpegPath: the program to run; empty means "ffmpeg\ffmpeg.exe" beside the host.
    explicit CHostMediaConverter(const CString& ffmpegPath = CString());
    CHostMediaConverter(const CHostMediaConverter&) = delete;
    CHostMediaConverter& operator=(const CHostMediaConverter&) = delete;
    virtual ~CHostMediaConverter() = default;

    const CString& ProgramPath() const { return m_program; }
    // Reads the input no faster than it plays, so that a conversion takes as long
    // as its segment (the demo and the tests use it to stop one half-way).
    void SetRealTime(bool realTime) { m_bRealTime = realTime; }

    // The ffmpeg arguments (program excluded) for a job; exposed for the tests.
    static CString BuildArguments(const SRingToneEntry& job, LPCWSTR source, LPCWSTR output, bool realTime);
    // Percent of a job of lengthSeconds done at one "out_time_us=" (or
    // "out_time_ms=", also microseconds) line of ffmpeg's progress; -1 for any
    // other line. Never 100: only the finished file counts as done.
    static int ProgressFromLine(const char* line, int lengthSeconds);

    // S_OK with OnProgress(100) once the file is written; E_INVALIDARG (and
    // OnProgress(-1)) without paths, record or job, or when output is source; E_ABORT when stopped, E_FAIL
    // when ffmpeg cannot run, fails, hangs or writes nothing, each with
    // OnProgress(-1) and no output file left behind.
    HRESULT STDMETHODCALLTYPE ConvertFile(LPCWSTR source, LPCWSTR output, IEventSink* sink,
                                          SEditingInfo* editing) override;

private:
    CString m_program;
    bool m_bRealTime = false;
};
