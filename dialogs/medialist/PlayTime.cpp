/*
 * Formats play times as text and tells still images from other files by extension.
 */
#include "dialogs/medialist/PlayTime.h"

#include <shlwapi.h>

CString FormatPlayTime(int position, int length) {
    CString text;
    text.Format(L"%s/%s", FormatSeconds(position).GetString(), FormatSeconds(length).GetString());
    return text;
}

BOOL IsImageFile(LPCWSTR path) {
    if (!path) return FALSE;
    // PathFindExtensionW points at the terminating null when there is no extension, so such names
    // match nothing.
    const wchar_t* extension = PathFindExtensionW(path);
    for (const wchar_t* image : {L".jpg", L".jpeg", L".bmp", L".png", L".gif", L".jpe", L".tif", L".tiff", L".wmf",
                                 L".emf"}) {
        if (EqualNoCase(extension, image)) return TRUE;
    }
    return FALSE;
}
