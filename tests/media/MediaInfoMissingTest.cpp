// The MediaInfo loader with no MediaInfo.dll beside the executable (this test
// program runs from a folder of its own; the library in the folder above, next
// to the other programs, must not be found).
#include <gtest/gtest.h>

#include "media/MediaInfoLib.h"
#include "tests/support/TestPaths.h"

TEST(MediaInfoMissing, EveryDurationIsZero) {
    CString beside = testing_support::BinFolder() + L"..\\MediaInfo.dll";
    ASSERT_NE(GetFileAttributesW(beside), INVALID_FILE_ATTRIBUTES) << "the real library should be one folder up";
    CMediaInfoLib info;
    EXPECT_FALSE(info.Load());
    EXPECT_FALSE(info.HasHandle());
    EXPECT_EQ(info.Get(CMediaInfoLib::kStreamGeneral), nullptr);
    info.Open(beside);
    EXPECT_EQ(info.m_bOpened, 0);
    EXPECT_FALSE(info.Load());  // tried again, still missing
    CString media = testing_support::BinFolder() + L"..\\media-e2e\\av.mp4";
    EXPECT_EQ(ReadMediaDuration(media, CMediaInfoLib::kStreamGeneral), 0);
    EXPECT_EQ(ReadSharedMediaDuration(media, CMediaInfoLib::kStreamGeneral), 0);
}
