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

// Compares the three low bytes one channel at a time and ignores the top byte. The tolerance is
// inclusive: with 4, a red of 251 still matches 255 but 250 does not. JPEG is lossy, so colours
// read back from a saved frame cannot be tested for equality.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance) return false;
    return true;
}

// Two solid source photos in a fresh folder. The paths are built from folder, so folder must stay
// declared before them, as members are initialised in declaration order.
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
    // The trailing backslash is deliberate: the expected paths below have a single separator, so
    // the renderer must accept a folder with or without one. The other tests pass it without.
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
    // The first frame must show the first photo and the last frame the second, sampled at the
    // centre of the 64 x 48 picture.
    EXPECT_TRUE(Near(kRed, a.At(32, 24), 4)) << std::hex << a.At(32, 24);
    EXPECT_TRUE(Near(kBlue, b.At(32, 24), 4)) << std::hex << b.At(32, 24);
    // The folder started empty, so 24 files means that no temporary or extra file was left beside
    // the frames.
    EXPECT_EQ(24, CountFiles(out));
}

// Two photos of one name (letter case aside), one photo twice, a renderer still
// alive with the name, or a frame file already in the folder: each
// transition's files keep a name of their own, and no file is written over.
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
    const std::vector<CString> firstFrames = frames;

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

    // A name comes free when its renderer goes and its files are deleted.
    first.reset();
    for (const CString& path : firstFrames) DeleteFileW(path);
    CImageSpecific third;
    third.SetOutputFolder(out);
    ASSERT_TRUE(third.MakeSlideshow(frames, {photos.red, photos.blue}, EFFECT_MOVE_LEFT, 32, 24, 1, TRUE));
    EXPECT_EQ(CString(L"a"), third.GetName());

    // A file of a frame's form that nobody holds (left behind, or a photo kept
    // there) keeps its name taken.
    const CString someone = out + L"\\B_7.jpg";
    WriteBmp(someone, 2, 2, [](int, int) { return kRed; });
    CImageSpecific fourth;
    fourth.SetOutputFolder(out);
    ASSERT_TRUE(fourth.MakeSlideshow(frames, {photos.blue, photos.red}, EFFECT_MOVE_LEFT, 32, 24, 1, TRUE));
    EXPECT_EQ(CString(L"b_2"), fourth.GetName());
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExW(someone, GetFileExInfoStandard, &file));
    EXPECT_EQ(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 16, file.nFileSizeLow) << "written over";
}

// However a photo's path is written (forward slashes, "..", a drive letter,
// separators mixed), its frames are named after its file name alone and stay
// in the output folder: a file where a "../" of the path would point is not
// written over, and a frame that cannot be written is not listed.
TEST(TransitionFiles, FrameNamesComeFromTheFileNameAlone) {
    const CString top = NewTempFolder(L"paths");
    const CString out = top + L"\\frames";
    CreateDirectoryW(out, nullptr);
    CreateDirectoryW(top + L"\\photos", nullptr);
    WriteBmp(top + L"\\photos\\a.bmp", 32, 24, [](int, int) { return kRed; });
    WriteBmp(top + L"\\victim.bmp", 32, 24, [](int, int) { return kBlue; });
    // The person's file, where "frames\\sub/../../victim_0.jpg" would land.
    const CString person = top + L"\\victim_0.jpg";
    WriteBmp(person, 2, 2, [](int, int) { return kRed; });
    CString forward(top + L"\\photos\\a.bmp");
    forward.Replace(L"\\", L"/");
    struct SCase {
        CString photo;
        const wchar_t* name;
    };
    const SCase cases[] = {
        {forward, L"a"},
        {top + L"\\photos/sub/../a.bmp", L"a"},
        {top + L"\\photos\\sub/../../victim.bmp", L"victim"},
        {top + L"/photos\\sub\\..\\../victim.bmp", L"victim"},
        {L"C:a.bmp", L"a"},
        {top + L"\\photos\\..", L"."},
        {top + L"\\photos\\", L"frame"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photo.GetString());
        CImageSpecific renderer;
        renderer.SetOutputFolder(out + L"\\");
        std::vector<CString> frames;
        ASSERT_TRUE(renderer.MakeSlideshow(frames, {c.photo, top + L"\\photos\\a.bmp"}, EFFECT_MOVE_UP, 32, 24, 1, TRUE));
        EXPECT_EQ(CString(c.name), renderer.GetName());
        ASSERT_EQ(24u, frames.size());
        for (const CString& frame : frames) {
            EXPECT_EQ(out + L"\\", frame.Left(out.GetLength() + 1)) << frame.GetString();
            EXPECT_EQ(nullptr, wcspbrk(frame.Mid(out.GetLength() + 1).GetString(), L"\\/:")) << frame.GetString();
            EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(frame)) << frame.GetString();
        }
        for (const CString& frame : frames) DeleteFileW(frame);
        EXPECT_EQ(0, CountFiles(out));
    }
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExW(person, GetFileExInfoStandard, &file));
    EXPECT_EQ(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 16, file.nFileSizeLow) << "written over";

    // An output folder that cannot be written to: nothing is listed to wait for.
    CImageSpecific nowhere;
    nowhere.SetOutputFolder(top + L"\\no such folder\\");
    std::vector<CString> frames;
    nowhere.MakeSlideshow(frames, {top + L"\\photos\\a.bmp", top + L"\\victim.bmp"}, EFFECT_FADE_IN_OUT, 32, 24, 1, TRUE);
    EXPECT_TRUE(frames.empty());
}

TEST(TransitionFiles, APhotoThatDoesNotLoadIsShownBlack) {
    SPhotos photos;
    const CString missing = photos.folder + L"\\missing.jpg";
    for (int effect : {EFFECT_FADE_IN_OUT, EFFECT_DEASIL}) {
        // The capturing renderer keeps the pixels themselves, without JPEG loss, so whole pictures
        // can be compared exactly.
        CCapturingRenderer before;
        std::vector<CString> frames;
        ASSERT_TRUE(before.MakeSlideshow(frames, {missing, photos.blue}, effect, 40, 30, 1, TRUE));
        // Guards the front() and back() calls below, which are undefined on an empty vector.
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
    // The int casts give the braced list a single element type, which the loop needs. The count is
    // one past the last table index and so stands for an unknown effect.
    for (int effect : {int(EFFECT_FADE_IN_OUT), int(EFFECT_MASCO), int(EFFECT_ANTI_CLOCK_WISE), g_transitionEffectCount}) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        const CString out = NewTempFolder(L"frames");
        // Declared before the renderer, which is given its address, so the flag outlives it.
        std::atomic<bool> cancel{false};
        CCapturingRenderer renderer;
        // Frames must also reach the disk here, or the empty folder at the end would prove nothing
        // about clean-up.
        renderer.writeFiles = true;
        renderer.SetOutputFolder(out);
        renderer.SetCancelFlag(&cancel);
        // Raises the flag from inside the save of the fifth frame, in the middle of the
        // transition.
        renderer.afterSave = [&](size_t saved) {
            if (saved == 5) cancel = true;
        };
        std::vector<CString> frames;
        EXPECT_FALSE(renderer.MakeSlideshow(frames, {photos.red, photos.blue}, effect, 64, 48, 1, TRUE));
        EXPECT_TRUE(frames.empty());
        EXPECT_TRUE(renderer.GetFrames().empty());
        EXPECT_EQ(0, CountFiles(out));
        // No frame may be saved once the flag is up. The bound is not an equality because the
        // unknown effect stops before it gets to five.
        EXPECT_LE(renderer.saved.size(), 5u);
    }
}
