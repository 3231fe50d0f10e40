// What a person does in the effects dialog, as one table of sequences: each row
// opens the dialog on a generated file (once or several times), on entries the
// record already holds or on none, drags on the picture, types, picks from the
// size box, presses the dialog's and the panels' buttons, closes it (or has it
// ended from outside), and checks what the record holds then: against what it
// held before the run, or against what the screen showed, field by field. The
// drags go to the overlay where it shows the crop, the watermark text or the
// subtitle line, read from its own painting; the panels are read from their
// windows (EffectsScreen.h).
#include <cmath>
#include <memory>
#include <vector>

#include "core/ControlValues.h"
#include "framework/KernelHandle.h"
#include "tests/dialogs/effects/EffectsEndToEnd.h"

namespace {

using namespace effects_e2e;
using testing_support::FindControlByCaption;
using testing_support::FindSkinControl;
using testing_support::FindThreadDialog;
using testing_support::PostDrag;
using testing_support::PostMouse;
using testing_support::SkinControlRect;
using testing_support::StandsAt;

// ---- the files ----

// A subtitle file at a path of 300 characters, in folders made for it.
class CLongSubtitle {
public:
    CLongSubtitle() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        CString folder;
        folder.Format(L"%szelvio-long-%lu", temp, GetCurrentProcessId());
        m_folders.push_back(folder);
        m_folders.push_back(folder + L"\\" + CString(L'a', 120));
        m_folders.push_back(m_folders.back() + L"\\" + CString(L'b', 100));
        for (const CString& f : m_folders) CreateDirectoryW(L"\\\\?\\" + f, nullptr);
        const CString start = m_folders.back() + L"\\";
        m_path = start + CString(L's', 300 - start.GetLength() - 4) + L".srt";
        CKernelHandle file(CreateFileW(L"\\\\?\\" + m_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        const char text[] = "1\r\n00:00:01,000 --> 00:00:04,000\r\nLong\r\n\r\n";
        DWORD written = 0;
        if (file.Get() != INVALID_HANDLE_VALUE) WriteFile(file.Get(), text, sizeof(text) - 1, &written, nullptr);
    }
    ~CLongSubtitle() {
        DeleteFileW(L"\\\\?\\" + m_path);
        for (auto f = m_folders.rbegin(); f != m_folders.rend(); ++f) RemoveDirectoryW(L"\\\\?\\" + *f);
    }
    const CString& Path() const { return m_path; }

private:
    std::vector<CString> m_folders;
    CString m_path;
};

// ---- the table ----

enum class EStep {
    CropCorner,       // drags the crop's bottom-right handle to a point (a, b per mille of the picture)
    CropCornerUnmeasured,  // the same where the panel cannot follow (no video size)
    Remember,         // keeps what the screen shows: the crop panel, the overlay's crop, the watermark panel, the size box
    ExpectRemembered, // the panel and the overlay show the crop that was kept
    ExpectShown,      // the crop panel shows a, b, c, d (and the overlay rect, when one is given)
    Click,            // a button of the dialog by its skin name
    PanelClick,       // a button of the shown panel: view, name
    Stop,             // "Stop", until the player has stopped
    Play,             // "Play", until the new play reports its video size
    WaitEnd,          // until the video has played to its end
    WaitPlayerEnd,    // until a player that could not play the file has ended
    WaitOverlay,      // until the overlay shows (the length is known)
    NudgeWatermark,   // drags the watermark text by a, b pixels
    Line,             // drags the subtitle line to a percent
    Type,             // into the edit name of view: text, as one change
    Keys,             // into the edit name of view: the edit's text selected, then text key by key
    Retype,           // into the edit name of view: characters a to b selected, then text key by key
    ExpectText,       // the edit name of view shows text
    ExpectMessage,    // the length message comes up; it is answered
    ExpectNoMessage,  // no message is up
    Browse,           // the subtitle panel's "Browse..." and the open-file dialog: file
    Delete,           // the file goes
    Pick,             // the size box opened with the mouse and its item text clicked
    ExpectBox,        // the size box shows text
    ExpectPanel,      // only view is shown
    ExpectIdle,       // "Play" 0, "Play" and "Stop" disabled, no overlay
};

// Files a step or a stored entry names: the fixture's subtitle file, a second
// one, the long-named one, one that is not there.
constexpr LPCWSTR kSrt = L"{srt}";
constexpr LPCWSTR kOtherSrt = L"{other}";
constexpr LPCWSTR kLongSrt = L"{long}";
constexpr LPCWSTR kMissingSrt = L"{missing}";
constexpr LPCWSTR kNoSrt = L"{none}";  // an entry without a file

// The size box's items, as the crop panel lists them.
const LPCWSTR kSizeItems[] = {L"Default", L"220x176", L"320x240", L"480x320", L"640x480"};

struct SStep {
    explicit SStep(EStep k) : kind(k) {}
    EStep kind;
    int a = 0, b = 0, c = 0, d = 0;
    LPCWSTR view = nullptr, name = nullptr, text = nullptr;
    CRect rect;
};

SStep Do(EStep kind, int a = 0, int b = 0) {
    SStep step{kind};
    step.a = a;
    step.b = b;
    return step;
}
SStep Click(LPCWSTR name) {
    SStep step{EStep::Click};
    step.name = name;
    return step;
}
SStep PanelClick(LPCWSTR view, LPCWSTR name) {
    SStep step{EStep::PanelClick};
    step.view = view;
    step.name = name;
    return step;
}
SStep WithText(EStep kind, LPCWSTR text, LPCWSTR view = nullptr, LPCWSTR name = nullptr) {
    SStep step{kind};
    step.text = text;
    step.view = view;
    step.name = name;
    return step;
}
// Into the watermark panel's text edit.
SStep Watermark(EStep kind, LPCWSTR text, int a = 0, int b = 0) {
    SStep step = WithText(kind, text, L"WatermarkDialog", L"SubTitle");
    step.a = a;
    step.b = b;
    return step;
}
SStep Shown(int l, int t, int w, int h, CRect onOverlay = CRect()) {
    SStep step = Do(EStep::ExpectShown, l, t);
    step.c = w;
    step.d = h;
    step.rect = onOverlay;
    return step;
}

// What the record holds for a file before a row's first run.
struct SStored {
    bool crop = false;
    SCropEntry cropEntry;
    bool watermark = false;
    LPCWSTR text = L"Mark";
    int horz = 0, vert = 0;
    LPCWSTR subtitle = nullptr;  // a file key
    int line = 0;
};

SStored StoredCrop(int l, int t, int r, int b, int w, int h) {
    SStored s;
    s.crop = true;
    s.cropEntry.m_nLeft = l, s.cropEntry.m_nTop = t, s.cropEntry.m_nRight = r, s.cropEntry.m_nBottom = b;
    s.cropEntry.m_nWidth = w, s.cropEntry.m_nHeight = h;
    return s;
}
SStored StoredWatermark(int horz, int vert, LPCWSTR text = L"Mark") {
    SStored s;
    s.watermark = true;
    s.horz = horz;
    s.vert = vert;
    s.text = text;
    return s;
}
SStored StoredSubtitle(LPCWSTR file, int line) {
    SStored s;
    s.subtitle = file;
    s.line = line;
    return s;
}
SStored operator+(SStored a, const SStored& b) {
    if (b.crop) a.crop = true, a.cropEntry = b.cropEntry;
    if (b.watermark) a.watermark = true, a.horz = b.horz, a.vert = b.vert, a.text = b.text;
    if (b.subtitle) a.subtitle = b.subtitle, a.line = b.line;
    return a;
}

// What the screen showed at the last Remember.
struct SScreen {
    CString crop;       // the crop panel's "left,top,width,height"
    CRect cropOnOverlay;
    CString text;       // the watermark edit
    CString horz, vert; // the watermark panel's percents
    CString box;        // the size box
};

// What a run left, for its check.
struct SOutcome {
    SEffectsInfo& record;
    SEffectsInfo& before;  // the record as the run found it
    const SScreen& screen;
    CSize video;                 // the file's video size (the player shows it at its source size)
    CString file;
    std::function<CString(LPCWSTR)> path;
};

using Check = std::function<void(const SOutcome&)>;

struct SRun {
    std::vector<SStep> steps;
    LPCWSTR button;  // "BtnOK", "BtnCancel", "Close", kDestroyed, kQuit
    Check check;
    int panel = 1;
    // A run on another file than the row's, whose entries are stored just
    // before it.
    LPCWSTR media = nullptr;
    LPCWSTR videoSize = nullptr;
    SStored stored = {};
};

struct SSequence {
    const char* name;
    LPCWSTR media;
    LPCWSTR videoSize;  // NULL: the player shows no video of it
    SStored stored;
    std::vector<SRun> runs;
};

// ---- the checks ----

// The entry belongs to the same file, title and id.
template <class Entry>
void ExpectSameOwner(const Entry& e, const Entry& a) {
    EXPECT_EQ(e.m_nId, a.m_nId);
    EXPECT_EQ(e.m_strFile, a.m_strFile);
    EXPECT_EQ(e.m_nTitle, a.m_nTitle);
}
void ExpectCropFields(const SCropEntry& e, const SCropEntry& c) {
    EXPECT_EQ(e.m_nLeft, c.m_nLeft);
    EXPECT_EQ(e.m_nTop, c.m_nTop);
    EXPECT_EQ(e.m_nRight, c.m_nRight);
    EXPECT_EQ(e.m_nBottom, c.m_nBottom);
    EXPECT_EQ(e.m_nWidth, c.m_nWidth);
    EXPECT_EQ(e.m_nHeight, c.m_nHeight);
}

std::string Utf8(const CString& text) { return CStringToCodePage(text, CP_UTF8).GetString(); }

// The record holds what it held before the run, every field. After OK the
// editing operation derives the watermark's x from its place (withX false).
void ExpectRecordAsBefore(const SOutcome& o, bool withX) {
    ASSERT_EQ(o.before.Crops().size(), o.record.Crops().size());
    for (size_t i = 0; i < o.record.Crops().size(); ++i) {
        ExpectSameOwner(o.before.Crops()[i], o.record.Crops()[i]);
        ExpectCropFields(o.before.Crops()[i], o.record.Crops()[i]);
    }
    ASSERT_EQ(o.before.Watermarks().size(), o.record.Watermarks().size());
    for (size_t i = 0; i < o.record.Watermarks().size(); ++i) {
        const SWatermarkEntry& e = o.before.Watermarks()[i];
        const SWatermarkEntry& w = o.record.Watermarks()[i];
        ExpectSameOwner(e, w);
        EXPECT_EQ(e.m_strText.GetLength(), w.m_strText.GetLength());
        EXPECT_TRUE(e.m_strText == w.m_strText) << Utf8(w.m_strText) << ", stored " << Utf8(e.m_strText);
        EXPECT_EQ(e.m_strReserved, w.m_strReserved);
        EXPECT_EQ(e.m_nHorzPos, w.m_nHorzPos);
        EXPECT_EQ(e.m_nVertPos, w.m_nVertPos);
        if (withX) {
            EXPECT_EQ(e.m_nX, w.m_nX);
        }
    }
    ASSERT_EQ(o.before.Subtitles().size(), o.record.Subtitles().size());
    for (size_t i = 0; i < o.record.Subtitles().size(); ++i) {
        const SSubtitleEntry& e = o.before.Subtitles()[i];
        const SSubtitleEntry& s = o.record.Subtitles()[i];
        ExpectSameOwner(e, s);
        EXPECT_TRUE(e.m_strSubtitle == s.m_strSubtitle) << Utf8(s.m_strSubtitle);
        EXPECT_EQ(e.m_nVertPos, s.m_nVertPos);
    }
}
void ExpectAsBefore(const SOutcome& o) { ExpectRecordAsBefore(o, true); }
void ExpectAsBeforeOk(const SOutcome& o) { ExpectRecordAsBefore(o, false); }

const SWatermarkEntry* WatermarkOf(const SOutcome& o) {
    for (const SWatermarkEntry& w : o.record.Watermarks())
        if (w.m_strFile == o.file) return &w;
    return nullptr;
}

void ExpectCrop(const SOutcome& o, const SCropEntry& e) {
    ASSERT_EQ(1u, o.record.Crops().size());
    ExpectCropFields(e, o.record.Crops()[0]);
}
// The crop the panel showed at Remember is the one stored: the file plays at its
// source size, so the panel's pixels are the record's.
void ExpectCropAsShown(const SOutcome& o) {
    int l = 0, t = 0, w = 0, h = 0;
    ASSERT_EQ(4, swscanf(o.screen.crop, L"%d,%d,%d,%d", &l, &t, &w, &h)) << "the run remembered the crop panel";
    ExpectCrop(o, StoredCrop(l, t, o.video.cx - l - w, o.video.cy - t - h, w, h).cropEntry);
}
// The watermark the panel showed at Remember is the one stored: its text as the
// edit held it, its place as the panel's percents.
void ExpectWatermarkAsShown(const SOutcome& o) {
    const SWatermarkEntry* w = WatermarkOf(o);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(o.screen.text.GetLength(), w->m_strText.GetLength());
    EXPECT_TRUE(o.screen.text == w->m_strText) << Utf8(w->m_strText) << ", shown " << Utf8(o.screen.text);
    EXPECT_EQ(_wtoi(o.screen.horz), w->m_nHorzPos);
    // OK stores a place at the top as 1% down.
    const int vert = _wtoi(o.screen.vert);
    EXPECT_EQ(vert == 0 ? 1 : vert, w->m_nVertPos);
}
Check WatermarkText(LPCWSTR text) {
    return [=](const SOutcome& o) {
        ExpectWatermarkAsShown(o);
        const SWatermarkEntry* w = WatermarkOf(o);
        ASSERT_NE(nullptr, w);
        EXPECT_TRUE(CString(text) == w->m_strText) << Utf8(w->m_strText);
    };
}
// A stored watermark moved across only: it is where the panel said, and no
// higher or lower than it was.
Check MovedAcross(int vert) {
    return [=](const SOutcome& o) {
        ExpectWatermarkAsShown(o);
        const SWatermarkEntry* w = WatermarkOf(o);
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(vert, w->m_nVertPos);
    };
}
void ExpectNothing(const SOutcome& o) {
    EXPECT_TRUE(o.record.Crops().empty());
    EXPECT_TRUE(o.record.Watermarks().empty());
    EXPECT_TRUE(o.record.Subtitles().empty());
}
Check Subtitle(LPCWSTR file, int line) {
    return [=](const SOutcome& o) {
        ASSERT_EQ(1u, o.record.Subtitles().size());
        const SSubtitleEntry& s = o.record.Subtitles()[0];
        EXPECT_EQ(o.path(file).GetLength(), s.m_strSubtitle.GetLength());
        EXPECT_TRUE(o.path(file) == s.m_strSubtitle) << Utf8(s.m_strSubtitle);
        EXPECT_EQ(line, s.m_nVertPos);
    };
}
Check All(std::vector<Check> checks) {
    return [=](const SOutcome& o) {
        for (const Check& check : checks) check(o);
    };
}

// ---- runs the table shares ----

// A crop dragged, kept and shown again after a play that reports the size anew.
std::vector<SStep> DragAndReplay(std::vector<SStep> between) {
    std::vector<SStep> steps = {Do(EStep::CropCorner, 760, 720), Do(EStep::Remember)};
    steps.insert(steps.end(), between.begin(), between.end());
    steps.push_back(Do(EStep::Play));
    steps.push_back(Do(EStep::ExpectRemembered));
    return steps;
}

// A stored watermark confirmed untouched, then moved 20 pixels across.
std::vector<SRun> WatermarkRuns(int vert) {
    return {
        {{}, L"BtnOK", ExpectAsBeforeOk},
        {{Click(L"Watermark"), Do(EStep::NudgeWatermark, 20, 0), Do(EStep::Remember)}, L"BtnOK", MovedAcross(vert)},
    };
}

std::vector<SRun> CropRoundTrip() {
    return {
        {{Do(EStep::CropCorner, 700, 640), Do(EStep::Remember)}, L"BtnOK", ExpectCropAsShown},
        {{Do(EStep::ExpectRemembered)}, L"BtnOK", ExpectAsBeforeOk},
    };
}

// Stored entries opened, looked at (steps) and cancelled, then opened again and
// confirmed untouched: both give them back as they were.
std::vector<SRun> Untouched(std::vector<SStep> steps = {}) {
    return {{steps, L"BtnCancel", ExpectAsBefore}, {steps, L"BtnOK", ExpectAsBeforeOk}};
}

// A size picked from the box: the panel and the record say that size, centred,
// and so does the next opening.
std::vector<SRun> PickedSize(LPCWSTR item, int l, int t, int w, int h) {
    return {
        {{WithText(EStep::Pick, item), Shown(l, t, w, h), WithText(EStep::ExpectBox, item), Do(EStep::Remember)},
         L"BtnOK", ExpectCropAsShown},
        {{Shown(l, t, w, h)}, L"BtnOK", ExpectAsBeforeOk},
    };
}

// 25, 47 and 300 characters.
constexpr LPCWSTR kLongText = L"A watermark of 25 letters";
constexpr LPCWSTR kLongNonAscii = L"Ein Wasserzeichen, l\u00E4nger als zwanzig Zeichen \U0001F600";
constexpr LPCWSTR kNonAscii = L"Zeichen \u00C4\u00D6\u00DC \u6C34\u5370 \u2713\U0001F600";
const CString kVeryLongText = CString(L"0123456789\u00E9", 11) + CString(L'x', 289);
// 19 letters and a character outside the first plane (two UTF-16 units): 20
// characters; and one more letter.
constexpr LPCWSTR kTwenty = L"abcdefghijklmnopqrs\U0001F600";
constexpr LPCWSTR kTwentyOne = L"abcdefghijklmnopqrs\U0001F600t";

const SSequence kSequences[] = {
    // ---- a crop dragged, played again ----
    {"CropDraggedStopPlayOkOnAFirstOpenedFile", L"plain1280x720.mp4", L"1280x720", {},
     {{DragAndReplay({Do(EStep::Stop)}), L"BtnOK", ExpectCropAsShown}}},
    {"CropAndLineDraggedStopPlayOkOnStoredEntries", L"plain1280x720.mp4", L"1280x720",
     StoredCrop(128, 72, 128, 72, 1024, 576) + StoredSubtitle(kSrt, 40),
     {{DragAndReplay({Click(L"BtnSubtitle"), Do(EStep::Line, 70), Do(EStep::Stop), Click(L"Crop")}), L"BtnOK",
       All({ExpectCropAsShown, Subtitle(kSrt, 70)})}}},
    {"CropDraggedPlayedToItsEndPlayOk", L"short1280x720.mp4", L"1280x720", {},
     {{DragAndReplay({Do(EStep::WaitEnd)}), L"BtnOK", ExpectCropAsShown}}},
    {"CropRoundTripOnA1280x720Video", L"plain1280x720.mp4", L"1280x720", {}, CropRoundTrip()},
    {"CropRoundTripOnAn854x480Video", L"plain854x480.mp4", L"854x480", {}, CropRoundTrip()},
    // "480x320" centred on a 720x576 picture the player shows 1024x576, 448x252 here.
    {"StoredCropOnAScaledOutputIsShownWhereItWasMade", L"wide720x576.mp4", L"1024x576",
     StoredCrop(191, 128, 192, 128, 337, 320),
     {{{Shown(272, 128, 480, 320, CRect(119, 56, 329, 196))}, L"BtnOK", ExpectAsBeforeOk}}},

    // ---- a size from the box ----
    {"PickedSize320x240OnA640x480Video", L"plain640x480.mp4", L"640x480", {},
     PickedSize(L"320x240", 160, 120, 320, 240)},
    {"PickedSize480x320OnA640x480Video", L"plain640x480.mp4", L"640x480", {},
     PickedSize(L"480x320", 80, 80, 480, 320)},
    {"PickedSize640x480OnAn854x480Video", L"plain854x480.mp4", L"854x480", {},
     PickedSize(L"640x480", 107, 0, 640, 480)},
    {"PickedSize480x320OnA4096x2160Video", L"plain4096x2160.mp4", L"4096x2160", {},
     PickedSize(L"480x320", 1808, 920, 480, 320)},
    {"PickedSize220x176OnA1280x720Video", L"plain1280x720.mp4", L"1280x720", {},
     PickedSize(L"220x176", 530, 272, 220, 176)},
    {"CropEditsWaitForTheVideoSize", L"sound.mp3", nullptr, StoredCrop(128, 72, 128, 72, 1024, 576),
     {{{Do(EStep::WaitOverlay), Do(EStep::CropCornerUnmeasured, 600, 600), WithText(EStep::Pick, L"320x240"),
        WithText(EStep::ExpectBox, L"Default")},
       L"BtnOK", ExpectAsBeforeOk}}},

    // ---- a stored watermark moved ----
    {"StoredWatermarkAtTheMiddleOfA4To3Video", L"plain640x480.mp4", L"640x480", StoredWatermark(50, 50),
     WatermarkRuns(50)},
    {"StoredWatermarkNearTheRightOfA4To3Video", L"plain640x480.mp4", L"640x480", StoredWatermark(80, 20),
     WatermarkRuns(20)},
    {"StoredWatermarkAtTheMiddleOfA16To9Video", L"plain1280x720.mp4", L"1280x720", StoredWatermark(50, 50),
     WatermarkRuns(50)},
    {"StoredWatermarkNearTheRightOfA16To9Video", L"plain1280x720.mp4", L"1280x720", StoredWatermark(80, 20),
     WatermarkRuns(20)},
    {"StoredWatermarkMovedAcrossOnA1280x720Video", L"plain1280x720.mp4", L"1280x720", StoredWatermark(60, 20),
     WatermarkRuns(20)},
    {"StoredWatermarkMovedAcrossOnAn854x480Video", L"plain854x480.mp4", L"854x480", StoredWatermark(30, 33),
     WatermarkRuns(33)},

    // ---- the watermark's text ----
    {"TheWatermarksLetterCaseChanged", L"plain640x360.mp4", L"640x360", {},
     {{{Watermark(EStep::Keys, L"acme"), Watermark(EStep::ExpectText, L"acme"), Watermark(EStep::Retype, L"A", 0, 1),
        Watermark(EStep::ExpectText, L"Acme"), Do(EStep::Remember)},
       L"BtnOK", WatermarkText(L"Acme"), 2}}},
    {"WatermarksOfTwoFilesThatDifferInLetterCase", L"plain640x360.mp4", L"640x360", StoredWatermark(10, 10, L"Acme"),
     {{{Watermark(EStep::ExpectText, L"Acme")}, L"BtnOK", ExpectAsBeforeOk, 2},
      {{Watermark(EStep::ExpectText, L"ACME"), Do(EStep::Remember)}, L"BtnOK",
       All({ExpectAsBeforeOk, ExpectWatermarkAsShown}), 2, L"plain1280x720.mp4", L"1280x720",
       StoredWatermark(10, 10, L"ACME")}}},
    {"TwentyCharactersOneOfThemTwoUnitsLong", L"plain640x360.mp4", L"640x360", {},
     {{{Watermark(EStep::Keys, kTwenty), Watermark(EStep::ExpectText, kTwenty), Do(EStep::ExpectNoMessage),
        Do(EStep::Remember)},
       L"BtnOK", WatermarkText(kTwenty), 2}}},
    {"TwentyOneCharactersKeepTheFirstTwentyWhole", L"plain640x360.mp4", L"640x360", {},
     {{{Watermark(EStep::Keys, kTwentyOne), Do(EStep::ExpectMessage), Watermark(EStep::ExpectText, kTwenty),
        Do(EStep::Remember)},
       L"BtnOK", WatermarkText(kTwenty), 2}}},

    // ---- stored entries given back untouched, every shape ----
    {"UntouchedCropOfASizeOnly", L"plain1280x720.mp4", L"1280x720", StoredCrop(0, 0, 0, 0, 640, 360),
     Untouched({Shown(0, 0, 640, 360)})},
    {"UntouchedCropOfMarginsOnly", L"plain1280x720.mp4", L"1280x720", StoredCrop(128, 72, 128, 72, 0, 0),
     Untouched({Shown(128, 72, 1024, 576)})},
    {"UntouchedCropOfMarginsAndSize", L"plain1280x720.mp4", L"1280x720", StoredCrop(128, 72, 128, 72, 1024, 576),
     Untouched({Shown(128, 72, 1024, 576)})},
    {"UntouchedCropOfOddValues", L"plain1280x720.mp4", L"1280x720", StoredCrop(333, 77, 251, 143, 696, 500),
     Untouched({Shown(333, 77, 696, 500)})},
    {"UntouchedCropWhoseMarginsDisagreeWithItsSize", L"plain1280x720.mp4", L"1280x720",
     StoredCrop(100, 50, 7, 9, 500, 300), Untouched({Shown(100, 50, 500, 300)})},
    {"UntouchedCropBeyondThePicture", L"plain1280x720.mp4", L"1280x720", StoredCrop(1500, 800, 0, 0, 400, 300),
     Untouched({Shown(1500, 800, 400, 300)})},
    {"UntouchedCropOfNegativeValues", L"plain1280x720.mp4", L"1280x720", StoredCrop(-20, -10, 0, 0, 300, 200),
     Untouched({Shown(-20, -10, 300, 200)})},
    {"UntouchedEntriesOnA4To3Video", L"plain640x480.mp4", L"640x480",
     StoredCrop(80, 60, 80, 60, 480, 360) + StoredWatermark(50, 50) + StoredSubtitle(kSrt, 40),
     Untouched({Shown(80, 60, 480, 360), Watermark(EStep::ExpectText, L"Mark")})},
    {"UntouchedEntriesOnA16To9Video", L"plain640x360.mp4", L"640x360",
     StoredCrop(64, 36, 64, 36, 512, 288) + StoredWatermark(33, 67, kNonAscii) + StoredSubtitle(kSrt, 85),
     Untouched({Shown(64, 36, 512, 288), Watermark(EStep::ExpectText, kNonAscii)})},
    {"UntouchedEntriesOnAn854x480Video", L"plain854x480.mp4", L"854x480",
     StoredCrop(107, 0, 107, 0, 640, 480) + StoredWatermark(60, 20) + StoredSubtitle(kSrt, 100),
     Untouched({Shown(107, 0, 640, 480)})},
    {"UntouchedEntriesOnA4096x2160Video", L"plain4096x2160.mp4", L"4096x2160",
     StoredCrop(1808, 920, 1808, 920, 480, 320) + StoredWatermark(25, 75) + StoredSubtitle(kSrt, 10),
     Untouched({Shown(1808, 920, 480, 320)})},
    {"UntouchedLongWatermark", L"plain1280x720.mp4", L"1280x720", StoredWatermark(10, 90, kLongText),
     Untouched({Watermark(EStep::ExpectText, kLongText)})},
    {"UntouchedLongNonAsciiWatermark", L"plain1280x720.mp4", L"1280x720", StoredWatermark(5, 5, kLongNonAscii),
     Untouched({Watermark(EStep::ExpectText, kLongNonAscii)})},
    {"UntouchedWatermarkLongerThanAControlText", L"plain1280x720.mp4", L"1280x720",
     StoredWatermark(5, 5, kVeryLongText), Untouched()},
    {"UntouchedWatermarkOutsideThePicture", L"plain1280x720.mp4", L"1280x720", StoredWatermark(150, -5),
     Untouched()},
    {"UntouchedSubtitleWhoseFileIsMissing", L"plain1280x720.mp4", L"1280x720", StoredSubtitle(kMissingSrt, 55),
     Untouched()},
    // Entries that hold nothing: Cancel keeps them as they were, OK drops them.
    {"EntriesThatHoldNothingStayOnCancelAndGoOnOk", L"plain1280x720.mp4", L"1280x720",
     StoredCrop(0, 0, 0, 0, 0, 0) + StoredWatermark(10, 10, L"") + StoredSubtitle(kNoSrt, 30),
     {{{Shown(0, 0, 1280, 720)}, L"BtnCancel", ExpectAsBefore}, {{}, L"BtnOK", ExpectNothing}}},
    // A crop that keeps the whole picture crops nothing: OK drops it, Cancel keeps it.
    {"ACropOfTheWholePictureGoesOnOk", L"plain1280x720.mp4", L"1280x720", StoredCrop(0, 0, 0, 0, 1280, 720),
     {{{Shown(0, 0, 1280, 720)}, L"BtnCancel", ExpectAsBefore},
      {{Shown(0, 0, 1280, 720)}, L"BtnOK", [](const SOutcome& o) { EXPECT_TRUE(o.record.Crops().empty()); }}}},

    // ---- closing ----
    {"OkWithNothingSetRemovesAllThree", L"plain1280x720.mp4", L"1280x720", {}, {{{}, L"BtnOK", ExpectNothing}}},
    {"CancelOnAFirstOpenedFileRemovesWhatItAdded", L"plain1280x720.mp4", L"1280x720", {},
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"), Watermark(EStep::Type, L"Mark")}, L"BtnCancel",
       ExpectNothing}}},
    {"CloseOnAFirstOpenedFileRemovesWhatItAdded", L"plain1280x720.mp4", L"1280x720", {},
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"), Watermark(EStep::Type, L"Mark")}, L"Close",
       ExpectNothing}}},
    {"DestroyedOnAFirstOpenedFileRemovesWhatItAdded", L"plain1280x720.mp4", L"1280x720", {},
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"), Watermark(EStep::Type, L"Mark")}, kDestroyed,
       ExpectNothing}}},
    {"QuitOnStoredEntriesGivesThemBack", L"plain1280x720.mp4", L"1280x720",
     StoredCrop(128, 72, 128, 72, 1024, 576) + StoredWatermark(30, 40) + StoredSubtitle(kSrt, 40),
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"), Do(EStep::NudgeWatermark, 20, 10),
        Watermark(EStep::Type, L"Other"), Click(L"BtnSubtitle"), Do(EStep::Line, 70)},
       kQuit, ExpectAsBefore}}},
    {"RestoreThenOkRemovesTheCrop", L"plain1280x720.mp4", L"1280x720", StoredCrop(128, 72, 128, 72, 1024, 576),
     {{{PanelClick(L"CropDialog", L"Restore")}, L"BtnOK", ExpectNothing}}},

    // ---- the subtitle ----
    {"SubtitleTickedWithAMissingFileKeepsTheEarlierPath", L"plain1280x720.mp4", L"1280x720",
     StoredSubtitle(kSrt, 40),
     {{{Click(L"BtnSubtitle"), WithText(EStep::Browse, kOtherSrt), WithText(EStep::Delete, kOtherSrt)}, L"BtnOK",
       Subtitle(kSrt, 40)}}},
    {"SubtitleUntickedRemovesTheEntry", L"plain1280x720.mp4", L"1280x720", StoredSubtitle(kSrt, 40),
     {{{Click(L"BtnSubtitle"), PanelClick(L"SubtitleDialog", L"BtnEnableSubtitle")}, L"BtnOK", ExpectNothing}}},
    {"ALongSubtitlePathIsStoredWhole", L"plain1280x720.mp4", L"1280x720", StoredSubtitle(kLongSrt, 40),
     {{{Click(L"BtnSubtitle"), Do(EStep::Line, 70)}, L"BtnOK", Subtitle(kLongSrt, 70)}}},

    // ---- opening ----
    {"OpenedOnTheWatermarkPanel", L"plain1280x720.mp4", L"1280x720", {},
     {{{WithText(EStep::ExpectPanel, nullptr, L"WatermarkDialog")}, L"BtnOK", ExpectNothing, 2}}},
    {"OpenedOnTheSubtitlePanel", L"plain1280x720.mp4", L"1280x720", {},
     {{{WithText(EStep::ExpectPanel, nullptr, L"SubtitleDialog")}, L"BtnOK", ExpectNothing, 3}}},
    {"AVideoThatFailsToStart", L"broken.mp4", nullptr, {},
     {{{Do(EStep::WaitPlayerEnd), Do(EStep::ExpectIdle)}, L"BtnOK", ExpectNothing}}},
};

