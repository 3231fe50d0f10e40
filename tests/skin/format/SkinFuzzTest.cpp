// Random and mutated skin text through the token parser and the managers: every
// run must end, without a crash, within its time budget.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"
#include "tests/support/SkinTestUtil.h"

namespace {

const char* const kPieces[] = {",", "\\,", "\\", "\"", " ", "\t", "=", "[", "]", "\r\n", "0", "7", "-",
                               "255", "2147483647", "-2147483648", "99999999999", "x", "IMAGELISTINFO",
                               "ENUMS", "FONTSINFO", "1=", "2=", "4="};

// Takes its text by value, so the caller's seed stays as it was. The result may be empty, since a
// cut at position 0 drops everything.
std::string Mutate(std::string text, std::mt19937& rng) {
    int edits = 1 + static_cast<int>(rng() % 8);
    // The empty check also guards the modulo below, which would otherwise divide by zero once an
    // edit has removed the last character.
    for (int i = 0; i < edits && !text.empty(); ++i) {
        size_t at = rng() % text.size();
        switch (rng() % 4) {
        case 0: text.insert(at, kPieces[rng() % (sizeof(kPieces) / sizeof(kPieces[0]))]); break;
        // erase stops at the end of the text, so a count reaching past it is fine.
        case 1: text.erase(at, 1 + rng() % 16); break;
        // Codes 32 to 126, the printable ASCII characters; control characters come from the seed
        // and kPieces.
        case 2: text[at] = static_cast<char>(32 + rng() % 95); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

TEST(SkinFuzz, TokenParserAlwaysConsumesItsText) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    const wchar_t alphabet[] = L",\\\" \t ab1-9";
    for (int run = 0; run < 20000; ++run) {
        CString text;
        int length = static_cast<int>(rng() % 40);
        // The - 1 leaves out the literal's terminating NUL.
        for (int i = 0; i < length; ++i) text += alphabet[rng() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
        int pops = 0;
        const CString original = text;
        while (!text.IsEmpty()) {
            int before = text.GetLength();
            CString token = PopToken(text);
            // Each pop must shorten the text, or loops that pop until it is empty would never end.
            ASSERT_LT(text.GetLength(), before);
            // Only quotes can protect blanks at the ends of a token.
            if (!token.IsEmpty() && original.Find(L'"') < 0) {
                ASSERT_NE(L' ', token[0]);
                ASSERT_NE(L' ', token[token.GetLength() - 1]);
            }
            ASSERT_LT(++pops, 100);
        }
        CString rect = text;
        CRect r;
        ParseRect(r, rect);
        ParseColor(rect);
    }
}

TEST(SkinFuzz, ManagersSurviveMutatedSkinFiles) {
    skintest::TempFolder temp;
    CString source;
    GetSkinFolder(source, skintest::TestSkin(L"managers"));
    ASSERT_TRUE(CopyFileW(source + L"ImageList.bmp", temp.Path(L"ImageList.bmp"), FALSE));
    const std::string seed =
        "[SKININFO]\r\nImageList=ImageList.bmp\r\n"
        "[IMAGELISTINFO]\r\n1=RED,0,0,8,4\r\n2=Green,8,0,6,6\r\n3=BLUE,14,0,16,16\r\n"
        "[ENUMS]\r\n1=Mode,0,2,1,Off,On,Auto\r\n2=Pairs,0,2,2,a,b,c\r\n"
        "[FONTSINFO]\r\n1=Caption,12,700,Arial,1,1,37,1,10,20,30,2,3,4,5,6,7,255,0,0,0,255,0,0,0,255,1,1,1,1,2,3,4,5,6,7,8\r\n"
        "[Dlg/TEXTINFO]\r\n1=T,,1,0,9,0,1,2,3,10,20,30,40,Hi\\, there,\"tip\",,1\r\n3=U\r\n";
    const CString ini = temp.Path(L"skin.ini");
    std::mt19937 rng(99);
    const DWORD start = GetTickCount();
    int runs = 0;
    // The unsigned difference stays right when the tick count wraps. Time is checked only between
    // runs, so a run that hangs is not cut short here.
    for (; runs < 3000 && GetTickCount() - start < 30000; ++runs) {
        std::string text = Mutate(seed, rng);
        // About one text in ten is doubled, which repeats sections and keys, and then mutated
        // again.
        if (rng() % 10 == 0) text = Mutate(text + text, rng);
        ASSERT_TRUE(skintest::WriteFile(ini, text));
        nsSkin::CSkinImageListManager images;
        images.SetSkinPath(ini);
        CBitmap piece(images.GetBitmap(L"RED"));
        nsSkin::CSkinEnumManager enums;
        enums.Load(ini);
        CString out;
        // Asks for -1 to 3, though the seed gives Mode just three names, so indexes without a name
        // are tried too.
        enums.GetString(out, L"Mode", static_cast<int>(rng() % 5) - 1);
        nsSkin::CSkinFontManager fonts;
        fonts.Load(ini, nullptr);
        CIniReader reader(ini);
        ReadNumberedByKeyCount(reader, L"Dlg/TEXTINFO", [](int, CString& value) {
            while (!value.IsEmpty()) PopToken(value);
        });
    }
    // The loop may stop on time instead of count; too few runs by then counts as a failure.
    EXPECT_GT(runs, 200);
}

}  // namespace
