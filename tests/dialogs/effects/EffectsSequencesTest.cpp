// What a person does in the effects dialog, as one table of sequences: each row
// opens the dialog on a generated file (once or several times), drags on the
// picture, presses the dialog's and the panels' buttons, closes it, and checks
// what the record holds then. The drags go to the overlay where it shows the
// crop, the watermark text or the subtitle line, read from its own painting.
#include <cmath>
#include <vector>

#include "core/ControlValues.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/KernelHandle.h"
#include "tests/dialogs/effects/EffectsEndToEnd.h"

namespace {

using namespace effects_e2e;
using testing_support::ClickSkinButton;
using testing_support::FindControlAt;
using testing_support::FindControlByCaption;
using testing_support::FindSkinControl;
using testing_support::FindThreadDialog;
using testing_support::PostDrag;
using testing_support::SkinControlRect;
using testing_support::StandsAt;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// ---- what the overlay shows ----

struct SPicture {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// The overlay's own painting of its client area.
SPicture PaintOf(HWND overlay) {
    SPicture picture;
    RECT client = {};
    GetClientRect(overlay, &client);
    picture.w = client.right;
    picture.h = client.bottom;
    if (picture.w <= 0 || picture.h <= 0) return SPicture();
    CBitmap bitmap;
    void* bits = nullptr;
    if (!bitmap.CreateDIB32(picture.w, picture.h, &bits)) return SPicture();
    CMemDC dc;
    CSelectObject select(dc, bitmap);
    SendMessageW(overlay, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    picture.px.resize(static_cast<size_t>(picture.w) * picture.h);
    for (size_t i = 0; i < picture.px.size(); ++i) {
        picture.px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    }
    return picture;
}

// The smallest rectangle holding every pixel of that colour; empty when none.
CRect BoxOf(const SPicture& picture, COLORREF colour) {
    CRect box(picture.w, picture.h, -1, -1);
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            if (picture.At(x, y) != colour) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box.right < 0 ? CRect() : box;
}

// In crop mode the crop rectangle's dotted border is the only white there is
// (no watermark text in the rows that look at it).
CRect ShownCrop(HWND overlay) { return BoxOf(PaintOf(overlay), kWhite); }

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
    Remember,         // keeps the panel's crop and the overlay's crop rectangle
    ExpectRemembered, // the panel and the overlay show what was kept
    ExpectShown,      // the panel shows a, b, c, d and the overlay rect
    Click,            // a button of the dialog by its skin name
    PanelClick,       // a button of the shown panel: view, name
    Stop,             // "Stop", until the player has stopped
    Play,             // "Play", until the new play reports its video size
    WaitEnd,          // until the video has played to its end
    WaitPlayerEnd,    // until a player that could not play the file has ended
    WaitOverlay,      // until the overlay shows (the length is known)
    NudgeWatermark,   // drags the watermark text by a, b pixels
    Line,             // drags the subtitle line to a percent
    Type,             // into the edit name of view: text
    Browse,           // the subtitle panel's "Browse..." and the open-file dialog: file
    Delete,           // the file goes
    Choose,           // "CmbGeneralsSize" with the item text
    ExpectPanel,      // only view is shown
    ExpectIdle,       // "Play" 0, "Play" and "Stop" disabled, no overlay
};

// Files a step or a stored entry names: the fixture's subtitle file, a second
// one, the long-named one.
constexpr LPCWSTR kSrt = L"{srt}";
constexpr LPCWSTR kOtherSrt = L"{other}";
constexpr LPCWSTR kLongSrt = L"{long}";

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
SStep Shown(int l, int t, int w, int h, CRect onOverlay) {
    SStep step = Do(EStep::ExpectShown, l, t);
    step.c = w;
    step.d = h;
    step.rect = onOverlay;
    return step;
}

struct SStored {
    bool crop = false;
    SCropEntry cropEntry;
    bool watermark = false;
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
SStored StoredWatermark(int horz, int vert) {
    SStored s;
    s.watermark = true;
    s.horz = horz;
    s.vert = vert;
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
    if (b.watermark) a.watermark = true, a.horz = b.horz, a.vert = b.vert;
    if (b.subtitle) a.subtitle = b.subtitle, a.line = b.line;
    return a;
}

// What a run left, for its check.
struct SOutcome {
    SEffectsInfo& record;
    SCropEntry dragged;  // the crop the panel showed at Remember, as stored for a picture of the video's size
    std::function<CString(LPCWSTR)> file;
};

struct SRun {
    std::vector<SStep> steps;
    LPCWSTR button;  // "BtnOK", "BtnCancel", "Close"
    std::function<void(const SOutcome&)> check;
    int panel = 1;
};

struct SSequence {
    const char* name;
    LPCWSTR media;
    LPCWSTR videoSize;  // NULL: the player shows no video of it
    SStored stored;
    std::vector<SRun> runs;
};

void ExpectCrop(const SOutcome& o, const SCropEntry& e) {
    ASSERT_EQ(1u, o.record.Crops().size());
    const SCropEntry& c = o.record.Crops()[0];
    EXPECT_EQ(e.m_nLeft, c.m_nLeft);
    EXPECT_EQ(e.m_nTop, c.m_nTop);
    EXPECT_EQ(e.m_nRight, c.m_nRight);
    EXPECT_EQ(e.m_nBottom, c.m_nBottom);
    EXPECT_EQ(e.m_nWidth, c.m_nWidth);
    EXPECT_EQ(e.m_nHeight, c.m_nHeight);
}
void ExpectDraggedCrop(const SOutcome& o) {
    ASSERT_GT(o.dragged.m_nWidth, 0) << "the run remembered a dragged crop";
    ExpectCrop(o, o.dragged);
}
void ExpectNothing(const SOutcome& o) {
    EXPECT_TRUE(o.record.Crops().empty());
    EXPECT_TRUE(o.record.Watermarks().empty());
    EXPECT_TRUE(o.record.Subtitles().empty());
}
std::function<void(const SOutcome&)> Watermark(int horz, int vert, int slack) {
    return [=](const SOutcome& o) {
        ASSERT_EQ(1u, o.record.Watermarks().size());
        const SWatermarkEntry& w = o.record.Watermarks()[0];
        EXPECT_EQ(CString(L"Mark"), w.m_strText);
        EXPECT_LE(std::abs(w.m_nHorzPos - horz), slack) << w.m_nHorzPos << "% across, stored " << horz << "%";
        EXPECT_LE(std::abs(w.m_nVertPos - vert), slack) << w.m_nVertPos << "% down, stored " << vert << "%";
    };
}
std::function<void(const SOutcome&)> Subtitle(LPCWSTR file, int line) {
    return [=](const SOutcome& o) {
        ASSERT_EQ(1u, o.record.Subtitles().size());
        const SSubtitleEntry& s = o.record.Subtitles()[0];
        EXPECT_EQ(o.file(file).GetLength(), s.m_strSubtitle.GetLength());
        EXPECT_TRUE(o.file(file) == s.m_strSubtitle) << CStringToCodePage(s.m_strSubtitle, CP_UTF8).GetString();
        EXPECT_EQ(line, s.m_nVertPos);
    };
}

// A crop dragged, kept and shown again after a play that reports the size anew.
std::vector<SStep> DragAndReplay(std::vector<SStep> between) {
    std::vector<SStep> steps = {Do(EStep::CropCorner, 760, 720), Do(EStep::Remember)};
    steps.insert(steps.end(), between.begin(), between.end());
    steps.push_back(Do(EStep::Play));
    steps.push_back(Do(EStep::ExpectRemembered));
    return steps;
}

std::vector<SRun> WatermarkRuns(int horz, int vert) {
    return {
        {{}, L"BtnOK", Watermark(horz, vert, 0)},
        {{Click(L"Watermark"), Do(EStep::NudgeWatermark, 1, 0)}, L"BtnOK", Watermark(horz, vert, 1)},
    };
}

std::vector<SRun> CropRoundTrip() {
    return {
        {{Do(EStep::CropCorner, 700, 640), Do(EStep::Remember)}, L"BtnOK", ExpectDraggedCrop},
        {{Do(EStep::ExpectRemembered)}, L"BtnOK", ExpectDraggedCrop},
    };
}

const SSequence kSequences[] = {
    {"CropDraggedStopPlayOkOnAFirstOpenedFile", L"plain1280x720.mp4", L"1280x720", {},
     {{DragAndReplay({Do(EStep::Stop)}), L"BtnOK", ExpectDraggedCrop}}},
    {"CropAndLineDraggedStopPlayOkOnStoredEntries", L"plain1280x720.mp4", L"1280x720",
     StoredCrop(128, 72, 128, 72, 1024, 576) + StoredSubtitle(kSrt, 40),
     {{DragAndReplay({Click(L"BtnSubtitle"), Do(EStep::Line, 70), Do(EStep::Stop), Click(L"Crop")}), L"BtnOK",
       [](const SOutcome& o) {
           ExpectDraggedCrop(o);
           Subtitle(kSrt, 70)(o);
       }}}},
    {"CropDraggedPlayedToItsEndPlayOk", L"short1280x720.mp4", L"1280x720", {},
     {{DragAndReplay({Do(EStep::WaitEnd)}), L"BtnOK", ExpectDraggedCrop}}},

    {"StoredWatermarkAtTheMiddleOfA4To3Video", L"plain640x480.mp4", L"640x480", StoredWatermark(50, 50),
     WatermarkRuns(50, 50)},
    {"StoredWatermarkNearTheRightOfA4To3Video", L"plain640x480.mp4", L"640x480", StoredWatermark(80, 20),
     WatermarkRuns(80, 20)},
    {"StoredWatermarkAtTheMiddleOfA16To9Video", L"plain1280x720.mp4", L"1280x720", StoredWatermark(50, 50),
     WatermarkRuns(50, 50)},
    {"StoredWatermarkNearTheRightOfA16To9Video", L"plain1280x720.mp4", L"1280x720", StoredWatermark(80, 20),
     WatermarkRuns(80, 20)},

    {"OkWithNothingSetRemovesAllThree", L"plain1280x720.mp4", L"1280x720", {}, {{{}, L"BtnOK", ExpectNothing}}},
    {"CancelOnAFirstOpenedFileRemovesWhatItAdded", L"plain1280x720.mp4", L"1280x720", {},
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"),
        WithText(EStep::Type, L"Mark", L"WatermarkDialog", L"SubTitle")},
       L"BtnCancel", ExpectNothing}}},
    {"CloseOnAFirstOpenedFileRemovesWhatItAdded", L"plain1280x720.mp4", L"1280x720", {},
     {{{Do(EStep::CropCorner, 600, 600), Click(L"Watermark"),
        WithText(EStep::Type, L"Mark", L"WatermarkDialog", L"SubTitle")},
       L"Close", ExpectNothing}}},
    {"RestoreThenOkRemovesTheCrop", L"plain1280x720.mp4", L"1280x720", StoredCrop(128, 72, 128, 72, 1024, 576),
     {{{PanelClick(L"CropDialog", L"Restore")}, L"BtnOK", ExpectNothing}}},

