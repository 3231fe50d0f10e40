// The demo mode "merge": the merge dialog opened as the media application opens
// it (IZelvio::ShowMergeDialog on a new editing record) beside the host's main
// window, on the files named on the command line or on three sample videos and
// one unreadable file. It runs until the host hears "OnMergeDlgClose" (or the
// dialog goes); afterwards every "OnMergeDlgClose" call and the record's merge
// items are printed. Given a record, the dialog opens on its first merge item
// that is no slideshow (IZelvio::EditMergeItem).
#include <shlwapi.h>

#include "core/EditingRecords.h"
#include "framework/KernelHandle.h"
#include "host/DemoModes.h"
#include "host/HostLifeCycle.h"
#include "host/ProcessRun.h"

namespace {

// How long a script may run before the runner closes the dialog.
constexpr DWORD kScriptLimitMs = 120000;

// Three short sample videos of different patterns and a file that is no video,
// made once with the ffmpeg beside the host; empty with a message on failure.
std::vector<CString> MergeSamples(SDemoContext& context) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + L"zelvio-merge-samples\\";
    CreateDirectoryW(folder, nullptr);
    const CString ffmpeg = GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe";
    std::vector<CString> files;
    const wchar_t* patterns[][2] = {{L"testsrc", L"one.mp4"}, {L"smptebars", L"two.mp4"}, {L"rgbtestsrc", L"three.mp4"}};
    for (const auto& pattern : patterns) {
        const CString path = folder + pattern[1];
        if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
            context.print(L"demo: making the sample video " + path);
            const std::vector<CString> args = {L"-nostdin", L"-loglevel", L"error", L"-y", L"-f", L"lavfi", L"-i",
                                               CString(pattern[0]) + L"=size=320x240:rate=25", L"-t", L"4",
                                               L"-c:v", L"mpeg4", L"-q:v", L"5", path};
            if (RunProgram(ffmpeg, args, 60000) != 0 || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
                context.print(L"demo: FAILED the sample video could not be made with " + ffmpeg);
                DeleteFileW(path);
                return {};
            }
        }
        files.push_back(path);
    }
    const CString unreadable = folder + L"unreadable.avi";
    CKernelHandle file(CreateFileW(unreadable, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (file) {
        DWORD written = 0;
        WriteFile(file.Get(), "this is no video", 16, &written, nullptr);
    }
    files.push_back(unreadable);
    return files;
}

int CountCloses(CHostApp& host) {
    int count = 0;
    for (const SReceivedCommand& command : host.MainModule().ReceivedCommands())
        if (command.name == L"OnMergeDlgClose") ++count;
    return count;
}

struct SOwnedSearch {
    HWND owner, found;
};
BOOL CALLBACK AcceptOwned(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<SOwnedSearch*>(data);
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search->owner) return TRUE;
    search->found = window;
    return FALSE;
}
// The visible top-level window of this thread that owner owns; NULL when none.
HWND OwnedDialog(HWND owner) {
    SOwnedSearch search = {owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), AcceptOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PrintRecord(SDemoContext& context, const SMergeInfo& merge) {
    CString line;
    line.Format(L"record: %d merge items", static_cast<int>(merge.m_items.size()));
    context.print(line);
    for (const SMergeItem& item : merge.m_items) {
        line.Format(L"record: item %d, %d files, video %s", item.m_nId, static_cast<int>(item.m_files.size()),
                    item.m_movie.m_bHasVideo ? L"yes" : L"no");
        context.print(line);
        for (const CString& file : item.m_files) context.print(L"record:   file " + file);
        CString title = item.m_movie.m_strTitle, credits = item.m_movie.m_strCredits;
        title.Replace(L"\r\n", L" / ");
        credits.Replace(L"\r\n", L" / ");
        context.print(L"record:   title \"" + title + L"\"");
        context.print(L"record:   credits \"" + credits + L"\"");
    }
}

// "a movie of 3 files (two.mp4, one.mp4 and three.mp4) with a title and credits";
// empty without items.
CString MergeLeft(const SMergeInfo& merge) {
    std::vector<CString> movies;
    for (const SMergeItem& item : merge.m_items) {
        std::vector<CString> names, extras;
        for (const CString& file : item.m_files) names.push_back(PathFindFileNameW(file));
        if (!item.m_movie.m_strTitle.IsEmpty()) extras.push_back(L"a title");
        if (!item.m_movie.m_strCredits.IsEmpty()) extras.push_back(L"credits");
        CString movie;
        movie.Format(L"a movie of %d files (%s)", static_cast<int>(names.size()), JoinWords(names).GetString());
        if (!extras.empty()) movie += L" with " + JoinWords(extras);
        movies.push_back(movie);
    }
    return JoinWords(movies);
}

// The merge item a stored record opens the dialog on; NULL when it has none.
const SMergeItem* FirstMovie(const SEditingInfo& record) {
    for (const SMergeItem& item : record.m_items)
        if (!IsSlideshowItem(item)) return &item;
    return nullptr;
}

int RunMergeDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    const SMergeItem* stored = context.storedRecord ? FirstMovie(*context.storedRecord) : nullptr;
    std::vector<CString> files = context.mediaFiles;
    if (!stored && files.empty()) files = MergeSamples(context);
    if (!stored && files.empty()) return 2;
    CDemoModule module(context.host, context.create);
    HWND main = DemoMainWindow(context, module);
    if (!main) return 2;
    SetForegroundWindow(main);
    CDemoRecord kept(context, module);
    SEditingInfo* record = kept.Get();
    std::vector<LPCWSTR> paths;
    if (stored) {
        CString line;
        line.Format(L"demo: merge item %d", stored->m_nId);
        context.print(line);
    } else {
        for (const CString& file : files) {
            paths.push_back(file);
            context.print(L"demo: file " + file);
        }
    }
    HRESULT shown = E_FAIL;
    // The dialog is modeless: it runs beside the host until it tells the host it closed.
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"MediaMergeDialog", kScriptLimitMs, [&] {
        const int before = CountCloses(context.host);
        if (stored) {
            shown = module.Zelvio()->EditMergeItem(record, stored->m_nId);
            context.print(L"demo: EditMergeItem: " + HResultName(shown));
        } else {
            shown = module.Zelvio()->ShowMergeDialog(paths.data(), static_cast<int>(paths.size()), record);
            context.print(L"demo: ShowMergeDialog: " + HResultName(shown));
        }
        HWND dialog = SUCCEEDED(shown) ? OwnedDialog(main) : nullptr;
        if (dialog) {
            RECT r = {};
            GetWindowRect(dialog, &r);
            CString place;
            place.Format(L"demo: merge dialog %ldx%ld at %ld,%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
            context.print(place);
        }
        const DWORD start = GetTickCount();
        while (dialog && IsWindow(dialog) && IsWindowVisible(dialog) && CountCloses(context.host) == before &&
               (context.scriptPath.IsEmpty() || GetTickCount() - start < kScriptLimitMs + 5000)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            PumpPendingMessages(&context.host.MainWindowObject());
        }
    });
    for (const SReceivedCommand& command : context.host.MainModule().ReceivedCommands()) {
        if (command.name != L"OnMergeDlgClose") continue;
        CString line;
        line.Format(L"host: received OnMergeDlgClose created %d item %d", static_cast<int>(command.param.m_value),
                    static_cast<int>(command.param.m_data));
        context.print(line);
    }
    bool saved = true;
    if (record) {
        PrintRecord(context, *record);
        PrintLeft(context, MergeLeft(*record));
        saved = kept.Save();
    }
    return SUCCEEDED(shown) && scripted && saved ? 0 : 1;
}

CDemoModeRegistration g_merge({L"merge", L"the merge dialog on sample videos: order them, title and credits, create",
                               RunMergeDemo, L"merge item of videos",
                               [](const SEditingInfo& record) { return FirstMovie(record) != nullptr; }});

}  // namespace
