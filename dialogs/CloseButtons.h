// The buttons that end a modal editing dialog (the clip and effects dialogs):
// "BtnOK" ends it with OK, "BtnCancel" and the frame's "Close" with cancel, the
// names compared without regard to case. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/String.h"

// Runs ok or cancel when name is a close button's; false, running nothing, for
// any other name (NULL included).
template <class Ok, class Cancel>
bool RunCloseButton(LPCWSTR name, Ok&& ok, Cancel&& cancel) {
    if (EqualNoCase(name, L"BtnOK")) {
        ok();
        return true;
    }
    if (EqualNoCase(name, L"BtnCancel") || EqualNoCase(name, L"Close")) {
        cancel();
        return true;
    }
    return false;
}
