// Module threads whose work throws (a failed allocation, in a 32-bit host short
// of memory) end that work as failed and report it the way their thread reports
// any failure, and the program goes on: the player's reader (a report's sink
// throws: the play ends and its end is reported), the frame engine's render
// thread (the renderer throws: the run ends, the transitions show their photos
// and no frame file of it stays). Runs from the peer's host folder: the
// scripted peer stands as the player.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "media/MPlayer.h"
#include "media/SlideFrameEngine.h"
#include "media/TransitionEffects.h"
#include "media/TransitionRenderer.h"
#include "tests/media/PeerScript.h"
#include "tests/media/PlayerSink.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolders.h"

using media_tests::ParentWindow;
using media_tests::PeerScript;
using media_tests::RecordingSink;
using Snapshot = media_tests::RecordingSink::Snapshot;

namespace {

const RECT kArea = {10, 20, 330, 260};

// Records as the others do; its first length report throws, as a sink short
// of memory would.
class CThrowingSink : public RecordingSink {
public:
    void OnLength(double seconds) override {
        RecordingSink::OnLength(seconds);
        if (!m_thrown.exchange(true)) throw std::bad_alloc();
    }

private:
    std::atomic<bool> m_thrown{false};
};

TEST(ThreadFailure, AReaderWhoseReportThrowsEndsThePlayAndReportsItsEnd) {
    ParentWindow parent;
    CThrowingSink sink;
    CMPlayer player;
    player.SetEventSink(&sink);
    PeerScript script("say ID_LENGTH=12\nhold\n");
    ASSERT_TRUE(player.Play(script.Path(), parent.Get(), &kArea, L""));
    ASSERT_TRUE(sink.WaitFor([](const Snapshot& s) { return s.ends > 0; }));
    EXPECT_TRUE(media_tests::WaitNotPlaying(player));
    Snapshot s = sink.Get();
    EXPECT_EQ(1u, s.lengths.size());
    EXPECT_EQ(1, s.ends);
    EXPECT_EQ(0.0, player.GetDuration());

    // The player plays again as before; Stop finds no report left under way.
    PeerScript again("say ID_LENGTH=7\nhold\n");
    ASSERT_TRUE(player.Play(again.Path(), parent.Get(), &kArea, L""));
    ASSERT_TRUE(sink.WaitFor([](const Snapshot& s) { return s.lengths.size() == 2; }));
    EXPECT_DOUBLE_EQ(7.0, sink.Get().lengths[1]);
    const ULONGLONG before = GetTickCount64();
    player.Stop();
    EXPECT_LE(GetTickCount64() - before, 2000u);
    EXPECT_FALSE(player.IsPlaying());
}

// The frame files a renderer wrote, and the frame after which it throws.
struct SWritten {
    std::mutex lock;
    std::vector<CString> paths;
};

class CThrowingRenderer : public CImageSpecific {
public:
    CThrowingRenderer(std::shared_ptr<SWritten> written, int throwAt) : m_written(std::move(written)), m_throwAt(throwAt) {}
    void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) override {
        if (m_saved++ == m_throwAt) throw std::bad_alloc();
        CImageSpecific::SaveFrameFile(bitmap, folder, name, number);
        CString path;
        path.Format(L"%s%s_%d.jpg", folder, name.GetString(), number);
        std::lock_guard<std::mutex> guard(m_written->lock);
        m_written->paths.push_back(path);
    }

private:
    std::shared_ptr<SWritten> m_written;
    int m_throwAt;
    int m_saved = 0;
};

// The renderer throws in the second transition, three frames in: the first
// transition stays as made, the others show their photos, and the three
// files of the one it was making are gone at once, before any Stop.
TEST(ThreadFailure, ARenderThatThrowsEndsItsRunAsAFailedTransitionDoes) {
    const CString temp = frame_pixels::NewTempFolder(L"throwing-render");
    testing_support::CTemporaryFolderAs temporaryFolder(temp);
    std::vector<CString> photos;
    for (int i = 0; i < 3; ++i) {
        CString path;
        path.Format(L"%s\\p%d.bmp", temp.GetString(), i);
        frame_pixels::WriteBmp(path, 64, 48, [i](int, int) { return i == 1 ? 0x0000FFu : 0xFF0000u; });
        photos.push_back(path);
    }
    auto written = std::make_shared<SWritten>();
    const int perTransition = CImageSpecific::GetFrameRate();
    CSlideFrameEngine engine([written, perTransition] {
        return std::make_unique<CThrowingRenderer>(written, perTransition + 3);
    });
    SSlideFrameInfo info;
    info.m_photos = photos;
    info.m_effects = {EFFECT_FADE_IN_OUT};
    info.m_nWidth = 64;
    info.m_nHeight = 48;
    info.m_nPhotoTime = 3000;
    info.m_nTransitionTime = 1000;
    engine.Start(info);
    for (int i = 0; i < 1000 && engine.IsRunning(); ++i) Sleep(10);
    ASSERT_FALSE(engine.IsRunning());

    const int P = engine.GetPhotoFrames(), T = engine.GetTransitionFrames();
    ASSERT_EQ(T, perTransition);
    EXPECT_EQ(written->paths[0], engine.GetFramePath(P));  // the first transition as made
    EXPECT_EQ(photos[1], engine.GetFramePath(2 * P + T));  // the second shows its photos
    EXPECT_EQ(photos[2], engine.GetFramePath(2 * P + 2 * T - 1));
    std::lock_guard<std::mutex> guard(written->lock);
    ASSERT_EQ(static_cast<size_t>(perTransition + 3), written->paths.size());
    for (size_t i = 0; i < written->paths.size(); ++i)
        EXPECT_EQ(i < static_cast<size_t>(perTransition), GetFileAttributesW(written->paths[i]) != INVALID_FILE_ATTRIBUTES)
            << i;
    engine.Stop();
    EXPECT_EQ(0, frame_pixels::CountFiles(temp + L"\\mm_tmp"));
}

}  // namespace
