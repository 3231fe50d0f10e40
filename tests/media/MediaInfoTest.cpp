// The MediaInfo loader on the real MediaInfo.dll installed beside this test
// program, on media made by ffmpeg for the run (bin/media-e2e).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "media/MediaInfoLib.h"
#include "tests/support/TestPaths.h"

namespace {

// Durations are read along two routes, a local CMediaInfoLib and one shared instance, and the two
// must agree. The shared instance is also queried after failed opens, from eight threads at once
// and again after its release. File names are resolved under the bin folder, and the last test
// feeds the text parser directly.
CString Media(const wchar_t* name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

struct DurationCase {
    const wchar_t* file;
    int streamKind;
    long long milliseconds;  // expected, within the tolerance
    long long tolerance;
};

TEST(MediaInfoLib, LoadsTheLibraryBesideTheExecutable) {
    CMediaInfoLib info;
    ASSERT_TRUE(info.Load());
    EXPECT_TRUE(info.HasHandle());
    EXPECT_TRUE(info.Load());  // a second Load keeps what it has
    info.Open(Media(L"av.mp4"));
    EXPECT_EQ(info.m_bOpened, 1);
    // The table below puts this file near 6000 ms, so the bound rules out both zero and a value in
    // seconds.
    EXPECT_GT(ParseDurationText(info.Get(CMediaInfoLib::kStreamGeneral)), 5000);
}

TEST(MediaInfoLib, DurationsOfSeveralFormats) {
    const DurationCase cases[] = {
        {L"av.mp4", CMediaInfoLib::kStreamGeneral, 6000, 100},
        {L"av.mp4", CMediaInfoLib::kStreamVideo, 6000, 100},
        {L"clip.avi", CMediaInfoLib::kStreamGeneral, 2500, 100},
        {L"sound.mp3", CMediaInfoLib::kStreamGeneral, 2000, 100},
        {L"sound.wav", CMediaInfoLib::kStreamGeneral, 1500, 10},
        {L"vid\u00e9o \u00fc.mp4", CMediaInfoLib::kStreamGeneral, 2000, 100},
        // No first video stream in a sound file, nothing in text or an empty file.
        {L"sound.mp3", CMediaInfoLib::kStreamVideo, 0, 0},
        {L"text.txt", CMediaInfoLib::kStreamGeneral, 0, 0},
        {L"empty.bin", CMediaInfoLib::kStreamGeneral, 0, 0},
        {L"no such file.mp4", CMediaInfoLib::kStreamGeneral, 0, 0},
    };
    // A tolerance of 0 demands exactly zero, while sound.wav may give 1490 to 1510.
    for (const DurationCase& c : cases) {
        long long local = ReadMediaDuration(Media(c.file), c.streamKind);
        EXPECT_NEAR(static_cast<double>(local), static_cast<double>(c.milliseconds), static_cast<double>(c.tolerance))
            << CStringToCodePage(c.file, CP_UTF8).GetString() << " kind " << c.streamKind;
        // One shared instance passes through all the rows in turn, so a duration left over from
        // the row before would show here.
        EXPECT_EQ(ReadSharedMediaDuration(Media(c.file), c.streamKind), local);
    }
}

TEST(MediaInfoLib, FailedOpenNeverGivesThePreviousFilesDuration) {
    // A real duration first, so that the zeros that follow can't come from an instance that never
    // worked.
    ASSERT_GT(ReadSharedMediaDuration(Media(L"av.mp4"), CMediaInfoLib::kStreamGeneral), 0);
    EXPECT_EQ(ReadSharedMediaDuration(Media(L"missing.mp4"), CMediaInfoLib::kStreamGeneral), 0);
    EXPECT_EQ(ReadSharedMediaDuration(L"", CMediaInfoLib::kStreamGeneral), 0);
    ASSERT_GT(ReadSharedMediaDuration(Media(L"sound.mp3"), CMediaInfoLib::kStreamGeneral), 0);
    EXPECT_EQ(ReadSharedMediaDuration(Media(L"empty.bin"), CMediaInfoLib::kStreamGeneral), 0);
}

TEST(MediaInfoLib, SharedInstanceServesThreadsAtOnce) {
    // Each thread writes only its own slot and the vector keeps its size, so no lock is needed.
    std::vector<long long> results(8, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] {
            results[i] = ReadSharedMediaDuration(Media(i % 2 ? L"sound.mp3" : L"av.mp4"), CMediaInfoLib::kStreamGeneral);
        });
    for (std::thread& t : threads) t.join();
    // Even slots hold av.mp4 and odd ones sound.mp3: slot 5 is compared with slot 1. The check
    // after the loop makes sure the two durations differ, or a mix-up between threads would pass
    // unseen.
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], results[i % 2]) << i;
    EXPECT_NE(results[0], results[1]);
    ReleaseSharedMediaInfo();
    EXPECT_FALSE(g_mediaInfo.HasHandle());
    // Released, it loads again on the next query.
    EXPECT_EQ(ReadSharedMediaDuration(Media(L"sound.mp3"), CMediaInfoLib::kStreamGeneral), results[1]);
}

// Leading blanks and a sign are accepted, and reading stops at the first character that can't
// continue a whole number. So 1234.567 is cut to 1234, and 0x10 gives the 0 before its x.
TEST(MediaInfoLib, DurationText) {
    struct Case {
        const wchar_t* text;
        long long value;
    } cases[] = {
        {L"90500", 90500}, {L"1234.567", 1234}, {L"2960.000000", 2960}, {L"  42", 42}, {L"+7", 7},
        {L"-5", -5},       {L"", 0},            {nullptr, 0},           {L"abc", 0},   {L"0x10", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDurationText(c.text), c.value) << (c.text ? "text" : "null");
}

}  // namespace
