/*
 * Supplies the parts of the string class that depend on the character type, and the conversions
 * between 8-bit and wide text. Formatting takes two steps, FormatLength to size a buffer and
 * FormatInto to fill it; the conversions likewise ask for the length first and then write. Case
 * rules differ: Windows folds wide text, while 8-bit text has only its ASCII letters folded.
 */
#include "framework/String.h"

#include <cstring>
#include <cstdio>
#include <vector>

namespace fw {

// Counts characters without the terminator. The call uses up args, so formatting afterwards needs
// a fresh copy.
int StringTraits<wchar_t>::FormatLength(const wchar_t* fmt, va_list args) {
    return _vscwprintf(fmt, args);
}
void StringTraits<wchar_t>::FormatInto(wchar_t* out, size_t size, const wchar_t* fmt, va_list args) {
    _vsnwprintf(out, size, fmt, args);
    // The library call leaves out the terminator when the text fills the buffer; size must be at
    // least 1.
    out[size - 1] = L'\0';
}
int StringTraits<wchar_t>::CompareNoCase(const wchar_t* a, int lenA, const wchar_t* b, int lenB) {
    int r = CompareStringOrdinal(a, lenA, b, lenB, TRUE);
    return r == CSTR_LESS_THAN ? -1 : (r == CSTR_GREATER_THAN ? 1 : 0);
}

int StringTraits<char>::FormatLength(const char* fmt, va_list args) {
    return _vscprintf(fmt, args);
}
void StringTraits<char>::FormatInto(char* out, size_t size, const char* fmt, va_list args) {
    _vsnprintf(out, size, fmt, args);
    out[size - 1] = '\0';
}
int StringTraits<char>::CompareNoCase(const char* a, int lenA, const char* b, int lenB) {
    // ASCII folding only: 8-bit texts here are protocol words and file keys.
    for (int i = 0; i < lenA && i < lenB; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // After an equal start the shorter text comes first: "ab" against "ABC" gives -1.
    return lenA < lenB ? -1 : (lenA > lenB ? 1 : 0);
}

void StringTraits<wchar_t>::ChangeCase(wchar_t* text, size_t length, bool upper) {
    if (length == 0) return;
    if (upper) CharUpperBuffW(text, static_cast<DWORD>(length));
    else CharLowerBuffW(text, static_cast<DWORD>(length));
}
void StringTraits<char>::ChangeCase(char* text, size_t length, bool upper) {
    for (size_t i = 0; i < length; ++i) {
        char& c = text[i];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace fw

CStringW CStringFromCodePage(const char* text, UINT codePage, int length) {
    if (!text || length == 0) return CStringW();
    // The measured length leaves out the terminator, so the converted count n does too.
    if (length < 0) length = static_cast<int>(strlen(text));
    int n = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    if (n <= 0) return CStringW();
    CStringW result;
    MultiByteToWideChar(codePage, 0, text, length, result.GetBufferSetLength(n), n);
    return result;
}

CStringA CStringToCodePage(const wchar_t* text, UINT codePage, int length) {
    if (!text || length == 0) return CStringA();
    if (length < 0) length = static_cast<int>(wcslen(text));
    int n = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return CStringA();
    CStringA result;
    WideCharToMultiByte(codePage, 0, text, length, result.GetBufferSetLength(n), n, nullptr, nullptr);
    return result;
}

// A null text equals nothing, not even another null.
bool EqualNoCase(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return false;
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}
