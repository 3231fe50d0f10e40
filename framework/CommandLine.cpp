/*
 * Appends one argument to a command line, quoting and escaping it only where plain text would be
 * split or lost.
 */
#include "framework/CommandLine.h"

void AppendCommandLineArgument(CString& line, const wchar_t* arg) {
    if (!line.IsEmpty()) line += L' ';
    const wchar_t* text = arg ? arg : L"";
    if (*text && !wcspbrk(text, L" \t\n\v\"")) {
        line += text;
        return;
    }
    line += L'"';
    for (const wchar_t* p = text;; ++p) {
        int slashes = 0;
        while (*p == L'\\') { ++slashes; ++p; }
        if (!*p) {
            // Backslashes before the closing quote are doubled.
            line += CString(L'\\', slashes * 2);
            break;
        }
        if (*p == L'"') {
            // One backslash before a quote gives 1 * 2 + 1 = 3 backslashes, then the quote.
            line += CString(L'\\', slashes * 2 + 1);
            line += L'"';
        } else {
            line += CString(L'\\', slashes);
            line += *p;
        }
    }
    line += L'"';
}
