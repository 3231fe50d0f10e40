// The demo's modes: "ZelvioHost --demo NAME [--script FILE] [media]" opens one
// module dialog the way the media application does, optionally driven by a
// script (host/DemoScript.h). Each dialog adds its mode in a file of its own
// (host/Demo<Dialog>.cpp) with one CDemoModeRegistration; the host program
// links every such file. A dialog's mode prints what the dialog left in the
// editing record ("record: ..." lines) and ends with one "left: ..." line that
// says it in words, "left: nothing" when the task left nothing.
//
// A mode that keeps an editing record (CDemoRecord) opens, when the host was
// given one with --record, on what that record holds for its dialog, and writes
// the record after the dialog closed to the file --save-record names.
//
// Modes run on the host's user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "core/EditingRecords.h"
#include "core/ModuleInterfaces.h"
#include "host/DemoScript.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"

struct SDemoContext {
    CHostApp& host;
    CModuleLoader::CreateFn create;
    CString media;       // the file named on the command line; empty: the sample video
    CString scriptPath;  // empty: a person drives the dialog
    std::function<void(const CString&)> print;
    std::vector<CString> mediaFiles = {};  // every file named on the command line, in order
    CString shotPath = {};                 // where the script's "shot" writes; empty: no screenshot
    SDemoViewOptions view = {};            // the view the life-cycle demo shows
    const SEditingInfo* storedRecord = nullptr;  // what --record loaded; NULL: a new record
    CString saveRecordPath = {};                 // where --save-record writes; empty: nowhere
};

struct SDemoMode {
    const wchar_t* name;     // as typed after --demo
    const wchar_t* summary;  // one line for the help text
    int (*run)(SDemoContext& context);  // the program's exit code: 0 when the demo did what it shows
    // What the mode opens of a record given with --record, in words ("a clip
    // entry"), and whether a record holds one; NULL: the mode keeps no record.
    const wchar_t* recordEntry = nullptr;
    bool (*holdsEntry)(const SEditingInfo& record) = nullptr;
};

class CDemoModeRegistration {
public:
    explicit CDemoModeRegistration(const SDemoMode& mode);
};

// The mode of that name (letter case ignored); NULL when none.
const SDemoMode* FindDemoMode(LPCWSTR name);
const std::vector<SDemoMode>& DemoModes();

// A module object brought up as the host does it (created, attached, given its
// id, registered with the host and initialised) and released at the end.
class CDemoModule {
public:
    CDemoModule(CHostApp& host, CModuleLoader::CreateFn create);
    ~CDemoModule();
    CDemoModule(const CDemoModule&) = delete;
    CDemoModule& operator=(const CDemoModule&) = delete;

    bool Ready() const { return m_views && m_exec && m_zelvio; }
    IVantorAppModuleUICtrl* Views() const { return m_views; }
    ICommandExecutive* Commands() const { return m_exec; }
    IZelvio* Zelvio() const { return m_zelvio; }

private:
    CHostApp& m_host;
    IVantorAppModule* m_module = nullptr;
    IVantorAppModuleUICtrl* m_views = nullptr;
    ICommandExecutive* m_exec = nullptr;
    IZelvio* m_zelvio = nullptr;
};

// The editing record a dialog's demo works on: made by the module, holding a
// copy of what --record loaded. Released with the object.
class CDemoRecord {
public:
    CDemoRecord(SDemoContext& context, const CDemoModule& module);
    ~CDemoRecord();
    CDemoRecord(const CDemoRecord&) = delete;
    CDemoRecord& operator=(const CDemoRecord&) = delete;

    // NULL, with a message, when the module made none.
    SEditingInfo* Get() const { return m_record; }
    // Writes the record to the file --save-record names, once the dialog closed;
    // true when none is named. False with a message when it cannot be written.
    bool Save();

private:
    SDemoContext& m_context;
    SEditingInfo* m_record = nullptr;
};

// A slideshow's item: one whose first file is a photo, or that says it has no
// video (as the slideshow dialog makes them). Other merge items are movies of
// the merge dialog.
bool IsSlideshowItem(const SMergeItem& item);
// A file the slideshow takes as a photo, by its extension.
bool IsPhotoFile(const CString& path);

// The host's main window, for a dialog of the module; NULL with a message when
// the module did not come up or the window could not be made.
HWND DemoMainWindow(SDemoContext& context, const CDemoModule& module);

// The demo's script from the context's file, or none when no file is named;
// false with a message when the file cannot be read or holds a step the
// runner does not know.
bool LoadContextScript(SDemoContext& context, std::vector<SScriptStep>& steps);

// The 20-second sample video (320 x 240 unless asked otherwise) in the
// temporary folder, made with the ffmpeg beside the host when it is not there
// yet; empty with a message when it cannot be made.
CString DemoSampleVideo(SDemoContext& context, int width = 320, int height = 240);

// Prints the "left:" line: what, or "nothing" when what is empty.
void PrintLeft(SDemoContext& context, const CString& what);

// The parts joined with ", ", the last one with " and " (or last).
CString JoinWords(const std::vector<CString>& parts, LPCWSTR last = L" and ");

// The skin.ini the host's settings name ("CurrentSkinPath"), for the runner; the
// default skin beside the host while the setting is unset.
CString CurrentSkinIni(CHostApp& host);

// Runs modal (which opens a dialog and returns when it closed) with the script
// playing on the same thread, if there is one; prints the script's log. The
// script ends with a failure after limitMs. True when there was no script or it ran to its end.
bool RunWithScript(SDemoContext& context, std::vector<SScriptStep> steps, ICommandExecutive* exec,
                   const CString& section, DWORD limitMs, const std::function<void()>& modal);