    {"SubtitleTickedWithAMissingFileKeepsTheEarlierPath", L"plain1280x720.mp4", L"1280x720",
     StoredSubtitle(kSrt, 40),
     {{{Click(L"BtnSubtitle"), WithText(EStep::Browse, kOtherSrt), WithText(EStep::Delete, kOtherSrt)}, L"BtnOK",
       Subtitle(kSrt, 40)}}},
    {"SubtitleUntickedRemovesTheEntry", L"plain1280x720.mp4", L"1280x720", StoredSubtitle(kSrt, 40),
     {{{Click(L"BtnSubtitle"), PanelClick(L"SubtitleDialog", L"BtnEnableSubtitle")}, L"BtnOK", ExpectNothing}}},
    {"ALongSubtitlePathIsStoredWhole", L"plain1280x720.mp4", L"1280x720", StoredSubtitle(kLongSrt, 40),
     {{{Click(L"BtnSubtitle"), Do(EStep::Line, 70)}, L"BtnOK", Subtitle(kLongSrt, 70)}}},

    {"OpenedOnTheWatermarkPanel", L"plain1280x720.mp4", L"1280x720", {},
     {{{WithText(EStep::ExpectPanel, nullptr, L"WatermarkDialog")}, L"BtnOK", ExpectNothing, 2}}},
    {"OpenedOnTheSubtitlePanel", L"plain1280x720.mp4", L"1280x720", {},
     {{{WithText(EStep::ExpectPanel, nullptr, L"SubtitleDialog")}, L"BtnOK", ExpectNothing, 3}}},
    {"AVideoThatFailsToStart", L"broken.mp4", nullptr, {},
     {{{Do(EStep::WaitPlayerEnd), Do(EStep::ExpectIdle)}, L"BtnOK", ExpectNothing}}},

