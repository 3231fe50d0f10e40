/*
 * Commands enter through Execute, which records each named one and then acts on it by name,
 * passing ring-tone requests to MakeRingTone. That method asks DeviceFolder afresh on each call,
 * so no device state is cached here. Views sit in m_views, which AttachView fills without
 * duplicates and which DetachView and DestroyView shrink. m_lock covers the command record alone,
 * so the view methods must stay on one thread.
 */
#include "host/HostMainModule.h"

#include <algorithm>

#include <shlwapi.h>

#include "host/SettingsStore.h"

namespace {

bool EndsWithNoCase(const CString& text, const wchar_t* suffix) {
    // The length test comes first because a text shorter than the suffix would give Mid a negative
    // start. For "a.m4r" (5) and ".m4r" (4) the comparison starts at index 1.
    int n = static_cast<int>(wcslen(suffix));
    return text.GetLength() >= n && text.Mid(text.GetLength() - n).CompareNoCase(suffix) == 0;
}

}  // namespace

std::vector<SReceivedCommand> CHostMainModule::ReceivedCommands() const {
    CLockGuard guard(m_lock);
    // The copy is made while the lock is held, so the caller can walk it while Execute appends on
    // another thread.
    return m_commands;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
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
        // This copies the struct but not the text m_data points to, so a recorded m_data is usable
        // only while the caller's text lives.
        command.param = *param;
    }
    {
        // The lock ends with this block, so a slow file copy in MakeRingTone does not hold up
        // other threads.
        CLockGuard guard(m_lock);
        m_commands.push_back(command);
    }
    if (command.name.CompareNoCase(L"OnMergeDlgClose") == 0) return S_OK;
    if (command.name.CompareNoCase(L"MakeRingTone") == 0) return MakeRingTone(param);
    return E_NOTIMPL;
}

CString CHostMainModule::DeviceFolder() const {
    CString folder = m_pSettings ? m_pSettings->Get(kRingtoneDeviceSetting) : CString();
    if (folder.IsEmpty()) return folder;
    DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return CString();
    if (folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/') folder += L'\\';
    return folder;
}

HRESULT CHostMainModule::MakeRingTone(const SCommandParam* param) const {
    if (!param || !param->m_data) return E_INVALIDARG;
    CString text(reinterpret_cast<LPCWSTR>(param->m_data));
    CString folder = DeviceFolder();
    // Both probe answers pass SUCCEEDED, as 1 equals S_FALSE, so the sender has to compare the
    // value itself.
    if (text == L"Check Device") return folder.IsEmpty() ? 1 : 0;
    // Only a ring-tone file is taken, and only its name reaches the device folder.
    if (folder.IsEmpty() || !EndsWithNoCase(text, L".m4r")) return E_INVALIDARG;
    DWORD attributes = GetFileAttributesW(text);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return E_INVALIDARG;
    CString target = folder + PathFindFileNameW(text);
    // FALSE lets the copy replace a file of the same name already in the folder.
    return CopyFileW(text, target, FALSE) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

HRESULT STDMETHODCALLTYPE CHostMainModule::DestroyView(IVantorAppModuleView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (!view || it == m_views.end()) return E_INVALIDARG;
    // The entry goes before Destroy runs, so a view that detaches itself while being destroyed
    // just gets S_FALSE.
    m_views.erase(it);
    view->Destroy();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) {
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (m_views[i] != sender) m_views[i]->Update(sender, static_cast<UINT_PTR>(what));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::AttachView(IVantorAppModuleView* view) {
    if (!view) return E_POINTER;
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::DetachView(IVantorAppModuleView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return S_FALSE;
    m_views.erase(it);
    return S_OK;
}
