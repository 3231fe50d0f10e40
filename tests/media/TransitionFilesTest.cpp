// The transition renderer's files: JPEG frames named after the first photo,
// names kept apart between transitions and live renderers, photos that do not
// load, and transitions that end early leaving nothing behind.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>

#include "framework/Image.h"
#include "media/TransitionRenderer.h"
#include "media/TransitionEffects.h"
#include "tests/support/FramePixels.h"

using namespace frame_pixels;

namespace {

const uint32_t kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance) return false;
    return true;
}

struct SPhotos {
    CString folder = NewTempFolder(L"photos");
    CString red = folder + L"\\a.bmp";
    CString blue = folder + L"\\b.bmp";
    SPhotos() {
        WriteBmp(red, 64, 48, [](int, int) { return kRed; });
        WriteBmp(blue, 64, 48, [](int, int) { return kBlue; });
    }
};

}  // namespace

TEST(TransitionFiles, FramesAreJpegFilesNamedAfterTheFirstPhoto) {
    SPhotos photos;
    const CString out = NewTempFolder(L"frames");
    CImageSpecific renderer;
    renderer.SetOutputFolder(out + L"\\");
    std::vector<CString> frames;
    ASSERT_TRUE(renderer.MakeSlideshow(frames, {photos.red, photos.blue}, EFFECT_FADE_IN_OUT, 64, 48, 1, TRUE));
    ASSERT_EQ(24u, frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        CString expected;
        expected.Format(L"%s\\a_%d.jpg", out.GetString(), static_cast<int>(i));
        EXPECT_EQ(expected, frames[i]);
        CImage image;
        ASSERT_TRUE(image.Load(frames[i])) << i;
        EXPECT_EQ(64, image.GetWidth());
        EXPECT_EQ(48, image.GetHeight());
    }
    CImage first, last;
    ASSERT_TRUE(first.Load(frames.front()));
    ASSERT_TRUE(last.Load(frames.back()));
    const SPicture a = Read(first.GetBitmap()), b = Read(last.GetBitmap());
    EXPECT_TRUE(Near(kRed, a.At(32, 24), 4)) << std::hex << a.At(32, 24);
    EXPECT_TRUE(Near(kBlue, b.At(32, 24), 4)) << std::hex << b.At(32, 24);
    EXPECT_EQ(24, CountFiles(out));
}

// Two photos of one name (letter case aside), one photo twice, or a renderer
// still alive with the name: each transition's files keep a name of their own.
TEST(TransitionFiles, NamesStayUniqueAmongLiveRenderers) {
    SPhotos photos;
    const CString other = NewTempFolder(L"photos");
    WriteBmp(other + L"\\A.bmp", 64, 48, [](int, int) { return kBlue; });
    const CString out = NewTempFolder(L"frames");

    auto first = std::make_unique<CImageSpecific>();
    first->SetOutputFolder(out);
    std::vector<CString> frames;
    ASSERT_TRUE(first->MakeSlideshow(frames, {photos.red, other + L"\\A.bmp", photos.red}, EFFECT_MOVE_LEFT, 32, 24, 2,
                                     TRUE));
    ASSERT_EQ(48u, frames.size());
    EXPECT_EQ(out + L"\\a_0.jpg", frames[0]);
    EXPECT_EQ(out + L"\\A_2_23.jpg", frames[47]) << "A.bmp after a.bmp";

    CImageSpecific second;
    second.SetOutputFolder(out);
    ASSERT_TRUE(second.MakeSlideshow(frames, {photos.red, photos.blue}, EFFECT_MOVE_LEFT, 32, 24, 1, TRUE));
    EXPECT_EQ(CString(L"a_3"), second.GetName()) << "a and A_2 are held";
    ASSERT_TRUE(second.MakeSlideshow(frames, {photos.red, photos.blue}, EFFECT_MOVE_LEFT, 32, 24, 1, TRUE));
    EXPECT_EQ(CString(L"a_4"), second.GetName()) << "one photo twice";

    std::set<std::wstring> distinct;
    for (const CString& path : frames) distinct.insert(CString(path).MakeLower().Str());
    EXPECT_EQ(frames.size(), distinct.size());
    EXPECT_EQ(static_cast<int>(frames.size()), CountFiles(out));

    // Names come free when their renderer goes.
    first.reset();
    CImageSpecific third;
    third.SetOutputFolder(out);
    ASSERT_TRUE(third.MakeSlideshow(frames, {photos.red, photos.blue}, EFFECT_MOVE_LEFT, 32, 24, 1, TRUE));
    EXPECT_EQ(CString(L"a"), third.GetName());
}

TEST(TransitionFiles, APhotoThatDoesNotLoadIsShownBlack) {
    SPhotos photos;
    const CString missing = photos.folder + L"\\missing.jpg";
    for (int effect : {EFFECT_FADE_IN_OUT, EFFECT_DEASIL}) {
        CCapturingRenderer before;
        std::vector<CString> frames;
        ASSERT_TRUE(before.MakeSlideshow(frames, {missing, photos.blue}, effect, 40, 30, 1, TRUE));
        ASSERT_FALSE(before.saved.empty());
        EXPECT_EQ(std::vector<uint32_t>(40 * 30, 0), before.saved.front().picture.px);
        EXPECT_EQ(std::vector<uint32_t>(40 * 30, kBlue), before.saved.back().picture.px);

        CCapturingRenderer after;
        ASSERT_TRUE(after.MakeSlideshow(frames, {photos.red, missing}, effect, 40, 30, 1, TRUE));
        EXPECT_EQ(std::vector<uint32_t>(40 * 30, 0), after.saved.back().picture.px);
        EXPECT_EQ(40, after.saved.back().picture.w);
    }
}

// Cancelled half-way, or an unknown effect after its first frame: the files the
// transition wrote are gone and none is reported.
TEST(TransitionFiles, ATransitionThatEndsEarlyLeavesNoFile) {
    SPhotos photos;
    for (int effect : {int(EFFECT_FADE_IN_OUT), int(EFFECT_MASCO), int(EFFECT_ANTI_CLOCK_WISE), g_transitionEffectCount}) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        const CString out = NewTempFolder(L"frames");
        std::atomic<bool> cancel{false};
        CCapturingRenderer renderer;
        renderer.writeFiles = true;
        renderer.SetOutputFolder(out);
        renderer.SetCancelFlag(&cancel);
        renderer.afterSave = [&](size_t saved) {
            if (saved == 5) cancel = true;
        };
        std::vector<CString> frames;
        EXPECT_FALSE(renderer.MakeSlideshow(frames, {photos.red, photos.blue}, effect, 64, 48, 1, TRUE));
        EXPECT_TRUE(frames.empty());
        EXPECT_TRUE(renderer.GetFrames().empty());
        EXPECT_EQ(0, CountFiles(out));
        EXPECT_LE(renderer.saved.size(), 5u);
    }
}
