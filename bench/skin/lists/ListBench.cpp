// Painting and scrolling a media list of 1000 items with thumbnails, with the
// default skin: time of the first paint (placeholders; the pictures are asked
// for and decoded by the list's loader), until the pictures are in, of a full
// repaint and of a page scroll, beside the baselines measured in the same run:
// the same visible thumbnails blitted straight to the window, and a page scroll
// of a plain window of the list's size with a system scroll bar, scrolled as
// the list scrolls (its scroll bar's position set and redrawn, the content
// scrolled, the window repainted) and painted by blitting the thumbnails of its
// visible cells, with the scroll bar's redraw alone beside it.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/DC.h"
#include "host/HostServices.h"
#include "host/ModuleLoader.h"
#include "media/ImageLoader.h"
#include "res/ResourceIds.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"

namespace {

constexpr int kItems = 1000;
constexpr int kRounds = 20;

// RDW_UPDATENOW has the window painted before the call returns, so a clock read around it covers
// the painting; invalidating alone would only leave a paint pending.
void Repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// The plain window: its cells, the picture it blits into each and its position.
struct SPlainList {
    const COwnerDrawList* like = nullptr;
    HBITMAP picture = nullptr;
    int position = 0;
};
SPlainList g_plain;

LRESULT CALLBACK PlainListProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        CMemDC memory(dc);
        CSelectObject selected(memory, g_plain.picture);
        for (int i = 0; i < kItems; ++i) {
            const CRect cell = g_plain.like->Layout().ItemRect(i, 0, g_plain.position);
            CRect overlap;
            if (overlap.IntersectRect(cell, ps.rcPaint)) BitBlt(dc, cell.left + 4, cell.top + 4, 120, 90, memory, 0, 0, SRCCOPY);
        }
        EndPaint(window, &ps);
        return 0;
    }
    case WM_VSCROLL: {
        RECT client;
        GetClientRect(window, &client);
        const int page = client.bottom - client.top;
        g_plain.position += page;
        SetScrollPos(window, SB_VERT, g_plain.position, TRUE);
        ScrollWindow(window, 0, -page, nullptr, nullptr);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    default:
        return DefWindowProcW(window, msg, wp, lp);
    }
}

// Page scrolls of the plain window and its scroll bar's redraw alone, each a mean
// over kRounds, in milliseconds.
struct SPlainScroll {
    double page = 0, scrollBar = 0;
};
SPlainScroll TimePlainScroll(HWND parent, const COwnerDrawList& like, HBITMAP picture, int extent) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainListProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZelvioPlainListBench";
    RegisterClassW(&wc);
    g_plain = {&like, picture, 0};
    const CRect size = like.GetWindowRect();
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, size.Width(),
                                  size.Height(), parent, nullptr, wc.hInstance, nullptr);
    SPlainScroll figures;
    if (!window) return figures;
    RECT client;
    GetClientRect(window, &client);
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, extent, static_cast<UINT>(client.bottom), 0, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    UpdateWindow(window);
    double t = bench::NowMs();
    for (int i = 0; i < kRounds; ++i) {
        SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(window);
    }
    figures.page = (bench::NowMs() - t) / kRounds;
    t = bench::NowMs();
    for (int i = 0; i < kRounds; ++i) SetScrollPos(window, SB_VERT, (i + 1) * client.bottom, TRUE);
    figures.scrollBar = (bench::NowMs() - t) / kRounds;
    DestroyWindow(window);
    return figures;
}

}  // namespace

int wmain() {
    const CString skin = GetExecutableFolder() + L"skins\\default\\";
    const CString thumb = skin + L"ItemPlaceholder.bmp";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CHostServicesModule services(CString(temp) + L"zelvio_list_bench.settings");
    services.SetString(L"CurrentSkinPath", skin, 0);
    IAppSettings* settings = &services;
    CMediaItem::LoadSkin(settings);

    HWND top = CreateWindowExW(0, L"STATIC", L"list bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                               1100, 800, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    COwnerDrawList list;
    list.SetSettings(settings);
    list.SetSkinName(L"MergeListView");
    RECT rect = {0, 0, 1060, 740};
    if (!top || !list.CreateInParent(&rect, top, L"", IDD_OWNER_DRAW_LIST)) {
        fprintf(stderr, "list bench: no window\n");
        return 2;
    }
    list.MoveWindow(rect);
    list.ShowWindow(SW_SHOW);
    for (int i = 0; i < kItems; ++i) {
        CString path;
        path.Format(L"C:\\media\\clip %04d.avi", i);
        auto* item = new CMediaItem(path);
        item->m_strThumbPath = thumb;
        list.AddItem(item, i == kItems - 1);
    }

    double t = bench::NowMs();
    Repaint(list);
    const double firstPaint = bench::NowMs() - t;
    while (list.PendingThumbnails() > 0 && bench::NowMs() - t < 60000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    list.UpdateWindow();
    const double picturesIn = bench::NowMs() - t;

    t = bench::NowMs();
    for (int i = 0; i < kRounds; ++i) Repaint(list);
    const double repaint = (bench::NowMs() - t) / kRounds;

    int pages = 0;
    t = bench::NowMs();
    while (pages < kRounds && list.VPos() + list.GetClientRect().Height() < list.VExtent()) {
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        list.UpdateWindow();
        ++pages;
    }
    const double scroll = pages ? (bench::NowMs() - t) / pages : 0.0;

    // Baseline: the visible thumbnails blitted straight to the window.
    CBitmap picture;
    LoadThumbnailBitmap(picture, thumb, 120, 90);
    int visible = 0;
    const CRect client = list.GetClientRect();
    for (int i = 0; i < kItems; ++i) {
        CRect overlap;
        if (overlap.IntersectRect(list.Layout().ItemRect(i, 0, 0), client)) ++visible;
    }
    t = bench::NowMs();
    for (int r = 0; r < kRounds; ++r) {
        CClientDC dc(list);
        CMemDC memory(dc);
        CSelectObject selected(memory, picture);
        for (int i = 0; i < visible; ++i) {
            const CRect cell = list.Layout().ItemRect(i, 0, 0);
            dc.BitBlt(cell.left + 4, cell.top + 4, 120, 90, memory, 0, 0);
        }
        GdiFlush();
    }
    const double baseline = (bench::NowMs() - t) / kRounds;
    list.ShowWindow(SW_HIDE);  // the plain window takes its place
    const SPlainScroll plain = TimePlainScroll(top, list, picture, list.VExtent());

    printf("media list of %d items, %d visible, 1060 x 740\n", kItems, visible);
    printf("  first paint (placeholders):          %8.2f ms\n", firstPaint);
    printf("  thumbnails in (and repainted):       %8.2f ms\n", picturesIn);
    printf("  full repaint:                        %8.2f ms\n", repaint);
    printf("  page scroll and repaint (%2d pages):  %8.2f ms  (target: at most 16 ms, one frame)\n", pages, scroll);
    printf("  baseline, thumbnails blitted alone:  %8.2f ms  (repaint ratio %.1f)\n", baseline,
           baseline > 0 ? repaint / baseline : 0.0);
    printf("  baseline, a plain window's page scroll, thumbnails blitted: %.2f ms  (scroll ratio %.1f)\n", plain.page,
           plain.page > 0 ? scroll / plain.page : 0.0);
    printf("    of which its system scroll bar's redraw alone:            %.2f ms\n", plain.scrollBar);
    list.DestroyWindow();
    DestroyWindow(top);
    CMediaItem::FreeSkin();
    return 0;
}
