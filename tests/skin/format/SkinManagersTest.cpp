// The image-list, enumeration and font managers loaded from a generated test skin
// and from skin files written by the test.
#include <gtest/gtest.h>

#include "framework/DC.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"
#include "tests/support/SkinTestUtil.h"

using nsSkin::CSkinEnum;
using nsSkin::CSkinEnumManager;
using nsSkin::CSkinFontManager;
using nsSkin::CSkinImageListManager;
using nsSkin::SKIN_FONT_INFO;
using skintest::PixelOf;

namespace {

// Turns skin.ini text into three kinds of lookup and checks the answers: pieces cut from a sheet
// bitmap, texts chosen by number, and font records. Each test points a manager at an ini through
// SetSkinPath or Load and then asks it by name. WrittenSkinTest writes its own ini beside a copy
// of the generated sheet, so that odd entries can be tried. LoadSkinBitmap and GetEnumString take
// no manager, so their tests fill the global ones first and clear them at the end.
TEST(ImageListManager, FindsNamedPiecesIgnoringCase) {
    CSkinImageListManager manager;
    manager.SetSkinPath(skintest::TestSkin(L"managers"));
    EXPECT_EQ(3, manager.GetCount());
    CBitmap red(manager.GetBitmap(L"red"));
    ASSERT_FALSE(red.IsNull());
    EXPECT_EQ(CSize(8, 4), red.GetSize());
    EXPECT_EQ(RGB(255, 0, 0), PixelOf(red, 7, 3));
    CBitmap green(manager.GetBitmap(L"GREEN"));
    EXPECT_EQ(CSize(6, 6), green.GetSize());
    EXPECT_EQ(RGB(0, 255, 0), PixelOf(green, 0, 0));
    CBitmap blue(manager.GetBitmap(L"Blue"));
    EXPECT_EQ(RGB(0, 0, 255), PixelOf(blue, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), PixelOf(blue, 4, 4));
    EXPECT_EQ(nullptr, manager.GetBitmap(L"PURPLE"));
    EXPECT_EQ(nullptr, manager.GetBitmap(nullptr));

    // A folder works as well as the skin.ini path.
    CString folder;
    GetSkinFolder(folder, skintest::TestSkin(L"managers"));
    manager.SetSkinPath(folder);
    EXPECT_EQ(3, manager.GetCount());
}

// Every test gets a fresh fixture, so its folder and ini are its own. The sheet is copied next to
// the ini because the written ImageList value is a bare file name.
class WrittenSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        CString source;
        GetSkinFolder(source, skintest::TestSkin(L"managers"));
        // The file name is appended directly, so GetSkinFolder has to return a folder ending in a
        // backslash.
        ASSERT_TRUE(CopyFileW(source + L"ImageList.bmp", temp.Path(L"sheet.bmp"), FALSE));
    }
    // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body
    // runs on.
    void Write(const std::string& text) { ASSERT_TRUE(skintest::WriteFile(ini, text)); }

    skintest::TempFolder temp;
    // Has to stay declared after temp, since members are initialised in declaration order and this
    // one calls temp.Path.
    CString ini = temp.Path(L"skin.ini");
};

