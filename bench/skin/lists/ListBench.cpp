// Painting and scrolling a media list of 1000 items with thumbnails, with the
// default skin: time of the first paint (placeholders; the pictures are asked
// for and decoded by the list's loader), until the pictures are in, of a full
// repaint and of a page scroll, beside the baseline of blitting the same
// visible thumbnails straight to the window, measured in the same run.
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

void Repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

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

    printf("media list of %d items, %d visible, 1060 x 740\n", kItems, visible);
    printf("  first paint (placeholders):          %8.2f ms\n", firstPaint);
    printf("  thumbnails in (and repainted):       %8.2f ms\n", picturesIn);
    printf("  full repaint:                        %8.2f ms\n", repaint);
    printf("  page scroll and repaint (%2d pages):  %8.2f ms  (target: at most 16 ms, one frame)\n", pages, scroll);
    printf("  baseline, thumbnails blitted alone:  %8.2f ms  (repaint ratio %.1f)\n", baseline,
           baseline > 0 ? repaint / baseline : 0.0);
    list.DestroyWindow();
    DestroyWindow(top);
    CMediaItem::FreeSkin();
    return 0;
}
