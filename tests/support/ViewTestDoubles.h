// Stand-ins of the view tests: host services whose settings and translations a
// test sets (with an 8-bit mode), a module object that records what reaches its
// command executive, and a plain top-level window to hold the views.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "module/AppModuleZelvio.h"
#include "framework/String.h"
#include "tests/support/CoreTestDoubles.h"

namespace viewtest {

// One object serves as both settings store and translator, so a test fills its maps, hands it to
// the code under test and reads the logs afterwards. GetString answers from one of two maps,
// chosen by eightBit, while SetString logs each write and stores it in the wide map.
// TranslateBuffer alters text in a recognisable way, so a test can tell that a string went through
// it.
class CFakeServices : public IAppSettings, public IAppLanguage {
public:
    std::map<std::wstring, std::wstring> values;
    std::map<std::string, std::string> values8;  // answered in the 8-bit mode
    bool eightBit = false;
    std::vector<std::wstring> writes;  // "name=value"
    // Translation: prefix + text, or a text of this many 'x' when not 0.
    std::wstring prefix;
    // Takes precedence over prefix and the original text: 5 gives "xxxxx". The result is still cut
    // to kLanguageBufferChars - 1 characters plus the terminator.
    int longTranslation = 0;
    std::vector<std::wstring> keys;  // every section or key a translation used

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // The casts matter: the two bases sit at different addresses in the object, so each
        // interface needs its own pointer.
        if (IsEqualGUID(iid, IID_IAppSettings)) *object = static_cast<IAppSettings*>(this);
        else if (IsEqualGUID(iid, IID_IAppLanguage)) *object = static_cast<IAppLanguage*>(this);
        else return E_NOINTERFACE;
        return S_OK;
    }
    // The count is constant and Release never deletes, so the test owns the object and must keep
    // it alive while its pointers are in use.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetString(LPCWSTR name, LPWSTR buffer, int size, int) override {
        // In this mode the wide pointers really carry char strings, and size counts bytes.
        if (eightBit) {
            const char* key = reinterpret_cast<const char*>(name);
            char* out = reinterpret_cast<char*>(buffer);
            // Looking with count first keeps a read from inserting an empty entry. An unknown name
            // yields an empty string and still S_OK.
            std::string value = values8.count(key) ? values8[key] : std::string();
            lstrcpynA(out, value.c_str(), size);
            return S_OK;
        }
        std::wstring value = values.count(name) ? values[name] : std::wstring();
        // size includes the terminator: "12345" read with size 4 gives "123".
        lstrcpynW(buffer, value.c_str(), size);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetString(LPCWSTR name, LPCWSTR value, int) override {
        // Repeated writes of a name all stay here in order, while values keeps just the last.
        writes.push_back(std::wstring(name) + L"=" + value);
        values[name] = value;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RegisterWindow(HWND, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateMenu(HMENU, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateBuffer(LPWSTR buffer, LPCWSTR section) override {
        keys.push_back(section ? section : L"(null)");
        // Built apart because buffer is both the source and the target.
        std::wstring text = longTranslation ? std::wstring(static_cast<size_t>(longTranslation), L'x')
                                            : prefix + buffer;
        lstrcpynW(buffer, text.c_str(), kLanguageBufferChars);
        return S_OK;
    }
    // Copies the text unchanged: prefix and longTranslation have no effect here, and nothing is
    // added to keys.
    HRESULT STDMETHODCALLTYPE TranslateText(LPWSTR buffer, LPCWSTR text, LPCWSTR) override {
        lstrcpynW(buffer, text, kLanguageBufferChars);
        return S_OK;
    }
};

// Records each view the module attaches to the host.
class CFakeHostViews : public IVantorAppModuleUICtrl {
public:
    // Plain pointers without a reference, in order of attaching; DetachView leaves them in the
    // list.
    std::vector<IVantorAppModuleView*> attached;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualGUID(iid, IID_IVantorAppModuleUICtrl)) return E_NOINTERFACE;
        *object = static_cast<IVantorAppModuleUICtrl*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateView(LPCWSTR, HWND, const RECT*, LPCWSTR, IVantorAppModuleView**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DestroyView(IVantorAppModuleView*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BroadcastUpdate(IVantorAppModuleView*, LPARAM) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AttachView(IVantorAppModuleView* view) override {
        attached.push_back(view);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DetachView(IVantorAppModuleView*) override { return S_OK; }
};

struct SExecuted {
    std::wstring name;
    int code;
    // Tells a null param from one whose fields are all default, since param is default-made in
    // both cases.
    bool hasParam;
    SCommandParam param;
    HRESULT result;
};

// The module object, with every command that reaches its executive recorded.
class CSpyModule : public CAppModuleZelvio {
public:
    std::vector<SExecuted> executed;
    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int code, SCommandParam* param) override {
        // The real command runs first, so the record holds its result and param as the command
        // left it. A command executed from within another is therefore listed before the outer
        // one.
        HRESULT hr = CAppModuleZelvio::Execute(name, code, param);
        executed.push_back({name ? name : L"", code, param != nullptr, param ? *param : SCommandParam{}, hr});
        return hr;
    }
};

class CTopWindow {
public:
    CTopWindow(int width, int height) {
        // The system's STATIC class spares registering one. Width and height are those of the
        // whole window, so the client area is smaller.
        m_window = CreateWindowExW(0, L"STATIC", L"view test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                   20, 20, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~CTopWindow() {
        // Destroys any child windows still in it as well.
        if (m_window) DestroyWindow(m_window);
    }
    CTopWindow(const CTopWindow&) = delete;
    CTopWindow& operator=(const CTopWindow&) = delete;
    operator HWND() const { return m_window; }  // NOLINT

private:
    HWND m_window = nullptr;
};

// Returns once the queue is empty, without waiting for later messages.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A child's rectangle in its parent's client coordinates.
inline RECT ChildRect(HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    // Converts the two corners from screen coordinates: with the parent's client origin at 30,50,
    // a child at 40,70 comes out at 10,20.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline std::string Narrow(const CString& s) { return CStringToCodePage(s, CP_UTF8).GetString(); }

}  // namespace viewtest