// An entry is name, left, top, width, height, split at the commas only, so the blank in "Pad "
// belongs to the name. The count of 4 covers entries 1 to 4, including DUP, although a lookup of
// that name returns the 6 by 6 piece of entry 2 and not the 8 by 4 one of entry 3.
TEST_F(WrittenSkinTest, ImageListNamesKeepTrailingBlanksAndFirstDuplicateWins) {
    Write("[SKININFO]\r\nImageList=sheet.bmp\r\n[IMAGELISTINFO]\r\n"
          "1=Pad ,0,0,8,4\r\n2=dup,8,0,6,6\r\n3=DUP,0,0,8,4\r\n4=junk,x,1y,2,2\r\n6=late,0,0,1,1\r\n");
    CSkinImageListManager manager;
    manager.SetSkinPath(ini);
    EXPECT_EQ(4, manager.GetCount());  // the gap before 6 ends the section
    EXPECT_EQ(nullptr, manager.GetBitmap(L"Pad"));
    CBitmap pad(manager.GetBitmap(L"pad "));
    EXPECT_FALSE(pad.IsNull());
    CBitmap dup(manager.GetBitmap(L"Dup"));
    EXPECT_EQ(CSize(6, 6), dup.GetSize());
    CBitmap junk(manager.GetBitmap(L"JUNK"));
    EXPECT_EQ(CSize(2, 2), junk.GetSize());  // x and 1y read as 0 and 1
    EXPECT_EQ(nullptr, manager.GetBitmap(L"late"));
}

// The assertions look at the entries: the count goes from 1 to 0 and A is no longer found.
TEST_F(WrittenSkinTest, MissingImageKeepsOldBitmapButNoEntries) {
    Write("[SKININFO]\r\nImageList=sheet.bmp\r\n[IMAGELISTINFO]\r\n1=A,0,0,2,2\r\n");
    CSkinImageListManager manager;
    manager.SetSkinPath(ini);
    ASSERT_EQ(1, manager.GetCount());
    // The entry list is the same as before and only the image name differs, so the zero count can
    // only come from the image that is not there.
    Write("[SKININFO]\r\nImageList=gone.bmp\r\n[IMAGELISTINFO]\r\n1=A,0,0,2,2\r\n");
    manager.SetSkinPath(ini);
    EXPECT_EQ(0, manager.GetCount());
    EXPECT_EQ(nullptr, manager.GetBitmap(L"A"));
    // Leaving out the ImageList key altogether gives the same result as naming a missing file.
    Write("[SKININFO]\r\n[IMAGELISTINFO]\r\n1=A,0,0,2,2\r\n");
    manager.SetSkinPath(ini);
    EXPECT_EQ(0, manager.GetCount());
}

TEST(LoadSkinBitmap, ReplacesTheBitmapAndEmptiesItWhenNotFound) {
    g_skinImageListManager.SetSkinPath(skintest::TestSkin(L"managers"));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDIB32(3, 3));
    // The raw handle has to be taken before the call, because afterwards the CBitmap holds a
    // different object.
    HGDIOBJ old = bitmap.GetSafeHandle();
    EXPECT_TRUE(LoadSkinBitmap(L"red", &bitmap));
    EXPECT_NE(old, bitmap.GetSafeHandle());
    EXPECT_EQ(0, static_cast<int>(GetObjectType(old)));  // the old object was deleted
    // The bitmap still holds the red piece here, so a failed lookup also drops what was loaded
    // before.
    EXPECT_FALSE(LoadSkinBitmap(L"nothing", &bitmap));
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_FALSE(LoadSkinBitmap(L"red", nullptr));
    g_skinImageListManager.Clear();
}

// A value reads name, first, last, repeat, texts, and the text index is (asked - first) / repeat.
// For Pairs with repeat 2, 0 and 1 give index 0, "a", while 2 gives index 1, "b"; for Offset, 12 -
// 10 gives index 2, "z". Numbers outside the range, an index past the last text, a repeat of 0 and
// a reversed range give an empty text. So do the huge ranges and repeats, even where the division
// would come to index 0; in Extreme, last - first does not fit in a 32-bit int.
TEST(SkinEnum, MapsValuesThroughRangeAndRepeat) {
    const struct { const wchar_t* value; int asked; const wchar_t* text; } cases[] = {
        {L"Mode,0,2,1,Off,On,Auto", 1, L"On"},
        {L"Mode,0,2,1,Off,On,Auto", 3, L""},
        {L"Mode,0,2,1,Off,On,Auto", -1, L""},
        {L"Pairs,0,2,2,a,b,c", 0, L"a"},
        {L"Pairs,0,2,2,a,b,c", 1, L"a"},
        {L"Pairs,0,2,2,a,b,c", 2, L"b"},
        {L"Short,0,3,1,a", 1, L""},
        {L"Short,0,3,1,a", 0, L"a"},
        {L"Offset,10,12,1,x,y,z", 12, L"z"},
        {L"Never,0,2,0,x,y,z", 0, L""},
        {L"Backwards,5,1,1,p,q", 3, L""},
        {L"Untrimmed,0,1,1,a , b", 0, L"a "},
        {L"Huge,0,2000000000,1,x", 0, L""},
        {L"HugeRepeat,0,10,2000000000,x", 0, L""},
        {L"Extreme,-2147483648,2147483647,2147483647,x", 0, L""},
        {L"", 0, L""},
    };
    for (const auto& c : cases) {
        CSkinEnum entry(c.value);
        EXPECT_STREQ(c.text, entry.GetAt(c.asked).GetString()) << c.asked;
    }
}

