// Device contexts: CDC (a borrowed HDC with the drawing calls the skin uses) and
// the owning kinds CMemDC, CClientDC, CWindowDC and CPaintDC, which release their
// DC on destruction; CSelectObject and CSaveDC, scoped selections that put back
// what was selected before.
//
// A DC is used on the thread that made it. Declare a CSelectObject after the DC
// and the object it selects, so that the selection ends first.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    operator HDC() const { return m_hDC; }  // NOLINT: as MFC
    HDC GetSafeHdc() const { return m_hDC; }

    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int w, int h, COLORREF colour) {
        FillSolidRect(CRect(x, y, x + w, y + h), colour);
    }
    bool BitBlt(int x, int y, int w, int h, HDC source, int sx, int sy, DWORD rop = SRCCOPY) {
        return ::BitBlt(m_hDC, x, y, w, h, source, sx, sy, rop) != FALSE;
    }
    bool StretchBlt(int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
                    DWORD rop = SRCCOPY) {
        return ::StretchBlt(m_hDC, x, y, w, h, source, sx, sy, sw, sh, rop) != FALSE;
    }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int DrawText(const wchar_t* text, int length, RECT* rect, UINT format) {
        return ::DrawTextW(m_hDC, text, length, rect, format);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

protected:
    HDC m_hDC = nullptr;
};

// A memory DC compatible with another DC (or the screen); deleted with the object.
class CMemDC : public CDC {
public:
    explicit CMemDC(HDC compatibleWith = nullptr) : CDC(::CreateCompatibleDC(compatibleWith)) {}
    ~CMemDC() override {
        if (m_hDC) ::DeleteDC(m_hDC);
    }
};

// A DC taken from a window by GetDC or GetWindowDC and released with the object.
class CReleasedDC : public CDC {
public:
    ~CReleasedDC() override {
        if (m_hDC) ::ReleaseDC(m_window, m_hDC);
    }

protected:
    CReleasedDC(HWND window, HDC dc) : CDC(dc), m_window(window) {}

private:
    HWND m_window;
};

// The client-area DC of a window (or of the screen for NULL).
class CClientDC : public CReleasedDC {
public:
    explicit CClientDC(HWND window) : CReleasedDC(window, ::GetDC(window)) {}
};

// The whole-window DC, frame included.
class CWindowDC : public CReleasedDC {
public:
    explicit CWindowDC(HWND window) : CReleasedDC(window, ::GetWindowDC(window)) {}
};

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND window) : m_window(window) { m_hDC = ::BeginPaint(window, &m_ps); }
    ~CPaintDC() override { ::EndPaint(m_window, &m_ps); }
    const PAINTSTRUCT& Paint() const { return m_ps; }

private:
    HWND m_window;
    PAINTSTRUCT m_ps = {};
};

// Selects an object into a DC and selects the previous one back on destruction.
// Selecting a NULL object (or into a NULL DC) does nothing and restores nothing.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(dc && object ? ::SelectObject(dc, object) : nullptr) {
        if (m_previous == HGDI_ERROR) m_previous = nullptr;
    }
    ~CSelectObject() {
        if (m_previous) ::SelectObject(m_dc, m_previous);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    bool Selected() const { return m_previous != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// SaveDC on construction, RestoreDC on destruction.
class CSaveDC {
public:
    explicit CSaveDC(HDC dc) : m_dc(dc), m_saved(dc ? ::SaveDC(dc) : 0) {}
    ~CSaveDC() {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }
    CSaveDC(const CSaveDC&) = delete;
    CSaveDC& operator=(const CSaveDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};
