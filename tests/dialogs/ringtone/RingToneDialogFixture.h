// The ring-tone maker's end-to-end fixture: the module object runs the dialog
// modally through IZelvio::MakeRingtone in the default skin, with the host's real
// services, its converter on the real Windows ffmpeg, the real MediaInfo.dll
// and the real player. The helpers give the dialog its input the way a person
// does: files through the list's pop-up menu and the open-file dialog (both
// answered by their hooks), clicks on rows and headings, renames typed into the
// list's edit, marker drags. Everything runs on the test's thread, which the
// dialog's modal loop serves.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/ringtone/MakeRingDialog.h"
#include "dialogs/ringtone/RingToneText.h"
#include "host/HostApp.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewFactory.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestPaths.h"

namespace ringtone_test {

using namespace testing_support;

inline CString Media(const wchar_t* name) { return BinFolder() + L"media-e2e\\" + name; }
inline CString SkinFolder() { return BinFolder() + L"skins\\default\\"; }

// The open-file dialog's and the pop-up menu's answers.
inline std::vector<CString>& ChosenFiles() {
    static std::vector<CString> files;
    return files;
}
inline bool ChooseFiles(std::vector<CString>& paths) {
    paths = ChosenFiles();
    return true;
}
inline UINT& MenuChoice() {
    static UINT choice = 0;
    return choice;
}
inline int& MenuItems() {
    static int items = 0;
    return items;
}
inline UINT ChooseMenu(HMENU menu) {
    MenuItems() = GetMenuItemCount(menu);
    return MenuChoice();
}

// The whole content of a file; empty when it cannot be read.
inline std::vector<char> FileBytes(const CString& path) {
    std::vector<char> bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

inline bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

class RingToneDialogTest : public testing::Test {
protected:
    void SetUp() override {
        device = FreshFolder(L"zelvio-ringdlg-device");
        work = FreshFolder(L"zelvio-ringdlg-work");
        host = std::make_unique<CHostApp>(work + L"settings.txt");
        CSettingsStore& settings = host->Services().Settings();
        settings.Set(L"CurrentSkinPath", SkinFolder());
        settings.Set(L"SkinPath", SkinFolder());
        settings.Set(kRingtoneDeviceSetting, device);
        RegisterModuleViewHooks();
        module.SetHost(host.get());
        module.Initialize();
        // The maker is made only while the application has its window.
        ASSERT_NE(nullptr, host->MainWindow());
        CMakeRing::SetOpenFilesHook(&ChooseFiles);
        CMakeRing::SetMenuHook(&ChooseMenu);
        ASSERT_TRUE(SkinKeyRect(SkinIni(), L"MakeRingDialog", L"RingBeginPoint", beginHome));
        ASSERT_TRUE(SkinKeyRect(SkinIni(), L"MakeRingDialog", L"RingEndPoint", endHome));
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"BtnOK", okRect));
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"ClipPlay", clipPlayRect));
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"MakeRingStop", stopRect));
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"Fadein", fadeInRect));
        ASSERT_TRUE(SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"Fadeout", fadeOutRect));
    }
    void TearDown() override {
        CMakeRing::SetOpenFilesHook(nullptr);
        CMakeRing::SetMenuHook(nullptr);
        module.Uninitialize();
        g_skinIniPath.Empty();
    }
    CString SkinIni() { return SkinFolder() + L"skin.ini"; }
    CMakeRing* Ring() { return dynamic_cast<CMakeRing*>(module.RingToneDialog()); }
    HWND Control(const RECT& skinRect) { return FindControlAt(window, skinRect); }
    HWND Button(LPCWSTR name) { return FindSkinControl(window, SkinIni(), L"MakeRingDialog", name); }
    // A point inside a row (list client coordinates).
    POINT RowPoint(int row) {
        RECT r;
        Ring()->List()->GetItemRect(row, &r, LVIR_LABEL);
        return {r.left + 4, (r.top + r.bottom) / 2};
    }
    // A right click in the list, below its rows unless a row is given.
    void RightClickList(int row = -1) {
        CSkinListCtrlEx* list = Ring()->List();
        POINT p = row >= 0 ? RowPoint(row) : POINT{200, 140};
        PostMessageW(list->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        SendMessageW(list->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    }
    // The pop-up menu's command chosen over a row (or below the rows).
    void MenuCommand(UINT command, int row = -1) {
        MenuChoice() = command;
        RightClickList(row);
        MenuChoice() = 0;
    }
    void ClickRow(int row) { ClickList(RowPoint(row)); }
    void ClickList(POINT p) {
        CSkinListCtrlEx* list = Ring()->List();
        SendMessageW(list->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(list->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // A click on a column's heading, the pointer where the click is.
    void ClickHeading(int column) {
        HWND header = Ring()->List()->HeaderWindow();
        RECT r = {};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        POINT screen = p;
        ClientToScreen(header, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // "Rename" from the pop-up menu over the row, the text typed into the
    // list's edit and Enter pressed.
    void Rename(int row, const CString& text) {
        MenuCommand(CMakeRing::kCmdRename, row);
        HWND edit = reinterpret_cast<HWND>(SendMessageW(Ring()->List()->m_hWnd, LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(nullptr, edit) << "the rename opened no edit";
        SetWindowTextW(edit, text);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(edit, WM_CHAR, VK_RETURN, 0);
    }
    // Drags the current row's end (or begin) marker to a whole second of the
    // row's length D.
    void DragEndTo(int seconds) {
        const int x0 = beginHome.left + beginHome.right, width = Ring()->SliderWidth();
        const int length = Ring()->CurrentItem()->m_nDuration;
        const int x = x0 + (seconds * width + length - 1) / length;  // the first pixel that stands for it
        CRect end = Ring()->EndMarker();
        PostDrag(window, {end.left + 2, MarkerY()}, {x + 2, MarkerY()});
    }
    void DragBeginTo(int seconds) {
        const int x0 = beginHome.left + beginHome.right, width = Ring()->SliderWidth();
        const int length = Ring()->CurrentItem()->m_nDuration;
        const int x = x0 + (seconds * width + length - 1) / length;
        CRect begin = Ring()->BeginMarker();
        PostDrag(window, {begin.right - 2, MarkerY()}, {x - 2, MarkerY()});
    }
    int MarkerY() const { return beginHome.top + beginHome.bottom / 2; }
    CString Text(LPCWSTR name) { return CString(reinterpret_cast<LPCWSTR>(module.GetValue(name, CMD_VALUE_TEXT))); }
    CString Status(int row) { return Ring()->List()->GetItemText(row, 1); }
    // The row whose "Name" is title; -1 when none.
    int RowNamed(const CString& title) {
        CSkinListCtrlEx* list = Ring()->List();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == title) return row;
        return -1;
    }
    // The host's "MakeRingTone" calls that handed a tone over (the probe has extra -1).
    int HandOvers() {
        int count = 0;
        for (const SReceivedCommand& command : host->MainModule().ReceivedCommands())
            count += command.name == L"MakeRingTone" && command.hasParam && command.param.m_nExtra == 0;
        return count;
    }
    bool Idle() { return module.IsEnabled(L"BtnOK") && !Ring()->IsConverting(); }
    // A click on a skinned button handled at once, before anything already
    // queued for the dialog; false for a missing or disabled button.
    bool PressNow(HWND button) {
        if (!button || !IsWindowEnabled(button) || !IsWindowVisible(button)) return false;
        SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        return true;
    }
    // The first steps of every run: the dialog opens, its set-up runs, the files
    // come in through the menu below the rows, the first row is selected.
    CDialogScript& OpenWithFiles(CDialogScript& script, std::vector<CString> files) {
        ChosenFiles() = std::move(files);
        return script.WaitUntil("the dialog is open", [&] { return (window = FindThreadDialog()) != nullptr; })
            .WaitUntil("its set-up ran", [&] { return Ring() && Ring()->List() && !module.IsEnabled(L"BtnCancel"); })
            .Do("add the files", [&] { MenuCommand(CMakeRing::kCmdAdd); })
            .WaitUntil("the rows are listed",
                       [&] { return Ring()->List()->GetItemCount() == static_cast<int>(ChosenFiles().size()); })
            .Do("select the first row", [&] { ClickRow(0); })
            .WaitUntil("its controls are enabled", [&] { return module.IsEnabled(L"MakeRingPlay") != FALSE; });
    }
    // The modal run the script drives, with the host's executive and converter
    // unless others are given.
    HRESULT Run(CDialogScript& script, DWORD limitMs, ICommandExecutive* commands = nullptr,
                IMediaConverter* converter = nullptr) {
        script.Start(limitMs);
        HRESULT hr = static_cast<IZelvio&>(module).MakeRingtone(commands ? commands : &host->MainModule(),
                                                                converter ? converter : &host->Converter(), &editing);
        script.Stop();
        return hr;
    }
    HWND CloseButton() {
        RECT r;
        SkinControlRect(SkinIni(), L"MakeRingDialog/BUTTONS", L"BtnClose", r);
        return Control(r);
    }

    CString device, work;
    std::unique_ptr<CHostApp> host;
    CAppModuleZelvio module;
    SEditingInfo editing;
    HWND window = nullptr;
    RECT beginHome = {}, endHome = {}, okRect = {}, clipPlayRect = {}, stopRect = {}, fadeInRect = {},
         fadeOutRect = {};
};

}  // namespace ringtone_test
