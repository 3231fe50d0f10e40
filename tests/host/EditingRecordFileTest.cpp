// The editing record as a file (host/EditingRecordFile.h): every kind of entry
// with odd texts and numbers comes back field by field and gives the same bytes
// again; texts are UTF-8 in the file, a lone surrogate comes back as itself;
// files that are not JSON or not a record are refused with a line that says
// where, and leave the record as it was.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EditingRecords.h"
#include "host/EditingRecordFile.h"
#include "host/TextFile.h"
#include "tests/support/TempFolders.h"

namespace {

std::wstring Units(std::initializer_list<wchar_t> units) { return std::wstring(units); }

// Texts a host may store: every one goes into every text field of every kind.
const std::vector<std::wstring>& OddTexts() {
    // Built once on the first call and kept, so an index means the same text for the whole run.
    static const std::vector<std::wstring> texts = [] {
        // The text with the embedded nul is given its length, 10, since the literal alone would
        // end after "nul". In the "high high" text the first 0xD800 stands alone while the second
        // forms a pair with 0xDC00, so a reader that pairs halves greedily would get it wrong.
        std::vector<std::wstring> t = {
            L"",
            L"plain",
            L"two\r\nlines\nand\ra third",
            L"\"quoted\" and 'single' and \\\"escaped\\\"",
            L"tab\there\t\tand a trailing tab\t",
            L"C:\\Videos\\\u00C9t\u00E9 2024\\\u65E5\u672C\u8A9E\u306E\u6620\u753B.mp4",
            L"pairs: \U0001F600 \U00010348 \U0010FFFD",
            L"lone high at the end " + Units({0xD83D}),
            Units({0xDE00}) + L" lone low first",
            L"reversed pair " + Units({0xDE00, 0xD83D}),
            L"high high " + Units({0xD800, 0xD800, 0xDC00}),
            std::wstring(L"nul\0inside", 10),
            L"controls \x01\x1F\x7F and \u2028\u2029",
            L"{\"json\": [1, 2], \"inside\": \"a text\"}",
            std::wstring(5000, L'\u00E4') + L"\U0001F3AC" + std::wstring(3000, L'x'),
        };
        return t;
    }();
    return texts;
}

const std::vector<int>& OddInts() {
    // Holds both ends of int, the sign change around zero and a few plain numbers. It must stay no
    // longer than Entries(), or some values would no longer reach a field.
    static const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX, -300, 36, 100, 99999999};
    return ints;
}

const std::vector<UINT32>& OddUnsigned() {
    // Zero, both sides of the sign bit and the largest value: 0x80000000 and UINT32_MAX turn
    // negative if they pass through an int on the way.
    static const std::vector<UINT32> values = {0, 1, UINT32_MAX, 0x80000000u, 12};
    return values;
}

// Field k of entry j: every odd value reaches every field over the entries.
CString Text(size_t j, size_t k) { return CString(OddTexts()[(j + k) % OddTexts().size()]); }
// Neighbouring field numbers give neighbouring values, so two fields swapped in the file show up:
// for entry 0, field 0 is 0, field 1 is -1 and field 2 is 1.
int Int(size_t j, size_t k) { return OddInts()[(j + k) % OddInts().size()]; }
UINT32 Unsigned(size_t j, size_t k) { return OddUnsigned()[(j + k) % OddUnsigned().size()]; }
// One more than the 15 texts. For a fixed k, (j + k) % 15 then runs through the whole list, and j
// = 15 repeats the text of j = 0. The number lists, 9 and 5 long, wrap around sooner.
size_t Entries() { return OddTexts().size() + 1; }

// Fields are numbered from 20, away from the small numbers the owning entry uses. The numbers
// still wrap: Text(0, 20) is text 20 % 15 = 5.
SMovieInfo OddMovie(size_t j) {
    SMovieInfo movie;
    movie.m_bHasVideo = j % 2 == 0;
    movie.m_strTitle = Text(j, 20);
    movie.m_strCredits = Text(j, 21);
    movie.m_strReserved = Text(j, 22);
    movie.m_strMusic = Text(j, 23);
    movie.m_bRandom = j % 3 == 0;
    // Movies 1, 5, 9 and so on keep the effects of a new SMovieInfo; the others get a list that
    // mixes odd values with ordinary ones.
    if (j % 4 != 1) movie.m_effects = {Int(j, 24), 11, 0, -7, Int(j, 25), 12};
    movie.m_nPhotoTime = Int(j, 26);
    movie.m_nTransitionTime = Int(j, 27);
    return movie;
}

