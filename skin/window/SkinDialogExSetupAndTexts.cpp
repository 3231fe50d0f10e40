// CSkinDialogEx's skin set-up and texts: the skin folder from the host's
// settings, the skin file for the library and the scroll bars, the controls,
// "InitSize" and the app views; and every text through the host's language
// service in a buffer of at least kLanguageBufferChars characters.
#include "skin/window/SkinDialogEx.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "core/UserPrompts.h"
#include "framework/WindowPlacement.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/SkinScrollBar.h"
#include "skin/window/SkinSetup.h"

namespace {
// Window titles are cut to this many characters, terminator included.
constexpr int kTitleChars = 128;

// Copies text into a buffer of at least kLanguageBufferChars characters.
std::vector<wchar_t> LanguageBuffer(const CString& text) {
    std::vector<wchar_t> buffer(static_cast<size_t>(std::max(kLanguageBufferChars, text.GetLength() + 1)), L'\0');
    wmemcpy(buffer.data(), text.GetString(), static_cast<size_t>(text.GetLength()));
    return buffer;
}

CString FromBuffer(const std::vector<wchar_t>& buffer, int maxChars) {
    const size_t limit = std::min(buffer.size(), static_cast<size_t>(maxChars));
    return CString(buffer.data(), static_cast<int>(wcsnlen(buffer.data(), limit)));
}
}  // namespace

CString CSkinDialogEx::ResolveSkinFolder() {
    return nsSkin::ResolveSkinFolder(m_pSettings, nsSkin::SkinModuleFolder());
}

void CSkinDialogEx::SetupSkin(LPCWSTR section) {
    if (!m_pSettings) return;
    if (m_pLanguage && m_hWnd) {
        CString title = GetWindowText();
        if (!title.IsEmpty()) {
            // The service writes up to kLanguageBufferChars; the title keeps kTitleChars - 1.
            std::vector<wchar_t> buffer = LanguageBuffer(title.Left(kTitleChars - 1));
            m_pLanguage->TranslateBuffer(buffer.data(), m_strSkinSection);
            SetWindowText(FromBuffer(buffer, kTitleChars - 1));
        }
    }
    const nsSkin::CSkinLocation location(ResolveSkinFolder());
    const CString& skinFile = location.IniPath();
    SetSkinPath(skinFile, section);
    m_bSkinFound = GetFileAttributesW(CIniReader(skinFile).GetPath()) != INVALID_FILE_ATTRIBUTES;
    nsSkin::SkinSB_LoadSkin(nsSkin::SkinPathToAnsi(skinFile), "SCROLLBAR");
    LoadSkin();

    CString initSize;
    CIniReader(g_skinIniPath).GetString(initSize, m_strSkinSection, L"InitSize");
    if (!initSize.IsEmpty()) {
        CRect rect;
        ParseRect(rect, initSize);
        m_rcInitSize = rect;
        if (m_hWnd && rect.Width() > 0 && rect.Height() > 0)
            SetWindowPos(HWND_TOP, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE);
    }
    LoadAppViews();
}

LPWSTR CSkinDialogEx::TranslateBuffer(LPWSTR buffer, LPCWSTR key) {
    if (!m_pLanguage || !buffer) return buffer;
    m_pLanguage->TranslateBuffer(buffer, key ? key : m_strSkinSection.GetString());
    return buffer;
}

void CSkinDialogEx::TranslateString(CString& text, LPCWSTR key) {
    if (!m_pLanguage) return;
    std::vector<wchar_t> buffer = LanguageBuffer(text);
    TranslateBuffer(buffer.data(), key);
    text = FromBuffer(buffer, static_cast<int>(buffer.size()));
}

CString CSkinDialogEx::GetLocalizedString(LPCWSTR text, LPCWSTR) {
    if (!m_pLanguage || !text) return CString();
    const CString key(text);  // a copy of its own while the buffer is translated
    CString translated(text);
    TranslateString(translated, key);
    return translated;
}

int CSkinDialogEx::ShowMessageBox(LPCWSTR text, UINT type, LPCWSTR caption, LPCWSTR key) {
    if (!text) return 0;
    CString title;
    if (caption) {
        title = caption;
    } else if (m_pSettings) {
        wchar_t name[nsSkin::kSettingChars] = {};
        m_pSettings->GetString(L"AppName", name, nsSkin::kSettingChars, 0);
        name[nsSkin::kSettingChars - 1] = L'\0';
        title = name;
    }
    if (title.IsEmpty()) title = kModuleCaption;
    CString body(text);
    TranslateString(body, key);
    TranslateString(title, key);
    return ShowMessageBoxHook(m_hWnd, body, title, type);
}

int CSkinDialogEx::ReloadTexts(LPCWSTR section) {
    nsSkin::CSkinDialog::ReloadTexts(section);
    ForEachAppView([this](IVantorAppModuleView* view) { view->Update(this, WM_VIEW_RELOADTEXTS); });
    return 1;
}

namespace {
CSkinDialogEx::MessageBoxHook g_messageBoxHook = nullptr;
}

void CSkinDialogEx::SetMessageBoxHook(MessageBoxHook hook) { g_messageBoxHook = hook; }

int CSkinDialogEx::ShowMessageBoxHook(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (g_messageBoxHook) return g_messageBoxHook(owner, text, caption, type);
    return MessageBoxOnOwner(owner, text, caption, type);
}
