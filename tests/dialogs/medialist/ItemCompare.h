// Field-by-field comparison of media-list items for the round-trip tables: a
// text that differs is named by its lengths and the first character that
// differs (a title can run to tens of thousands of characters), never printed.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/EditingRecords.h"

namespace itemcompare {

// "" when both are the same; else where and how they part.
inline std::string TextDifference(const CString& expected, const CString& actual) {
    if (expected == actual) return {};
    int at = 0;
    while (at < expected.GetLength() && at < actual.GetLength() && expected[at] == actual[at]) ++at;
    auto code = [](const CString& text, int i) {
        return i < text.GetLength() ? std::to_string(static_cast<unsigned>(text[i])) : std::string("end");
    };
    return "lengths " + std::to_string(expected.GetLength()) + " and " + std::to_string(actual.GetLength()) +
           ", first difference at " + std::to_string(at) + " (character " + code(expected, at) + " against " +
           code(actual, at) + ")";
}

#define EXPECT_SAME_TEXT(field, expected, actual)                                               \
    do {                                                                                        \
        const std::string difference = itemcompare::TextDifference((expected), (actual));       \
        EXPECT_TRUE(difference.empty()) << (field) << ": " << difference;                       \
    } while (0)

inline void ExpectSameMovie(const SMovieInfo& expected, const SMovieInfo& actual) {
    EXPECT_EQ(expected.m_bHasVideo, actual.m_bHasVideo) << "has video";
    EXPECT_SAME_TEXT("title", expected.m_strTitle, actual.m_strTitle);
    EXPECT_SAME_TEXT("credits", expected.m_strCredits, actual.m_strCredits);
    EXPECT_SAME_TEXT("reserved text", expected.m_strReserved, actual.m_strReserved);
    EXPECT_SAME_TEXT("music", expected.m_strMusic, actual.m_strMusic);
    EXPECT_EQ(expected.m_bRandom, actual.m_bRandom) << "random order";
    EXPECT_EQ(expected.m_effects, actual.m_effects) << "transitions";
    EXPECT_EQ(expected.m_nPhotoTime, actual.m_nPhotoTime) << "photo time";
    EXPECT_EQ(expected.m_nTransitionTime, actual.m_nTransitionTime) << "transition time";
}

inline void ExpectSameItem(const SMergeItem& expected, const SMergeItem& actual) {
    EXPECT_EQ(expected.m_nId, actual.m_nId) << "id";
    EXPECT_EQ(expected.m_files.size(), actual.m_files.size()) << "files";
    for (size_t i = 0; i < expected.m_files.size() && i < actual.m_files.size(); ++i)
        EXPECT_SAME_TEXT("file " + std::to_string(i), expected.m_files[i], actual.m_files[i]);
    ExpectSameMovie(expected.m_movie, actual.m_movie);
}

// The record holds one item, and it is expected (what a confirmed dialog
// stored over the item it was opened on).
inline void ExpectTheOneItem(const SMergeItem& expected, const SEditingInfo& record) {
    ASSERT_EQ(1u, record.m_items.size());
    ExpectSameItem(expected, record.m_items[0]);
}

// A test's name from its row's description (the row's "name").
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name.substr(0, 40);
}

// A text of about length characters: words, so that an edit may wrap it.
inline CString LongLine(int length, LPCWSTR word = L"summer hills ") {
    CString text;
    while (text.GetLength() < length) text += word;
    return text.Left(length);
}

// The texts an item's title, credits and reserved text take in the round-trip
// tables: a title of one line wider than its box, credits broken by LF, CR LF,
// a lone CR and CR CR LF, a reserved text the dialogs never show.
inline void TextsOfEveryShape(SMovieInfo& movie) {
    movie.m_strTitle = LongLine(3000);
    movie.m_strCredits = L"Ann\nBen\r\nCid\rDee\r\r\nEve";
    movie.m_strReserved = L"r\u00e9serv\u00e9 \u65e5\u672c";
}
// The other way round: a title of non-ASCII lines broken every way, credits
// of one line past what an edit's line can be read in (65535 characters).
inline void TextsTheOtherWay(SMovieInfo& movie) {
    movie.m_strTitle = L"\u00dcber den Berg\nzum See\r\nund \u65e5\u672c\rzur\u00fcck\r\r\nEnde";
    movie.m_strCredits = LongLine(70000, L"Ann Ben Cid ");
}

}  // namespace itemcompare