void FillClips(SEditingInfo& r) {
    // The top of the range for the flag: the reader takes 0 to 255 and refuses 256.
    r.m_bFlag = 255;
    for (size_t j = 0; j < Entries(); ++j) {
        SClipEntry entry(Int(j, 0));
        entry.m_nTitle = Int(j, 1);
        entry.m_nReserved = Int(j, 2);
        entry.m_strFile = Text(j, 3);
        for (size_t s = 0; s < j % 4; ++s) {  // entries without segments too
            SClipSegment segment;
            // Adding s shifts the values from segment to segment, so segments of one entry that
            // change places are noticed. In entry 3, m_nBegin takes the values at (3 + s + 5) % 5,
            // which are 0x80000000, 12 and 0.
            segment.m_nId = Int(j + s, 4);
            segment.m_nBegin = Unsigned(j + s, 5);
            segment.m_nLength = Unsigned(j + s, 6);
            segment.m_strThumbnail = Text(j + s, 7);
            entry.m_segments.push_back(segment);
        }
        r.Clips().push_back(entry);
    }
}

void FillCrops(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        SCropEntry crop;
        crop.m_nId = Int(j, 0);
        crop.m_strFile = Text(j, 1);
        crop.m_nTitle = Int(j, 2);
        // The numbers need not make a rectangle. Entry 0 gets left INT_MIN, top INT_MAX, right
        // -300 and bottom 36, and the file has to carry them as they are, without ordering or
        // clamping them.
        crop.m_nLeft = Int(j, 3);
        crop.m_nTop = Int(j, 4);
        crop.m_nRight = Int(j, 5);
        crop.m_nBottom = Int(j, 6);
        crop.m_nWidth = Int(j, 7);
        crop.m_nHeight = Int(j, 8);
        r.Crops().push_back(crop);
    }
}

void FillWatermarks(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        // The id goes in through the constructor and the rest field by field; each field has its
        // own k, so the texts of one entry differ from each other.
        SWatermarkEntry mark(Int(j, 0));
        mark.m_strFile = Text(j, 1);
        mark.m_nTitle = Int(j, 2);
        mark.m_strText = Text(j, 3);
        mark.m_strReserved = Text(j, 4);
        mark.m_nHorzPos = Int(j, 5);
        mark.m_nVertPos = Int(j, 6);
        mark.m_nX = Int(j, 7);
        r.Watermarks().push_back(mark);
    }
}

void FillSubtitles(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        SSubtitleEntry subtitle;
        subtitle.m_nId = Int(j, 0);
        subtitle.m_strFile = Text(j, 1);
        subtitle.m_nTitle = Int(j, 2);
        // The subtitle text and the file name are two steps apart in the list, so entry 0 has
        // "plain" as its file and the quoted text as its subtitle.
        subtitle.m_strSubtitle = Text(j, 3);
        subtitle.m_nVertPos = Int(j, 4);
        r.Subtitles().push_back(subtitle);
    }
}

void FillMergeItems(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        SMergeItem item(Int(j, 0));
        // Entry 4 gets four files, texts 4 to 7, from the one with tabs to the one that ends in a
        // lone high surrogate. So a list can hold texts written as strings beside one written as
        // code units.
        for (size_t f = 0; f < j % 5; ++f) item.m_files.push_back(Text(j, f));  // and none
        item.m_movie = OddMovie(j);
        r.m_items.push_back(item);
    }
}

void FillSlideItems(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        SSlideItem slide(Int(j, 0));
        slide.m_strName = Text(j, 1);
        // Outside the 1 to 99 that IZelvio keeps: a record may hold anything.
        if (j % 3 != 2) slide.m_values = {0, 100, -5, Int(j, 2), 99, 1};
        // Shifted by one against the merge items, so that entry 0 here has a movie without video
        // and with the effects of a new one, where merge item 0 has video and a filled list.
        slide.m_movie = OddMovie(j + 1);
        r.m_slides.push_back(slide);
    }
}

