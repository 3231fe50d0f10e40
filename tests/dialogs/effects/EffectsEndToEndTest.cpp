// The effects dialog from the host's first call to its last: the built module
// inside the project's host, the default skin, the real player through its
// bridge, generated videos and a subtitle file made here. Each test runs in a
// process of its own (the command table and the id counter are process-wide).
#include "tests/dialogs/effects/EffectsEndToEnd.h"

namespace {

using effects_e2e::CDialogScript;
using effects_e2e::EffectsEndToEnd;
using effects_e2e::Media;

// The runs below share the one view that SetUp creates, and each starts from what the run before
// left in the record, so their order matters: the first stores entries, the second must keep them,
// the third must show none of them.
TEST_F(EffectsEndToEnd, OkStoresTheCropTheWatermarkAndTheSubtitle) {
    const CString file = Media(L"plain640x360.mp4");
    SSubtitleEntry subtitle;
    subtitle.m_nId = 7;
    subtitle.m_strFile = file;
    subtitle.m_strSubtitle = srtPath;
    subtitle.m_nVertPos = 40;
    // The entry is put in before the run and names the same file, so the run has to edit it
    // instead of adding a second; the count of one and the change from 40 to 75 below check that.
    record->Subtitles().push_back(subtitle);
    // Edit calls this outer lambda before it starts the script, and the steps run later, inside
    // the modal EditFileEffects call. Their by-reference captures may therefore name variables of
    // the test, which outlive the call, but not locals of the outer lambda, which has already
    // returned.
    const HRESULT hr = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.Do("a centred 320x180 crop", [&] { Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"320x180")); })
            .Do("the watermark text", [&] { Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"Hello")); })
            .Do("the watermark's place", [&] { Run(L"WatermarkPos", 0, 25, 50); })
            .Do("the subtitle line", [&] { Run(L"VertPosProgress", 75); })
            .WaitUntil("the panel shows the crop", [&] { return Text(L"CropWidth") == L"320"; })
            .Do("the dialog looks finished", [&] { CheckPicture(testing_support::FindThreadDialog(
                    [](HWND w) { return testing_support::FindControlByCaption(w, L"OK") != nullptr; })); });
    }, L"OK");
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, record->Crops().size());
    const SCropEntry& crop = record->Crops()[0];
    EXPECT_EQ(file, crop.m_strFile);
    // The record held no crop, so this id was given out during the run.
    EXPECT_GE(crop.m_nId, 20000);
    // The third and fourth numbers are margins, not coordinates of the right and bottom edges:
    // (640 - 320) / 2 = 160 on either side and (360 - 180) / 2 = 90 above and below.
    ExpectCrop(crop, 160, 90, 160, 90, 320, 180);
    ASSERT_EQ(1u, record->Watermarks().size());
    const SWatermarkEntry& watermark = record->Watermarks()[0];
    EXPECT_EQ(CString(L"Hello"), watermark.m_strText);
    // Run handed these over as the command's m_data (25) and m_nExtra (50), with m_value left at
    // 0.
    EXPECT_EQ(25, watermark.m_nHorzPos);
    EXPECT_EQ(50, watermark.m_nVertPos);
    // Integer division truncates toward zero at both steps: 595 / 2 = 297, 160 - 297 = -137, -137
    // / 9 = -15, doubled -30. Rounding down instead would give -32.
    EXPECT_EQ(-30, watermark.m_nX);  // 2 * ((160 - (640 - 45) / 2) / 9)
    ASSERT_EQ(1u, record->Subtitles().size());
    EXPECT_EQ(srtPath, record->Subtitles()[0].m_strSubtitle);
    EXPECT_EQ(75, record->Subtitles()[0].m_nVertPos);

    // Reopened, the panel shows the stored crop; OK without touching it keeps it exactly.
    CString left, top, width, height;
    const HRESULT again = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.WaitUntil("the stored crop is shown", [&] { return Text(L"CropWidth") == L"320"; })
            .Do("read the panel", [&] {
                // The texts are copied while the dialog is open and compared once Edit has
                // returned.
                left = Text(L"CropLeft");
                top = Text(L"CropTop");
                width = Text(L"CropWidth");
                height = Text(L"CropHeight");
            });
    }, L"OK");
    EXPECT_EQ(S_OK, again);
    EXPECT_EQ(CString(L"160"), left);
    EXPECT_EQ(CString(L"90"), top);
    EXPECT_EQ(CString(L"320"), width);
    EXPECT_EQ(CString(L"180"), height);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 160, 90, 160, 90, 320, 180);

    // The crop, watermark and subtitle commands reach a dialog without a window
    // and without entries now: nothing changes, nothing breaks.
    Run(L"CmbGeneralsSize", 0, reinterpret_cast<INT_PTR>(L"Default"));
    // Applied to the record, this size would turn the margins into 160 and 60, which the crop
    // check below would catch.
    Run(L"CmbGeneralsSize", 2, reinterpret_cast<INT_PTR>(L"320x240"));
    EXPECT_EQ(S_OK, exec->Execute(L"Restore", 0, nullptr));
    EXPECT_EQ(S_OK, exec->Execute(L"KeepAspect", 0, nullptr));
    Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"Late"));
    Run(L"VertPosProgress", 10);
    ExpectCrop(record->Crops()[0], 160, 90, 160, 90, 320, 180);
    EXPECT_EQ(CString(L"Hello"), record->Watermarks()[0].m_strText);

    // A record given up after the run leaves nothing behind in the dialog: the
    // next run edits the new record only.
    record->Release();
    // The fixture's own pointer is reused, so TearDown releases the new record. The references
    // crop and watermark above belong to the released one and must not be used from here on.
    ASSERT_EQ(S_OK, zelvio->CreateEditingInfo(&record));
    const HRESULT fresh = Edit(file, L"640x360", [&](CDialogScript& script) {
        // The earlier crop was 320 wide too, so only the height tells this one from it.
        script.Do("a crop", [&] { Run(L"CmbGeneralsSize", 2, reinterpret_cast<INT_PTR>(L"320x240")); })
            .WaitUntil("the panel shows it", [&] { return Text(L"CropWidth") == L"320" && Text(L"CropHeight") == L"240"; });
    }, L"OK");
    EXPECT_EQ(S_OK, fresh);
    ASSERT_EQ(1u, record->Crops().size());
    // Centred again: (640 - 320) / 2 = 160 and (360 - 240) / 2 = 60.
    ExpectCrop(record->Crops()[0], 160, 60, 160, 60, 320, 240);
    // The run set neither a watermark text nor a subtitle, and OK leaves no empty entries for
    // them.
    EXPECT_TRUE(record->Watermarks().empty());
    EXPECT_TRUE(record->Subtitles().empty());
}