void PrintTo(const SSequence& sequence, std::ostream* out) { *out << sequence.name; }

class EffectsSequence : public EffectsEndToEnd, public testing::WithParamInterface<SSequence> {
protected:
    void SetUp() override {
        EffectsEndToEnd::SetUp();
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        otherSrt.Format(L"%szelvio-effects-other-%lu.srt", folder, GetCurrentProcessId());
        missingSrt.Format(L"%szelvio-effects-missing-%lu.srt", folder, GetCurrentProcessId());
        CopyFileW(srtPath, otherSrt, FALSE);
    }
    void TearDown() override {
        DeleteFileW(otherSrt);
        EffectsEndToEnd::TearDown();
    }

    CString File(LPCWSTR key) const {
        if (lstrcmpW(key, kSrt) == 0) return srtPath;
        if (lstrcmpW(key, kOtherSrt) == 0) return otherSrt;
        if (lstrcmpW(key, kLongSrt) == 0) return longSrt.Path();
        if (lstrcmpW(key, kMissingSrt) == 0) return missingSrt;
        if (lstrcmpW(key, kNoSrt) == 0) return CString();
        return key;
    }

    // The entries with every field set, also those the dialog does not show.
    void Store(const CString& file, const SStored& stored, int firstId) {
        if (stored.crop) {
            SCropEntry crop = stored.cropEntry;
            crop.m_nId = firstId;
            crop.m_strFile = file;
            record->Crops().push_back(crop);
        }
        if (stored.watermark) {
            SWatermarkEntry mark(firstId + 1);
            mark.m_strFile = file;
            mark.m_strText = stored.text;
            mark.m_strReserved = L"kept as it was";
            mark.m_nHorzPos = stored.horz;
            mark.m_nVertPos = stored.vert;
            mark.m_nX = 17;
            record->Watermarks().push_back(mark);
        }
        if (stored.subtitle) {
            SSubtitleEntry subtitle;
            subtitle.m_nId = firstId + 2;
            subtitle.m_strFile = file;
            subtitle.m_strSubtitle = File(stored.subtitle);
            subtitle.m_nVertPos = stored.line;
            record->Subtitles().push_back(subtitle);
        }
    }

