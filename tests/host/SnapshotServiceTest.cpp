// The host's snapshot service with the real Windows ffmpeg, alone and behind the
// module's snapshot worker, on media made by Debian's ffmpeg for the run.
#include <gtest/gtest.h>

#include "framework/GdiObject.h"
#include "host/SnapshotService.h"
#include "media/ImageLoader.h"
#include "media/SnapshotWorker.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ReadyWindow.h"

namespace {

// Joins the parts without adding a separator, so BinFolder must end in a backslash for the path to
// come out right.
CString Media(const wchar_t* name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

TEST(SnapshotService, WritesTheFrameAsAJpeg) {
    CSnapshotService service;
    // These two checks end the test early, so a missing program or media set shows up as such and
    // not as a failed snapshot.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(service.ProgramPath())) << "no ffmpeg.exe beside the host";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(Media(L"av.mp4")));
    struct Case { const wchar_t* media; float seconds; int width, height; };
    const Case cases[] = {{L"av.mp4", 1.5f, 320, 240}, {L"clip.avi", 0.0f, 160, 120},
                          {L"vid\x00E9o \x00FC.mp4", 1.0f, 176, 144}};
    // The accented output name is used for each case, so both sides of the ffmpeg command line
    // have to carry non-ASCII characters.
    for (const auto& c : cases) {
        CString jpeg = image_files::TempPath(L"frame \x00E9.jpg");
        ASSERT_EQ(S_OK, service.TakeSnapshot(Media(c.media), jpeg, c.seconds, 0)) << c.media;
        CBitmap picture(LoadImageBitmap(jpeg, c.width, c.height, false, 0, false));
        EXPECT_FALSE(picture.IsNull()) << c.media;
        // FF D8 is the marker that opens a JPEG. The loader reads other formats too, so decoding
        // alone would not prove the file's kind.
        EXPECT_EQ(0u, image_files::ReadAll(jpeg).find("\xFF\xD8")) << c.media;
    }
}

TEST(SnapshotService, ReportsFailureWhenFfmpegFails) {
    CSnapshotService service;
    CString jpeg = image_files::TempPath(L"never.jpg");
    EXPECT_HRESULT_FAILED(service.TakeSnapshot(Media(L"text.txt"), jpeg, 1.0f, 0));
    // A failed run must not leave a file at the output path.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(jpeg));
    EXPECT_HRESULT_FAILED(service.TakeSnapshot(Media(L"no such file.mp4"), jpeg, 1.0f, 0));
    EXPECT_EQ(E_INVALIDARG, service.TakeSnapshot(nullptr, jpeg, 1.0f, 0));
    CSnapshotService missing(L"C:\\no\\ffmpeg.exe");
    EXPECT_HRESULT_FAILED(missing.TakeSnapshot(Media(L"av.mp4"), jpeg, 1.0f, 0));
}

TEST(SnapshotService, ThumbnailsThroughTheWorker) {
    CReadyWindow window;
    CSnapshotService service;
    // Declared last, the worker is destroyed first, while the service it points to and the window
    // it reports to still exist.
    CSnapshotWorker worker;
    worker.SetService(&service);
    CString jpeg = image_files::TempPath(L"worker.jpg");
    // Removes what an earlier run may have left, so the existence check at the end can only be met
    // by this job.
    DeleteFileW(jpeg);
    worker.AddJob(10001, Media(L"av.mp4"), jpeg, 2.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    window.PumpUntil(1, 30000);
    worker.Stop();
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_EQ(10001, window.reports[0].id);
    EXPECT_STREQ(jpeg.GetString(), window.reports[0].path.GetString());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(jpeg));
}

}  // namespace