TEST_F(EffectsEndToEnd, CancelPutsBackWhatTheEntriesHeld) {
    const CString file = Media(L"plain640x360.mp4");
    SCropEntry crop;
    crop.m_nId = 5;
    crop.m_strFile = file;
    // Margins and size add up to the video: 64 + 512 + 64 = 640 and 36 + 288 + 36 = 360.
    crop.m_nLeft = 64, crop.m_nTop = 36, crop.m_nRight = 64, crop.m_nBottom = 36, crop.m_nWidth = 512,
    crop.m_nHeight = 288;
    record->Crops().push_back(crop);
    SWatermarkEntry watermark(6);
    watermark.m_strFile = file;
    watermark.m_strText = L"Old";
    watermark.m_nHorzPos = 10;
    watermark.m_nVertPos = 20;
    record->Watermarks().push_back(watermark);
    const HRESULT hr = Edit(file, L"640x360", [&](CDialogScript& script) {
        // The edits wait until the stored crop has been loaded, and Cancel waits until the new
        // crop shows. Without the second wait the test could pass because the edits had not
        // arrived yet, not because they were undone.
        script.WaitUntil("the stored crop is shown", [&] { return Text(L"CropWidth") == L"512"; })
            .Do("another crop", [&] { Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"320x180")); })
            .Do("another text", [&] { Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"New")); })
            .Do("another place", [&] { Run(L"WatermarkPos", 0, 60, 70); })
            .WaitUntil("the panel shows the new crop", [&] { return Text(L"CropWidth") == L"320"; });
    }, L"Cancel");
    EXPECT_EQ(E_ABORT, hr);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 64, 36, 64, 36, 512, 288);
    ASSERT_EQ(1u, record->Watermarks().size());
    EXPECT_EQ(CString(L"Old"), record->Watermarks()[0].m_strText);
    EXPECT_EQ(10, record->Watermarks()[0].m_nHorzPos);
    EXPECT_EQ(20, record->Watermarks()[0].m_nVertPos);
    EXPECT_TRUE(record->Subtitles().empty()) << "the subtitle entry this run added goes";
}

// The player reports this 720x576 video as 1024x576, so the panel works in output pixels while the
// record keeps source pixels. Only the horizontal values are scaled; the height is the same in
// both.
TEST_F(EffectsEndToEnd, AScaledPlayerOutputStoresTheCropInSourcePixels) {
    const CString file = Media(L"wide720x576.mp4");
    const HRESULT hr = Edit(file, L"1024x576", [&](CDialogScript& script) {
        script.Do("a centred crop of half the output", [&] {
                  Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"512x288"));
              })
            .WaitUntil("the panel shows it in output pixels", [&] {
                return Text(L"CropLeft") == L"256" && Text(L"CropWidth") == L"512";
            });
    }, L"OK");
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, record->Crops().size());
    const SCropEntry& crop = record->Crops()[0];
    // Horizontally 256 * 720 / 1024 = 180 and 512 * 720 / 1024 = 360; vertically 144 and 288 stay
    // as they are.
    ExpectCrop(crop, 180, 144, 180, 144, 360, 288);
    // The stored margins and size must fill the source frame exactly: 180 + 360 + 180 = 720.
    EXPECT_EQ(720, crop.m_nLeft + crop.m_nWidth + crop.m_nRight);
    EXPECT_EQ(576, crop.m_nTop + crop.m_nHeight + crop.m_nBottom);
    // Shown again, the stored crop reads in output pixels as it was chosen.
    const HRESULT again = Edit(file, L"1024x576", [&](CDialogScript& script) {
        // The way back: 180 * 1024 / 720 = 256 and 360 * 1024 / 720 = 512.
        script.WaitUntil("the stored crop is shown", [&] {
            return Text(L"CropLeft") == L"256" && Text(L"CropTop") == L"144" && Text(L"CropWidth") == L"512" &&
                   Text(L"CropHeight") == L"288";
        });
    }, L"OK");
    EXPECT_EQ(S_OK, again);
    ASSERT_EQ(1u, record->Crops().size());
    // An OK without edits must not shift the stored values by a round trip through output pixels.
    ExpectCrop(record->Crops()[0], 180, 144, 180, 144, 360, 288);
}

}  // namespace
