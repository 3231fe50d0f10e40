// The demo mode "trim": the clip dialog on a video, opened as the media
// application opens it (the view "ClipDialog", then IZelvio::EditFileClips on a
// new editing record); afterwards the record's clips and the operation's result
// are printed. Given a record, the dialog opens on its first clip entry's file,
// or disc title (IZelvio::EditTitleClips) when the entry names one.
#include <shlwapi.h>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "host/DemoModes.h"
#include "host/HostLifeCycle.h"

namespace {

// The size the host gives the clip dialog.
constexpr RECT kClipDialogRect = {0, 0, 640, 592};

// Takes the clip part of the record; RunTrimDemo passes the whole SEditingInfo, which converts to
// it.
void PrintClips(SDemoContext& context, SClipInfo& clips) {
    CString line;
    line.Format(L"record: %d clip entries", static_cast<int>(clips.m_entries.size()));
    context.print(line);
    for (const SClipEntry& entry : clips.m_entries) {
        line.Format(L"record: entry %d title %d file %s, %d segments", entry.m_nId, entry.m_nTitle,
                    entry.m_strFile.GetString(), static_cast<int>(entry.m_segments.size()));
        context.print(line);
        for (const SClipSegment& segment : entry.m_segments) {
            // Asks the disk whether the thumbnail file is there, not just whether a path was
            // recorded. An empty path prints as "- (missing)".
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

// The clip entry a stored record opens the dialog on; NULL when it has none.
const SClipEntry* FirstClip(const SEditingInfo& record) {
    return record.SClipInfo::m_entries.empty() ? nullptr : &record.SClipInfo::m_entries.front();
}

int RunTrimDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    const SClipEntry* stored = context.storedRecord ? FirstClip(*context.storedRecord) : nullptr;
    // A disc title (above 0; a file's entry has -1) opens as the title of its disc.
    const int title = stored && stored->m_nTitle > 0 ? stored->m_nTitle : 0;
    const CString media = stored ? stored->m_strFile : context.media.IsEmpty() ? DemoSampleVideo(context) : context.media;
    if (media.IsEmpty() && !stored) return 2;
    CDemoModule module(context.host, context.create);
    HWND main = DemoMainWindow(context, module);
    if (!main) return 2;
    RECT rect = kClipDialogRect;
    IVantorAppModuleView* view = nullptr;
    HRESULT hr = module.Views()->CreateView(L"ClipDialog", main, &rect, L"", &view);
    context.print(L"demo: CreateView ClipDialog: " + HResultName(hr));
    if (FAILED(hr)) return 1;
    CDemoRecord kept(context, module);
    SEditingInfo* record = kept.Get();
    const CString operation = title > 0 ? L"EditTitleClips" : L"EditFileClips";
    CString opening = L"demo: " + operation + L" " + media;
    if (title > 0) opening.AppendFormat(L" title %d", title);
    context.print(opening);
    HRESULT result = E_FAIL;
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"ClipDialog", 180000, [&] {
        result = title > 0 ? module.Zelvio()->EditTitleClips(media, title, 0, record)
                           : module.Zelvio()->EditFileClips(media, record);
    });
    context.print(L"demo: " + operation + L": " + HResultName(result));
    bool saved = true;
    if (record) {
        PrintClips(context, *record);
        PrintLeft(context, ClipsLeft(*record));
        saved = kept.Save();
    }
    module.Views()->DestroyView(view);
    return scripted && saved ? 0 : 1;
}

CDemoModeRegistration g_trim({L"trim", L"the clip dialog on a video: mark clips, OK or Cancel", RunTrimDemo,
                              L"clip entry", [](const SEditingInfo& record) { return FirstClip(record) != nullptr; }});

}  // namespace
