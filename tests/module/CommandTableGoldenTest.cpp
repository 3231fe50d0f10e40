// The command table at load, entry by entry, against a table written down from
// the module's documented command list (not generated from the code). Runs in a
// program of its own so that no other test has touched the table yet.
#include <gtest/gtest.h>

#include <vector>

#include "module/CommandTable.h"

namespace {

// Keeps a hand-written copy of the starting table and compares the live one with it position by
// position, so a moved, added or dropped entry fails as surely as a changed one. The look-up tests
// then take the live table as their source: WalkTable scans it from the top, and FindCommand must
// return the same index for real, altered and foreign names. Order matters throughout, because a
// name listed twice has to resolve to its first entry.
constexpr bool E = true;   // starts enabled
constexpr bool D = false;  // starts disabled
// H and N hold the same values as E and D, so the compiler will not notice a letter put in the
// wrong column.
constexpr bool H = true;   // has a handler
constexpr bool N = false;  // no handler

// An entry's index is its position in the array. The value has no column because every entry is
// expected to start at 0.
struct SGolden {
    const wchar_t* name;
    bool enabled;
    const wchar_t* text;
    bool handler;
};

// The number before each row is the index of its first entry: row 20 starts with VertPosLab, which
// makes HorzPos 22. Insert an entry and all later numbers shift, as do the indices 8, 65 and 66
// used in the tests below. PlayProgress and MediaTime stand here twice on purpose, at 8 and 66 and
// at 65 and 74.
const SGolden kGolden[] = {
    /* 0 */ {L"Close", E, L"", N}, {L"Cancel", E, L"", N}, {L"Play", E, L"", H}, {L"Stop", E, L"", H},
    /* 4 */ {L"Mute", E, L"", H}, {L"Crop", E, L"", H}, {L"Watermark", E, L"", H}, {L"BtnSubtitle", E, L"", H},
    /* 8 */ {L"PlayProgress", E, L"", H}, {L"BtnOK", E, L"", N}, {L"BtnCancel", E, L"", N},
    /* 11 */ {L"BtnEnableSubtitle", E, L"", H}, {L"LabEnableSubtitle", E, L"", H}, {L"EdtSubtitle", E, L"", N},
    /* 14 */ {L"BtnSubtitleBrowse", E, L"", H}, {L"VertPosProgress", E, L"", H}, {L"SubtitleVertPos", E, L"", N},
    /* 17 */ {L"LabVPos", D, L"", N}, {L"AddTextLab", D, L"", N}, {L"HorzPosLab", D, L"", N},
    /* 20 */ {L"VertPosLab", D, L"", N}, {L"OperateTip", D, L"", N}, {L"HorzPos", D, L"0", H},
    /* 23 */ {L"VertPos", D, L"0", H}, {L"SubTitle", E, L"", H}, {L"Title", D, L"", H}, {L"Duration", D, L"", H},
    /* 27 */ {L"VSLable", D, L"", N}, {L"VideoSize", D, L"", H}, {L"CropAreaSize", D, L"", N},
    /* 30 */ {L"PosOfCropArea", D, L"", N}, {L"LeftMargin", D, L"", N}, {L"TopMargin", D, L"", N},
    /* 33 */ {L"Frequently", D, L"", N}, {L"CropWidth", D, L"0", H}, {L"CropHeight", D, L"0", H},
    /* 36 */ {L"CropLeft", D, L"0", H}, {L"CropTop", D, L"0", H}, {L"CmbGeneralsSize", E, L"", H},
    /* 39 */ {L"CropSize", D, L"", H}, {L"CropPos", D, L"", H}, {L"WatermarkPos", D, L"", H},
    /* 42 */ {L"EnableCtrl", D, L"", H}, {L"Restore", E, L"", H}, {L"KeepAspect", E, L"", H},
    /* 45 */ {L"BeginClip", E, L"", N}, {L"EndClip", E, L"", N}, {L"NewClip", E, L"", N},
    /* 48 */ {L"EnableClip", E, L"", H}, {L"CloseMD", E, L"", N}, {L"CancelMD", E, L"", N},
    /* 51 */ {L"CreateMovie", E, L"", N}, {L"MergeListView", E, L"", N}, {L"BtnAddMedias", E, L"", N},
    /* 54 */ {L"IncludeTitle", E, L"", N}, {L"IncludeCredits", E, L"", N}, {L"VantorCredit", E, L"", N},
    /* 57 */ {L"MovieTitle", E, L"", N}, {L"MovieCredits", E, L"", N}, {L"BtnMoveUp", E, L"", N},
    /* 60 */ {L"BtnMoveDown", E, L"", N}, {L"BtnClear", E, L"", N}, {L"PlayProgressMM", D, L"", N},
    /* 63 */ {L"PlayPause", E, L"", N}, {L"StopPlay", E, L"", N}, {L"MediaTime", D, L"", N},
    /* 66 */ {L"PlayProgress", E, L"", N}, {L"ChkRandom", E, L"", N}, {L"ChkAddMusic", E, L"", N},
    /* 69 */ {L"BtnAddMusic", E, L"", N}, {L"EdtBkMusic", E, L"", N}, {L"LabRandom", E, L"", N},
    /* 72 */ {L"PlayPhotos", E, L"", N}, {L"StopPhotos", E, L"", N}, {L"MediaTime", D, L"", N},
    /* 75 */ {L"PlayProgressSS", E, L"", N}, {L"MakeRingPlay", E, L"", N}, {L"ClipPlay", E, L"", N},
    /* 78 */ {L"MakeRingStop", E, L"", N}, {L"PlayTitle", E, L"", N}, {L"MakeRingDiaDuration", E, L"", N},
    /* 81 */ {L"Fadein", E, L"", N}, {L"Fadeout", E, L"", N}, {L"ComboFadein", E, L"", N},
    /* 84 */ {L"ComboFadeout", E, L"", N}, {L"MakeRingPlayProgress", E, L"", H}, {L"StartPoint", E, L"", N},
    /* 87 */ {L"EndPoint", D, L"", N}, {L"IncludeTitleSS", E, L"", N}, {L"IncludeCreditsSS", E, L"", N},
};

TEST(CommandTableGolden, EveryEntryStartsAsDocumented) {
    constexpr int kCount = static_cast<int>(sizeof(kGolden) / sizeof(kGolden[0]));
    // Checks the written table itself, so a row lost while editing is told apart from a change in
    // the module.
    ASSERT_EQ(90, kCount);
    // Has to stop the test on a mismatch, since the loop would otherwise read past the end of the
    // shorter table.
    ASSERT_EQ(kCount, g_commandCount);
    for (int i = 0; i < kCount; ++i) {
        const SCommandEntry& entry = g_commandTable[i];
        SCOPED_TRACE(testing::Message() << "entry " << i);
        // Compares case exactly, unlike the look-ups, so a change of capitals alone fails here.
        EXPECT_STREQ(kGolden[i].name, entry.m_pszName);
        EXPECT_EQ(kGolden[i].enabled ? TRUE : FALSE, entry.m_bEnabled);
        EXPECT_EQ(0, entry.m_nValue);
        EXPECT_STREQ(kGolden[i].text, entry.m_szText);
        // Checks only that a handler is present, not which function it is.
        EXPECT_EQ(kGolden[i].handler, entry.m_pfnHandler != nullptr);
        // The OR is zero only when all three reserved fields are zero.
        EXPECT_EQ(0u, entry.m_reserved[0] | entry.m_reserved[1] | entry.m_reserved[2]);
    }
}

// The first entry named so (with a handler, when asked), walking the whole table.
int WalkTable(const wchar_t* name, bool withHandler) {
    // A null name skips the loop and gives -1, the answer FindCommand must also give.
    for (int i = 0; name && i < g_commandCount; ++i)
        if ((!withHandler || g_commandTable[i].m_pfnHandler) && EqualNoCase(g_commandTable[i].m_pszName, name)) return i;
    return -1;
}

TEST(CommandTableGolden, LookUpsAnswerAsAWalkOfTheWholeTable) {
    // Names outside the table: empty, a single letter, a real name with one letter too many, and
    // accented letters in both cases, where folding case could differ between the two searches.
    std::vector<CString> names = {L"", L"x", L"PlayProgressMMX", L"\u00c9ndPoint", L"\u00e9ndpoint", L"St\u00f6p"};
    for (int i = 0; i < g_commandCount; ++i) {
        const CString name = g_commandTable[i].m_pszName;
        // Separate copies, so that changing case leaves name intact for the variants after it.
        CString lower = name, upper = name;
        names.push_back(name);
        names.push_back(lower.MakeLower());
        names.push_back(upper.MakeUpper());
        // Near misses: one character short, one too many, and a leading space. The walk supplies
        // the expected index, so none of them is assumed to be absent. Taking one off the length
        // needs names that are not empty.
        names.push_back(name.Left(name.GetLength() - 1));
        names.push_back(name + L"s");
        names.push_back(L" " + name);
    }
    for (const CString& name : names) {
        SCOPED_TRACE(testing::Message() << "name of " << name.GetLength() << " characters, first "
                                        << (name.IsEmpty() ? 0 : static_cast<int>(name[0])));
        EXPECT_EQ(WalkTable(name, false), FindCommand(name));
        // With a handler required, the search must go past a match that has none: MediaTime gives
        // 65 without the condition but -1 with it, as neither of its entries has a handler.
        EXPECT_EQ(WalkTable(name, true), FindCommand(name, true));
    }
    EXPECT_EQ(8, FindCommand(L"PLAYPROGRESS", true));  // entry 66 has none
}

TEST(CommandTableGolden, TwiceListedNamesFindTheirFirstEntry) {
    EXPECT_EQ(8, FindCommand(L"playprogress"));
    // Entry 74 has the same name, so a search that kept the last match would give 74.
    EXPECT_EQ(65, FindCommand(L"MEDIATIME"));
    EXPECT_EQ(-1, FindCommand(L"NoSuchCommand"));
    EXPECT_EQ(-1, FindCommand(nullptr));
}

}  // namespace
