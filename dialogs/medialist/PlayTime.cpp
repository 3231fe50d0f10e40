#include "dialogs/medialist/PlayTime.h"

#include <shlwapi.h>

CString FormatSeconds(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    const int s = seconds - 60 * (seconds / 60);
    CString text;
    text.Format(L"%02d:%02d:%02d", h, m, s);
    return text;
}

CString FormatPlayTime(int position, int length) {
    CString text;
    text.Format(L"%s/%s", FormatSeconds(position).GetString(), FormatSeconds(length).GetString());
    return text;
}

BOOL IsImageFile(LPCWSTR path) {
    if (!path) return FALSE;
    const wchar_t* extension = PathFindExtensionW(path);
    for (const wchar_t* image : {L".jpg", L".jpeg", L".bmp", L".png", L".gif", L".jpe", L".tif", L".tiff", L".wmf",
                                 L".emf"}) {
        if (EqualNoCase(extension, image)) return TRUE;
    }
    return FALSE;
}
