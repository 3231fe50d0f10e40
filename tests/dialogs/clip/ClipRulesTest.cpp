// The clip dialog's rules as tables: marker geometry and drag limits, and the
// edits of the clip record (entries, new segments, begins and ends, what OK and
// Cancel leave), including a begin moved past the end and an OK before any
// duration was seen.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/clip/ClipMarkers.h"
#include "dialogs/clip/ClipSegments.h"
#include "tests/support/TempFolders.h"

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Homes from "10,50,8,12" and "418,50,8,12" on a 400-pixel slider: x0 = 18.
SClipMarkerGeometry Geometry(int width = 400) {
    SClipMarkerGeometry g;
    g.beginHome = RECT{10, 50, 18, 62};
    g.endHome = RECT{418, 50, 426, 62};
    g.sliderWidth = width;
    return g;
}

TEST(ClipMarkers, TimesAndPlaces) {
    const SClipMarkerGeometry g = Geometry();
    EXPECT_TRUE(Same(RECT{90, 50, 98, 62}, g.BeginAtTime(20, 100.0)));
    EXPECT_EQ(20u, g.BeginTime(g.BeginAtTime(20, 100.0), 100.0));
    EXPECT_TRUE(Same(RECT{414, 50, 422, 62}, g.EndAtTime(99, 100.0)));
    EXPECT_EQ(99u, g.EndTime(g.EndAtTime(99, 100.0), 100.0));
    EXPECT_TRUE(Same(g.endHome, g.EndAtTime(100, 100.0)));
    EXPECT_EQ(0u, g.BeginTime(g.beginHome, 100.0));
    EXPECT_EQ(100u, g.EndTime(g.endHome, 100.0));
    // A pixel stands for the time under it, not a whole percent: on the default
    // skin's 384 pixels a 300 s clip [121, +63] stands at pixels 155 and 236.
    SClipMarkerGeometry skin = Geometry(384);
    struct {
        double length;
        double seconds;
        int offset;     // the smallest pixel of that time (or the first after it)
        UINT32 reads;   // what that pixel reads back
    } rows[] = {
        {300.0, 121, 155, 121}, {300.0, 184, 236, 184}, {300.0, 0, 0, 0}, {300.0, 300, 384, 300},
        {100.0, 30, 116, 30},   {100.0, 60, 231, 60},   {95.6, 95, 382, 95},
        // A two-hour film: 18.75 s a pixel; 121 s has no pixel of its own.
        {7200.0, 121, 7, 131}, {7200.0, 131, 7, 131},
        {300.0, 400, 384, 300},  // past the end: the slider's end
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.offset, skin.OffsetOf(row.seconds, row.length)) << row.length << " s, at " << row.seconds;
        EXPECT_EQ(row.reads, skin.TimeAt(row.offset, row.length)) << row.length << " s, at " << row.seconds;
    }
    // Every pixel's time is shown at a pixel that reads it back: showing and
    // reading never drift, whatever the length.
    for (double length : {20.0, 95.6, 100.0, 300.0, 7200.0}) {
        for (int x = 0; x <= skin.sliderWidth; ++x) {
            const UINT32 t = skin.TimeAt(x, length);
            const RECT begin = skin.BeginAtTime(t, length), end = skin.EndAtTime(t, length);
            ASSERT_EQ(t, skin.BeginTime(begin, length)) << length << " s, pixel " << x;
            ASSERT_EQ(t, skin.EndTime(end, length)) << length << " s, pixel " << x;
            ASSERT_LE(begin.right - skin.ZeroX(), x);
        }
    }
    // A slider without width, or media without a length, gives no time (no
    // division by zero), and every time leaves both markers at their homes.
    for (const SClipMarkerGeometry& none : {Geometry(0), Geometry()}) {
        const double length = none.sliderWidth ? 0.0 : 100.0;
        EXPECT_EQ(0u, none.BeginTime(RECT{90, 50, 98, 62}, length));
        EXPECT_EQ(0u, none.EndTime(RECT{90, 50, 98, 62}, length));
        for (double seconds : {0.0, 1.0, 50.0, 99.0, 100.0}) {
            EXPECT_TRUE(Same(none.beginHome, none.BeginAtTime(seconds, length))) << seconds;
            EXPECT_TRUE(Same(none.endHome, none.EndAtTime(seconds, length))) << seconds;
        }
    }
}