void FillRingTones(SEditingInfo& r) {
    for (size_t j = 0; j < Entries(); ++j) {
        SRingToneEntry job;
        job.m_nReserved = Int(j, 0);
        job.m_nStart = Int(j, 1);
        job.m_nLength = Int(j, 2);  // 36, 100 and more: beyond the 35 the maker allows
        job.m_nFadeIn = Int(j, 3);
        job.m_nFadeOut = Int(j, 4);
        job.m_strSource = Text(j, 5);
        r.RingTones().push_back(job);
    }
}

// Field by field, each named, so a failure says which field of which entry.
#define SAME(field) EXPECT_EQ(a.field, b.field) << where << " " #field
// Both macros need a, b and where in scope under exactly these names, which is why every comparing
// function names its parameters so or declares a local of that name.
#define SAME_TEXT(field) EXPECT_EQ(a.field.Str(), b.field.Str()) << where << " " #field

// Has a name of its own, not an ExpectSame overload, and is called by the merge and slide items
// for the movie inside them.
void ExpectSameMovie(const SMovieInfo& a, const SMovieInfo& b, const std::string& where) {
    SAME(m_bHasVideo);
    SAME_TEXT(m_strTitle);
    SAME_TEXT(m_strCredits);
    SAME_TEXT(m_strReserved);
    SAME_TEXT(m_strMusic);
    SAME(m_bRandom);
    SAME(m_effects);
    SAME(m_nPhotoTime);
    SAME(m_nTransitionTime);
}

// The ExpectSame overloads list the fields by hand. A field added to an entry type has to be added
// to its overload too: if writer and reader both leave it out, the saved bytes still agree and
// nothing else here would notice.
void ExpectSame(const SClipSegment& a, const SClipSegment& b, const std::string& where) {
    SAME(m_nId);
    SAME(m_nBegin);
    SAME(m_nLength);
    SAME_TEXT(m_strThumbnail);
}

void ExpectSame(const SClipEntry& a, const SClipEntry& b, const std::string& where) {
    SAME(m_nId);
    SAME(m_nTitle);
    SAME(m_nReserved);
    SAME_TEXT(m_strFile);
    // The sizes are asserted because the loop indexes both lists by the first one's size. A failed
    // ASSERT leaves only this function; the caller goes on with its next entry.
    ASSERT_EQ(a.m_segments.size(), b.m_segments.size()) << where;
    for (size_t i = 0; i < a.m_segments.size(); ++i)
        ExpectSame(a.m_segments[i], b.m_segments[i], where + " segment " + std::to_string(i));
}

void ExpectSame(const SCropEntry& a, const SCropEntry& b, const std::string& where) {
    SAME(m_nId);
    SAME_TEXT(m_strFile);
    SAME(m_nTitle);
    SAME(m_nLeft);
    SAME(m_nTop);
    SAME(m_nRight);
    SAME(m_nBottom);
    SAME(m_nWidth);
    SAME(m_nHeight);
}

void ExpectSame(const SWatermarkEntry& a, const SWatermarkEntry& b, const std::string& where) {
    SAME(m_nId);
    SAME_TEXT(m_strFile);
    SAME(m_nTitle);
    SAME_TEXT(m_strText);
    SAME_TEXT(m_strReserved);
    SAME(m_nHorzPos);
    SAME(m_nVertPos);
    SAME(m_nX);
}

void ExpectSame(const SSubtitleEntry& a, const SSubtitleEntry& b, const std::string& where) {
    SAME(m_nId);
    SAME_TEXT(m_strFile);
    SAME(m_nTitle);
    SAME_TEXT(m_strSubtitle);
    SAME(m_nVertPos);
}

// The path in where grows on the way down, as in "merge item 3 movie m_strTitle", so one failure
// line is enough to find the value.
void ExpectSame(const SMergeItem& a, const SMergeItem& b, const std::string& where) {
    SAME(m_nId);
    ASSERT_EQ(a.m_files.size(), b.m_files.size()) << where;
    for (size_t i = 0; i < a.m_files.size(); ++i) EXPECT_EQ(a.m_files[i].Str(), b.m_files[i].Str()) << where << " file " << i;
    ExpectSameMovie(a.m_movie, b.m_movie, where + " movie");
}

