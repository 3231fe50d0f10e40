// GDI+ started by its first users on several threads at once, in a process
// where nothing started it before: every thread decodes and encodes.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "framework/Image.h"
#include "media/ImageLoader.h"
#include "tests/support/FramePixels.h"

namespace {

// One thread's job. The event and the counter are shared by all the jobs and owned by the test, so
// they have to outlive the threads.
struct SWork {
    CString source, output;
    HANDLE go;
    std::atomic<int>* done;
};

DWORD WINAPI DecodeAndEncode(void* param) {
    auto* work = static_cast<SWork*>(param);
    // Holding every thread here brings their first GDI+ calls as close together as possible;
    // without it, the first thread could finish the start-up before the last one exists.
    WaitForSingleObject(work->go, INFINITE);
    HBITMAP picture = LoadImageBitmap(work->source, 32, 24, true, RGB(0, 0, 0), false);
    // Counts a thread only when both the decoding and the encoding worked.
    if (picture && SaveJpegFile(picture, work->output)) ++*work->done;
    if (picture) DeleteObject(picture);
    return 0;
}

}  // namespace

TEST(GdiplusStart, FirstUseFromEightThreadsAtOnce) {
    const CString folder = frame_pixels::NewTempFolder(L"gdiplus");
    const CString source = folder + L"\\source.bmp";
    ASSERT_TRUE(frame_pixels::WriteBmp(source, 64, 48, [](int x, int) { return x < 32 ? 0xFF0000u : 0x0000FFu; }));
    // A manual-reset event, so one SetEvent lets all the waiting threads go; an auto-reset event
    // would release just one.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> done{0};
    // Sized once and never grown, because the threads keep pointers to its elements.
    std::vector<SWork> work(8);
    std::vector<HANDLE> threads;
    for (size_t i = 0; i < work.size(); ++i) {
        work[i].source = source;
        work[i].output.Format(L"%s\\out%d.jpg", folder.GetString(), static_cast<int>(i));
        work[i].go = go;
        work[i].done = &done;
        threads.push_back(CreateThread(nullptr, 0, DecodeAndEncode, &work[i], 0, nullptr));
    }
    SetEvent(go);
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, 30000);
    for (HANDLE t : threads) CloseHandle(t);
    CloseHandle(go);
    EXPECT_EQ(8, done.load());
    CImage image;
    EXPECT_TRUE(image.Load(work[7].output));
    // The width is the 32 asked of the loader, not the 64 of the source, so the file holds the
    // scaled picture.
    EXPECT_EQ(32, image.GetWidth());
}
