// The demo mode "slideshow": the slideshow dialog opened as the media
// application opens it (IZelvio::ShowSlideshowDialog on a new editing record)
// on the photos named on the command line (a folder of photos, or paths joined
// by ';'), or on four generated photos; with generated background music. The
// dialog is modeless: the demo serves messages until it reports its closing,
// then prints the transitions as its list showed them and the record's
// slideshow item. Given a record, the dialog opens on its first slideshow item
// (IsSlideshowItem) instead.
#include <shlwapi.h>

#include <algorithm>

#include "core/EditingRecords.h"
#include "framework/FindFile.h"
#include "framework/Image.h"
#include "host/DemoModes.h"
#include "host/DialogInput.h"
#include "host/HostLifeCycle.h"
#include "host/ModuleLoader.h"
#include "host/ProcessRun.h"

namespace {

// The photos the command line names: a folder's photos by name, or a list.
std::vector<CString> NamedPhotos(const CString& media) {
    std::vector<CString> photos;
    const DWORD attributes = GetFileAttributesW(media);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        for (CFindFile find(media + L"\\*"); find.Found(); find.Next()) {
            const CString path = media + L"\\" + find.Data().cFileName;
            if (!find.IsFolder() && IsPhotoFile(path)) photos.push_back(path);
        }
        std::sort(photos.begin(), photos.end());
        return photos;
    }
    CString rest = media;
    while (!rest.IsEmpty()) {
        const int semicolon = rest.Find(L';');
        const CString one = semicolon < 0 ? rest : rest.Left(semicolon);
        rest = semicolon < 0 ? CString() : rest.Mid(semicolon + 1);
        if (!one.IsEmpty()) photos.push_back(one);
    }
    return photos;
}

// Four photos of their own colours and patterns, 640 x 480, in the temporary folder.
std::vector<CString> DemoPhotos(SDemoContext& context) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::vector<CString> photos;
    for (int i = 0; i < 4; ++i) {
        CString path;
        path.Format(L"%szelvio-slide-%d.jpg", temp, i + 1);
        photos.push_back(path);
        // The path is already in the list, so a photo left by an earlier run is used as it is.
        // After a change to the pattern below, the old files must be deleted for it to show.
        if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) continue;
        CBitmap bitmap;
        void* bits = nullptr;
        // An empty list makes RunSlideshowDemo stop with "no photos", even when earlier photos
        // were written.
        if (!bitmap.CreateDIB32(640, 480, &bits)) return {};
        auto* px = static_cast<uint32_t*>(bits);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Diagonal bands, 40 pixels wide along a row, that alternate between 0 and 1. The
                // factor i + 1 tilts them differently in each photo: for i = 1 at x = 0, y = 20
                // the sum is 40, so stripe is 1 and red falls from 40 to 10.
                const int stripe = ((x + y * (i + 1)) / 40) % 2;
                // The smallest base is 40 and a stripe takes 30, so the value stays at 10 or more
                // and the cast to unsigned cannot wrap. A darker base below 30 would wrap and then
                // be clamped to full red.
                const uint32_t r = static_cast<uint32_t>((i == 0 ? 220 : i == 1 ? 40 : i == 2 ? 60 : 200) - stripe * 30);
                const uint32_t g = static_cast<uint32_t>((i == 0 ? 90 : i == 1 ? 150 : i == 2 ? 90 : 180) + y / 8);
                const uint32_t b = static_cast<uint32_t>((i == 0 ? 40 : i == 1 ? 200 : i == 2 ? 210 : 60) + x / 16);
                // Packed as 0x00RRGGBB: the first photo's pixel at 0,0 has 220, 90 and 40, which
                // gives 0x00DC5A28. Rows of 32-bit pixels need no padding, so y * 640 + x is the
                // index.
                px[y * 640 + x] = (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
            }
        }
        if (!SaveJpegFile(bitmap, path)) {
            context.print(L"demo: FAILED the photo could not be written: " + path);
            return {};
        }
    }
    return photos;
}