void ExpectSame(const SSlideItem& a, const SSlideItem& b, const std::string& where) {
    SAME(m_nId);
    SAME_TEXT(m_strName);
    // Compared as one list, so its length and order count too; slides 2, 5, 8 and so on carry the
    // values of a new SSlideItem.
    SAME(m_values);
    ExpectSameMovie(a.m_movie, b.m_movie, where + " movie");
}

void ExpectSame(const SRingToneEntry& a, const SRingToneEntry& b, const std::string& where) {
    SAME(m_nReserved);
    SAME(m_nStart);
    SAME(m_nLength);
    SAME(m_nFadeIn);
    SAME(m_nFadeOut);
    SAME_TEXT(m_strSource);
}

// Picks the ExpectSame overload by the entry type. The overloads stand above the template so that
// ordinary lookup finds them; one for a new kind belongs there too.
template <class Entry>
void ExpectSameList(const std::vector<Entry>& a, const std::vector<Entry>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], what + " " + std::to_string(i));
}

void ExpectSameRecord(const SEditingInfo& a, const SEditingInfo& b) {
    // Exists for the SAME macro, which reads it by name.
    const std::string where = "record";
    SAME(m_bFlag);
    // Five of the base classes each have a list called m_entries, so the name must be qualified by
    // its base to be unambiguous. The merge and slide items have names of their own and need no
    // base.
    ExpectSameList(a.SClipInfo::m_entries, b.SClipInfo::m_entries, "clip");
    ExpectSameList(a.SCropInfo::m_entries, b.SCropInfo::m_entries, "crop");
    ExpectSameList(a.SWatermarkInfo::m_entries, b.SWatermarkInfo::m_entries, "watermark");
    ExpectSameList(a.SSubtitleInfo::m_entries, b.SSubtitleInfo::m_entries, "subtitle");
    ExpectSameList(a.m_items, b.m_items, "merge item");
    ExpectSameList(a.m_slides, b.m_slides, "slide item");
    ExpectSameList(a.SRingToneInfo::m_entries, b.SRingToneInfo::m_entries, "ring tone");
}

// Pairs a kind's key in the file with the function that fills it. The name serves as the trace
// text and is also looked for in the saved file, so it must match the key exactly.
struct SKind {
    const char* name;
    void (*fill)(SEditingInfo& record);
};

// The tests loop over this table. A new kind needs a row here and a line in ExpectSameRecord, or
// it is neither filled nor compared.
const SKind kKinds[] = {
    {"clips", FillClips},           {"crops", FillCrops},
    {"watermarks", FillWatermarks}, {"subtitles", FillSubtitles},
    {"mergeItems", FillMergeItems}, {"slideItems", FillSlideItems},
    {"ringTones", FillRingTones},
};

// Saved and read back: the same record, and the same bytes when saved again.
void ExpectRoundTrip(const SEditingInfo& record) {
    // Kept for the last check: the record read back must give these bytes again, which also covers
    // the order of the entries and how each text was written, as a string or as code units.
    const std::string text = EditingRecordToJson(record);
    ASSERT_FALSE(text.empty());
    SEditingInfo back;
    CString error;
    // Asserted, so that a refused file is reported once with its reason and not as a mismatch in
    // every list. The message is turned into UTF-8 because the test's output stream takes narrow
    // text.
    ASSERT_TRUE(EditingRecordFromJson(text, back, error)) << CStringToCodePage(error, CP_UTF8).GetString();
    ExpectSameRecord(record, back);
    EXPECT_EQ(text, EditingRecordToJson(back));
}

TEST(EditingRecordFile, EachKindOfEntryComesBackFieldByField) {
    for (const SKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // A fresh record for each kind, so the other lists are empty and a failure belongs to the
        // kind named in the trace.
        SEditingInfo record;
        kind.fill(record);
        ExpectRoundTrip(record);
        // The kind's entries stand under its own name in the file.
        EXPECT_NE(std::string::npos, EditingRecordToJson(record).find(std::string("\"") + kind.name + "\": [\n"));
    }
}