    {"CropRoundTripOnA1280x720Video", L"plain1280x720.mp4", L"1280x720", {}, CropRoundTrip()},
    {"CropRoundTripOnAn854x480Video", L"plain854x480.mp4", L"854x480", {}, CropRoundTrip()},
    // "480x320" centred on a 720x576 picture the player shows 1024x576, 448x252 here.
    {"StoredCropOnAScaledOutputIsShownWhereItWasMade", L"wide720x576.mp4", L"1024x576",
     StoredCrop(191, 128, 192, 128, 337, 320),
     {{{Shown(272, 128, 480, 320, CRect(119, 56, 329, 196))}, L"BtnOK",
       [](const SOutcome& o) { ExpectCrop(o, StoredCrop(191, 128, 192, 128, 337, 320).cropEntry); }}}},
    {"CropEditsWaitForTheVideoSize", L"sound.mp3", nullptr, StoredCrop(128, 72, 128, 72, 1024, 576),
     {{{Do(EStep::WaitOverlay), Do(EStep::CropCornerUnmeasured, 600, 600), WithText(EStep::Choose, L"320x240")},
       L"BtnOK", [](const SOutcome& o) { ExpectCrop(o, StoredCrop(128, 72, 128, 72, 1024, 576).cropEntry); }}}},
};

