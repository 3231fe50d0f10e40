// What a skinned dialog reads of its own in the current skin description: the
// dialogs take their rectangles, names and numbers through it.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "skin/format/SkinFormat.h"
#include "skin/window/SkinDialog.h"
#include "tests/support/SkinTestUtil.h"

namespace {

// The dialog is never opened. Each test writes its own description into the temporary folder and
// points the process-wide g_skinIniPath at it, and SkinValue and SkinNumber are then asked for
// keys of that text.
class SkinValueTest : public ::testing::Test {
protected:
    void SetUp() override { dialog.m_strSkinSection = L"TestDialog"; }
    // The path outlives the fixture, so a later test would otherwise start with a description from
    // this test's folder.
    void TearDown() override { g_skinIniPath.Empty(); }
    // The path changes only once the file is written. A failed ASSERT_TRUE leaves this helper but
    // not the calling test, which then runs on with the earlier path.
    void UseSkin(const wchar_t* name, const std::string& text) {
        const CString path = temp.Path(name);
        ASSERT_TRUE(skintest::WriteFile(path, text));
        g_skinIniPath = path;
    }

    skintest::TempFolder temp;
    nsSkin::CSkinDialog dialog;  // no window: the values need none
};

TEST_F(SkinValueTest, ValuesOfTheDialogsSectionOrAnotherCutAsAsked) {
    // 12 + 300 = 312 characters, longer than each limit asked for below, so an unwanted cut would
    // show in the length.
    const std::string longValue = "1, 2, 3, 4, " + std::string(300, 'n');
    UseSkin(L"skin.ini", "[TestDialog]\r\nPlayerRect=10, 20, 300, 200\r\nMarker=" + longValue +
                             "\r\n[TestDialog/MULTILINE_EDITS]\r\n1=MovieTitle, 5, 6, 7, 8\r\n"
                             "[ClipDialog]\r\nPlayerRect=1, 1, 2, 2\r\n");
    EXPECT_STREQ(L"10, 20, 300, 200", dialog.SkinValue(L"PlayerRect").GetString());
    // The limit counts characters, not fields: the first 9 end inside 300.
    EXPECT_STREQ(L"10, 20, 3", dialog.SkinValue(L"PlayerRect", 9).GetString());
    EXPECT_STREQ(L"10, 20, 300, 200", dialog.SkinValue(L"playerrect", 63).GetString()) << "keys without case";
    EXPECT_EQ(static_cast<int>(longValue.size()), dialog.SkinValue(L"Marker").GetLength());
    EXPECT_EQ(259, dialog.SkinValue(L"Marker", 259).GetLength());
    EXPECT_STREQ(L"", dialog.SkinValue(L"Marker", 0).GetString());
    EXPECT_STREQ(L"1, 1, 2, 2", dialog.SkinValue(L"PlayerRect", 255, L"ClipDialog").GetString());
    // -1 sets no limit here and is passed to reach the section argument.
    EXPECT_STREQ(L"MovieTitle, 5, 6, 7, 8", dialog.SkinValue(L"1", -1, L"TestDialog/MULTILINE_EDITS").GetString());
    EXPECT_STREQ(L"", dialog.SkinValue(L"Missing").GetString());
    EXPECT_STREQ(L"", dialog.SkinValue(L"2", -1, L"TestDialog/MULTILINE_EDITS").GetString());
}

TEST_F(SkinValueTest, NumbersAsTheDescriptionsReaderReadsThem) {
    UseSkin(L"skin.ini", "[TestDialog]\r\nImageShowTime=25\r\nLimitImgPlay=0x10\r\nBlank=\r\nWord=ten\r\n");
    EXPECT_EQ(25, dialog.SkinNumber(L"ImageShowTime", 0));
    EXPECT_EQ(16, dialog.SkinNumber(L"LimitImgPlay", 0));
    EXPECT_EQ(7, dialog.SkinNumber(L"Blank", 7)) << "an empty value gives the default";
    EXPECT_EQ(7, dialog.SkinNumber(L"Missing", 7));
    // The default stands in for a missing or empty value only, so 7 is not returned here.
    EXPECT_EQ(0, dialog.SkinNumber(L"Word", 7)) << "a value that is no number reads as 0";
}

TEST_F(SkinValueTest, TheCurrentDescriptionAnswersAfterTheSkinChanges) {
    UseSkin(L"first.ini", "[TestDialog]\r\nListRect=1, 2, 3, 4\r\n");
    EXPECT_STREQ(L"1, 2, 3, 4", dialog.SkinValue(L"ListRect").GetString());
    // The same dialog object is asked again, so a value kept from the first file would fail here.
    UseSkin(L"second.ini", "[TestDialog]\r\nListRect=5, 6, 7, 8\r\n");
    EXPECT_STREQ(L"5, 6, 7, 8", dialog.SkinValue(L"ListRect").GetString());
    g_skinIniPath.Empty();
    EXPECT_STREQ(L"", dialog.SkinValue(L"ListRect").GetString()) << "no skin, no value";
    EXPECT_EQ(3, dialog.SkinNumber(L"ListRect", 3));
}

}  // namespace
