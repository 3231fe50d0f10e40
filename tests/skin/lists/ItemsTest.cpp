// Media and scrap items drawn into 32-bit memory bitmaps with a generated test
// skin, and the hover tooltip in a real window.
#include <gtest/gtest.h>

#include "core/HostInterfaces.h"
#include "framework/DC.h"
#include "media/ImageLoader.h"
#include "skin/lists/MediaItems.h"
#include "skin/controls/WndToolTip.h"
#include "tests/support/SkinTestUtil.h"
#include "tests/support/TestPaths.h"

namespace {

// Settings that answer "CurrentSkinPath" only.
class CSkinSettings : public IAppSettings {
public:
    // Keeps a CString of its own, so the folder passed in may be a temporary such as the result of
    // ItemSkin().
    explicit CSkinSettings(const CString& folder) : m_folder(folder) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // Nothing is counted: these objects live on the stack and end with their scope, whatever
    // references were taken. A pointer kept beyond that scope would dangle.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Any other name gets an empty string and still S_OK, and the caller's default is ignored. The
    // size includes the terminator, so lstrcpynW copies at most size - 1 characters.
    HRESULT STDMETHODCALLTYPE GetString(LPCWSTR name, LPWSTR buffer, int size, int) override {
        lstrcpynW(buffer, CString(name) == L"CurrentSkinPath" ? m_folder.GetString() : L"", size);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetString(LPCWSTR, LPCWSTR, int) override { return E_NOTIMPL; }

private:
    CString m_folder;
};

// Has no trailing backslash; callers that append a file name add one.
CString ItemSkin() { return testing_support::BinFolder() + L"testskins\\items"; }

// A white 32-bit canvas to draw items on, with its pixels readable.
class CCanvas {
public:
    // The order matters: the bitmap must exist before it is selected, and must be selected before
    // the fill, or the fill would not reach the pixels that m_bits points to.
    CCanvas(int w, int h) : m_width(w) {
        m_bitmap.CreateDIB32(w, h, reinterpret_cast<void**>(&m_bits));
        m_select = std::make_unique<CSelectObject>(m_dc, m_bitmap);
        m_dc.FillSolidRect(CRect(0, 0, w, h), RGB(255, 255, 255));
    }
    CDC* DC() { return &m_dc; }
    // GDI may batch its drawing, so GdiFlush has to come before the memory is read directly. Rows
    // of 32-bit pixels need no padding, so (60, 50) on a canvas 200 wide is element 50 * 200 + 60
    // = 10060. The mask drops the unused top byte. Red ends up in the high bits, the reverse of a
    // COLORREF.
    unsigned At(int x, int y) const {
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;  // 0xRRGGBB
    }

private:
    int m_width;
    CBitmap m_bitmap;
    unsigned* m_bits = nullptr;
    CMemDC m_dc;
    // Declared last so that it is destroyed first, while the DC and the bitmap it refers to still
    // exist.
    std::unique_ptr<CSelectObject> m_select;
};

// The skin is loaded through static methods and shared by all items, so it is loaded before each
// test and freed after it. The settings object is gone once SetUp returns; the skin must have been
// read by then.
class ItemsTest : public testing::Test {
protected:
    void SetUp() override {
        CSkinSettings settings(ItemSkin());
        CMediaItem::LoadSkin(&settings);
        CScrapItem::LoadSkin(&settings);
    }
    void TearDown() override {
        CMediaItem::FreeSkin();
        CScrapItem::FreeSkin();
    }
};

// The rectangles hold right and bottom edges, not sizes: 124 - 4 by 94 - 4 gives the 120 by 90 of
// the placeholder.
TEST_F(ItemsTest, SkinValuesGiveTheLook) {
    EXPECT_EQ(CRect(4, 4, 124, 94), g_mergeItemLook.imageRect);
    EXPECT_EQ(CSize(120, 90), g_mergeItemLook.placeholder.GetSize());
    EXPECT_EQ(CRect(0, 96, 128, 112), g_mergeItemLook.textRect);
    EXPECT_EQ(RGB(0, 128, 0), g_mergeItemLook.textColour);
    EXPECT_EQ(CRect(100, 2, 116, 18), g_mergeItemLook.deleteRect);
    EXPECT_TRUE(g_mergeItemLook.deleteImage != nullptr);
    EXPECT_EQ(CRect(4, 4, 124, 94), g_scrapItemLook.imageRect);
}

// Points are relative to the item's own corner. The button covers 100 to 116 by 2 to 18 with the
// right and bottom edges excluded, so (115, 17) still hits it while x = 116 or y = 18 does not.
// Every other point tried activates or selects.
TEST_F(ItemsTest, HitTestsTheDeleteButton) {
    struct Case { POINT pt; int media; int scrap; };
    const Case cases[] = {
        {{100, 2}, ODL_CMD_MEDIA_DELETE, ODL_CMD_SCRAP_DELETE},
        {{115, 17}, ODL_CMD_MEDIA_DELETE, ODL_CMD_SCRAP_DELETE},
        {{116, 2}, ODL_CMD_MEDIA_ACTIVATE, ODL_CMD_SCRAP_SELECT},
        {{99, 2}, ODL_CMD_MEDIA_ACTIVATE, ODL_CMD_SCRAP_SELECT},
        {{100, 18}, ODL_CMD_MEDIA_ACTIVATE, ODL_CMD_SCRAP_SELECT},
        {{50, 50}, ODL_CMD_MEDIA_ACTIVATE, ODL_CMD_SCRAP_SELECT},
    };
    CMediaItem media(L"C:\\m.avi");
    CScrapItem scrap(10001);
    for (const auto& c : cases) {
        EXPECT_EQ(c.media, media.HitTest(&c.pt)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.scrap, scrap.HitTest(&c.pt)) << c.pt.x << "," << c.pt.y;
    }
    EXPECT_STREQ(L"C:\\m.avi", media.GetPath());
    EXPECT_STREQ(L"", scrap.GetPath());
}

TEST_F(ItemsTest, DrawsPlaceholderButtonAndSelectionAtTheItemsPlace) {
    CCanvas canvas(300, 200);
    CMediaItem item(L"C:\\folder\\a.avi");
    const CRect place(20, 30, 148, 142);
    item.Draw(canvas.DC(), &place);
    EXPECT_EQ(0x808080u, canvas.At(20 + 60, 30 + 50));    // placeholder
    // The button area lies within the image area, so red here also shows that the button is drawn
    // after the placeholder.
    EXPECT_EQ(0xFF0000u, canvas.At(20 + 108, 30 + 10));   // delete button over it
    EXPECT_EQ(0xFFFFFFu, canvas.At(20 + 1, 30 + 1));      // outside the image
    EXPECT_EQ(0xFFFFFFu, canvas.At(60, 10));              // nothing above the item

    item.m_bSelected = TRUE;
    item.Draw(canvas.DC(), &place);
    // The low byte is blue and the third byte is red, so a grey of 0x80 tinted blue has to rise in
    // the one and fall in the other.
    unsigned shaded = canvas.At(20 + 60, 30 + 50);
    EXPECT_GT(shaded & 0xFF, 0x80u);                      // tinted blue
    EXPECT_LT((shaded >> 16) & 0xFF, 0x80u);
    EXPECT_EQ(0x0000FFu, canvas.At(20 + 2, 30 + 2));      // outline two pixels out
    EXPECT_EQ(0xFF0000u, canvas.At(20 + 108, 30 + 10));   // button drawn over the box
}

TEST_F(ItemsTest, ThumbnailsReplaceThePlaceholderOnceTheyLoad) {
    CString picture = testing_support::BinFolder() + L"testskins\\items\\delete.bmp";  // a red picture
    CCanvas canvas(200, 150);
    const CRect place(0, 0, 128, 112);
    CScrapItem scrap(1);
    scrap.SetImagePath(L"C:\\not\\there.jpg");
    scrap.Draw(canvas.DC(), &place);
    EXPECT_EQ(0x808080u, canvas.At(60, 50));
    // Setting a new path after a failed load has to cause another attempt at the next drawing.
    scrap.SetImagePath(picture);
    scrap.Draw(canvas.DC(), &place);
    EXPECT_EQ(0xFF0000u, canvas.At(60, 50));
    EXPECT_EQ(CSize(120, 90), scrap.m_thumb.Bitmap().GetSize());

    // The canvas still shows the red picture of the scrap item, so grey proves that this item
    // painted over it.
    CMediaItem media(L"x.avi");
    media.Draw(canvas.DC(), &place);
    EXPECT_EQ(0x808080u, canvas.At(60, 50));  // no thumbnail path: the placeholder
    media.m_strThumbPath = picture;
    media.Draw(canvas.DC(), &place);
    EXPECT_EQ(0xFF0000u, canvas.At(60, 50));
}

TEST_F(ItemsTest, TextsInTheirColours) {
    CCanvas canvas(200, 150);
    const CRect place(0, 0, 128, 112);
    CMediaItem media(L"C:\\folder\\WWWWWWWWWW WWWWWWWWWWWW WWWWWWWWWW.avi");
    media.Draw(canvas.DC(), &place);
    CScrapItem scrap(2);
    scrap.m_strCaption = L"00:00:05";
    CCanvas other(200, 150);
    scrap.Draw(other.DC(), &place);
    int green = 0, red = 0, outside = 0;
    for (int y = 96; y < 112; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Only pixels of the exact text colour count. Smoothed glyph edges have mixed colours,
            // which is why the checks below ask for a modest minimum.
            if (canvas.At(x, y) == 0x008000u) ++green;
            if (other.At(x, y) == 0xFF0000u) ++red;
        }
        for (int x = 128; x < 200; ++x) outside += canvas.At(x, y) != 0xFFFFFFu;
    }
    EXPECT_GT(green, 20);
    EXPECT_GT(red, 20);
    EXPECT_EQ(0, outside);  // the long name is cut inside its rectangle
}

// An item's delete button is what GDI+ draws of its image at its place over the
// item, whether the drawing is made once and copied (an opaque image at its own
// size) or made through GDI+ each time (a button scaled to another size): the
// item drawn both ways; for the default skin's button and for one scaled.
TEST(ItemsDeleteButton, IsWhatGdiplusDrawsOfItsImage) {
    skintest::TempFolder scaled;
    const CString items = ItemSkin() + L"\\";
    for (const wchar_t* file : {L"placeholder.bmp", L"delete.bmp"})
        ASSERT_TRUE(CopyFileW(items + file, scaled.Path(file), FALSE));
    // The button is given 21 by 13, which is not the size of its image, so it has to be scaled.
    ASSERT_TRUE(skintest::WriteFile(scaled.Path(L"skin.ini"),
                                    "[MergeItem]\r\nImageRect=4,4,120,90,placeholder.bmp\r\n"
                                    "TextRect=0,96,128,16,0,128,0\r\nBtnDelect=100,2,21,13,delete.bmp\r\n"));
    struct SCase {
        const char* what;
        CString folder;
        bool copied;
    } cases[] = {
        {"the default skin's button", testing_support::BinFolder() + L"skins\\default", true},
        {"a button at another size", scaled.Folder(), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinSettings settings(c.folder);
        CMediaItem::LoadSkin(&settings);
        ASSERT_TRUE(g_mergeItemLook.deleteImage != nullptr);
        // A filled deleteFace means that the button was drawn once at loading and is copied from
        // then on.
        EXPECT_EQ(c.copied, !g_mergeItemLook.deleteFace.IsNull());
        const CRect place(17, 23, 145, 135);
        // Two grounds are used because a button prepared against one colour could match there and
        // still differ on the other.
        for (COLORREF ground : {RGB(255, 255, 255), RGB(30, 60, 90)}) {
            CCanvas drawn(200, 160), expected(200, 160);
            drawn.DC()->FillSolidRect(CRect(0, 0, 200, 160), ground);
            expected.DC()->FillSolidRect(CRect(0, 0, 200, 160), ground);
            CMediaItem item(L"C:\\folder\\a.avi");
            item.Draw(drawn.DC(), &place);
            // The same item with its button drawn through GDI+ every time.
            CBitmap face = std::move(g_mergeItemLook.deleteFace);
            item.Draw(expected.DC(), &place);
            // Put back for the next ground; without it the second pass would compare the GDI+
            // drawing with itself.
            g_mergeItemLook.deleteFace = std::move(face);
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 200; ++x) ASSERT_EQ(expected.At(x, y), drawn.At(x, y)) << x << "," << y;
        }
        CMediaItem::FreeSkin();
    }
}

// With no skin the rectangles stay null, and a null rectangle contains no point, so no click can
// fall on a delete button.
TEST(ItemsWithoutSkin, EmptyLookNeverReportsDelete) {
    SItemLook look;
    CSkinSettings settings(L"C:\\no\\skin\\here");
    look.Load(&settings, L"MergeItem", true);
    EXPECT_TRUE(look.imageRect.IsRectNull());
    EXPECT_TRUE(look.deleteRect.IsRectNull());
    EXPECT_TRUE(look.placeholder.IsNull());
}

TEST(HoverTooltip, PaintsItsTextOnPaleYellow) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    CWndToolTip tip;
    ASSERT_TRUE(tip.Create(owner));
    EXPECT_EQ(WS_POPUP | WS_VISIBLE | WS_BORDER, tip.GetStyle() & (WS_POPUP | WS_VISIBLE | WS_BORDER));
    // The one-pixel border on each side leaves a client area of 58 by 16, which is the area both
    // loops scan.
    tip.SetWindowPos(HWND_TOPMOST, 400, 400, 60, 18, SWP_SHOWWINDOW);
    tip.SetWindowText(L"");
    // RDW_UPDATENOW paints before the call returns, so the pixels can be read straight away.
    RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    int textPixels = 0;
    {
        CClientDC dc(tip);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 58; ++x) textPixels += dc.GetPixel(x, y) != CWndToolTip::kBackground;
    }
    EXPECT_EQ(0, textPixels);
    // The first scan with an empty text gave the baseline of 0, and the counter is carried on from
    // there.
    tip.SetWindowText(L"Begin 00:00:12 and much more text than fits");
    RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    {
        CClientDC dc(tip);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 58; ++x) textPixels += dc.GetPixel(x, y) != CWndToolTip::kBackground;
    }
    EXPECT_GT(textPixels, 20);
    // Goes first, because destroying the owner would also destroy the windows it owns.
    tip.DestroyWindow();
    DestroyWindow(owner);
}

}  // namespace