TEST(SkinEnumManager, LoadsFromTheSkinAndAnswersByNameIgnoringCase) {
    CSkinEnumManager manager;
    ASSERT_TRUE(manager.Load(skintest::TestSkin(L"managers")));
    EXPECT_EQ(4, manager.GetCount());
    CString text;
    manager.GetString(text, L"MODE", 1);
    EXPECT_STREQ(L"On", text.GetString());
    manager.GetString(text, L"pairs", 2);
    EXPECT_STREQ(L"b", text.GetString());
    // The variable still holds "b" from the call before, so this shows that an unknown name
    // empties the output.
    manager.GetString(text, L"Unknown", 0);
    EXPECT_STREQ(L"", text.GetString());
    // A missing file leaves the entries as they were.
    EXPECT_FALSE(manager.Load(L"Z:\\no\\such\\skin.ini"));
    manager.GetString(text, L"mode", 2);
    EXPECT_STREQ(L"Auto", text.GetString());

    g_skinEnumManager.Load(skintest::TestSkin(L"managers"));
    GetEnumString(text, L"Mode", 0);
    EXPECT_STREQ(L"Off", text.GetString());
    g_skinEnumManager.Clear();
}

// With no window given, the base is the stock GUI font. Plain takes its face from that base but
// has height 0, which GDI reads as its default height.
TEST(SkinFontManager, BuildsRecordsOnTheBaseFont) {
    CSkinFontManager manager;
    ASSERT_TRUE(manager.Load(skintest::TestSkin(L"managers"), nullptr));
    ASSERT_EQ(2, manager.GetCount());
    LOGFONTW gui = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    EXPECT_STREQ(gui.lfFaceName, manager.GetDefault().lfFaceName);

    SKIN_FONT_INFO* plain = manager.GetFont(L"Plain");
    ASSERT_NE(nullptr, plain);
    LOGFONTW lf = {};
    ASSERT_TRUE(plain->pFont->GetLogFont(&lf));
    EXPECT_EQ(0, lf.lfHeight);
    EXPECT_STREQ(gui.lfFaceName, lf.lfFaceName);
    for (COLORREF c : plain->clrText) EXPECT_EQ(0u, c);
    EXPECT_EQ(0u, plain->nFormat);

    // Font names are matched with their case, unlike image and enumeration names.
    EXPECT_EQ(nullptr, manager.GetFont(L"plain"));
    EXPECT_EQ(nullptr, manager.GetFont(L"None"));

    SKIN_FONT_INFO* caption = manager.GetFont(L"Caption");
    ASSERT_NE(nullptr, caption);
    ASSERT_TRUE(caption->pFont->GetLogFont(&lf));
    CClientDC desktop(GetDesktopWindow());
    // Twelve points become pixels at the screen's resolution, for example -16 at 96 dpi. The
    // negative sign makes GDI match the character height instead of the cell height.
    EXPECT_EQ(-MulDiv(12, desktop.GetDeviceCaps(LOGPIXELSY), 72), lf.lfHeight);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_STREQ(L"Arial", lf.lfFaceName);
    EXPECT_EQ(1, lf.lfUnderline);
    EXPECT_EQ(1, lf.lfItalic);
    EXPECT_EQ(37u, caption->nFormat);
    EXPECT_EQ(1, caption->bShadow);
    EXPECT_EQ(RGB(10, 20, 30), caption->clrShadow);
    EXPECT_EQ(2, caption->ptShadowOffset.x);
    EXPECT_EQ(3, caption->ptShadowOffset.y);
    EXPECT_EQ(CRect(4, 5, 6, 7), CRect(caption->rcMargin));
    EXPECT_EQ(RGB(255, 0, 0), caption->clrText[0]);
    EXPECT_EQ(RGB(0, 255, 0), caption->clrText[1]);
    EXPECT_EQ(RGB(0, 0, 255), caption->clrText[2]);
    EXPECT_EQ(RGB(128, 128, 128), caption->clrText[3]);
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(caption->rcOverOffset));
    EXPECT_EQ(CRect(5, 6, 7, 8), CRect(caption->rcDownOffset));

    EXPECT_FALSE(manager.Load(L"Z:\\no\\such\\skin.ini", nullptr));
    EXPECT_EQ(2, manager.GetCount());
}