void PrintTo(const SSequence& sequence, std::ostream* out) { *out << sequence.name; }

class EffectsSequence : public EffectsEndToEnd, public testing::WithParamInterface<SSequence> {
protected:
    void SetUp() override {
        EffectsEndToEnd::SetUp();
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        otherSrt.Format(L"%szelvio-effects-other-%lu.srt", folder, GetCurrentProcessId());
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
        return key;
    }

    void Store(const CString& file, const SStored& stored) {
        if (stored.crop) {
            SCropEntry crop = stored.cropEntry;
            crop.m_nId = 5;
            crop.m_strFile = file;
            record->Crops().push_back(crop);
        }
        if (stored.watermark) {
            SWatermarkEntry mark(6);
            mark.m_strFile = file;
            mark.m_strText = L"Mark";
            mark.m_nHorzPos = stored.horz;
            mark.m_nVertPos = stored.vert;
            record->Watermarks().push_back(mark);
        }
        if (stored.subtitle) {
            SSubtitleEntry subtitle;
            subtitle.m_nId = 7;
            subtitle.m_strFile = file;
            subtitle.m_strSubtitle = File(stored.subtitle);
            subtitle.m_nVertPos = stored.line;
            record->Subtitles().push_back(subtitle);
        }
    }

    // ---- the windows ----
    HWND Overlay() const {
        return FindThreadDialog([this](HWND w) { return GetWindow(w, GW_OWNER) == dialog; });
    }
    // The panel shown at the place of view: the three panels share one place,
    // and a person reaches only the one on screen.
    HWND View(LPCWSTR view) const {
        RECT rect = {};
        if (!SkinControlRect(SkinIni(), L"EffectsDialog/APPVIEWS", view, rect)) return nullptr;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (StandsAt(child, rect) && IsWindowVisible(child)) return child;
        }
        return nullptr;
    }
    int Value(LPCWSTR name) const { return static_cast<int>(exec->GetValue(name, 0)); }
    CString CropTexts() { return Text(L"CropLeft") + L"," + Text(L"CropTop") + L"," + Text(L"CropWidth") + L"," + Text(L"CropHeight"); }
    CSize VideoSize() const {
        int w = 0, h = 0;
        if (GetParam().videoSize) swscanf(GetParam().videoSize, L"%dx%d", &w, &h);
        return CSize(w, h);
    }

    // ---- the steps ----
    void Add(CDialogScript& script, const SStep& step);
    void AddCropCorner(CDialogScript& script, const SStep& step, bool measured);

    CString otherSrt;
    CLongSubtitle longSrt;
    HWND dialog = nullptr;
    SCropEntry dragged;
    CString rememberedTexts;
    CRect rememberedOnOverlay;
    CString before;
    CRect box;
};

