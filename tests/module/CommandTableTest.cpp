// The control-state operations, the pending-name list and the executive over the
// command table.
#include <string>

#include <gtest/gtest.h>

#include "module/AppModuleZelvio.h"
#include "tests/support/CoreTestDoubles.h"

namespace {

using core_test::CommandTableTest;

// Changes entries of the global g_commandTable through a module object and reads them back through
// the module's queries or directly by index. Setters called with notification also add the name to
// the module's pending list, a string of names each followed by a comma, which
// UpdateViews(nullptr) empties. The expectations rest on the state at load, for example that Play
// starts enabled and Stop holds 0. The SplitString test at the end needs neither the table nor a
// module.
class CommandState : public CommandTableTest {
protected:
    const wchar_t* Text(const wchar_t* name) {
        // An unknown name gives -1, which must not be read as an address; null lets the string
        // comparison fail cleanly instead.
        INT_PTR address = module.GetValue(name, CMD_VALUE_TEXT);
        return address == -1 ? nullptr : reinterpret_cast<const wchar_t*>(address);
    }
    CAppModuleZelvio module;
};

TEST_F(CommandState, QueriesAnswerByNameWithoutRegardToCase) {
    EXPECT_FALSE(module.IsEnabled(L"title"));
    // Finds SubTitle, which starts enabled, while "title" above finds the separate entry Title,
    // which starts disabled.
    EXPECT_TRUE(module.IsEnabled(L"SUBTITLE"));
    EXPECT_FALSE(module.IsEnabled(L"NoSuchCommand"));
    EXPECT_FALSE(module.IsEnabled(nullptr));
    EXPECT_EQ(-1, module.GetValue(L"NoSuchCommand", CMD_VALUE_TEXT));
    EXPECT_EQ(-1, module.GetValue(L"NoSuchCommand", 0));
    EXPECT_EQ(-1, module.GetValue(nullptr, 0));
    // The text address is the entry's own storage, so later changes show through it.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(g_commandTable[25].m_szText), module.GetValue(L"Title", CMD_VALUE_TEXT));
    // Taken before the change on purpose: the same pointer must show the new text afterwards.
    const wchar_t* title = Text(L"Title");
    module.SetText(L"Title", L"holiday", FALSE);
    EXPECT_STREQ(L"holiday", title);
}

TEST_F(CommandState, SetValueReachesTheFirstOfTwoEqualNames) {
    EXPECT_TRUE(module.SetValue(L"MediaTime", 7, FALSE));
    EXPECT_EQ(7, g_commandTable[65].m_nValue);
    // The later MediaTime entry cannot be reached by name, so it keeps its 0.
    EXPECT_EQ(0, g_commandTable[74].m_nValue);
    EXPECT_EQ(7, module.GetValue(L"mediatime", 0));
    // Asks for notification, yet a name the table lacks must not get into the pending list.
    EXPECT_FALSE(module.SetValue(L"NoSuchCommand", 1, TRUE));
    EXPECT_TRUE(module.GetPending().IsEmpty());
}

TEST_F(CommandState, SetTextCutsStoresCaseOnlyChangesAndRefusesNull) {
    std::wstring longText(300, L'x');
    EXPECT_TRUE(module.SetText(L"Title", longText.c_str(), FALSE));
    EXPECT_EQ(std::wstring(259, L'x'), Text(L"Title"));
    // A character of two units that would end at the 260th unit is left out whole.
    const std::wstring emojiAtTheCut = std::wstring(258, L'x') + L"\U0001F600" + L"y";
    EXPECT_TRUE(module.SetText(L"Title", emojiAtTheCut.c_str(), FALSE));
    EXPECT_EQ(std::wstring(258, L'x'), Text(L"Title"));
    const std::wstring emojiBeforeTheCut = std::wstring(257, L'x') + L"\U0001F600" + L"y";
    EXPECT_TRUE(module.SetText(L"Title", emojiBeforeTheCut.c_str(), FALSE));
    EXPECT_EQ(std::wstring(257, L'x') + L"\U0001F600", Text(L"Title"));

    // A change of letter case is a change: stored and queued.
    module.SetText(L"Title", L"clip one", FALSE);
    EXPECT_TRUE(module.SetText(L"Title", L"CLIP ONE", TRUE));
    EXPECT_STREQ(L"CLIP ONE", Text(L"Title"));
    EXPECT_EQ(CString(L"Title,"), module.GetPending());
    // The same text again is none.
    module.TakePending();
    EXPECT_TRUE(module.SetText(L"Title", L"CLIP ONE", TRUE));
    EXPECT_TRUE(module.GetPending().IsEmpty());

    EXPECT_FALSE(module.SetText(L"Title", nullptr, TRUE));
    EXPECT_FALSE(module.SetText(L"NoSuchCommand", L"a", TRUE));
    EXPECT_FALSE(module.SetText(nullptr, L"a", TRUE));
}

TEST_F(CommandState, NotifyingChangesQueueEachNameOnceAsWritten) {
    module.SetEnabled(L"Play", FALSE, TRUE);
    module.SetValue(L"Stop", 4, TRUE);
    // Stop goes from 0 to 4 and back to 0. Both steps are changes, but the name is already listed
    // and is not added again; the list tells that an entry changed, not what it holds.
    module.SetValue(L"Stop", 0, TRUE);
    EXPECT_EQ(CString(L"Play,Stop,"), module.GetPending());

    // An unchanged flag or value queues nothing, even with notification.
    module.SetEnabled(L"Crop", TRUE, TRUE);
    // Crop starts enabled with value 0, so this call and the one before it change nothing.
    module.SetValue(L"Crop", 0, TRUE);
    // A change without notification is stored but not queued.
    module.SetValue(L"Watermark", 1, FALSE);
    EXPECT_EQ(CString(L"Play,Stop,"), module.GetPending());
    EXPECT_EQ(1, module.GetValue(L"Watermark", 0));

    // The pending check is exact, so another letter case is listed again.
    module.SetValue(L"stop", 9, TRUE);
    EXPECT_EQ(CString(L"Play,Stop,stop,"), module.GetPending());
}

TEST_F(CommandState, IsPendingComparesWholeNamesExactly) {
    // A null name counts as pending even while the list is empty.
    EXPECT_TRUE(module.IsPending(nullptr));
    module.SetValue(L"Play", 4, TRUE);
    EXPECT_TRUE(module.IsPending(L"Play"));
    // "Pla" occurs inside the list "Play," but is not a whole name in it, so a plain substring
    // search would be wrong here.
    EXPECT_FALSE(module.IsPending(L"Pla"));
    EXPECT_FALSE(module.IsPending(L"play"));
}

TEST_F(CommandState, UpdateViewsWithNullClearsThePendingList) {
    module.SetValue(L"Play", 4, TRUE);
    // Naming a command leaves the pending list as it was; only the call with null clears it.
    module.UpdateViews(L"Play");
    EXPECT_EQ(CString(L"Play,"), module.GetPending());
    module.UpdateViews(nullptr);
    EXPECT_TRUE(module.GetPending().IsEmpty());
}

TEST_F(CommandState, ExecuteRunsTheFirstEntryWithAHandler) {
    EXPECT_EQ(S_OK, module.Execute(L"Mute", 0, nullptr));
    EXPECT_EQ(S_OK, module.Execute(L"MUTE", 3, nullptr));
    // Entries without a handler, names the table lacks, and the frame's window command.
    for (const wchar_t* name : {L"Close", L"BtnOK", L"ProcessWindowShowHide", L"NoSuchCommand"})
        EXPECT_EQ(E_NOTIMPL, module.Execute(name, 0, nullptr)) << name;
    EXPECT_EQ(E_INVALIDARG, module.Execute(nullptr, 0, nullptr));
    // Execute ignores the enabled flag.
    module.SetEnabled(L"Mute", FALSE, FALSE);
    EXPECT_EQ(S_OK, module.Execute(L"Mute", 0, nullptr));
    EXPECT_EQ(E_NOTIMPL, module.Reserved(0, 0, 0, 0));
}

TEST_F(CommandState, TwoModuleObjectsShareOneTable) {
    CAppModuleZelvio other;
    other.SetValue(L"KeepAspect", 1, FALSE);
    // The value written through one object is read through the other, because entries belong to
    // the program and not to a module.
    EXPECT_EQ(1, module.GetValue(L"KeepAspect", 0));
}

TEST(SplitString, DropsEmptyPiecesAndKeepsTheRest) {
    struct SCase {
        const wchar_t* text;
        std::vector<CString> pieces;
    };
    // Empty pieces have to go because the pending list ends with a comma: "Play,Stop," would
    // otherwise yield a third, empty name.
    const SCase cases[] = {
        {L"a,,b,", {L"a", L"b"}},
        {L"Play,Stop", {L"Play", L"Stop"}},
        {L",,", {}},
        {L"", {}},
        {L"one", {L"one"}},
    };
    for (const SCase& c : cases) {
        std::vector<CString> pieces;
        SplitString(pieces, c.text, L",");
        EXPECT_EQ(c.pieces, pieces) << CStringToCodePage(c.text, CP_UTF8).GetString();
    }
    std::vector<CString> kept = {L"before"};
    // Null text adds nothing and leaves the earlier pieces alone.
    SplitString(kept, nullptr, L",");
    EXPECT_EQ(1u, kept.size());
    // Pieces are appended, so a caller that reuses a vector must clear it first.
    SplitString(kept, L"x", L",");
    EXPECT_EQ((std::vector<CString>{L"before", L"x"}), kept);
}

}  // namespace
