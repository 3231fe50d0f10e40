// CGdiObject and its kinds (CBitmap, CRgn, CFont, CBrush, CPen): one owned GDI
// object each, deleted with the wrapper.
//
// A wrapper owns the handle it created or was given by Attach; Detach hands the
// handle back to the caller. Wrappers move but never copy, so a handle has one
// owner. A handle that is still selected into a device context must not be
// deleted: restore the selection first (CSelectObject in framework/DC.h does).
// GDI objects may be used on any thread but not by two threads at once.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"

class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ object) : m_hObject(object) {}
    ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    bool IsNull() const { return m_hObject == nullptr; }

    // Takes ownership of the object, deleting the one held before (unless the same).
    bool Attach(HGDIOBJ object) {
        if (object != m_hObject) DeleteObject();
        m_hObject = object;
        return object != nullptr;
    }
    HGDIOBJ Detach() {
        HGDIOBJ object = m_hObject;
        m_hObject = nullptr;
        return object;
    }
    bool DeleteObject() {
        if (!m_hObject) return false;
        BOOL ok = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return ok != FALSE;
    }

protected:
    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    explicit CBitmap(HBITMAP bitmap) : CGdiObject(bitmap) {}
    CBitmap(CBitmap&&) = default;
    CBitmap& operator=(CBitmap&&) = default;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT: as MFC

    bool CreateCompatibleBitmap(HDC dc, int width, int height) {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    // A top-down 32-bit DIB section; bits (optional) receives its pixels, BGRA.
    bool CreateDIB32(int width, int height, void** bits = nullptr);
    bool GetBitmap(BITMAP* info) const {
        return m_hObject && ::GetObjectW(m_hObject, sizeof(BITMAP), info) == sizeof(BITMAP);
    }
    // Width and height; 0, 0 without a bitmap.
    CSize GetSize() const;
};

class CRgn : public CGdiObject {
public:
    CRgn() = default;
    explicit CRgn(HRGN region) : CGdiObject(region) {}
    CRgn(CRgn&&) = default;
    CRgn& operator=(CRgn&&) = default;

    operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT: as MFC

    bool CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    int CombineRgn(HRGN a, HRGN b, int mode) { return ::CombineRgn(*this, a, b, mode); }
    bool PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y) != FALSE; }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(*this, box); }
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    explicit CFont(HFONT font) : CGdiObject(font) {}
    CFont(CFont&&) = default;
    CFont& operator=(CFont&&) = default;

    operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT: as MFC

    bool CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    bool GetLogFont(LOGFONTW* font) const {
        return m_hObject && ::GetObjectW(m_hObject, sizeof(LOGFONTW), font) != 0;
    }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    CBrush(CBrush&&) = default;
    CBrush& operator=(CBrush&&) = default;

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT: as MFC

    bool CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    bool CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    CPen(CPen&&) = default;
    CPen& operator=(CPen&&) = default;

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT: as MFC

    bool CreatePen(int style, int width, COLORREF colour) {
        return Attach(::CreatePen(style, width, colour));
    }
};
