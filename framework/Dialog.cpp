/*
 * Creates a window from the stored template bytes, or from the resource id when there are none,
 * and binds it to the object during WM_INITDIALOG through the this pointer passed as creation
 * parameter. DoModal calls Create and then pumps messages on the calling thread until
 * m_endRequested is set or the window is gone. EndDialog records the result, sets that flag and
 * hides the window; destroying it is left to DoModal, once its loop has ended.
 */
#include "framework/Dialog.h"

#include <cstring>

#include "framework/App.h"

void CDialog::SetTemplate(const void* dialogTemplate, size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(dialogTemplate);
    m_template.assign(bytes, bytes + size);
}

std::vector<BYTE> CDialog::BuildTemplate(DWORD style, DWORD exStyle, short cx, short cy) {
    // DLGTEMPLATE followed by empty menu, class and title arrays (one WORD each).
    std::vector<BYTE> bytes(sizeof(DLGTEMPLATE) + 3 * sizeof(WORD) + 4, 0);
    DLGTEMPLATE t = {};
    t.style = style;
    t.dwExtendedStyle = exStyle;
    t.cdit = 0;
    t.cx = cx;
    t.cy = cy;
    std::memcpy(bytes.data(), &t, sizeof(t));
    return bytes;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT msg, WPARAM, LPARAM lp) {
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no object yet; FALSE
    // leaves them to the default dialog handling.
    if (msg != WM_INITDIALOG) return FALSE;
    CDialog* self = reinterpret_cast<CDialog*>(lp);
    if (!self || !self->SubclassWindow(window)) return TRUE;
    return self->OnInitDialog();
}

BOOL CDialog::Create(HWND parent) {
    if (m_hWnd) return FALSE;
    if (parent) m_parent = parent;
    // Reset before the window is made, because OnInitDialog runs inside the creation call and may
    // already call EndDialog. The -1 stays as the result if the loop ends without EndDialog.
    m_endRequested = false;
    m_result = -1;
    HWND window = nullptr;
    if (!m_template.empty()) {
        window = CreateDialogIndirectParamW(AfxGetInstanceHandle(),
                                            reinterpret_cast<const DLGTEMPLATE*>(m_template.data()), m_parent,
                                            DialogProc, reinterpret_cast<LPARAM>(this));
    } else {
        window = CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_templateId), m_parent, DialogProc,
                                    reinterpret_cast<LPARAM>(this));
    }
    if (window && !m_hWnd) {  // initialisation could not bind the object
        ::DestroyWindow(window);
        return FALSE;
    }
    return window != nullptr;
}

INT_PTR CDialog::DoModal() {
    HWND owner = m_parent;
    m_modal = true;
    if (!Create(owner)) {
        m_modal = false;
        return -1;
    }
    // An owner that was already disabled, perhaps by an outer dialog, is left alone here and is
    // not enabled at the end.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    // If OnInitDialog ended the dialog, it is not shown and the loop body does not run.
    if (!m_endRequested) ShowWindow(SW_SHOW);

    MSG msg;
    while (!m_endRequested && m_hWnd) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // hand the quit on to the outer loop
            break;
        }
        if (got < 0) break;
        if (!WalkPreTranslate(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner must be enabled before the dialog is destroyed; Windows cannot activate a disabled
    // window and would bring another program forward.
    if (disableOwner) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (m_hWnd) DestroyWindow();
    m_modal = false;
    return m_result;
}

bool CDialog::WalkPreTranslate(MSG* msg) {
    // GetParent gives the owner of a popup window, so messages for popups owned by the dialog also
    // climb to it. A thread message has no window and skips the loop.
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        CWnd* object = FromHandlePermanent(window);
        if (object && object->PreTranslateMessage(msg)) return true;
        if (window == m_hWnd) break;
    }
    return false;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_endRequested = true;
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        PostMessage(WM_NULL);  // wakes the modal loop
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Skinned controls all have id 0, so only Enter, Escape and real OK/Cancel buttons match.
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        // BN_CLICKED is 0, so the commands IsDialogMessage makes from Enter and Escape pass the
        // same test as button clicks.
        if (LOWORD(wp) == IDOK) { OnOK(); return 0; }
        if (LOWORD(wp) == IDCANCEL) { OnCancel(); return 0; }
    }
    return CWnd::WindowProc(msg, wp, lp);
}