TEST(ClipMarkers, DragsStopAtTheHomeAndAtTheOtherMarker) {
    const SClipMarkerGeometry g = Geometry();
    const RECT end = g.EndAtTime(50, 100.0);  // left edge 218
    struct {
        int dx;
        RECT begin;
    } beginRows[] = {{500, {210, 50, 218, 62}}, {-100, {10, 50, 18, 62}}, {40, {50, 50, 58, 62}}};
    for (const auto& row : beginRows) EXPECT_TRUE(Same(row.begin, g.DragBegin(g.beginHome, row.dx, end))) << row.dx;
    const RECT begin = g.BeginAtTime(25, 100.0);  // right edge 118
    struct {
        int dx;
        RECT end;
    } endRows[] = {{-500, {118, 50, 126, 62}}, {100, {418, 50, 426, 62}}, {-100, {318, 50, 326, 62}}};
    for (const auto& row : endRows) EXPECT_TRUE(Same(row.end, g.DragEnd(g.endHome, row.dx, begin))) << row.dx;
}

class ClipRecord : public testing::Test {
protected:
    void SetUp() override { g_nextClipId = 10000; }
    SClipInfo clips;
    SClipEntry* entry = nullptr;
};

TEST_F(ClipRecord, TheFirstClipOfAFileMakesItsEntryWithConsecutiveIds) {
    EXPECT_EQ(0, AddClipSegment(clips, entry, -1, L"a.avi", 3));
    ASSERT_EQ(1u, clips.m_entries.size());
    EXPECT_EQ(&clips.m_entries[0], entry);
    EXPECT_EQ(10000, entry->m_nId);
    EXPECT_EQ(-1, entry->m_nTitle);
    EXPECT_EQ(10001, entry->m_segments[0].m_nId);
    EXPECT_EQ(3u, entry->m_segments[0].m_nBegin);
    EXPECT_EQ(0u, entry->m_segments[0].m_nLength);
    EXPECT_EQ(1, AddClipSegment(clips, entry, -1, L"a.avi", 20));
    EXPECT_EQ(10002, entry->m_segments[1].m_nId);
    EXPECT_EQ(10002, MaxSegmentId(entry));
    EXPECT_EQ(1, SegmentIndexOf(entry, 10002));
    EXPECT_EQ(-1, SegmentIndexOf(entry, 10000));
    EXPECT_EQ(-1, MaxSegmentId(nullptr));
}

TEST_F(ClipRecord, EntriesMatchByFileOrByTitleAndFile) {
    clips.m_entries.resize(3);
    clips.m_entries[0].m_strFile = L"D:\\";
    clips.m_entries[0].m_nTitle = 2;
    clips.m_entries[1].m_strFile = L"D:\\";
    clips.m_entries[1].m_nTitle = 3;
    clips.m_entries[2].m_strFile = L"a.avi";
    clips.m_entries[2].m_nTitle = -1;
    EXPECT_EQ(&clips.m_entries[1], FindClipEntry(clips, 3, L"D:\\"));
    EXPECT_EQ(&clips.m_entries[0], FindClipEntry(clips, -1, L"D:\\"));  // a file matches whatever the title
    EXPECT_EQ(&clips.m_entries[2], FindClipEntry(clips, -1, L"a.avi"));
    EXPECT_EQ(nullptr, FindClipEntry(clips, -1, L"A.avi"));  // files compare exactly
    EXPECT_EQ(nullptr, FindClipEntry(clips, 4, L"D:\\"));
}

