// The demo mode "ringtone": the ring-tone maker opened as the media application
// opens it (IZelvio::MakeRingtone with the host's command executive, its
// converter and a new editing record). The demo brings its files in the way a
// person does, through the list's pop-up menu and the open-file dialog: the
// files named on the command line, or a generated 40-second tone and the sample
// video. It checks every row and selects the first; the script (if any) does
// the rest. Afterwards the rows' statuses, the names the host gave the tones
// it took (a name the device folder had is numbered), the device folder's files
// and the ring tones this run made are printed.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "core/EditingRecords.h"
#include "framework/FindFile.h"
#include "host/DemoModes.h"
#include "host/DialogInput.h"
#include "host/HostLifeCycle.h"
#include "host/ProcessRun.h"

namespace {

// The list's columns: name, status, ring-tone length, length, size.
constexpr int kColumns = 5;

CString TempFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return folder;
}

// A 40-second tone in the temporary folder, made with the ffmpeg beside the host.
// It is written under a name of its own and renamed when whole, so that a run
// stopped half-way leaves no short tone for the next one.
CString DemoTone(SDemoContext& context) {
    const CString path = TempFolder() + L"zelvio-tone-40s.m4a";
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return path;
    const CString partial = TempFolder() + L"zelvio-tone-40s.partial.m4a";
    const wchar_t* args[] = {L"-nostdin", L"-loglevel", L"error", L"-y", L"-f", L"lavfi", L"-i",
                             L"sine=frequency=440:sample_rate=44100", L"-t", L"40", L"-c:a", L"aac", partial};
    if (RunProgram(GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe", std::vector<CString>(std::begin(args), std::end(args)),
                   60000) != 0 ||
        !MoveFileExW(partial, path, MOVEFILE_REPLACE_EXISTING)) {
        context.print(L"demo: FAILED the tone could not be made");
        DeleteFileW(partial);
        return CString();
    }
    return path;
}

// The device folder the host copies ring tones into: the setting's, or the
// demo's own in the temporary folder, which the demo names in the setting and
// which stands for an empty phone: the tones of its last run go. A folder the
// setting names is the person's, and the host only ever adds to it.
CString DeviceFolder(CHostApp& host) {
    const CString own = TempFolder() + L"zelvio-ringtone-device\\";
    CString folder = host.Services().Settings().Get(kRingtoneDeviceSetting);
    if (folder.IsEmpty()) {
        folder = own;
        host.Services().Settings().Set(kRingtoneDeviceSetting, folder);
    }
    // The settings keep the demo's own folder from its last run.
    if (folder.CompareNoCase(own) == 0) {
        for (CFindFile find(folder + L"*.m4r"); find.Found(); find.Next())
            if (!find.IsFolder()) DeleteFileW(folder + find.Data().cFileName);
    }
    CreateDirectoryW(folder, nullptr);
    return host.MainModule().DeviceFolder();
}

// Brings the files into the dialog's list the way a person does, on a timer of
// the dialog's thread: a right click below the rows, "Add" in the pop-up menu,
// the names in the open-file dialog; then every row checked and the first one
// selected. It keeps the rows' texts for the report after the dialog closed.
class CFileFeeder {
public:
    // ini: the skin.ini in use, for the markers' places.
    CFileFeeder(std::vector<CString> files, const CString& ini) : m_files(std::move(files)), m_ini(ini) {
        Current() = this;
        m_timer = SetTimer(nullptr, 0, 100, &CFileFeeder::Tick);
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &CFileFeeder::WatchDestroy, nullptr, GetCurrentThreadId());
    }
    ~CFileFeeder() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        KillTimer(nullptr, m_timer);
        Current() = nullptr;
    }
    bool Fed() const { return m_stage == kDone; }
    // Where the feeding stood: list, menu, file dialog, files added, rows, markers, done.
    int Stage() const { return m_stage; }
    const std::vector<std::vector<CString>>& Rows() const { return m_rows; }