// Ten seconds of a tone as MP3, made with the ffmpeg beside the host.
CString DemoMusic(SDemoContext& context) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"zelvio-slide-music.mp3";
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return path;
    const CString ffmpeg = GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe";
    // The lavfi input generates the sine itself, so no source file is needed; -nostdin and -y keep
    // ffmpeg from waiting for an answer at the console.
    const std::vector<CString> args = {L"-nostdin", L"-loglevel", L"error", L"-y", L"-f", L"lavfi", L"-i",
                                       L"sine=frequency=523:sample_rate=44100:duration=10", L"-c:a", L"libmp3lame",
                                       path};
    if (RunProgram(ffmpeg, args, 60000) != 0 || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        context.print(L"demo: the music could not be made with " + ffmpeg + L"; the show has none");
        // The empty path does not end the demo: it becomes the movie's music and PrintItems shows
        // an empty one as "-".
        return CString();
    }
    return path;
}

// The transitions' rows of the dialog's list: their texts, "[x]" before the
// ticked ones.
CString TransitionRows(HWND list) {
    std::vector<CString> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        const UINT state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
        const bool ticked = (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        rows.push_back((ticked ? L"[x] " : L"") + dialog_input::ListViewText(list, row, 0));
    }
    CString text;
    for (const CString& row : rows) text += (text.IsEmpty() ? L"" : L" | ") + row;
    return text;
}

// The name the list gives the transition id; the id itself when the list has no such row.
CString TransitionName(HWND list, int id) {
    const int count = list ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
    for (int row = 0; row < count; ++row) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) && item.lParam == id)
            return dialog_input::ListViewText(list, row, 0);
    }
    CString number;
    number.Format(L"%d", id);
    return number;
}

// "a slideshow of 4 photos, 3 s each, with the transitions Fade and Clockwise
// (1 s) and music"; empty without items.
CString SlideshowLeft(const SEditingInfo& record, HWND list) {
    std::vector<CString> shows;
    for (const SMergeItem& item : record.m_items) {
        const SMovieInfo& movie = item.m_movie;
        std::vector<CString> names, extras;
        for (int id : movie.m_effects) names.push_back(TransitionName(list, id));
        CString show, part;
        show.Format(L"a slideshow of %d photos, %d s each", static_cast<int>(item.m_files.size()),
                    movie.m_nPhotoTime / 1000);
        if (!names.empty()) {
            part.Format(L"the transitions %s (%d s)%s", JoinWords(names).GetString(), movie.m_nTransitionTime / 1000,
                        movie.m_bRandom ? L" in a random order" : L"");
            extras.push_back(part);
        }
        if (!movie.m_strMusic.IsEmpty()) extras.push_back(L"music");
        if (!movie.m_strTitle.IsEmpty()) extras.push_back(L"a title");
        if (!movie.m_strCredits.IsEmpty()) extras.push_back(L"credits");
        if (!extras.empty()) show += L", with " + JoinWords(extras);
        shows.push_back(show);
    }
    return JoinWords(shows);
}

void PrintItems(SDemoContext& context, SEditingInfo& record) {
    CString line;
    line.Format(L"record: %d slideshow items", static_cast<int>(record.m_items.size()));
    context.print(line);
    for (const SMergeItem& item : record.m_items) {
        const SMovieInfo& movie = item.m_movie;
        CString effects;
        // The separator depends on whether text is there already, so the ids 10 and 9 come out as
        // "10,9" with no comma at the front.
        for (int id : movie.m_effects) effects.AppendFormat(effects.IsEmpty() ? L"%d" : L",%d", id);
        line.Format(L"record: item %d, %d photos, transitions [%s]%s, photo %d ms, transition %d ms, music %s",
                    item.m_nId, static_cast<int>(item.m_files.size()), effects.GetString(),
                    movie.m_bRandom ? L" at random" : L"", movie.m_nPhotoTime, movie.m_nTransitionTime,
                    movie.m_strMusic.IsEmpty() ? L"-" : movie.m_strMusic.GetString());
        context.print(line);
        for (const CString& file : item.m_files) context.print(L"record:   photo " + file);
        if (!movie.m_strTitle.IsEmpty()) context.print(L"record:   title " + movie.m_strTitle);
        if (!movie.m_strCredits.IsEmpty()) context.print(L"record:   credits " + movie.m_strCredits);
    }
}

