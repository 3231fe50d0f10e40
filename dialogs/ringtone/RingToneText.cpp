#include "dialogs/ringtone/RingToneText.h"

#include <cwchar>

namespace ringtone {

CString FormatTime(int seconds) {
    int hours = seconds / 3600;
    int minutes = (seconds - hours * 3600) / 60;
    CString text;
    text.Format(L"%.2d:%.2d:%.2d", hours, minutes, seconds % 60);
    return text;
}

double SizeEstimateKB(int seconds) { return static_cast<double>(seconds) * 32; }

CString FormatSize(double kilobytes) {
    CString text;
    text.Format(L"%.2f KB", kilobytes);
    return text;
}

CString TitleFromPath(const CString& path) {
    int slash = path.ReverseFind(L'\\');
    int forward = path.ReverseFind(L'/');
    if (forward > slash) slash = forward;
    CString name = path.Mid(slash + 1);
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString SafeFileName(const CString& title) {
    CString name = title;
    for (int i = 0; i < name.GetLength(); ++i) {
        wchar_t c = name[i];
        if (c < 32 || wcschr(L"\\/:*?\"<>|", c)) name.SetAt(i, L'_');
    }
    // No ".." anywhere, and no leading or trailing dots and blanks.
    while (name.Find(L"..") >= 0) name.Replace(L"..", L"__");
    for (int i = 0; i < name.GetLength() && (name[i] == L'.' || name[i] == L' '); ++i) name.SetAt(i, L'_');
    for (int i = name.GetLength() - 1; i >= 0 && (name[i] == L'.' || name[i] == L' '); --i) name.SetAt(i, L'_');
    if (name.IsEmpty()) name = L"ringtone";
    // Device names stay devices whatever follows them.
    CString stem = name.Left(name.Find(L'.') < 0 ? name.GetLength() : name.Find(L'.'));
    stem.MakeUpper();
    static const wchar_t* const devices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"COM1", L"COM2", L"COM3", L"COM4",
                                             L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
                                             L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};
    for (const wchar_t* device : devices) {
        if (stem == device) return L"_" + name;
    }
    return name;
}

CString ReduceDoubledBackslashes(const CString& path) {
    int keep = path.Left(2) == L"\\\\" ? 2 : 0;
    CString rest = path.Mid(keep);
    while (rest.Find(L"\\\\") >= 0) rest.Replace(L"\\\\", L"\\");
    return path.Left(keep) + rest;
}

int VolumeStep(int fadeSeconds) {
    static const int steps[] = {0, 8, 5, 5, 4, 4, 3, 3, 2, 2, 1};
    return fadeSeconds >= 1 && fadeSeconds <= 10 ? steps[fadeSeconds] : 0;
}

SRingToneEntry BuildJob(const CString& source, int start, int end, int fadeIn, int fadeOut) {
    SRingToneEntry job;
    job.m_nReserved = 0;
    job.m_nStart = start;
    job.m_nLength = end - start < kMaxSeconds ? end - start : kMaxSeconds;
    bool fadesFit = fadeIn + fadeOut <= job.m_nLength;
    job.m_nFadeIn = fadesFit ? fadeIn : 0;
    job.m_nFadeOut = fadesFit ? fadeOut : 0;
    job.m_strSource = source;
    return job;
}

}  // namespace ringtone
