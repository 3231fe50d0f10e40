// The slideshow dialog's photo strip with 50 camera-size photos (4000 x 3000
// JPEG, every other one carrying an EXIF thumbnail): its first paint and a page
// scroll (placeholders and whatever pictures are in by then), the time until
// every picture on screen is in, beside decoding the same visible photos at
// item size alone, measured in the same run. Each item asks for its picture
// when it is first drawn; the list's loader decodes it in the image loader's
// thumbnail mode on its worker threads. A last figure tells whether WIC could
// decode a JPEG without a thumbnail at a reduced scale, and what WIC costs.
#include <windows.h>

#include <gdiplus.h>
#include <wincodec.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/DC.h"
#include "framework/Image.h"
#include "host/HostServices.h"
#include "host/ModuleLoader.h"
#include "media/ImageLoader.h"
#include "res/ResourceIds.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"

namespace {

constexpr int kPhotos = 50;

std::string ReadFile(const CString& path) {
    std::string bytes;
    FILE* f = _wfopen(path, L"rb");
    if (!f) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

bool WriteFile(const CString& path, const std::string& bytes) {
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// A picture of the size with some detail, as a JPEG file.
bool MakeJpeg(const CString& path, int w, int h) {
    CBitmap bitmap;
    void* bits = nullptr;
    if (!bitmap.CreateDIB32(w, h, &bits)) return false;
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | (((x ^ y) >> 3) & 0xFF);
    return SaveJpegFile(bitmap, path);
}

void Put16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void Put32(std::string& s, unsigned v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
void Entry(std::string& s, unsigned tag, unsigned type, unsigned count, unsigned value) {
    Put16(s, tag), Put16(s, type), Put32(s, count), Put32(s, value);
}

// The JPEG with an APP1 block right after its start: IFD0 (orientation 1) and
// IFD1 holding the thumbnail JPEG, as cameras write it.
std::string WithExifThumbnail(const std::string& jpeg, const std::string& thumbnail) {
    std::string tiff = "II";
    Put16(tiff, 42);
    Put32(tiff, 8);
    Put16(tiff, 1);
    Entry(tiff, 0x0112, 3, 1, 1);
    Put32(tiff, 26);  // IFD1
    Put16(tiff, 3);
    Entry(tiff, 0x0103, 3, 1, 6);
    Entry(tiff, 0x0201, 4, 1, 68);
    Entry(tiff, 0x0202, 4, 1, static_cast<unsigned>(thumbnail.size()));
    Put32(tiff, 0);
    tiff += thumbnail;
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    std::string block = "\xFF\xE1";
    const unsigned length = static_cast<unsigned>(body.size() + 2);
    block += char((length >> 8) & 0xFF), block += char(length & 0xFF);
    return jpeg.substr(0, 2) + block + body + jpeg.substr(2);
}

template <typename T>
void Release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// The photo decoded by WIC's JPEG decoder and scaled to width x height by WIC;
// the time (-1 when WIC fails) and whether the decoder offers to decode at a
// reduced scale itself (IWICBitmapSourceTransform).
double DecodeWithWic(const CString& path, int width, int height, bool* scaledDecoding) {
    static const GUID kSourceTransform = {0x3B16811B, 0x6A43, 0x4EC9, {0xB7, 0x13, 0x3D, 0x5A, 0x0C, 0x13, 0xB9, 0x40}};
    *scaledDecoding = false;
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return -1;
    const double t = bench::NowMs();
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    IWICFormatConverter* converter = nullptr;
    IUnknown* transform = nullptr;
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * 4);
    bool ok = SUCCEEDED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                           &decoder)) &&
              SUCCEEDED(decoder->GetFrame(0, &frame));
    if (ok) *scaledDecoding = SUCCEEDED(frame->QueryInterface(kSourceTransform, reinterpret_cast<void**>(&transform)));
    ok = ok && SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
         SUCCEEDED(scaler->Initialize(frame, width, height, WICBitmapInterpolationModeFant)) &&
         SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
         SUCCEEDED(converter->Initialize(scaler, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                         WICBitmapPaletteTypeCustom)) &&
         SUCCEEDED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data()));
    const double elapsed = bench::NowMs() - t;
    Release(transform);
    Release(converter);
    Release(scaler);
    Release(frame);
    Release(decoder);
    Release(factory);
    return ok ? elapsed : -1;
}

void Repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// Serves the window's messages (the list's picture notices among them) until
// done() holds; false after 60 s.
template <typename Done>
bool ServeUntil(Done done) {
    const double start = bench::NowMs();
    while (!done()) {
        if (bench::NowMs() - start > 60000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

// Items of the list on screen at its scroll position, how many show their
// picture and how many still wait for it.
void CountVisible(const COwnerDrawList& list, int* visible, int* ready, int* loading = nullptr) {
    const CRect client = list.GetClientRect();
    int waiting = 0;
    *visible = *ready = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        CRect overlap;
        if (!overlap.IntersectRect(list.Layout().ItemRect(i, list.HPos(), list.VPos()), client)) continue;
        ++*visible;
        const auto* item = static_cast<const CMediaItem*>(list.GetItem(i));
        *ready += item->m_thumb.State() == CItemThumbnail::EState::Ready;
        waiting += item->m_thumb.State() == CItemThumbnail::EState::Loading;
    }
    if (loading) *loading = waiting;
}

// Until no item on screen waits for its picture and the repaint the pictures
// bring is done. Pictures asked for ahead (the next page) may still be on
// their way.
bool WaitForPictures(COwnerDrawList& list) {
    const bool in = ServeUntil([&] {
        int visible = 0, ready = 0, loading = 0;
        CountVisible(list, &visible, &ready, &loading);
        return loading == 0;
    });
    list.UpdateWindow();
    return in;
}

}  // namespace

int wmain() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + L"zelvio-photo-bench";
    CreateDirectoryW(folder, nullptr);
    // One camera-size photo and its thumbnail, copied 50 times; every other copy
    // carries the thumbnail in its EXIF block.
    const CString base = folder + L"\\base.jpg", small = folder + L"\\small.jpg";
    if (GetFileAttributesW(base) == INVALID_FILE_ATTRIBUTES && (!MakeJpeg(base, 4000, 3000) || !MakeJpeg(small, 160, 120))) {
        fprintf(stderr, "photo list bench: the photos could not be made\n");
        return 2;
    }
    const std::string jpeg = ReadFile(base), thumbnail = ReadFile(small);
    std::vector<CString> photos;
    for (int i = 0; i < kPhotos; ++i) {
        CString path;
        path.Format(L"%s\\photo%02d.jpg", folder.GetString(), i);
        WriteFile(path, i % 2 ? jpeg : WithExifThumbnail(jpeg, thumbnail));
        photos.push_back(path);
    }

    const CString skin = GetExecutableFolder() + L"skins\\default\\";
    CHostServicesModule services(CString(temp) + L"zelvio_photo_bench.settings");
    services.SetString(L"CurrentSkinPath", skin, 0);
    IAppSettings* settings = &services;
    CMediaItem::LoadSkin(settings);
    HWND top = CreateWindowExW(0, L"STATIC", L"photo list bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                               0, 0, 720, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    COwnerDrawList list;
    list.SetSettings(settings);
    list.SetSkinName(L"PhotoListSS");
    RECT rect = {0, 0, 670, 134};  // the strip of the slideshow dialog
    if (!top || !list.CreateInParent(&rect, top, L"", IDD_OWNER_DRAW_LIST)) {
        fprintf(stderr, "photo list bench: no window\n");
        return 2;
    }
    list.MoveWindow(rect);
    list.ShowWindow(SW_SHOW);
    // The first paint: the photos added as the dialog adds them, then painted.
    double t = bench::NowMs();
    for (int i = 0; i < kPhotos; ++i) {
        auto* item = new CMediaItem(photos[i]);
        item->m_strThumbPath = photos[i];
        list.AddItem(item, i == kPhotos - 1);
    }
    Repaint(list);
    const double firstPaint = bench::NowMs() - t;
    int visible = 0, readyAtPaint = 0, readyAfter = 0;
    CountVisible(list, &visible, &readyAtPaint);
    const bool allIn = WaitForPictures(list);
    const double firstPictures = bench::NowMs() - t;
    CountVisible(list, &visible, &readyAfter);
    // A person looks at the first page before scrolling: the next page's
    // pictures, asked for ahead, come in meanwhile.
    const double aheadStart = bench::NowMs();
    const bool aheadIn = ServeUntil([&] { return list.PendingThumbnails() == 0; });
    const double ahead = bench::NowMs() - aheadStart;

    t = bench::NowMs();
    list.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    list.UpdateWindow();
    const double scroll = bench::NowMs() - t;
    const int scrolledTo = list.HPos();
    int scrolledVisible = 0, scrolledReady = 0, readyAtScroll = 0;
    CountVisible(list, &scrolledVisible, &readyAtScroll);
    const bool scrolledIn = WaitForPictures(list);
    const double scrolledPictures = bench::NowMs() - t;
    CountVisible(list, &scrolledVisible, &scrolledReady);

    // Baseline: the same first photos decoded at item size alone, one after
    // another on one thread (what painting them in place would cost), with and
    // without their EXIF thumbnail.
    double decodeWith = 0, decodeWithout = 0;
    int with = 0, without = 0;
    for (int i = 0; i < visible; ++i) {
        t = bench::NowMs();
        HBITMAP bitmap = LoadImageBitmap(photos[i], 120, 90, false, RGB(0, 0, 0), true);
        (i % 2 ? decodeWithout : decodeWith) += bench::NowMs() - t;
        ++(i % 2 ? without : with);
        if (bitmap) DeleteObject(bitmap);
    }
    t = bench::NowMs();
    HBITMAP full = LoadImageBitmap(photos[0], 120, 90, false, RGB(0, 0, 0), false);
    const double decodeFull = bench::NowMs() - t;
    if (full) DeleteObject(full);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool wicScales = false;
    const double decodeWic = DecodeWithWic(photos[1], 120, 90, &wicScales);
    CoUninitialize();

    printf("photo strip of %d photos of 4000 x 3000, %d visible, 670 x 134, pictures decoded by the list's loader\n",
           kPhotos, visible);
    printf("  first paint:                          %8.1f ms  (target 300; %d of %d pictures in, placeholders for the rest)\n",
           firstPaint, readyAtPaint, visible);
    printf("  every visible picture in:             %8.1f ms  (%d of %d%s)\n", firstPictures, readyAfter, visible,
           allIn ? "" : ", gave up waiting");
    printf("  the next page's pictures (asked for ahead) in, after that: %.1f ms%s\n", ahead,
           aheadIn ? "" : ", gave up waiting");
    printf("  page scroll to %4d and repaint:      %8.1f ms  (target 100; %d of %d pictures in, asked for ahead)\n",
           scrolledTo, scroll, readyAtScroll, scrolledVisible);
    printf("  every picture of that page in:        %8.1f ms  (%d of %d%s)\n", scrolledPictures, scrolledReady,
           scrolledVisible, scrolledIn ? "" : ", gave up waiting");
    printf("  baseline, the %d visible photos decoded at 120 x 90 one after another: %.1f ms\n", visible,
           decodeWith + decodeWithout);
    printf("  baseline, a photo decoded at 120 x 90 in thumbnail mode: %.1f ms with an EXIF thumbnail, %.1f ms without\n",
           with ? decodeWith / with : 0.0, without ? decodeWithout / without : 0.0);
    printf("  baseline, a photo decoded whole and scaled:               %.1f ms\n", decodeFull);
    printf("  baseline, a photo without a thumbnail through WIC's decoder and scaler: %.1f ms (decoding at a reduced "
           "scale %s)\n", decodeWic, wicScales ? "offered" : "not offered");
    list.DestroyWindow();
    DestroyWindow(top);
    CMediaItem::FreeSkin();
    return 0;
}