// The slideshow item a stored record opens the dialog on; NULL when it has none.
const SMergeItem* FirstShow(const SEditingInfo& record) {
    for (const SMergeItem& item : record.m_items)
        if (IsSlideshowItem(item)) return &item;
    return nullptr;
}

int RunSlideshowDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    const SMergeItem* stored = context.storedRecord ? FirstShow(*context.storedRecord) : nullptr;
    std::vector<CString> photos;
    if (!stored) {
        photos = context.media.IsEmpty() ? DemoPhotos(context) : NamedPhotos(context.media);
        if (photos.empty()) {
            context.print(L"demo: FAILED no photos");
            return 2;
        }
    }
    CDemoModule module(context.host, context.create);
    if (!DemoMainWindow(context, module)) return 2;
    CDemoRecord kept(context, module);
    SEditingInfo* record = kept.Get();
    if (!record) return 2;
    int itemId = stored ? stored->m_nId : -1;
    if (!stored) {
        // The show opens as an item to edit, made as the dialog makes one: two
        // transitions ticked, the music on, 3 s a photo and 1 s a transition
        // (the dialog keeps an item's times and the order of its transitions).
        SMovieInfo movie;
        movie.m_bHasVideo = false;
        movie.m_effects = {9, 10};
        movie.m_nPhotoTime = 3000;
        movie.m_nTransitionTime = 1000;
        movie.m_strMusic = DemoMusic(context);
        std::vector<LPCWSTR> paths;
        for (const CString& photo : photos) paths.push_back(photo);
        module.Zelvio()->AddMergeItem(paths.data(), static_cast<int>(paths.size()), record, &movie);
        itemId = record->m_items.empty() ? -1 : record->m_items.back().m_nId;
    }

    HRESULT opened = E_FAIL;
    HWND transitions = nullptr;  // the dialog's list of transitions
    const size_t before = context.host.MainModule().ReceivedCommands().size();
    auto closed = [&] {
        const std::vector<SReceivedCommand> commands = context.host.MainModule().ReceivedCommands();
        for (size_t i = before; i < commands.size(); ++i)
            if (commands[i].name.CompareNoCase(L"OnMergeDlgClose") == 0) return true;
        return false;
    };
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"SlideshowDialog", 180000, [&] {
        opened = module.Zelvio()->EditSlideshowItem(record, itemId);
        context.print(L"demo: EditSlideshowItem: " + HResultName(opened));
        dialog_input::FindThreadDialog(
            [&](HWND dialog) { return (transitions = dialog_input::FindListViewUnder(dialog)) != nullptr; });
        // Modeless: messages are served until the dialog reports its closing.
        while (SUCCEEDED(opened) && !closed()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    });
    for (const SReceivedCommand& command : context.host.MainModule().ReceivedCommands()) {
        if (command.name.CompareNoCase(L"OnMergeDlgClose") != 0 || !command.hasParam) continue;
        CString line;
        line.Format(L"demo: OnMergeDlgClose created %d item %d", static_cast<int>(command.param.m_value),
                    static_cast<int>(command.param.m_data));
        context.print(line);
    }
    // Closing hides the dialog; its list stays as the person left it.
    if (!transitions || !IsWindow(transitions)) transitions = nullptr;
    if (transitions) context.print(L"list: transitions " + TransitionRows(transitions));
    PrintItems(context, *record);
    PrintLeft(context, SlideshowLeft(*record, transitions));
    const bool saved = kept.Save();
    return scripted && SUCCEEDED(opened) && saved ? 0 : 1;
}

CDemoModeRegistration g_slideshow({L"slideshow", L"the slideshow dialog on photos: preview, then create", RunSlideshowDemo,
                                   L"slideshow item",
                                   [](const SEditingInfo& record) { return FirstShow(record) != nullptr; }});

}  // namespace