    // ---- the windows ----
    HWND Overlay() const {
        // The dialog also owns its message box while that is up.
        return FindThreadDialog(
            [this](HWND w) { return GetWindow(w, GW_OWNER) == dialog && WindowText(w) != kInformationCaption; });
    }
    CPanels Panels() const { return CPanels(dialog, SkinIni()); }
    // The panel shown at the place of view: the three panels share one place,
    // and a person reaches only the one on screen.
    HWND View(LPCWSTR view) const {
        HWND panel = Panels().Panel(view);
        return panel && IsWindowVisible(panel) ? panel : nullptr;
    }
    // The edit of a shown panel that a person can type into.
    HWND Edit(LPCWSTR view, LPCWSTR name) const {
        HWND edit = Panels().Control(view, L"EDITS", name);
        return edit && View(view) && IsWindowVisible(edit) ? edit : nullptr;
    }
    int Value(LPCWSTR name) const { return static_cast<int>(exec->GetValue(name, 0)); }
    CSize VideoSize() const {
        int w = 0, h = 0;
        if (videoSize) swscanf(videoSize, L"%dx%d", &w, &h);
        return CSize(w, h);
    }

    // ---- the steps ----
    // Waits until what read gives is expected, for at most a few seconds, then
    // expects it: a failure names what the screen showed instead.
    void Settle(CDialogScript& script, const std::string& what, std::function<CString()> read, CString expected);
    void Add(CDialogScript& script, const SStep& step);
    void AddCropCorner(CDialogScript& script, const SStep& step, bool measured);
    void AddKeys(CDialogScript& script, const SStep& step, int from, int to);

