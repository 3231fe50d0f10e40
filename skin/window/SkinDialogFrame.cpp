// The painting side of nsSkin::CSkinDialog: the frame pieces cut from the main
// image and drawn around the window, the background, the painted strings, the
// window's shape from a mask and the controls' places inside the frame.
#include "skin/window/SkinDialog.h"

#include <algorithm>
#include <optional>

#include "framework/DC.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

namespace {

// Paints a skinned dialog's background and fits its shape and controls to the frame. LoadFrameEdge
// cuts the pieces from the main image, which must be loaded by then; OnEraseBkgnd later paints
// either one whole image, a plain colour or the frame, and then the strings. DrawFrame keeps the
// composed frame as a bitmap together with the region it covers, and rebuilds both when the
// window's size or the fill colour changes. After a resize, RelayoutControls moves the controls by
// the same frame geometry.
const COLORREF kMaskKey = RGB(255, 255, 255);
// A tolerance of 0x10, or 16, in each of the three colour bytes.
const COLORREF kTolerance = 0x101010;

}  // namespace

void CSkinDialog::SetWindowRgnFromBitmap(CBitmap* mask, const POINT* offset) {
    if (!m_hWnd || !mask) return;
    HRGN region = CreateRgnFromBitmap(*mask, kMaskKey, kTolerance);
    if (!region) return;
    // The shift must come before SetWindowRgn, because the handle may not be used once the system
    // owns it.
    if (!m_bAdvancedPanel && offset) OffsetRgn(region, offset->x, offset->y);
    SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region now
}

BOOL CSkinDialog::LoadFrameEdge(FrameEdgeKind edge, LPCWSTR value, const CDibRows* mainRows) {
    ResetFrameCache();
    if (!m_frame.LoadEdge(edge, value)) return FALSE;
    const CString mismatch = m_frame.Mismatch(edge);
    if (!mismatch.IsEmpty()) {
        CString line;
        line.Format(L"skin [%s]: %s\n", m_strSkinSection.GetString(), mismatch.GetString());
        OutputDebugStringW(line);
    }
    const FrameEdge& e = m_frame.Edge(edge);
    // A picture decoded from the skin is a DIB section and is cut from its
    // pixels; any other is cut with the window's device context.
    DIBSECTION section = {};
    const bool dib = GetObjectW(m_bmpMain, sizeof(section), &section) == sizeof(section);
    std::optional<CClientDC> windowDC;
    if (!dib) windowDC.emplace(m_hWnd);
    const HDC dc = windowDC ? windowDC->GetSafeHdc() : nullptr;
    auto cut = [&](CBitmap& target, const CRect& rect) {
        if (mainRows) {
            CBitmap piece = mainRows->Cut(rect);
            if (!piece.IsNull()) {
                target = std::move(piece);
                return;
            }
        }
        CutBitmap(dc, &target, m_bmpMain, rect);
    };
    for (int piece = 0; piece < kPieceCount; ++piece)
        if (!e.cut[piece].IsRectEmpty()) cut(m_pieces[edge][piece], e.cut[piece]);
    if (edge == kEdgeRight && !m_frame.BodyCut().IsRectEmpty()) cut(m_bmpBody, m_frame.BodyCut());
    return TRUE;
}

void CSkinDialog::GetSkinClientRect(RECT* out) const {
    ::GetClientRect(m_hWnd, out);
    // Only window type 0 gives up room to the frame. With edges of 8 left, 30 top, 8 right and 8
    // bottom, a client area of 800 by 600 becomes (8, 30, 792, 592).
    if (m_nWindowType == 0) {
        out->left += m_frame.Left();
        out->top += m_frame.Top();
        out->right -= m_frame.Right();
        out->bottom -= m_frame.Bottom();
    }
}