TEST_F(ClipRecord, BeginsAndEndsFromThePlaybackPosition) {
    SClipSegment s;
    s.m_nBegin = 3;
    EXPECT_TRUE(SetClipEndAt(s, 12));  // 12.2 s truncated: the second under the position belongs to the clip
    EXPECT_EQ(10u, s.m_nLength);
    EXPECT_FALSE(SetClipEndAt(s, 3));  // at the begin: unchanged
    EXPECT_FALSE(SetClipEndAt(s, 1));
    EXPECT_EQ(10u, s.m_nLength);
    EXPECT_TRUE(MoveClipBegin(s, 5));  // the end stays at 13
    EXPECT_EQ(5u, s.m_nBegin);
    EXPECT_EQ(8u, s.m_nLength);
    // A begin at or past the end would wrap the length: refused, nothing changes.
    EXPECT_FALSE(MoveClipBegin(s, 13));
    EXPECT_FALSE(MoveClipBegin(s, 15));
    EXPECT_EQ(5u, s.m_nBegin);
    EXPECT_EQ(8u, s.m_nLength);
    EXPECT_TRUE(MoveClipBegin(s, 12));
    EXPECT_EQ(1u, s.m_nLength);
    // An open clip takes any begin.
    SClipSegment open;
    EXPECT_TRUE(MoveClipBegin(open, 40));
    EXPECT_EQ(40u, open.m_nBegin);
    EXPECT_EQ(0u, open.m_nLength);
}

TEST_F(ClipRecord, AnEndMarkerSetsTheEndWhereItPoints) {
    // The marker points at the end itself (begin + length), not at a last second.
    struct {
        UINT32 end;
        bool changed;
        UINT32 length;
    } rows[] = {{13, true, 10}, {4, true, 1}, {3, false, 7}, {1, false, 7}, {0xFFFFFFFFu, true, 0xFFFFFFFCu}};
    for (const auto& row : rows) {
        SClipSegment s;
        s.m_nBegin = 3;
        s.m_nLength = 7;
        EXPECT_EQ(row.changed, MoveClipEnd(s, row.end)) << row.end;
        EXPECT_EQ(3u, s.m_nBegin) << row.end;
        EXPECT_EQ(row.length, s.m_nLength) << row.end;
    }
    SClipSegment open;
    open.m_nBegin = 30;
    EXPECT_TRUE(MoveClipEnd(open, 60));
    EXPECT_EQ(30u, open.m_nLength);
}

TEST_F(ClipRecord, OkAndCancelOnAnEntryThatHadClipsAtOpening) {
    // At opening: A {5, length 10} and B {6, open}; the run adds C {10001, 5} and D {10002, open}.
    auto make = [](int id, UINT32 begin, UINT32 length) {
        SClipSegment s;
        s.m_nId = id;
        s.m_nBegin = begin;
        s.m_nLength = length;
        return s;
    };
    SClipEntry opened;
    opened.m_segments = {make(5, 0, 10), make(6, 30, 0), make(10001, 50, 5), make(10002, 20, 0)};
    SClipEntry ok = opened;
    CompleteOpenSegments(ok, 95.6);
    EXPECT_EQ(4u, ok.m_segments.size());
    EXPECT_EQ(65u, ok.m_segments[1].m_nLength);
    EXPECT_EQ(75u, ok.m_segments[3].m_nLength);  // an open clip at 20 s of 95.6 s
    EXPECT_EQ(5u, ok.m_segments[2].m_nLength);
    SClipEntry cancel = opened;
    DropRunSegments(cancel, 6);
    ASSERT_EQ(1u, cancel.m_segments.size());
    EXPECT_EQ(5, cancel.m_segments[0].m_nId);
}

TEST_F(ClipRecord, OkBeforeAnyDurationOrPastTheEndLeavesTheClipOpen) {
    SClipEntry e;
    e.m_segments.resize(3);
    e.m_segments[0].m_nBegin = 4;
    e.m_segments[1].m_nBegin = 19;
    e.m_segments[2].m_nBegin = 30;
    SClipEntry unknown = e;
    CompleteOpenSegments(unknown, -1.0);  // no position report yet
    for (const SClipSegment& s : unknown.m_segments) EXPECT_EQ(0u, s.m_nLength);
    CompleteOpenSegments(e, 19.6);
    EXPECT_EQ(15u, e.m_segments[0].m_nLength);
    EXPECT_EQ(0u, e.m_segments[1].m_nLength);  // less than a second left
    EXPECT_EQ(0u, e.m_segments[2].m_nLength);  // begins past the end: never a wrapped length
}

