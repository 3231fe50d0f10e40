// The demo mode "trim": the clip dialog on a video, opened as the media
// application opens it (the view "ClipDialog", then IZelvio::EditFileClips on a
// new editing record); afterwards the record's clips and the operation's result
// are printed.
#include <shlwapi.h>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "host/DemoModes.h"
#include "host/HostLifeCycle.h"

namespace {

// The size the host gives the clip dialog.
constexpr RECT kClipDialogRect = {0, 0, 640, 592};

void PrintClips(SDemoContext& context, SClipInfo& clips) {
    CString line;
    line.Format(L"record: %d clip entries", static_cast<int>(clips.m_entries.size()));
    context.print(line);
    for (const SClipEntry& entry : clips.m_entries) {
        line.Format(L"record: entry %d title %d file %s, %d segments", entry.m_nId, entry.m_nTitle,
                    entry.m_strFile.GetString(), static_cast<int>(entry.m_segments.size()));
        context.print(line);
        for (const SClipSegment& segment : entry.m_segments) {
            const bool exists = !segment.m_strThumbnail.IsEmpty() &&
                                GetFileAttributesW(segment.m_strThumbnail) != INVALID_FILE_ATTRIBUTES;
            line.Format(L"record:   segment %d begin %u length %u thumbnail %s (%s)", segment.m_nId,
                        segment.m_nBegin, segment.m_nLength,
                        segment.m_strThumbnail.IsEmpty() ? L"-" : segment.m_strThumbnail.GetString(),
                        exists ? L"exists" : L"missing");
            context.print(line);
        }
    }
}

// "2 clips of sample.mp4: 00:00:03 for 8 s and 00:00:12 for 7 s"; empty without clips.
CString ClipsLeft(const SClipInfo& clips) {
    std::vector<CString> parts;
    for (const SClipEntry& entry : clips.m_entries) {
        for (const SClipSegment& segment : entry.m_segments) {
            CString part;
            part.Format(L"%s for %u s", FormatSeconds(static_cast<int>(segment.m_nBegin)).GetString(),
                        segment.m_nLength);
            parts.push_back(part);
        }
    }
    if (parts.empty()) return CString();
    CString text;
    text.Format(parts.size() == 1 ? L"%d clip" : L"%d clips", static_cast<int>(parts.size()));
    if (clips.m_entries.size() == 1) text += CString(L" of ") + PathFindFileNameW(clips.m_entries[0].m_strFile);
    return text + L": " + JoinWords(parts);
}

int RunTrimDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    const CString media = context.media.IsEmpty() ? DemoSampleVideo(context) : context.media;
    if (media.IsEmpty()) return 2;
    CDemoModule module(context.host, context.create);
    HWND main = DemoMainWindow(context, module);
    if (!main) return 2;
    RECT rect = kClipDialogRect;
    IVantorAppModuleView* view = nullptr;
    HRESULT hr = module.Views()->CreateView(L"ClipDialog", main, &rect, L"", &view);
    context.print(L"demo: CreateView ClipDialog: " + HResultName(hr));
    if (FAILED(hr)) return 1;
    SEditingInfo* record = nullptr;
    module.Zelvio()->CreateEditingInfo(&record);
    context.print(L"demo: EditFileClips " + media);
    HRESULT result = E_FAIL;
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"ClipDialog", 180000,
                                        [&] { result = module.Zelvio()->EditFileClips(media, record); });
    context.print(L"demo: EditFileClips: " + HResultName(result));
    if (record) {
        PrintClips(context, *record);
        PrintLeft(context, ClipsLeft(*record));
        record->Release();
    }
    module.Views()->DestroyView(view);
    return scripted ? 0 : 1;
}

CDemoModeRegistration g_trim({L"trim", L"the clip dialog on a video: mark clips, OK or Cancel", RunTrimDemo});

}  // namespace
