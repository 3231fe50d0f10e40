// The demo mode "effects": the effects dialog on a video, opened as the media
// application opens it (the view "EffectsDialog", then IZelvio::EditFileEffects
// on a new editing record that already names a subtitle file for the video);
// afterwards the record's crop, watermark and subtitle entries and the
// operation's result are printed. Given a record, the dialog opens on the file
// (or disc title, IZelvio::EditTitleEffects) of its first crop entry, or
// without one of its first watermark entry, or else of its first subtitle entry.
#include <shlwapi.h>

#include <fstream>

#include "core/EditingRecords.h"
#include "host/DemoModes.h"
#include "host/HostLifeCycle.h"

namespace {

// The size the host gives the effects dialog.
constexpr RECT kEffectsDialogRect = {0, 0, 800, 496};

// A two-line subtitle file beside the sample video, for the subtitle panel.
CString DemoSubtitleFile(SDemoContext& context) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"zelvio-demo.srt";
    std::ofstream out(CStringToCodePage(path, CP_ACP).GetString(), std::ios::binary);
    out << "1\r\n00:00:01,000 --> 00:00:05,000\r\nA subtitle line\r\n\r\n"
           "2\r\n00:00:06,000 --> 00:00:10,000\r\nAnd another one\r\n\r\n";
    if (!out) {
        context.print(L"demo: FAILED the subtitle file could not be written to " + path);
        return CString();
    }
    return path;
}

void PrintEffects(SDemoContext& context, SEffectsInfo& effects) {
    CString line;
    line.Format(L"record: %d crop, %d watermark, %d subtitle entries", static_cast<int>(effects.Crops().size()),
                static_cast<int>(effects.Watermarks().size()), static_cast<int>(effects.Subtitles().size()));
    context.print(line);
    for (const SCropEntry& crop : effects.Crops()) {
        line.Format(L"record: crop %d file %s: left %d top %d right margin %d bottom margin %d width %d height %d",
                    crop.m_nId, crop.m_strFile.GetString(), crop.m_nLeft, crop.m_nTop, crop.m_nRight, crop.m_nBottom,
                    crop.m_nWidth, crop.m_nHeight);
        context.print(line);
    }
    // "text x" is the position the module derives after OK from the percentage,
    // the text's length and the source width: 0 for the text centred, negative
    // left of it.
    for (const SWatermarkEntry& mark : effects.Watermarks()) {
        line.Format(L"record: watermark %d file %s: \"%s\" at %d%% across, %d%% down, text x %d", mark.m_nId,
                    mark.m_strFile.GetString(), mark.m_strText.GetString(), mark.m_nHorzPos, mark.m_nVertPos,
                    mark.m_nX);
        context.print(line);
    }
    for (const SSubtitleEntry& subtitle : effects.Subtitles()) {
        line.Format(L"record: subtitle %d file %s: %s, line at %d%%", subtitle.m_nId, subtitle.m_strFile.GetString(),
                    subtitle.m_strSubtitle.GetString(), subtitle.m_nVertPos);
        context.print(line);
    }
}

// "a 480x270 crop from 80,45, the watermark "Zelvio" 25% across and 75% down and
// the subtitles zelvio-demo.srt at 80% down"; empty without entries.
CString EffectsLeft(SEffectsInfo& effects) {
    std::vector<CString> parts;
    CString part;
    for (const SCropEntry& crop : effects.Crops()) {
        part.Format(L"a %dx%d crop from %d,%d", crop.m_nWidth, crop.m_nHeight, crop.m_nLeft, crop.m_nTop);
        parts.push_back(part);
    }
    for (const SWatermarkEntry& mark : effects.Watermarks()) {
        part.Format(L"the watermark \"%s\" %d%% across and %d%% down", mark.m_strText.GetString(), mark.m_nHorzPos,
                    mark.m_nVertPos);
        parts.push_back(part);
    }
    for (const SSubtitleEntry& subtitle : effects.Subtitles()) {
        part.Format(L"the subtitles %s at %d%% down", PathFindFileNameW(subtitle.m_strSubtitle), subtitle.m_nVertPos);
        parts.push_back(part);
    }
    return JoinWords(parts);
}

// The file and title a stored record opens the dialog on; false when it has no
// crop, watermark or subtitle entry.
bool FirstEffectsFile(const SEditingInfo& record, CString* file = nullptr, int* title = nullptr) {
    auto take = [&](const auto& entries) {
        if (entries.empty()) return false;
        if (file) *file = entries.front().m_strFile;
        if (title) *title = entries.front().m_nTitle;
        return true;
    };
    return take(record.SCropInfo::m_entries) || take(record.SWatermarkInfo::m_entries) ||
           take(record.SSubtitleInfo::m_entries);
}

int RunEffectsDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    CString media;
    int title = 0;  // a disc title when above 0
    const bool stored = context.storedRecord && FirstEffectsFile(*context.storedRecord, &media, &title);
    if (!stored) media = context.media.IsEmpty() ? DemoSampleVideo(context, 640, 360) : context.media;
    if (media.IsEmpty() && !stored) return 2;
    // A new record names a subtitle file for the video; a stored one holds what it holds.
    const CString subtitleFile = stored ? CString() : DemoSubtitleFile(context);
    if (subtitleFile.IsEmpty() && !stored) return 2;
    if (title < 1) title = 0;
    CDemoModule module(context.host, context.create);
    HWND main = DemoMainWindow(context, module);
    if (!main) return 2;
    RECT rect = kEffectsDialogRect;
    IVantorAppModuleView* view = nullptr;
    HRESULT hr = module.Views()->CreateView(L"EffectsDialog", main, &rect, L"", &view);
    context.print(L"demo: CreateView EffectsDialog: " + HResultName(hr));
    if (FAILED(hr)) return 1;
    CDemoRecord kept(context, module);
    SEditingInfo* record = kept.Get();
    if (record && !stored) {
        SSubtitleEntry subtitle;
        subtitle.m_strFile = media;
        subtitle.m_strSubtitle = subtitleFile;
        subtitle.m_nVertPos = 40;
        record->Subtitles().push_back(subtitle);
    }
    const CString operation = title > 0 ? L"EditTitleEffects" : L"EditFileEffects";
    CString opening = L"demo: " + operation + L" " + media;
    if (title > 0) opening.AppendFormat(L" title %d", title);
    context.print(opening);
    HRESULT result = E_FAIL;
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"EffectsDialog", 180000, [&] {
        result = title > 0 ? module.Zelvio()->EditTitleEffects(media, title, 0, record, 1)
                           : module.Zelvio()->EditFileEffects(media, record, 1);
    });
    context.print(L"demo: " + operation + L": " + HResultName(result));
    bool saved = true;
    if (record) {
        PrintEffects(context, *record);
        PrintLeft(context, EffectsLeft(*record));
        saved = kept.Save();
    }
    module.Views()->DestroyView(view);
    return scripted && saved ? 0 : 1;
}

CDemoModeRegistration g_effects({L"effects", L"the effects dialog on a video: crop, watermark, subtitle, OK or Cancel",
                                 RunEffectsDemo, L"crop, watermark or subtitle entry",
                                 [](const SEditingInfo& record) { return FirstEffectsFile(record); }});

}  // namespace