private:
    enum { kFindList, kMenu, kFileDialog, kAdded, kRows, kMarkers, kDone };

    static CFileFeeder*& Current() {
        static CFileFeeder* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (Current()) Current()->Step();
    }
    HWND FindList() const {
        HWND list = nullptr;
        dialog_input::FindThreadDialog(
            [&](HWND dialog) { return (list = dialog_input::FindListViewUnder(dialog)) != nullptr; });
        return list;
    }
    // The rows as they stand when the dialog goes: the last timer tick may have
    // come before the converter's final statuses.
    static LRESULT CALLBACK WatchDestroy(int code, WPARAM wp, LPARAM lp) {
        const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lp);
        CFileFeeder* feeder = Current();
        if (code == HC_ACTION && feeder && message->message == WM_DESTROY && feeder->m_list &&
            message->hwnd == GetAncestor(feeder->m_list, GA_ROOT))
            feeder->Keep();
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    void Keep() {
        if (!m_list || !IsWindow(m_list)) return;
        int count = static_cast<int>(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0));
        std::vector<std::vector<CString>> rows;
        for (int row = 0; row < count; ++row) {
            std::vector<CString> texts;
            for (int column = 0; column < kColumns; ++column)
                texts.push_back(dialog_input::ListViewText(m_list, row, column));
            rows.push_back(texts);
        }
        m_rows = rows;
    }
    // The list's pop-up menu below the rows; the press's own loop finds the
    // release waiting behind it.
    void OpenMenu() {
        PostMessageW(m_list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 140));
        PostMessageW(m_list, WM_RBUTTONUP, 0, MAKELPARAM(200, 140));
    }
    static HWND FileDialog() {
        return dialog_input::FindThreadDialog([](HWND window) {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            return wcsstr(title, L"Select") != nullptr;
        });
    }
    // What one "Add" types into the open-file dialog: the files of one folder,
    // one by its path, several by their names from the dialog's folder (the
    // host's "LastOpenPath", set to the first file's folder); a file of any
    // other folder is added by its path on an "Add" of its own.
    CString NextBatch() {
        if (m_next >= m_files.size()) return CString();
        auto folderOf = [](const CString& file) { return file.Left(file.ReverseFind(L'\\') + 1); };
        const CString& first = m_files[m_next];
        size_t count = 1;
        if (m_next == 0)
            while (count < m_files.size() && folderOf(m_files[count]).CompareNoCase(folderOf(first)) == 0) ++count;
        CString names;
        if (count == 1) {
            names = L"\"" + first + L"\"";
        } else {
            for (size_t i = 0; i < count; ++i) names += L"\"" + m_files[i].Mid(folderOf(m_files[i]).GetLength()) + L"\" ";
        }
        m_next += count;
        return names;
    }
    void Step() {
        if (m_busy) return;
        m_busy = true;
        switch (m_stage) {
        case kFindList:
            m_list = FindList();
            // The dialog's set-up has run once its "Stop" button is disabled.
            if (m_list && ++m_waits > 3) {
                m_stage = kMenu;
                OpenMenu();
            }
            break;
        case kMenu:
            if (HWND menu = FindWindowW(L"#32768", nullptr)) {
                if (!IsWindowVisible(menu)) break;
                PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                m_stage = kFileDialog;
            }
            break;
        case kFileDialog: {
            HWND found = FileDialog();
            if (!found) break;
            // The name field of the explorer-style dialog, then its Open button.
            HWND field = GetDlgItem(found, 0x47C);
            if (!field) field = FindWindowExW(GetDlgItem(found, 0x47C), nullptr, L"Edit", nullptr);
            if (!field) field = GetDlgItem(found, 0x480);
            SetWindowTextW(field, NextBatch());
            PostMessageW(found, WM_COMMAND, IDOK, 0);
            m_stage = kAdded;
            break;
        }
        case kAdded:
            // The open-file dialog has gone once the dialog has added its files.
            if (FileDialog()) break;
            if (m_next < m_files.size()) {
                m_stage = kMenu;
                OpenMenu();
            } else {
                m_stage = kRows;
            }
            break;
        case kRows:
            if (m_list && SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0) >= 1) {
                int count = static_cast<int>(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0));
                for (int row = 0; row < count; ++row) {
                    LVITEMW item = {};
                    item.stateMask = LVIS_STATEIMAGEMASK;
                    item.state = INDEXTOSTATEIMAGEMASK(2);
                    SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
                }
                RECT r = {LVIR_LABEL, 0, 0, 0};
                SendMessageW(m_list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
                POINT p = {r.left + 4, (r.top + r.bottom) / 2};
                SendMessageW(m_list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
                SendMessageW(m_list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
                m_stage = kMarkers;
            }
            break;
        case kMarkers:
            DragMarkers();
            m_stage = kDone;
            break;
        default:
            break;
        }
        Keep();
        m_busy = false;
    }

    // The first row's segment from 5 s to 15 s (or its whole length when shorter),
    // the markers dragged as a person drags them.
    void DragMarkers() {
        HWND dialog = GetAncestor(m_list, GA_ROOT);
        int begin[4] = {}, end[4] = {};
        if (!ReadRect(L"RingBeginPoint", begin) || !ReadRect(L"RingEndPoint", end)) return;
        int h = 0, m = 0, sec = 0;
        if (swscanf(dialog_input::ListViewText(m_list, 0, 3), L"%d:%d:%d", &h, &m, &sec) != 3) return;
        const int length = h * 3600 + m * 60 + sec;
        if (length < 20) return;
        const int x0 = begin[0] + begin[2], width = end[0] - x0, y = begin[1] + begin[3] / 2;
        auto drag = [&](int from, int to) {
            PostMessageW(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(from, y));
            PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
            PostMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
            PostMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
        };
        // The end marker stands at the 35 s its row starts with; the begin marker at 0.
        const int endAt = x0 + width * (length < 35 ? length : 35) / length;
        drag(endAt + 2, x0 + width * 15 / length + 2);
        drag(x0 - 2, x0 + width * 5 / length - 2);
    }
    bool ReadRect(LPCWSTR key, int* rect) const {
        wchar_t value[256] = {};
        GetPrivateProfileStringW(L"MakeRingDialog", key, L"", value, 256, m_ini);
        return swscanf(value, L"%d,%d,%d,%d", &rect[0], &rect[1], &rect[2], &rect[3]) == 4;
    }

    std::vector<CString> m_files;
    CString m_ini;
    UINT_PTR m_timer = 0;
    HHOOK m_hook = nullptr;
    size_t m_next = 0;  // the first file not typed yet
    int m_stage = kFindList;
    int m_waits = 0;
    bool m_busy = false;
    HWND m_list = nullptr;
    std::vector<std::vector<CString>> m_rows;
};