TEST(SkinFontManager, TakesTheWindowsFontAsBase) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    LOGFONTW face = {};
    face.lfHeight = -20;
    wcscpy(face.lfFaceName, L"Courier New");
    CFont font;
    font.CreateFontIndirect(&face);
    // The control keeps the handle without owning the font, so the font has to outlive the window;
    // DestroyWindow below runs before the CFont is destroyed.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    CSkinFontManager manager;
    ASSERT_TRUE(manager.Load(skintest::TestSkin(L"managers"), window));
    EXPECT_STREQ(L"Courier New", manager.GetDefault().lfFaceName);
    LOGFONTW lf = {};
    manager.GetFont(L"Plain")->pFont->GetLogFont(&lf);
    EXPECT_STREQ(L"Courier New", lf.lfFaceName);
    DestroyWindow(window);
}

TEST(DefaultSkin, IsGeneratedWithItsImageListEnumsAndFonts) {
    CString ini = testing_support::BinFolder() + L"skins\\default\\skin.ini";
    CSkinImageListManager images;
    images.SetSkinPath(ini);
    // A lower bound, so pieces can be added to the skin without changing the test.
    EXPECT_GT(images.GetCount(), 20);
    const wchar_t* names[] = {L"BTN_PLAY", L"BTN_PLAY_OVER", L"BTN_PLAY_DOWN", L"BTN_PLAY_DISABLED",
                              L"MASK_BUTTON", L"THUMB_N", L"PROGRESS_THUMB"};
    for (const wchar_t* name : names) {
        CBitmap piece(images.GetBitmap(name));
        EXPECT_FALSE(piece.IsNull()) << CStringToCodePage(name, CP_UTF8).GetString();
    }
    // Region images carry their colour keys in the corners.
    CBitmap mask(images.GetBitmap(L"MASK_BUTTON"));
    EXPECT_EQ(RGB(255, 0, 0), PixelOf(mask, 0, 0));
    CBitmap thumb(images.GetBitmap(L"THUMB_N"));
    EXPECT_EQ(RGB(0, 0, 255), PixelOf(thumb, 0, 0));

    CSkinEnumManager enums;
    ASSERT_TRUE(enums.Load(ini));
    CString text;
    enums.GetString(text, L"CHECKIMG", 4);
    EXPECT_STREQ(L"CHECK_ON", text.GetString());
    CSkinFontManager fonts;
    ASSERT_TRUE(fonts.Load(ini, nullptr));
    EXPECT_NE(nullptr, fonts.GetFont(L"Caption"));
}

}  // namespace