    CString otherSrt, missingSrt;
    CLongSubtitle longSrt;
    LPCWSTR media = nullptr;
    LPCWSTR videoSize = nullptr;
    HWND dialog = nullptr;
    SScreen screen;
    CString before;
    CRect box;
};

void EffectsSequence::Settle(CDialogScript& script, const std::string& what, std::function<CString()> read,
                             CString expected) {
    auto since = std::make_shared<DWORD>(0);
    script.Do("look at " + what, [since] { *since = GetTickCount(); })
        .WaitUntil(what, [since, read, expected] { return read() == expected || GetTickCount() - *since > 3000; })
        .Do(what, [what, read, expected] {
            const CString shown = read();
            EXPECT_TRUE(shown == expected) << what << ": shows " << Utf8(shown);
        });
}

void EffectsSequence::AddCropCorner(CDialogScript& script, const SStep& step, bool measured) {
    script.WaitUntil("the crop's corner dragged", [this, step] {
        HWND overlay = Overlay();
        if (!overlay) return false;
        const CRect crop = ShownCrop(overlay);
        if (crop.IsRectEmpty()) return false;
        RECT client = {};
        GetClientRect(overlay, &client);
        before = Panels().Crop();
        PostDrag(overlay, POINT{crop.right - 3, crop.bottom - 3},
                 POINT{client.right * step.a / 1000, client.bottom * step.b / 1000});
        return true;
    });
    if (measured) script.WaitUntil("the panel shows the dragged crop", [this] { return Panels().Crop() != before; });
}