// The names the host gave the ring tones it took in this run, in their order.
std::vector<CString> DeliveredTones(CHostApp& host, size_t firstCommand) {
    std::vector<CString> names;
    const std::vector<SReceivedCommand> commands = host.MainModule().ReceivedCommands();
    for (size_t i = firstCommand; i < commands.size(); ++i)
        if (!commands[i].deliveredAs.IsEmpty()) names.push_back(commands[i].deliveredAs);
    return names;
}

// "2 ring tones in the device folder: a.m4r and b.m4r": the ring tones the host
// took in this run that stand in the device folder; empty when none does.
CString RingTonesLeft(const std::vector<CString>& delivered, const CString& device) {
    std::vector<CString> made;
    for (const CString& name : delivered) {
        if (!device.IsEmpty() && GetFileAttributesW(device + name) != INVALID_FILE_ATTRIBUTES) made.push_back(name);
    }
    if (made.empty()) return CString();
    CString text;
    text.Format(made.size() == 1 ? L"%d ring tone in the device folder: %s" : L"%d ring tones in the device folder: %s",
                static_cast<int>(made.size()), JoinWords(made).GetString());
    return text;
}

int RunRingToneDemo(SDemoContext& context) {
    std::vector<SScriptStep> steps;
    if (!LoadContextScript(context, steps)) return 2;
    std::vector<CString> files;
    for (const CString& named : context.mediaFiles) {
        wchar_t full[MAX_PATH * 2] = {};
        const DWORD length = GetFullPathNameW(named, MAX_PATH * 2, full, nullptr);
        files.push_back(length > 0 && length < MAX_PATH * 2 ? CString(full) : named);
    }
    if (files.empty()) {
        CString tone = DemoTone(context), video = DemoSampleVideo(context);
        if (tone.IsEmpty() || video.IsEmpty()) return 2;
        files = {tone, video};
    }
    // The skin the module falls back to, named so that the script finds its controls.
    CSettingsStore& settings = context.host.Services().Settings();
    for (const wchar_t* name : {L"CurrentSkinPath", L"SkinPath"}) {
        if (settings.Get(name).IsEmpty()) settings.Set(name, GetExecutableFolder() + L"skins\\default\\");
    }
    const CString device = DeviceFolder(context.host);
    context.print(L"demo: device folder " + (device.IsEmpty() ? CString(L"(none)") : device));
    CDemoModule module(context.host, context.create);
    if (!module.Ready()) {
        context.print(L"demo: FAILED the module did not come up");
        return 2;
    }
    context.host.MainWindow();
    SEditingInfo* record = nullptr;
    module.Zelvio()->CreateEditingInfo(&record);
    for (const CString& file : files) context.print(L"demo: file " + file);
    // The open-file dialog starts where the files stand.
    context.host.Services().Settings().Set(L"LastOpenPath", files[0].Left(files[0].ReverseFind(L'\\')));
    HRESULT result = E_FAIL;
    const size_t firstCommand = context.host.MainModule().ReceivedCommands().size();
    CFileFeeder feeder(files, CurrentSkinIni(context.host));
    const bool scripted = RunWithScript(context, steps, module.Commands(), L"MakeRingDialog", 180000, [&] {
        result = module.Zelvio()->MakeRingtone(&context.host.MainModule(), &context.host.Converter(), record);
    });
    context.print(L"demo: MakeRingtone: " + HResultName(result));
    for (const std::vector<CString>& row : feeder.Rows()) {
        CString line = L"row:";
        for (const CString& text : row) line += L" | " + text;
        context.print(line);
    }
    for (const std::vector<CString>& row : feeder.Rows())
        if (row.size() >= 2 && row[1] == L"Task Failed") context.print(L"demo: FAILED the ring tone of " + row[0]);
    if (record) {
        CString line;
        line.Format(L"record: %d ring-tone jobs left", static_cast<int>(record->RingTones().size()));
        context.print(line);
        record->Release();
    }
    const std::vector<CString> delivered = DeliveredTones(context.host, firstCommand);
    for (const CString& name : delivered) context.print(L"delivered: " + name);
    if (!device.IsEmpty()) {
        for (CFindFile find(device + L"*"); find.Found(); find.Next())
            if (!find.IsFolder()) context.print(CString(L"device: ") + find.Data().cFileName);
    }
    PrintLeft(context, RingTonesLeft(delivered, device));
    if (!feeder.Fed()) {
        static const wchar_t* const stages[] = {L"the list",  L"the pop-up menu", L"the open-file dialog",
                                                L"the files added", L"the rows", L"the markers", L"done"};
        context.print(CString(L"demo: FAILED the files did not reach the list: stopped at ") + stages[feeder.Stage()]);
    }
    return scripted && feeder.Fed() ? 0 : 1;
}

CDemoModeRegistration g_ringtone({L"ringtone", L"the ring-tone maker: add files, mark, fade, convert to the device",
                                  RunRingToneDemo});

}  // namespace