TEST(EditingRecordFile, ARecordOfEveryKindAtOnceAndAnEmptyOneComeBack) {
    SEditingInfo record;
    // The fill functions append to separate lists, so they can run on one record in any order;
    // m_bFlag is set by FillClips alone.
    for (const SKind& kind : kKinds) kind.fill(record);
    ExpectRoundTrip(record);
    // With no entries at all, the writer must still give a text that the reader accepts.
    ExpectRoundTrip(SEditingInfo());
}

TEST(EditingRecordFile, TextsAreUtf8InTheFileAndALoneSurrogateIsItsCodeUnits) {
    SEditingInfo record;
    SWatermarkEntry mark;
    // U+1F600 is two UTF-16 units, 0xD83D and 0xDE00. As a whole pair it must be written as a
    // character, although the next text holds the same first unit by itself.
    mark.m_strText = L"\u00C9t\u00E9 \u65E5\u672C \U0001F600";
    // One lone half turns the whole text into numbers, its ordinary letters included: a is 97,
    // 0xD83D is 55357 and b is 98.
    mark.m_strReserved = L"a" + Units({0xD83D}) + L"b";
    // The line break, tab, quotes and backslash are what JSON itself requires to be escaped; the
    // text stays a string.
    mark.m_strFile = L"line\r\nbreak\t\"quoted\" \\";
    record.Watermarks().push_back(mark);
    const std::string text = EditingRecordToJson(record);
    // UTF-8, the pair as one four-byte character, no escapes of the characters.
    EXPECT_NE(std::string::npos, text.find("\"text\": \"\xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\""))
        << text;
    EXPECT_NE(std::string::npos, text.find("\"file\": \"line\\r\\nbreak\\t\\\"quoted\\\" \\\\\"")) << text;
    // The lone half: its text as the list of its UTF-16 code units.
    EXPECT_NE(std::string::npos, text.find("\"reserved\": [\n        97,\n        55357,\n        98\n      ]")) << text;
    ExpectRoundTrip(record);
}

TEST(EditingRecordFile, FieldsAFileLeavesOutKeepTheValuesOfANewEntry) {
    SEditingInfo record;
    CString error;
    // The input leaves fields out at each depth: in an entry, in a segment inside it, in an empty
    // movie object, and in a slide with no movie at all.
    ASSERT_TRUE(EditingRecordFromJson(R"({"clips": [{"file": "a.mp4", "segments": [{"begin": 4}]}],
        "watermarks": [{"text": "w"}], "mergeItems": [{"id": 3, "movie": {}}], "slideItems": [{}]})",
                                      record, error));
    ASSERT_EQ(1u, record.Clips().size());
    EXPECT_EQ(0, record.Clips()[0].m_nId);
    EXPECT_EQ(0, record.Clips()[0].m_nTitle);
    EXPECT_EQ(CString(L"a.mp4"), record.Clips()[0].m_strFile);
    ASSERT_EQ(1u, record.Clips()[0].m_segments.size());
    // The one field the segment gives; its length, which is left out, stays 0.
    EXPECT_EQ(4u, record.Clips()[0].m_segments[0].m_nBegin);
    EXPECT_EQ(0u, record.Clips()[0].m_segments[0].m_nLength);
    ASSERT_EQ(1u, record.Watermarks().size());
    EXPECT_EQ(0, record.Watermarks()[0].m_nX);
    ASSERT_EQ(1u, record.m_items.size());
    EXPECT_EQ(3, record.m_items[0].m_nId);
    // Has-video starts out true, so here a zero would mean that the reader had cleared the movie
    // instead of starting from a new one. The empty movie object of the merge item and the missing
    // one of the slide must both keep it.
    EXPECT_TRUE(record.m_items[0].m_movie.m_bHasVideo);
    ASSERT_EQ(1u, record.m_slides.size());
    EXPECT_TRUE(record.m_slides[0].m_movie.m_bHasVideo);
    EXPECT_TRUE(record.Crops().empty());
    EXPECT_TRUE(record.RingTones().empty());
}

// One refused input and the part of the message that must appear in it. The part is searched for,
// so it may stop short where the rest of the wording does not matter.
struct SBadFile {
    const char* text;
    const char* says;  // what the one line holds
};

