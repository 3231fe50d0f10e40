/*
 * Receives commands and view calls from modules. Execute records each named command first and then
 * acts on it, passing a ring tone to MakeRingTone, which copies the file into the folder that
 * DeviceFolder finds in the settings. The command record is shared between threads under m_lock,
 * while the view list has no lock.
 */
#include "host/HostMainModule.h"

#include <algorithm>

#include <shlwapi.h>

#include "host/SettingsStore.h"

namespace {

// The highest number a ring tone's name is given in the device folder.
constexpr int kMaxToneNumber = 9999;

bool EndsWithNoCase(const CString& text, const wchar_t* suffix) {
    // The length test keeps the start of Mid from going negative. "bell.M4R" has 8 characters, so
    // its last 4 are compared and match ".m4r".
    int n = static_cast<int>(wcslen(suffix));
    return text.GetLength() >= n && text.Mid(text.GetLength() - n).CompareNoCase(suffix) == 0;
}

}  // namespace

std::vector<SReceivedCommand> CHostMainModule::ReceivedCommands() const {
    CLockGuard guard(m_lock);
    return m_commands;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // IUnknown is answered through ICommandExecutive, as in AsUnknown, because both bases carry an
    // IUnknown and callers must see one identity.
    if (IsEqualGUID(iid, IID_ICommandExecutive) || IsEqualGUID(iid, IID_IUnknown)) {
        *object = static_cast<ICommandExecutive*>(this);
    } else if (IsEqualGUID(iid, IID_IVantorAppModuleUICtrl)) {
        *object = static_cast<IVantorAppModuleUICtrl*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::Execute(LPCWSTR name, int code, SCommandParam* param) {
    if (!name) return E_INVALIDARG;
    SReceivedCommand command;
    command.name = name;
    command.code = code;
    if (param) {
        command.hasParam = true;
        command.param = *param;
    }
    // The position is kept instead of a reference: other threads may append meanwhile and move the
    // elements, but entries are never removed, so the index stays right.
    size_t index = 0;
    {
        CLockGuard guard(m_lock);
        index = m_commands.size();
        m_commands.push_back(command);
    }
    if (command.name.CompareNoCase(L"OnMergeDlgClose") == 0) return S_OK;
    if (command.name.CompareNoCase(L"MakeRingTone") != 0) return E_NOTIMPL;
    CString delivered;
    // Runs outside the lock, so a slow file copy does not hold up commands on other threads.
    const HRESULT result = MakeRingTone(param, delivered);
    if (!delivered.IsEmpty()) {
        CLockGuard guard(m_lock);
        m_commands[index].deliveredAs = delivered;
    }
    return result;
}

CString CHostMainModule::DeviceFolder() const {
    CString folder = m_pSettings ? m_pSettings->Get(kRingtoneDeviceSetting) : CString();
    if (folder.IsEmpty()) return folder;
    // The setting is checked on each call, so a folder that appears or vanishes changes the answer
    // at once.
    DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return CString();
    if (folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/') folder += L'\\';
    return folder;
}

HRESULT CHostMainModule::MakeRingTone(SCommandParam* param, CString& delivered) const {
    if (!param || !param->m_data) return E_INVALIDARG;
    CString text(reinterpret_cast<LPCWSTR>(param->m_data));
    CString folder = DeviceFolder();
    // Both answers are success codes, 1 being S_FALSE, so a caller must compare the value and not
    // just test SUCCEEDED.
    if (text == L"Check Device") return folder.IsEmpty() ? 1 : 0;
    // Only a ring-tone file is taken, and only its name reaches the device folder.
    if (folder.IsEmpty() || !EndsWithNoCase(text, L".m4r")) return E_INVALIDARG;
    DWORD attributes = GetFileAttributesW(text);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return E_INVALIDARG;
    const CString name = PathFindFileNameW(text);
    // The suffix check above guarantees these four characters. The extension keeps its own case:
    // "Bell.M4R" becomes "Bell (2).M4R" when the first name is taken.
    const CString stem = name.Left(name.GetLength() - 4);
    // The copy itself asks whether the name is free: nothing there is ever replaced,
    // whatever appears in the folder meanwhile.
    for (int number = 1; number <= kMaxToneNumber; ++number) {
        CString numbered = stem;
        if (number > 1) numbered.AppendFormat(L" (%d)", number);
        numbered += name.Mid(name.GetLength() - 4);
        const CString target = folder + numbered;
        // MAX_PATH includes the terminator, so 259 characters is the longest target accepted. It
        // is tested in each round because the number lengthens the name.
        if (target.GetLength() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        if (CopyFileW(text, target, TRUE)) {
            delivered = numbered;
            // The caller's buffer must hold kRingToneNameChars characters. A longer name is cut
            // there, while delivered keeps it whole.
            if (param->m_value) lstrcpynW(reinterpret_cast<LPWSTR>(param->m_value), numbered, kRingToneNameChars);
            return S_OK;
        }
        // Read before GetFileAttributesW, which could overwrite the error code.
        const DWORD error = GetLastError();
        // Whatever stands under the name (a file, a folder), it is not replaced.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
            GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES)
            return HRESULT_FROM_WIN32(error);
    }
    return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
}

HRESULT STDMETHODCALLTYPE CHostMainModule::DestroyView(IVantorAppModuleView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (!view || it == m_views.end()) return E_INVALIDARG;
    // The view leaves the list before Destroy runs, so a DetachView call made from inside it finds
    // nothing and returns S_FALSE.
    m_views.erase(it);
    view->Destroy();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) {
    // Indexing with the size read anew each round stays valid if an Update attaches another view.
    // A NULL sender excludes no view.
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (m_views[i] != sender) m_views[i]->Update(sender, static_cast<UINT_PTR>(what));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::AttachView(IVantorAppModuleView* view) {
    if (!view) return E_POINTER;
    // Attaching a view twice succeeds but lists it once, so one broadcast updates it once and one
    // detach removes it.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::DetachView(IVantorAppModuleView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return S_FALSE;
    m_views.erase(it);
    return S_OK;
}
