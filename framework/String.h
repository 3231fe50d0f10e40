// CStringT: the module's value string, UTF-16 (CString) or 8-bit (CStringA).
//
// Construction from NULL gives an empty string; Format uses the Microsoft printf
// rules of the C run-time (in a wide format "%s" takes a wide string). Case-blind
// comparison is ordinal, so the process's C locale never changes its result.
// Values are plain copies; use one object per thread or guard it.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

namespace fw {

// Left undefined on purpose of type checking: with just the wchar_t and char specialisations
// present, a CStringT method that formats, changes case or compares case-blind does not compile
// for another character type.
template <typename Ch>
struct StringTraits;

template <>
struct StringTraits<wchar_t> {
    static int FormatLength(const wchar_t* fmt, va_list args);
    static void FormatInto(wchar_t* out, size_t size, const wchar_t* fmt, va_list args);
    static int CompareNoCase(const wchar_t* a, int lenA, const wchar_t* b, int lenB);
    static void ChangeCase(wchar_t* text, size_t length, bool upper);
};

template <>
struct StringTraits<char> {
    static int FormatLength(const char* fmt, va_list args);
    static void FormatInto(char* out, size_t size, const char* fmt, va_list args);
    static int CompareNoCase(const char* a, int lenA, const char* b, int lenB);
    static void ChangeCase(char* text, size_t length, bool upper);
};

}  // namespace fw

template <typename Ch>
class CStringT {
public:
    using XCHAR = Ch;
    using PCXSTR = const Ch*;

    CStringT() = default;
    CStringT(const Ch* text) { if (text) m_text = text; }  // NOLINT: implicit like MFC
    // Takes exactly length characters, so text needs no terminator and a zero character inside the
    // range is kept. CStringT(L"abcdef", 3) holds "abc"; a length of zero or less gives an empty
    // string.
    CStringT(const Ch* text, int length) {
        if (text && length > 0) m_text.assign(text, static_cast<size_t>(length));
    }
    CStringT(Ch ch, int repeat) {
        if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
    }
    CStringT(const std::basic_string<Ch>& text) : m_text(text) {}  // NOLINT

    // The pointer holds until this string is changed or destroyed. Variadic calls such as Format
    // do not apply this conversion, so pass GetString() there.
    operator const Ch*() const { return m_text.c_str(); }  // NOLINT: as MFC
    const Ch* GetString() const { return m_text.c_str(); }
    const std::basic_string<Ch>& Str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // at() throws std::out_of_range for an index at or past the length. A negative index becomes a
    // huge size_t and throws as well.
    Ch GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    Ch operator[](int index) const { return GetAt(index); }
    void SetAt(int index, Ch ch) { m_text.at(static_cast<size_t>(index)) = ch; }

    CStringT& operator=(const Ch* text) {
        if (text) m_text = text; else m_text.clear();
        return *this;
    }
    CStringT& operator+=(const CStringT& other) { m_text += other.m_text; return *this; }
    CStringT& operator+=(const Ch* text) { if (text) m_text += text; return *this; }
    CStringT& operator+=(Ch ch) { m_text += ch; return *this; }
    void AppendChar(Ch ch) { m_text += ch; }

    // Formats into this string; a NULL or malformed format leaves it empty.
    void Format(const Ch* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        FormatV(fmt, args);
        va_end(args);
    }
    void AppendFormat(const Ch* fmt, ...) {
        // A separate string keeps the present text, which FormatV would clear, and lets an
        // argument point into this string.
        CStringT piece;
        va_list args;
        va_start(args, fmt);
        piece.FormatV(fmt, args);
        va_end(args);
        m_text += piece.m_text;
    }
    void FormatV(const Ch* fmt, va_list args) {
        // The old text goes before the arguments are read, so neither fmt nor an argument may
        // point into this string.
        m_text.clear();
        if (!fmt) return;
        va_list probe;
        // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second
        // pass.
        va_copy(probe, args);
        int length = fw::StringTraits<Ch>::FormatLength(fmt, probe);
        va_end(probe);
        if (length <= 0) return;
        // One extra character makes room for the terminator and is cut off again below. For "%d"
        // with 42 the length is 2, the buffer grows to 3, and the final size is 2.
        m_text.resize(static_cast<size_t>(length) + 1);
        fw::StringTraits<Ch>::FormatInto(&m_text[0], m_text.size(), fmt, args);
        m_text.resize(static_cast<size_t>(length));
    }

    // NULL compares as an empty string, and the result is reduced to -1, 0 or 1.
    int Compare(const Ch* other) const { return Sign(m_text.compare(Safe(other))); }
    int CompareNoCase(const Ch* other) const {
        const Ch* o = Safe(other);
        return fw::StringTraits<Ch>::CompareNoCase(m_text.c_str(), GetLength(), o, Length(o));
    }

    int Find(Ch ch, int start = 0) const {
        // A start equal to the length is accepted: a character is not found there, while an empty
        // sub matches and gives start itself.
        if (start < 0 || start > GetLength()) return -1;
        return ToIndex(m_text.find(ch, static_cast<size_t>(start)));
    }
    int Find(const Ch* sub, int start = 0) const {
        if (!sub || start < 0 || start > GetLength()) return -1;
        return ToIndex(m_text.find(sub, static_cast<size_t>(start)));
    }
    int ReverseFind(Ch ch) const { return ToIndex(m_text.rfind(ch)); }

