// The ring-tone conversion worker's body when a row's conversion throws (the
// host's converter, or memory short in a 32-bit host): that row fails as any
// failed row does, its job leaves the record, the next row is converted, and
// the end notice comes. Run on a module thread as the dialog runs it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "dialogs/ringtone/RingToneConversion.h"
#include "framework/FindFile.h"
#include "framework/ModuleThread.h"
#include "tests/support/TempFolders.h"

namespace {

// Throws on its first conversion; the others fail plainly.
class CThrowingConverter : public IMediaConverter {
public:
    HRESULT STDMETHODCALLTYPE ConvertFile(LPCWSTR source, LPCWSTR, IEventSink*, SEditingInfo* editing) override {
        sources.push_back(source);
        jobsSeen.push_back(editing ? editing->RingTones().size() : 0u);
        if (sources.size() == 1) throw std::bad_alloc();
        return E_FAIL;
    }
    std::vector<CString> sources;
    std::vector<size_t> jobsSeen;  // the record's ring-tone jobs at each call
};

// A message-only window that keeps the worker's notices in their order.
struct SNotice {
    UINT message;
    WPARAM wp;
    LPARAM lp;
};
std::vector<SNotice> g_notices;

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_RINGTONE_ROW_RESULT || message == WM_RINGTONE_WORKER_DONE) {
        g_notices.push_back({message, wp, lp});
        return 0;
    }
    return DefWindowProcW(window, message, wp, lp);
}

TEST(RingToneWorkerFailure, ARowWhoseConversionThrowsFailsAloneAndTheRunEnds) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = NoticeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZelvioRingFailureNotice";
    RegisterClassW(&wc);
    HWND notice = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, notice);
    g_notices.clear();

    CThrowingConverter converter;
    SEditingInfo editing;
    CRingConversion::SHostObjects host;
    host.converter = &converter;
    host.editing = &editing;
    std::vector<SRingJobRow> rows(2);
    rows[0].m_nId = 11;
    rows[0].m_strSource = L"C:\\nowhere\\first.mp3";
    rows[0].m_strTitle = L"first";
    rows[1].m_nId = 12;
    rows[1].m_strSource = L"C:\\nowhere\\second.mp3";
    rows[1].m_strTitle = L"second";
    for (SRingJobRow& row : rows) row.m_nEnd = 5;
    const CString folder = testing_support::FreshFolder(L"zelvio-ring-throw");
    auto results = std::make_shared<CRingRowResults>();
    auto run = std::make_shared<CRingConversion>(7u, notice, host, rows, folder, results);
    CKernelHandle worker = StartModuleThread([run] { run->Run(); });
    ASSERT_TRUE(worker);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker.Get(), 10000));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

    ASSERT_EQ(3u, g_notices.size());
    EXPECT_EQ(static_cast<UINT>(WM_RINGTONE_ROW_RESULT), g_notices[0].message);
    EXPECT_EQ(11u, g_notices[0].wp);
    EXPECT_EQ(12u, g_notices[1].wp);
    for (int id : {11, 12}) {
        CString status;
        EXPECT_TRUE(results->Take(id, status)) << id;
        EXPECT_STREQ(L"Task Failed", status.GetString()) << id;
    }
    EXPECT_EQ(static_cast<UINT>(WM_RINGTONE_WORKER_DONE), g_notices[2].message);
    EXPECT_EQ(7u, g_notices[2].wp);
    EXPECT_TRUE(run->HasLeft());
    // The next row was converted with only its own job in the record, and
    // none stays.
    ASSERT_EQ(2u, converter.sources.size());
    EXPECT_EQ((std::vector<size_t>{1, 1}), converter.jobsSeen);
    EXPECT_TRUE(editing.RingTones().empty());
    EXPECT_FALSE(CFindFile(folder + L"zelvio-ringtone-*").Found()) << "the run's folder went";
    DestroyWindow(notice);
}

}  // namespace
