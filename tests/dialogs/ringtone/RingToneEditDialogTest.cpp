// The ring-tone maker's editing steps end to end, each as the sequence a person
// performs: the dialog opened and closed again and again.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include "tests/support/GdiObjectCount.h"

using namespace ringtone_test;

namespace {

TEST_F(RingToneDialogTest, OpenedAndClosedAgainAndAgainKeepsTheGdiObjectCount) {
    CCaptionDragHook dragHook;
    auto openAndClose = [&] {
        CDialogScript script;
        OpenWithFiles(script, {Media(L"tone40.mp3"), Media(L"av.mp4")})
            .Do("check a row", [&] { Ring()->List()->SetCheck(1, TRUE); })
            .Click("close", [&] { return CloseButton(); });
        EXPECT_EQ(E_ABORT, Run(script, 30000));
        EXPECT_TRUE(script.Finished()) << script.Report();
    };
    openAndClose();  // what the first run makes once a process stays
    const int before = ProcessGdiObjectCount();
    ASSERT_GT(before, 0) << "no way to count the GDI objects";
    for (int run = 0; run < 20; ++run) openAndClose();
    EXPECT_EQ(before, ProcessGdiObjectCount()) << "after 20 more runs";
}

}  // namespace