void EffectsSequence::AddCropCorner(CDialogScript& script, const SStep& step, bool measured) {
    script.WaitUntil("the crop's corner dragged", [this, step] {
        HWND overlay = Overlay();
        if (!overlay) return false;
        const CRect crop = ShownCrop(overlay);
        if (crop.IsRectEmpty()) return false;
        RECT client = {};
        GetClientRect(overlay, &client);
        before = CropTexts();
        PostDrag(overlay, POINT{crop.right - 3, crop.bottom - 3},
                 POINT{client.right * step.a / 1000, client.bottom * step.b / 1000});
        return true;
    });
    if (measured) script.WaitUntil("the panel shows the dragged crop", [this] { return CropTexts() != before; });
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
        script.Do("remember the crop", [this] {
            rememberedTexts = CropTexts();
            rememberedOnOverlay = ShownCrop(Overlay());
            const CSize video = VideoSize();
            dragged.m_nLeft = _wtoi(Text(L"CropLeft"));
            dragged.m_nTop = _wtoi(Text(L"CropTop"));
            dragged.m_nWidth = _wtoi(Text(L"CropWidth"));
            dragged.m_nHeight = _wtoi(Text(L"CropHeight"));
            dragged.m_nRight = video.cx - dragged.m_nLeft - dragged.m_nWidth;
            dragged.m_nBottom = video.cy - dragged.m_nTop - dragged.m_nHeight;
        });
        break;
    case EStep::ExpectRemembered:
        script.WaitUntil("the panel shows the kept crop", [this] { return CropTexts() == rememberedTexts; })
            .Do("the overlay shows it where it was", [this] {
                EXPECT_EQ(rememberedOnOverlay, ShownCrop(Overlay()));
            });
        break;
    case EStep::ExpectShown: {
        CString texts;
        texts.Format(L"%d,%d,%d,%d", step.a, step.b, step.c, step.d);
        script.WaitUntil("the panel shows " + std::string(CStringToCodePage(texts, CP_UTF8).GetString()),
                         [this, texts] { return CropTexts() == texts; }, 5000)
            .Do("the overlay shows it there", [this, step] { EXPECT_EQ(step.rect, ShownCrop(Overlay())); });
        break;
    }
    case EStep::Click: {
        const LPCWSTR name = step.name;
        script.Click(CStringToCodePage(name, CP_UTF8).GetString(), [this, name] { return DialogButton(dialog, name); });
        for (LPCWSTR panel : {L"Crop", L"Watermark", L"BtnSubtitle"}) {
            if (lstrcmpW(panel, name) == 0) script.WaitUntil("the panel", [this, name] { return Value(name) == 1; });
        }
        break;
    }
    case EStep::PanelClick: {
        const LPCWSTR view = step.view, name = step.name;
        script.Click(CStringToCodePage(name, CP_UTF8).GetString(),
                     [this, view, name] { return FindSkinControl(View(view), SkinIni(), view, name); });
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
                       [this] { return Value(L"Play") == 4 && Text(L"VideoSize") == GetParam().videoSize; }, 30000);
        break;
    case EStep::WaitEnd:
        script.WaitUntil("the video played to its end", [this] { return Value(L"Play") == 0; }, 30000);
        break;
    case EStep::WaitPlayerEnd:
        // Once the title names the file the dialog has set itself up and
        // started its player, "Play" 4; only the player's end sets it to 0 then.
        script.WaitUntil("the player ended", [this] {
            return Text(L"Title").Find(GetParam().media) >= 0 && Value(L"Play") == 0;
        }, 30000);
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
        script.WaitUntil("type into " + std::string(CStringToCodePage(name, CP_UTF8).GetString()), [this, view, name, text] {
            HWND panel = View(view);
            RECT rect = {};
            if (!panel || !SkinControlRect(SkinIni(), CString(view) + L"/EDITS", name, rect)) return false;
            HWND edit = FindControlAt(panel, rect);
            if (!edit || !IsWindowVisible(edit)) return false;
            testing_support::PostMouse(edit, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
            testing_support::PostMouse(edit, WM_LBUTTONUP, 4, 4);
            SetWindowTextW(edit, text);
            return true;
        });
        script.WaitUntil("the text is taken", [this, name, text] { return Text(name) == text; });
        break;
    }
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
    case EStep::Choose: {
        const LPCWSTR item = step.text;
        script.Do("a size from the box", [this, item] { Run(L"CmbGeneralsSize", 2, reinterpret_cast<INT_PTR>(item)); });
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
                    << CStringToCodePage(panel, CP_UTF8).GetString();
            }
            const HWND panelWindow = View(view);
            ASSERT_NE(nullptr, panelWindow);
            // Each panel has a control of its own.
            LPCWSTR own = lstrcmpW(view, L"WatermarkDialog") == 0 ? L"SubTitle" : L"EdtSubtitle";
            RECT rect = {};
            ASSERT_TRUE(SkinControlRect(SkinIni(), CString(view) + L"/EDITS", own, rect));
            EXPECT_NE(nullptr, FindControlAt(panelWindow, rect));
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
    const CString file = Media(sequence.media);
    Store(file, sequence.stored);
    int number = 0;
    for (const SRun& run : sequence.runs) {
        SCOPED_TRACE("run " + std::to_string(++number));
        const HRESULT hr = Edit(file, sequence.videoSize, [&](CDialogScript& script) {
            script.Do("the dialog", [this] { dialog = OpenDialog(); });
            for (const SStep& step : run.steps) Add(script, step);
        }, run.button, run.panel);
        EXPECT_EQ(lstrcmpW(run.button, L"BtnOK") == 0 ? S_OK : E_ABORT, hr);
        run.check(SOutcome{*record, dragged, [this](LPCWSTR key) { return File(key); }});
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EffectsSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<SSequence>& info) { return std::string(info.param.name); });

}  // namespace