// Keys as the edit gets them from the keyboard, posted: characters from to to
// selected first (to -1: the whole text), then each UTF-16 unit of the text.
void EffectsSequence::AddKeys(CDialogScript& script, const SStep& step, int from, int to) {
    const LPCWSTR view = step.view, name = step.name, text = step.text;
    script.WaitUntil("keys into " + Utf8(name), [this, view, name, text, from, to] {
        HWND edit = Edit(view, name);
        if (!edit) return false;
        PostMouse(edit, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
        PostMouse(edit, WM_LBUTTONUP, 4, 4);
        PostMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
        for (LPCWSTR c = text; *c; ++c) PostMessageW(edit, WM_CHAR, *c, 1);
        return true;
    });
}

void EffectsSequence::Add(CDialogScript& script, const SStep& step) {
    switch (step.kind) {
    case EStep::CropCorner:
        AddCropCorner(script, step, true);
        break;
    case EStep::CropCornerUnmeasured:
        AddCropCorner(script, step, false);
        break;
    case EStep::Remember:
        script.Do("remember the screen", [this] {
            const CPanels panels = Panels();
            screen.crop = panels.Crop();
            screen.cropOnOverlay = Overlay() ? ShownCrop(Overlay()) : CRect();
            screen.text = panels.Edit(L"WatermarkDialog", L"SubTitle");
            screen.horz = panels.Label(L"WatermarkDialog", L"HorzPos");
            screen.vert = panels.Label(L"WatermarkDialog", L"VertPos");
            screen.box = WindowText(panels.SizeBox());
        });
        break;
    case EStep::ExpectRemembered:
        script.WaitUntil("the panel shows the kept crop", [this] { return Panels().Crop() == screen.crop; })
            .Do("the overlay shows it where it was", [this] { EXPECT_EQ(screen.cropOnOverlay, ShownCrop(Overlay())); });
        break;
    case EStep::ExpectShown: {
        CString texts;
        texts.Format(L"%d,%d,%d,%d", step.a, step.b, step.c, step.d);
        Settle(script, "the crop panel shows " + Utf8(texts), [this] { return Panels().Crop(); }, texts);
        if (!step.rect.IsRectEmpty()) {
            script.Do("the overlay shows it there", [this, step] { EXPECT_EQ(step.rect, ShownCrop(Overlay())); });
        }
        break;
    }
    case EStep::Click: {
        const LPCWSTR name = step.name;
        script.Click(Utf8(name), [this, name] { return DialogButton(dialog, name); });
        for (LPCWSTR panel : {L"Crop", L"Watermark", L"BtnSubtitle"}) {
            if (lstrcmpW(panel, name) == 0) script.WaitUntil("the panel", [this, name] { return Value(name) == 1; });
        }
        break;
    }
    case EStep::PanelClick: {
        const LPCWSTR view = step.view, name = step.name;
        script.Click(Utf8(name), [this, view, name] { return FindSkinControl(View(view), SkinIni(), view, name); });
        break;
    }
    case EStep::Stop:
        script.Click("Stop", [this] { return DialogButton(dialog, L"Stop"); })
            .WaitUntil("the player stopped", [this] { return Value(L"Play") == 0; });
        break;
    case EStep::Play:
        script.Do("forget the size shown", [this] { Run(L"VideoSize", 0, 0, 0); })
            .Click("Play", [this] { return DialogButton(dialog, L"Play"); })
            .WaitUntil("the new play reports the video size",
                       [this] { return Value(L"Play") == 4 && Text(L"VideoSize") == videoSize; }, 30000);
        break;
    case EStep::WaitEnd:
        script.WaitUntil("the video played to its end", [this] { return Value(L"Play") == 0; }, 30000);
        break;
    case EStep::WaitPlayerEnd:
        // Once the title names the file the dialog has set itself up and
        // started its player, "Play" 4; only the player's end sets it to 0 then.
        script.WaitUntil("the player ended", [this] { return Text(L"Title").Find(media) >= 0 && Value(L"Play") == 0; },
                         30000);
        break;
    case EStep::WaitOverlay:
        script.WaitUntil("the overlay shows", [this] { return Overlay() != nullptr; }, 30000);
        break;
    case EStep::NudgeWatermark:
        script.WaitUntil("the watermark text dragged", [this, step] {
            HWND overlay = Overlay();
            box = overlay ? BoxOf(PaintOf(overlay), kWhite) : CRect();
            if (box.IsRectEmpty()) return false;
            const POINT from = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            PostDrag(overlay, from, POINT{from.x + step.a, from.y + step.b});
            return true;
        }, 5000);
        script.WaitUntil("the text moved", [this, step] {
            CRect moved = box;
            moved.OffsetRect(step.a, step.b);
            return BoxOf(PaintOf(Overlay()), kWhite) == moved;
        }, 5000);
        break;
    case EStep::Line: {
        const int percent = step.a;
        script.WaitUntil("the subtitle line dragged", [this, percent] {
            HWND overlay = Overlay();
            const SPicture picture = overlay ? PaintOf(overlay) : SPicture();
            const CRect line = BoxOf(picture, kRed);
            if (line.IsRectEmpty()) return false;
            const int to = static_cast<int>(std::ceil(percent * picture.h / 100.0));
            PostDrag(overlay, POINT{picture.w / 2, line.top}, POINT{picture.w / 2, to});
            return true;
        });
        CString text;
        text.Format(L"%d%%", percent);
        script.WaitUntil("the panel shows the line's place", [this, text] { return Text(L"SubtitleVertPos") == text; });
        break;
    }
    case EStep::Type: {
        const LPCWSTR view = step.view, name = step.name, text = step.text;
        script.WaitUntil("type into " + Utf8(name), [this, view, name, text] {
            HWND edit = Edit(view, name);
            if (!edit) return false;
            PostMouse(edit, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
            PostMouse(edit, WM_LBUTTONUP, 4, 4);
            SetWindowTextW(edit, text);
            return true;
        });
        script.WaitUntil("the text is taken", [this, name, text] { return Text(name) == text; });
        break;
    }
    case EStep::Keys:
        AddKeys(script, step, 0, -1);
        break;
    case EStep::Retype:
        AddKeys(script, step, step.a, step.b);
        break;
    case EStep::ExpectText: {
        const LPCWSTR view = step.view, name = step.name, text = step.text;
        Settle(script, "the edit shows " + Utf8(text), [this, view, name] { return Panels().Edit(view, name); }, text);
        break;
    }
    case EStep::ExpectMessage:
        script.WaitUntil("the length message", [] {
            HWND box = InformationBox();
            if (!box) return false;
            EXPECT_EQ(CString(L"The WaterMark is Limited below 20 characters!"), InformationText(box));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }, 5000);
        script.WaitUntil("the message answered", [] { return InformationBox() == nullptr; }, 5000);
        break;
    case EStep::ExpectNoMessage:
        script.Sleep(300).Do("no message", [] {
            if (HWND box = InformationBox()) {
                ADD_FAILURE() << "a message: " << Utf8(InformationText(box));
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
        });
        break;
    case EStep::Browse: {
        const CString file = File(step.text);
        script.Click("Browse...", [this] { return FindControlByCaption(View(L"SubtitleDialog"), L"Browse..."); })
            .WaitUntil("the open-file dialog", [file] {
                HWND open = FindThreadDialog([](HWND w) { return GetDlgItem(w, 0x47C) || GetDlgItem(w, 0x480); });
                if (!open) return false;
                HWND name = GetDlgItem(open, 0x47C);
                if (!name) name = GetDlgItem(open, 0x480);
                SetWindowTextW(name, file);
                PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(open, IDOK)));
                return true;
            })
            .WaitUntil("the panel shows the file", [this, file] {
                return Text(L"EdtSubtitle").CompareNoCase(file.Left(kCommandTextChars - 1)) == 0;
            });
        break;
    }
    case EStep::Delete: {
        const CString file = File(step.text);
        script.Do("the file goes", [file] { DeleteFileW(file); });
        break;
    }
    case EStep::Pick: {
        const LPCWSTR item = step.text;
        int row = -1;
        for (int i = 0; i < static_cast<int>(std::size(kSizeItems)); ++i)
            if (lstrcmpW(kSizeItems[i], item) == 0) row = i;
        script.WaitUntil("the size box opened", [this] {
            HWND sizes = Panels().SizeBox();
            if (!sizes || !View(L"CropDialog") || !IsWindowEnabled(sizes)) return false;
            PostMouse(sizes, WM_MOUSEMOVE, 4, 4);
            PostMouse(sizes, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
            PostMouse(sizes, WM_LBUTTONUP, 4, 4);
            return true;
        });
        script.WaitUntil("its list", [] { return OpenDropList() != nullptr; }, 5000)
            .Do("pick " + Utf8(item), [row] {
                HWND list = OpenDropList();
                ASSERT_GE(row, 0);
                PostMouse(list, WM_MOUSEMOVE, 5, DropListRowY(row));
                PostMouse(list, WM_LBUTTONDOWN, 5, DropListRowY(row), MK_LBUTTON);
                PostMouse(list, WM_LBUTTONUP, 5, DropListRowY(row));
            })
            .WaitUntil("the list closed", [] { return OpenDropList() == nullptr; }, 5000);
        break;
    }
    case EStep::ExpectBox: {
        const LPCWSTR item = step.text;
        script.Sleep(200);
        Settle(script, "the size box shows " + Utf8(item), [this] { return WindowText(Panels().SizeBox()); }, item);
        break;
    }
    case EStep::ExpectPanel: {
        const LPCWSTR view = step.view;
        script.Do("the panel shown", [this, view] {
            for (LPCWSTR panel : {L"CropDialog", L"WatermarkDialog", L"SubtitleDialog"}) {
                const bool expected = lstrcmpW(panel, view) == 0;
                RECT rect = {};
                ASSERT_TRUE(SkinControlRect(SkinIni(), L"EffectsDialog/APPVIEWS", panel, rect));
                int shown = 0;
                for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    if (StandsAt(child, rect) && IsWindowVisible(child)) ++shown;
                }
                EXPECT_EQ(1, shown) << "one panel shows";
                EXPECT_EQ(expected ? 1 : 0, Value(lstrcmpW(panel, L"CropDialog") == 0       ? L"Crop"
                                                  : lstrcmpW(panel, L"WatermarkDialog") == 0 ? L"Watermark"
                                                                                              : L"BtnSubtitle"))
                    << Utf8(panel);
                EXPECT_EQ(expected, View(panel) != nullptr) << Utf8(panel);
            }
        });
        break;
    }
    case EStep::ExpectIdle:
        script.Do("nothing plays", [this] {
            EXPECT_EQ(0, Value(L"Play"));
            EXPECT_FALSE(exec->IsEnabled(L"Play"));
            EXPECT_FALSE(exec->IsEnabled(L"Stop"));
            EXPECT_EQ(nullptr, Overlay()) << "no overlay over a picture that never came";
        });
        break;
    }
}

TEST_P(EffectsSequence, Run) {
    const SSequence& sequence = GetParam();
    Store(Media(sequence.media), sequence.stored, 5);
    int number = 0;
    for (const SRun& run : sequence.runs) {
        SCOPED_TRACE("run " + std::to_string(++number));
        media = run.media ? run.media : sequence.media;
        videoSize = run.media ? run.videoSize : sequence.videoSize;
        const CString edited = Media(media);
        if (run.media) Store(edited, run.stored, 5 + 3 * number);
        SEffectsInfo before;
        before.Crops() = record->Crops();
        before.Watermarks() = record->Watermarks();
        before.Subtitles() = record->Subtitles();
        const HRESULT hr = EffectsEndToEnd::Edit(edited, videoSize, [&](CDialogScript& script) {
            script.Do("the dialog", [this] { dialog = OpenDialog(); });
            for (const SStep& step : run.steps) Add(script, step);
        }, run.button, run.panel);
        EXPECT_EQ(lstrcmpW(run.button, L"BtnOK") == 0 ? S_OK : E_ABORT, hr);
        run.check(SOutcome{*record, before, screen, VideoSize(), edited, [this](LPCWSTR key) { return File(key); }});
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EffectsSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<SSequence>& info) { return std::string(info.param.name); });

}  // namespace
