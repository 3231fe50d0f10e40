#include "dialogs/ringtone/RingToneText.h"

#include <windows.h>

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
    return IsDeviceName(name) ? L"_" + name : name;
}

bool IsDeviceName(const CString& name) {
    // Windows takes the name up to its first dot, without the blanks that end
    // it, for a device: "COM1 .a" and "CON.x" name devices as "COM1" does.
    CString stem = name.Left(name.Find(L'.') < 0 ? name.GetLength() : name.Find(L'.'));
    stem.TrimRight();
    stem.MakeUpper();
    static const wchar_t* const plain[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : plain) {
        if (stem == device) return true;
    }
    // COM and LPT with a digit, the superscript ones included.
    if (stem.GetLength() != 4 || (stem.Left(3) != L"COM" && stem.Left(3) != L"LPT")) return false;
    const wchar_t digit = stem[3];
    return (digit >= L'0' && digit <= L'9') || digit == L'\x00B9' || digit == L'\x00B2' || digit == L'\x00B3';
}

CString NumberedName(const CString& name, int number) {
    if (number <= 1) return name;
    CString numbered;
    numbered.Format(L"%s (%d)", name.GetString(), number);
    return numbered;
}

CString ChooseFileStem(const CString& folder, const CString& name, const wchar_t* extension,
                       const std::vector<CString>& taken, const std::function<bool(const CString& path)>& isTaken) {
    for (int number = 1;; ++number) {
        const CString stem = NumberedName(name, number);
        const CString path = folder + stem + extension;
        // A later number is only longer.
        if (path.GetLength() >= MAX_PATH) return CString();
        bool used = false;
        for (const CString& other : taken) used = used || other.CompareNoCase(stem) == 0;
        if (!used && !isTaken(path)) return stem;
    }
}

CString ReduceDoubledBackslashes(const CString& path) {
    int keep = path.Left(2) == L"\\\\" ? 2 : 0;
    CString rest = path.Mid(keep);
    while (rest.Find(L"\\\\") >= 0) rest.Replace(L"\\\\", L"\\");
    return path.Left(keep) + rest;
}

CString ResultStatus(bool done, const CString& title, const CString& toneName) {
    if (!done) return L"Task Failed";
    if (toneName.IsEmpty() || toneName == title + L".m4r") return L"Task Successful";
    return L"Task Successful: " + toneName;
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