TEST(EditingRecordFile, AFileThatIsNoRecordIsRefusedWithWhereAndTheRecordStaysAsItWas) {
    // Columns count from 1: in {"clips": [} the stray brace is the twelfth character, and "this"
    // fails at its second, where "true" would need an r. The number cases sit just outside the
    // limits, as 2147483648 is INT_MAX + 1 and 4294967296 is UINT32_MAX + 1. Some inputs are good
    // up to the bad spot, such as the watermark whose text is read before its x is refused.
    const SBadFile cases[] = {
        {"", "not JSON: parse error at line 1, column 1"},
        {"this is no JSON", "not JSON: parse error at line 1, column 2"},
        {"{\"clips\": [}", "not JSON: parse error at line 1, column 12"},
        {"{\"clips\": []} trailing", "not JSON"},
        {"{\"text\": \"\\ud800\"}", "not JSON"},  // a lone surrogate has no JSON escape
        {"{\"text\": \"\xC3\x28\"}", "not JSON"},    // ill-formed UTF-8
        {"[1, 2]", "not an editing record: the file holds a list, not an object"},
        {"\"clips\"", "not an editing record: the file holds a text, not an object"},
        {"{\"transitions\": []}", "unknown kind of entry \"transitions\""},
        {"{\"clips\": [], \"Clips\": []}", "unknown kind of entry \"Clips\""},
        {"{\"version\": 2}", "version 2 is not 1"},
        {"{\"version\": \"1\"}", "version is a text, not a whole number"},
        {"{\"clips\": {}}", "clips is an object, not a list of entries"},
        {"{\"clips\": [3]}", "clips[0] is a number, not an object"},
        {"{\"clips\": [{\"colour\": 1}]}", "clips[0]: unknown field \"colour\""},
        {"{\"clips\": [{\"title\": \"2\"}]}", "clips[0].title is a text, not a whole number"},
        {"{\"clips\": [{\"title\": 1.5}]}", "clips[0].title is a fraction, not a whole number"},
        {"{\"clips\": [{\"title\": true}]}", "clips[0].title is true or false, not a whole number"},
        {"{\"clips\": [{\"title\": null}]}", "clips[0].title is null, not a whole number"},
        {"{\"clips\": [{\"title\": 2147483648}]}", "clips[0].title: 2147483648 is outside -2147483648 to 2147483647"},
        {"{\"clips\": [{\"title\": -2147483649}]}", "clips[0].title: -2147483649 is outside"},
        {"{\"clips\": [{}, {\"segments\": [{\"begin\": -1}]}]}", "clips[1].segments[0].begin: -1 is outside 0 to 4294967295"},
        {"{\"clips\": [{\"segments\": [{\"length\": 4294967296}]}]}", "clips[0].segments[0].length: 4294967296 is outside"},
        {"{\"clipFlag\": 256}", "clipFlag: 256 is outside 0 to 255"},
        {"{\"clips\": [{\"file\": 7}]}", "clips[0].file is a number, not a text"},
        {"{\"clips\": [{\"file\": [65, 65536]}]}", "clips[0].file[1]: 65536 is outside 0 to 65535"},
        {"{\"clips\": [{\"file\": [\"A\"]}]}", "clips[0].file[0] is a text, not a whole number"},
        {"{\"mergeItems\": [{\"files\": \"a.mp4\"}]}", "mergeItems[0].files is a text, not a list of texts"},
        {"{\"mergeItems\": [{\"files\": [\"a\", 2]}]}", "mergeItems[0].files[1] is a number, not a text"},
        {"{\"mergeItems\": [{\"movie\": []}]}", "mergeItems[0].movie is a list, not an object"},
        {"{\"mergeItems\": [{\"movie\": {\"hasVideo\": 1}}]}", "mergeItems[0].movie.hasVideo is a number, not true or false"},
        {"{\"mergeItems\": [{\"movie\": {\"effects\": [1, \"2\"]}}]}", "mergeItems[0].movie.effects[1] is a text"},
        {"{\"slideItems\": [{\"values\": 5}]}", "slideItems[0].values is a number, not a list of whole numbers"},
        {"{\"ringTones\": [{\"fadeIn\": \"3\"}]}", "ringTones[0].fadeIn is a text, not a whole number"},
        {"{\"watermarks\": [{\"text\": \"ok\", \"x\": {}}]}", "watermarks[0].x is an object, not a whole number"},
    };
    for (const SBadFile& bad : cases) {
        SCOPED_TRACE(bad.text);
        SEditingInfo record;
        // No bad file mentions crops, so this entry is lost only if the reader clears or replaces
        // the record before it has accepted the whole file.
        record.Crops().push_back({20000, L"kept.mp4", -1, 1, 2, 3, 4, 5, 6});
        const std::string before = EditingRecordToJson(record);
        CString error;
        EXPECT_FALSE(EditingRecordFromJson(bad.text, record, error));
        const std::string said(CStringToCodePage(error, CP_UTF8).GetString());
        EXPECT_NE(std::string::npos, said.find(bad.says)) << said;
        // The reason must fit on one line, whatever the input holds.
        EXPECT_EQ(std::string::npos, said.find_first_of("\r\n")) << said;
        // Comparing the saved form covers every list at once, so a half-read clip or watermark
        // left in the record would show as well.
        EXPECT_EQ(before, EditingRecordToJson(record));
    }
}