void CSkinDialog::TileBitmap(HBITMAP bitmap, const RECT& rect, HDC dc) {
    CRect area(rect);
    BITMAP info = {};
    if (area.IsRectEmpty() || !bitmap || GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return;
    const int bw = info.bmWidth, bh = info.bmHeight;
    if (bw <= 0 || bh <= 0) return;
    // A bitmap larger than the area in both directions needs no tiling and is drawn once.
    if (bw > area.Width() && bh > area.Height()) {
        DrawBitmap(dc, bitmap, &area, FALSE);
        return;
    }
    // The cells from the top-left corner on, each a copy of the bitmap's top-left
    // part: on a memory DC the first cell is drawn and the drawn part copied
    // onto the rest, doubling each time; elsewhere each cell is drawn.
    const CRect first(area.left, area.top, std::min<LONG>(area.left + bw, area.right),
                      std::min<LONG>(area.top + bh, area.bottom));
    if (GetObjectType(dc) == OBJ_MEMDC) {
        DrawBitmap(dc, bitmap, &first, FALSE);
        // For an area 100 wide and a bitmap 30 wide, done goes 30, 60, 100: the second copy is cut
        // to the 40 that are left.
        for (int done = first.Width(); done < area.Width();) {
            const int part = std::min(done, area.Width() - done);
            BitBlt(dc, area.left + done, area.top, part, first.Height(), dc, area.left, area.top, SRCCOPY);
            done += part;
        }
        // The first row is complete by now, so whole rows are copied downwards in the same
        // doubling way.
        for (int done = first.Height(); done < area.Height();) {
            const int part = std::min(done, area.Height() - done);
            BitBlt(dc, area.left, area.top + done, area.Width(), part, dc, area.left, area.top, SRCCOPY);
            done += part;
        }
        return;
    }
    // On a window's DC the drawn part is no reliable source, since covered pixels cannot be read
    // back, so each cell comes from the bitmap itself.
    CMemDC memory(dc);
    CSelectObject sel(memory, bitmap);
    for (int x = area.left; x < area.right; x += bw)
        for (int y = area.top; y < area.bottom; y += bh)
            BitBlt(dc, x, y, std::min<LONG>(bw, area.right - x), std::min<LONG>(bh, area.bottom - y), memory, 0, 0,
                   SRCCOPY);
}

// Draws the frame for the given window size and returns in painted the region it covered. When the
// layout yields no steps, painted is left without a region, which DrawFrame takes as nothing to
// draw.
void CSkinDialog::ComposeFrame(HDC dc, CSize window, CRgn& painted) {
    painted.DeleteObject();
    CFrameGeometry::DrawStep steps[32];
    const int n = m_frame.LayoutFrame(window, steps, 32);
    if (n <= 0) return;
    // Starts as an empty region, to which each painted area is added.
    painted.CreateRectRgn(0, 0, 0, 0);
    auto paint = [&](const RECT& area) {
        CRgn part;
        part.CreateRectRgn(area.left, area.top, area.right, area.bottom);
        painted.CombineRgn(painted, part, RGN_OR);
    };
    for (int i = 0; i < n; ++i) {
        HBITMAP piece = m_pieces[steps[i].edge][steps[i].piece];
        if (steps[i].tile) {
            TileBitmap(piece, steps[i].area, dc);
        } else if (piece) {
            DrawBitmap(dc, piece, &steps[i].area, FALSE);
        }
        // A step without a bitmap stays out of the region, so DrawFrame leaves that spot of the
        // window untouched.
        if (piece) paint(steps[i].area);
    }
    const CRect inside(m_frame.Left(), m_frame.Top(), window.cx - m_frame.Right(), window.cy - m_frame.Bottom());
    if (m_crOtherColor != CLR_INVALID) {
        // The body of the design at its place, on the colour that fills the rest.
        CDC(dc).FillSolidRect(inside, m_crOtherColor);
        if (!m_bmpBody.IsNull()) DrawBitmap(dc, m_bmpBody, &inside, FALSE);
        paint(inside);
    } else if (!m_bmpBody.IsNull()) {
        // No colour: the body repeats from its place, so nothing inside is left unpainted.
        TileBitmap(m_bmpBody, inside, dc);
        paint(inside);
    }
}

void CSkinDialog::ResetFrameCache() {
    m_bmpFrameCache.DeleteObject();
    m_rgnFrameCache.DeleteObject();
    // The zero size matches no window that DrawFrame paints, since it returns early for empty
    // ones.
    m_frameCacheSize = CSize();
}

void CSkinDialog::DrawFrame(HDC dc) {
    CWindowDC own(m_hWnd);
    if (!dc) dc = own;
    // The whole window is measured, not the client area.
    const CSize window = GetWindowRect().Size();
    if (window.cx <= 0 || window.cy <= 0) return;
    if (m_bmpFrameCache.IsNull() || m_frameCacheSize != window || m_frameCacheColour != m_crOtherColor) {
        ResetFrameCache();
        CMemDC memory(dc);
        if (!m_bmpFrameCache.CreateCompatibleBitmap(dc, window.cx, window.cy)) {
            CRgn painted;
            ComposeFrame(dc, window, painted);  // no memory for the picture: straight onto the window
            return;
        }
        // This selection must end with the block: a bitmap can be selected into only one DC at a
        // time, and the copy below selects it again.
        CSelectObject sel(memory, m_bmpFrameCache);
        ComposeFrame(memory, window, m_rgnFrameCache);
        m_frameCacheSize = window;
        m_frameCacheColour = m_crOtherColor;
    }
    if (m_rgnFrameCache.IsNull()) return;  // the frame draws nothing
    CSaveDC saved(dc);
    // Parts of the cached bitmap that nothing was drawn on have undefined content; the clip keeps
    // them off the window. The saved DC state brings the caller's clipping back.
    ExtSelectClipRgn(dc, m_rgnFrameCache, RGN_AND);
    CMemDC memory(dc);
    CSelectObject sel(memory, m_bmpFrameCache);
    BitBlt(dc, 0, 0, window.cx, window.cy, memory, 0, 0, SRCCOPY);
}

void CSkinDialog::DrawStrings(HDC dc) {
    for (const auto& s : m_strings) {
        CRect rect(s->rect);
        // Strings without a background of their own, and all strings of window type 1, are written
        // directly over what is already painted. The others are put together in memory and copied
        // in one step, which avoids flicker.
        if (m_nWindowType == 1 || s->background.IsNull()) {
            CSaveDC saved(dc);
            CSelectObject font(dc, s->font);
            SetTextColor(dc, s->colour);
            SetBkMode(dc, TRANSPARENT);
            DrawTextW(dc, s->text, s->text.GetLength(), &rect, s->format);
            continue;
        }
        CMemDC memory(dc);
        CSelectObject background(memory, s->background);
        CSelectObject font(memory, s->font);
        SetTextColor(memory, s->colour);
        SetBkMode(memory, TRANSPARENT);
        // The memory DC starts at the string's own corner: a rect of (10, 20, 110, 40) becomes (0,
        // 0, 100, 20).
        CRect inner(0, 0, rect.Width(), rect.Height());
        DrawTextW(memory, s->text, s->text.GetLength(), &inner, s->format);
        BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
    }
}

BOOL CSkinDialog::OnEraseBkgnd(HDC dc) {
    if (m_nWindowType == 1) {
        CRect client = GetClientRect();
        // The image without a panel is used only when the advanced panel is off and such an image
        // was loaded; otherwise the main image serves.
        HBITMAP image = (!m_bAdvancedPanel && !m_bmpNormalNoPanel.IsNull()) ? m_bmpNormalNoPanel : m_bmpMain;
        if (image) DrawBitmap(dc, image, &client, FALSE);
    } else if (m_bmpMain.IsNull()) {
        CRect window = GetWindowRect();
        CMemDC memory(dc);
        CBitmap plain;
        plain.CreateCompatibleBitmap(dc, window.Width(), window.Height());
        CSelectObject sel(memory, plain);
        memory.FillSolidRect(0, 0, window.Width(), window.Height(), m_crBkColor);
        BitBlt(dc, 0, 0, window.Width(), window.Height(), memory, 0, 0, SRCCOPY);
    } else {
        DrawFrame(dc);
    }
    // The strings come last, as the background would cover them.
    DrawStrings(dc);
    // TRUE tells Windows that the background is done, so it does not erase over it.
    return TRUE;
}

// Each place is worked out from the control's rectangle in the skin, not from where it is now, so
// repeated resizing adds up no rounding errors. Controls without a window are passed over.
template <typename Control>
void CSkinDialog::PlaceControls(const std::vector<std::unique_ptr<Control>>& controls, CSize window) {
    for (const auto& control : controls) {
        if (!control->m_hWnd) continue;
        CRect out = m_frame.MapControlRect(control->m_rcSkin, window);
        // With no flags set, the null handle means HWND_TOP, so each control placed rises to the
        // top of the z-order.
        control->SetWindowPos(nullptr, out.left, out.top, out.Width(), out.Height(), 0);
        control->Invalidate(TRUE);
    }
}

void CSkinDialog::RelayoutControls() {
    // Progress bars and painted strings keep their places.
    const CSize window = GetWindowRect().Size();
    // The order of these calls also settles the stacking: where controls overlap, those placed
    // later end up above, labels last.
    PlaceControls(m_buttons, window);
    PlaceControls(m_sliders, window);
    PlaceControls(m_edits, window);
    for (const auto& list : m_listBoxes) list->FitBackground();
    PlaceControls(m_listBoxes, window);
    PlaceControls(m_comboBoxes, window);
    PlaceControls(m_labels, window);
}

}  // namespace nsSkin