// "<folder>clip_<digits>.jpg" exactly.
bool IsThumbnailIn(const CString& path, const CString& folder) {
    if (path.Find(folder) != 0 || path.GetLength() <= folder.GetLength() + 9) return false;
    const CString name = path.Mid(folder.GetLength());
    if (name.Left(5) != L"clip_" || name.Right(4) != L".jpg") return false;
    for (int i = 5; i < name.GetLength() - 4; ++i) {
        if (name[i] < L'0' || name[i] > L'9') return false;
    }
    return true;
}

TEST(ClipThumbnails, PathsLieInTheTemporaryFolderAndDiffer) {
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, folder);
    const UINT saved = g_clipThumbCounter;
    // The counter anywhere in its range, up to where the tick count plus it wraps.
    for (UINT counter : {0u, 0x7FFFFFF0u, 0xFFFFFFF0u}) {
        g_clipThumbCounter = counter;
        const CString a = NextClipThumbnailPath(), b = NextClipThumbnailPath();
        EXPECT_TRUE(IsThumbnailIn(a, folder)) << counter << " " << CStringToCodePage(a, CP_UTF8).GetString();
        EXPECT_TRUE(IsThumbnailIn(b, folder)) << counter;
        EXPECT_NE(a, b);
    }
    g_clipThumbCounter = saved;
}

TEST(ClipThumbnails, ANameThatAFileOrAFolderHasIsPassedOver) {
    // Thumbnails of an earlier session, whose tick count gave the same numbers.
    const CString folder = testing_support::FreshFolder(L"zelvio-clip-names");
    testing_support::CTemporaryFolderAs temp(folder);
    const UINT first = 1000000, taken = 40;
    for (UINT i = 0; i < taken; ++i) {
        CString earlier;
        earlier.Format(L"%sclip_%u.jpg", folder.GetString(), first + i);
        if (i == 7) {
            CreateDirectoryW(earlier, nullptr);
        } else {
            HANDLE file = CreateFileW(earlier, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file);
            DWORD written = 0;
            WriteFile(file, "earlier", 7, &written, nullptr);
            CloseHandle(file);
        }
    }
    const UINT saved = g_clipThumbCounter;
    g_clipThumbCounter = first - GetTickCount();  // the next name's number is `first`
    const CString path = NextClipThumbnailPath();
    g_clipThumbCounter = saved;
    ASSERT_TRUE(IsThumbnailIn(path, folder)) << CStringToCodePage(path, CP_UTF8).GetString();
    EXPECT_GE(static_cast<UINT>(_wtoi(path.Mid(folder.GetLength() + 5))), first + taken);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path));
    for (const CString& name : testing_support::FilesIn(folder)) {
        HANDLE file = CreateFileW(folder + name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char text[16] = {};
        DWORD read = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ReadFile(file, text, sizeof text - 1, &read, nullptr);
            CloseHandle(file);
        }
        EXPECT_STREQ("earlier", text) << CStringToCodePage(name, CP_UTF8).GetString();
        DeleteFileW(folder + name);
    }
    RemoveDirectoryW(folder + L"clip_1000007.jpg");
    RemoveDirectoryW(folder);
}

TEST(ClipThumbnails, WithoutATemporaryFolderNoneIsNamed) {
    // Too long for a temporary folder: the system gives none.
    testing_support::CTemporaryFolderAs none(testing_support::CTemporaryFolderAs::TooLong());
    const CString path = NextClipThumbnailPath();
    none.Restore();
    EXPECT_TRUE(path.IsEmpty()) << CStringToCodePage(path, CP_UTF8).GetString();
}

}  // namespace
