// The command table under load: 8 worker threads write values and texts with
// notification and read the table, while the user-interface thread runs commands
// and drains the pending list into a view. Nothing may be lost and nothing may
// deadlock (the wait below is the watchdog; ctest's timeout is the last resort).
#include <windows.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "module/AppModuleZelvio.h"
#include "tests/support/CoreTestDoubles.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2000;

// Receives what UpdateViews pushes, on the user-interface thread.
class CRecordingDialog : public IClipDialog {
public:
    std::vector<CString> lists;
    bool HasWindow() const override { return true; }
    void RefreshFromTable(LPCWSTR names) override { lists.push_back(names); }
};

class CModuleWithClipDialog : public CAppModuleZelvio {
public:
    explicit CModuleWithClipDialog(IClipDialog* dialog) { SetClipDialog(dialog); }
};

class CommandTableThreads : public core_test::CommandTableTest {};

TEST_F(CommandTableThreads, EightWritersAndTheUiThreadLoseNothing) {
    CRecordingDialog dialog;
    CModuleWithClipDialog module(&dialog);
    // Distinct names, two a thread: one written by value, one by text.
    const wchar_t* names[2 * kThreads] = {L"BeginClip", L"EndClip", L"NewClip", L"CloseMD", L"CancelMD",
                                          L"CreateMovie", L"BtnAddMedias", L"IncludeTitle", L"IncludeCredits",
                                          L"VantorCredit", L"MovieTitle", L"MovieCredits", L"BtnMoveUp",
                                          L"BtnMoveDown", L"BtnClear", L"ChkRandom"};
    std::atomic<int> running(kThreads);
    std::atomic<int> badReads(0);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            const wchar_t* valueName = names[2 * t];
            const wchar_t* textName = names[2 * t + 1];
            for (int round = 1; round <= kRounds; ++round) {
                module.SetValue(valueName, round, TRUE);
                CString text;
                text.Format(L"t%d-%d", t, round);
                module.SetText(textName, text, TRUE);
                // This thread is the only writer of its entries: it reads back what it wrote.
                if (module.GetValue(valueName, 0) != round) ++badReads;
                for (const wchar_t* other : names) module.IsEnabled(other);
            }
            --running;
        });
    }

    // The user-interface thread meanwhile runs commands and refreshes its view.
    int executed = 0;
    while (running.load() > 0) {
        EXPECT_EQ(S_OK, module.Execute(L"Mute", 0, nullptr));
        EXPECT_EQ(E_NOTIMPL, module.Execute(L"Close", 0, nullptr));
        module.UpdateViews(nullptr);
        ++executed;
    }
    for (std::thread& worker : workers) worker.join();
    module.UpdateViews(nullptr);

    EXPECT_EQ(0, badReads.load());
    EXPECT_GT(executed, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(kRounds, module.GetValue(names[2 * t], 0));
        CString expected;
        expected.Format(L"t%d-%d", t, kRounds);
        EXPECT_STREQ(expected, reinterpret_cast<const wchar_t*>(module.GetValue(names[2 * t + 1], CMD_VALUE_TEXT)));
    }
    // Every changed name reached the view, and no list was corrupted: each piece
    // is one of the names, listed at most once a list.
    std::set<CString> delivered;
    for (const CString& list : dialog.lists) {
        std::vector<CString> pieces;
        SplitString(pieces, list, L",");
        std::set<CString> once(pieces.begin(), pieces.end());
        EXPECT_EQ(once.size(), pieces.size()) << CStringToCodePage(list, CP_UTF8).GetString();
        delivered.insert(pieces.begin(), pieces.end());
    }
    EXPECT_EQ((std::set<CString>(std::begin(names), std::end(names))), delivered);
    EXPECT_TRUE(module.GetPending().IsEmpty());
}

}  // namespace
