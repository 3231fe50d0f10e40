// The record copies under failing allocations: every allocation of this program
// goes through the counting operator new below, which can be told to fail the
// n-th allocation from now. A copy that meets the failure returns NULL, throws
// nothing and leaves no allocation behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "core/EditingRecords.h"

namespace {

long g_live = 0;       // allocations not yet freed
long g_failAfter = -1; // allocations still to succeed before one fails; -1: never

void* Allocate(std::size_t size) {
    if (g_failAfter == 0) {
        g_failAfter = -1;
        return nullptr;
    }
    if (g_failAfter > 0) --g_failAfter;
    void* p = std::malloc(size ? size : 1);
    if (p) ++g_live;
    return p;
}

void Free(void* p) {
    if (!p) return;
    --g_live;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = Allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace {

SEditingInfo* FilledRecord() {
    auto* record = new SEditingInfo();
    for (int i = 0; i < 3; ++i) {
        SClipEntry clip(100 + i);
        clip.m_strFile.Format(L"C:\\media\\a rather long clip name number %d.avi", i);
        clip.m_segments.resize(2);
        clip.m_segments[1].m_strThumbnail = L"C:\\thumbnails\\a rather long thumbnail name.bmp";
        record->Clips().push_back(clip);
    }
    SWatermarkEntry mark(7);
    mark.m_strText = L"a watermark text long enough to live on the heap";
    record->Watermarks().push_back(mark);
    SMergeItem item(500);
    item.m_files = {L"C:\\media\\the first file to merge.avi", L"C:\\media\\the second file to merge.avi"};
    item.m_movie.m_strTitle = L"a movie title long enough to live on the heap";
    item.m_movie.m_effects = {1, 2, 3};
    record->m_items.push_back(item);
    record->AddSlide(L"a slide name long enough to live on the heap", {4, 5});
    return record;
}

// Fails each allocation of the copy in turn (the first, the second, ...) until
// one copy runs through, and checks each run on its way.
template <class Copy>
int FailEachAllocation(Copy copy) {
    for (long n = 0; n < 10000; ++n) {
        const long before = g_live;
        SEditingInfo* result = nullptr;
        bool threw = false;
        g_failAfter = n;
        try {
            result = copy();
        } catch (...) {
            threw = true;
        }
        const bool failed = g_failAfter == -1;  // the n-th allocation was reached
        g_failAfter = -1;
        EXPECT_FALSE(threw) << "failing allocation " << n;
        if (!failed) {
            EXPECT_NE(nullptr, result);
            ReleaseRecord(result);
            EXPECT_EQ(before, g_live);
            return static_cast<int>(n);
        }
        EXPECT_EQ(nullptr, result) << "failing allocation " << n;
        ReleaseRecord(result);
        EXPECT_EQ(before, g_live) << "left allocated after failing allocation " << n;
        if (threw || result || before != g_live) return -1;
    }
    return -1;
}

TEST(EditingRecordsOutOfMemory, CloneAndDuplicateReturnNullAndLeakNothing) {
    SEditingInfo* record = FilledRecord();
    EXPECT_GT(FailEachAllocation([record] { return record->Clone(); }), 10);
    EXPECT_GT(FailEachAllocation([record] { return record->Duplicate(); }), 10);
    record->Release();
}

TEST(EditingRecordsOutOfMemory, ExtractMergeItemReturnsNullAndLeaksNothing) {
    SEditingInfo* record = FilledRecord();
    EXPECT_GT(FailEachAllocation([record] { return record->ExtractMergeItem(500); }), 3);
    record->Release();
}

}  // namespace