// A folder of the test's own, removed with what it holds.
class CRecordFolder {
public:
    CRecordFolder() {
        // The process id keeps test runs at the same time apart. GetString is needed because a
        // class object does not belong in the variable arguments of Format.
        m_path.Format(L"%szelvio-records-%lu\\", testing_support::TempFolder().GetString(), GetCurrentProcessId());
        // Process ids are used again, so a folder left by a run that was cut short may already be
        // there with files in it. CreateDirectoryW then merely fails and the emptied folder is
        // used.
        Clear();
        CreateDirectoryW(m_path, nullptr);
    }
    ~CRecordFolder() {
        // RemoveDirectoryW takes only an empty folder, so the files have to go first.
        Clear();
        RemoveDirectoryW(m_path);
    }
    // The path ends in a backslash, so a name or a relative path can follow directly.
    CString operator+(const wchar_t* name) const { return m_path + name; }
    std::vector<CString> Files() const { return testing_support::FilesIn(m_path); }

private:
    void Clear() {
        // FilesIn gives bare names, which need the folder in front.
        for (const CString& name : testing_support::FilesIn(m_path)) DeleteFileW(m_path + name);
    }
    CString m_path;
};

TEST(EditingRecordFile, SavedFilesLoadAsTheRecordAndMissingOnesAreNamed) {
    CRecordFolder folder;
    SEditingInfo record;
    for (const SKind& kind : kKinds) kind.fill(record);
    // The accented letter and the character outside the basic plane make sure that the name
    // reaches the file calls as UTF-16.
    const CString path = folder + L"record \u00E9\U0001F600.json";
    CString error;
    ASSERT_TRUE(SaveEditingRecord(path, record, error)) << CStringToCodePage(error, CP_UTF8).GetString();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // The file holds the JSON text and nothing more, no byte order mark and no added line.
    EXPECT_EQ(EditingRecordToJson(record), bytes);

    SEditingInfo loaded;
    ASSERT_TRUE(LoadEditingRecord(path, loaded, error));
    ExpectSameRecord(record, loaded);

    // Saved again over the first, with nothing left beside it.
    SEditingInfo empty;
    // The empty record's text is much shorter than the first one, so a save that wrote over the
    // old bytes without cutting the file would leave a tail behind.
    ASSERT_TRUE(SaveEditingRecord(path, empty, error));
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(EditingRecordToJson(empty), bytes);
    // Counts what the folder holds, so a working file left by the save would make it two.
    EXPECT_EQ(1u, folder.Files().size());

    SEditingInfo untouched;
    EXPECT_FALSE(LoadEditingRecord(folder + L"none.json", untouched, error));
    EXPECT_EQ(CString(L"no such file"), error);
    // A missing folder is a different Windows error from a missing file, but the caller gets the
    // same message for both.
    EXPECT_FALSE(LoadEditingRecord(folder + L"no folder\\none.json", untouched, error));
    EXPECT_EQ(CString(L"no such file"), error);
    EXPECT_FALSE(SaveEditingRecord(folder + L"no folder\\record.json", record, error));
    // Find gives the position, so 0 means that the message begins with these words.
    EXPECT_EQ(0, error.Find(L"not written"));
    // The failed save has left no file in the folder that does exist.
    EXPECT_EQ(1u, folder.Files().size());
}

}  // namespace
