#include "host/HostMainModule.h"

#include <algorithm>

std::vector<SReceivedCommand> CHostMainModule::ReceivedCommands() const {
    CLockGuard guard(m_lock);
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
        command.param = *param;
    }
    {
        CLockGuard guard(m_lock);
        m_commands.push_back(command);
    }
    if (command.name.CompareNoCase(L"OnMergeDlgClose") == 0) return S_OK;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CHostMainModule::DestroyView(IVantorAppModuleView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (!view || it == m_views.end()) return E_INVALIDARG;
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
