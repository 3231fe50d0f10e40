// Field-by-field comparison of media-list items for the round-trip tables: a
// text that differs is named by its lengths and the first character that
// differs (a title can run to tens of thousands of characters), never printed.
#pragma once

#include <gtest/gtest.h>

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

// A text of about length characters: words, so that an edit may wrap it.
inline CString LongLine(int length, LPCWSTR word = L"summer hills ") {
    CString text;
    while (text.GetLength() < length) text += word;
    return text.Left(length);
}

}  // namespace itemcompare
