// CDialog: a dialog window from a template (a resource of the module or one in
// memory), run modeless with Create or modal with DoModal.
//
// DoModal runs its own message loop: each message is first offered to
// PreTranslateMessage of every bound window from the target up through its
// parents to the dialog (the dialog's own default is IsDialogMessage); EndDialog
// ends the loop, after which the virtual DestroyWindow destroys the window, so
// the same object can run again. User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/Wnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    CDialog(UINT templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

    // A template in memory (copied); takes the place of a resource id.
    void SetTemplate(const void* dialogTemplate, size_t size);
    void SetParent(HWND parent) { m_parent = parent; }
    // A resource template of the module, in place of an in-memory one.
    void SetTemplateId(UINT templateId) {
        m_templateId = templateId;
        m_template.clear();
    }

    BOOL Create(HWND parent = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    bool IsModalRunning() const { return m_modal; }

    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL PreTranslateMessage(MSG* msg) override;

    // A template without controls (in dialog units), for tests and plain windows.
    static std::vector<BYTE> BuildTemplate(DWORD style, DWORD exStyle, short cx, short cy);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    bool WalkPreTranslate(MSG* msg);

    UINT m_templateId = 0;
    HWND m_parent = nullptr;
    std::vector<BYTE> m_template;
    bool m_modal = false;
    bool m_endRequested = false;
    INT_PTR m_result = -1;
};