    CStringT Left(int count) const {
        if (count <= 0) return CStringT();
        // substr stops at the end of the text, so a count beyond the length gives the whole
        // string.
        return CStringT(m_text.substr(0, static_cast<size_t>(count)));
    }
    CStringT Right(int count) const {
        if (count <= 0) return CStringT();
        // Without this the subtraction below would wrap for a count above the length. Right(2) of
        // "hello" starts at 5 - 2 = 3 and gives "lo".
        if (count >= GetLength()) return *this;
        return CStringT(m_text.substr(m_text.size() - static_cast<size_t>(count)));
    }
    CStringT Mid(int first) const { return Mid(first, GetLength()); }
    CStringT Mid(int first, int count) const {
        // A negative first moves to 0 but count is not reduced: Mid(-2, 3) of "abcdef" gives
        // "abc".
        if (first < 0) first = 0;
        // substr throws for a position past the end, so such a first returns early with an empty
        // string.
        if (count <= 0 || first >= GetLength()) return CStringT();
        return CStringT(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
    }

    CStringT& TrimLeft() {
        size_t i = 0;
        while (i < m_text.size() && IsSpace(m_text[i])) ++i;
        m_text.erase(0, i);
        return *this;
    }
    CStringT& TrimRight() {
        size_t n = m_text.size();
        while (n > 0 && IsSpace(m_text[n - 1])) --n;
        m_text.resize(n);
        return *this;
    }
    // Cutting the tail first leaves TrimLeft fewer characters to move down.
    CStringT& Trim() { return TrimRight().TrimLeft(); }

    int Replace(const Ch* from, const Ch* to) {
        // An empty search text would match at each position and the loop would not end.
        if (!from || !*from) return 0;
        // Copies, because from and to may point into this string, whose buffer changes during the
        // loop.
        std::basic_string<Ch> f(from), t(Safe(to));
        int count = 0;
        // The search resumes behind the inserted text, so a replacement that contains the search
        // text is not replaced again. "a" to "aa" in "aba" hits positions 0 and 3, gives "aabaa"
        // and returns 2.
        for (size_t pos = m_text.find(f); pos != std::basic_string<Ch>::npos;
             pos = m_text.find(f, pos + t.size())) {
            m_text.replace(pos, f.size(), t);
            ++count;
        }
        return count;
    }
    CStringT& MakeLower() {
        fw::StringTraits<Ch>::ChangeCase(m_text.data(), m_text.size(), false);
        return *this;
    }
    CStringT& MakeUpper() {
        fw::StringTraits<Ch>::ChangeCase(m_text.data(), m_text.size(), true);
        return *this;
    }

    // The buffer holds at least minLength characters and a terminator; the caller
    // writes into it and then calls ReleaseBuffer to fix the length.
    Ch* GetBuffer(int minLength = 0) {
        // Only grows. The added characters are zero, so ReleaseBuffer() finds an end even if the
        // caller writes nothing; until then GetLength reports the grown size. "ab" with minLength
        // 10 reports 10, and 2 after release.
        if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
        return m_text.data();
    }
    Ch* GetBufferSetLength(int length) {
        // Unlike GetBuffer this also shrinks, cutting the text to length; zero or less empties it.
        m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        return m_text.data();
    }
    // newLength < 0: up to the first terminator written into the buffer.
    void ReleaseBuffer(int newLength = -1) {
        size_t n = m_text.size();
        if (newLength < 0) {
            size_t i = 0;
            while (i < n && m_text[i] != Ch(0)) ++i;
            n = i;
        } else if (static_cast<size_t>(newLength) < n) {
            // A newLength above the buffer's size is ignored: releasing shortens the string or
            // leaves it as it is, but does not extend it.
            n = static_cast<size_t>(newLength);
        }
        m_text.resize(n);
    }

    friend CStringT operator+(const CStringT& a, const CStringT& b) {
        CStringT r(a); r += b; return r;
    }
    friend CStringT operator+(const CStringT& a, const Ch* b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const Ch* a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, Ch b) { CStringT r(a); r += b; return r; }
    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
    // NULL equals an empty string here, whereas EqualNoCase lets NULL equal nothing.
    friend bool operator==(const CStringT& a, const Ch* b) { return a.m_text == Safe(b); }
    friend bool operator==(const Ch* a, const CStringT& b) { return b.m_text == Safe(a); }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, const Ch* b) { return !(a == b); }
    friend bool operator!=(const Ch* a, const CStringT& b) { return !(b == a); }
    // Orders by character value, case-sensitively, in line with operator==, so strings can serve
    // as keys of ordered containers.
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_text < b.m_text; }

private:
    static const Ch* Safe(const Ch* text) {
        // Static, so the pointer Safe returns stays valid after the call.
        static const Ch empty[1] = {0};
        return text ? text : empty;
    }
    static int Length(const Ch* text) { return static_cast<int>(std::char_traits<Ch>::length(text)); }
    static int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
    static int ToIndex(size_t pos) {
        // npos must be tested before the cast, so that "not found" is a definite -1.
        return pos == std::basic_string<Ch>::npos ? -1 : static_cast<int>(pos);
    }
    // Just these six ASCII characters count as space, whatever the locale; a no-break space is not
    // trimmed.
    static bool IsSpace(Ch c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

    std::basic_string<Ch> m_text;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// 8-bit text in the given code page to UTF-16 and back. Characters the code page
// lacks become the code page's default character.
CStringW CStringFromCodePage(const char* text, UINT codePage, int length = -1);
CStringA CStringToCodePage(const wchar_t* text, UINT codePage, int length = -1);

// Names compare equal without regard to letter case, independent of the locale
// (ordinal); NULL equals nothing.
bool EqualNoCase(const wchar_t* a, const wchar_t* b);
