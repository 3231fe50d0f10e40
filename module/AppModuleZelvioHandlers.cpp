// The command handlers of the module object: playback and progress of the clip,
// effects and ring-tone dialogs, the shared texts ("Title", "Duration"), the
// enabled flags set from outside, and the effects panels' crop, watermark and
// subtitle controls. Each runs on the thread that called Execute; a dialog is
// reached only while it exists and, unless said otherwise, has a window.
#include <cwchar>

#include "module/AppModuleZelvio.h"
#include "core/ControlValues.h"
#include "core/UserPrompts.h"

namespace {

// A text of exactly 20 characters passes; 21 or more are cut to the first 20. The message in
// OnEditText spells the number out, so both must change together.
constexpr int kWatermarkChars = 20;

CString Decimal(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// Commands carry text as a pointer inside an integer field. Nothing is copied, so the text must
// stay valid for the whole command, and a zero field becomes a null pointer that callers have to
// test.
LPCWSTR TextOf(INT_PTR field) { return reinterpret_cast<LPCWSTR>(field); }

}  // namespace

// ---- playback ----

HRESULT CAppModuleZelvio::OnPlay(LPCWSTR, int, SCommandParam*) {
    if (m_pClipDlg.Live()) m_pClipDlg->Play();
    if (m_pEffectsDlg.Live()) m_pEffectsDlg->Play();
    return S_OK;
}

HRESULT CAppModuleZelvio::OnStop(LPCWSTR, int, SCommandParam*) {
    if (m_pClipDlg.Live()) m_pClipDlg->Stop();
    if (m_pEffectsDlg.Live()) m_pEffectsDlg->Stop();
    return S_OK;
}

HRESULT CAppModuleZelvio::OnMute(LPCWSTR, int, SCommandParam*) { return S_OK; }

HRESULT CAppModuleZelvio::OnSliderDrag(int code, SCommandParam* param, CModuleDialog* seeker) {
    if (code == 4 && !param) return E_INVALIDARG;
    m_bDragging = true;
    if (code != 4) return S_OK;
    if (seeker) seeker->SeekToPercent(static_cast<int>(param->m_value), 0);
    m_bDragging = false;
    return S_OK;
}

HRESULT CAppModuleZelvio::OnPlayProgress(LPCWSTR name, int code, SCommandParam* param) {
    switch (code) {
    case 2:
    case 3:
    case 4:
        // The effects dialog does not seek on a drop.
        return OnSliderDrag(code, param, m_pClipDlg.Live() ? m_pClipDlg.Get() : nullptr);
    case 0:
        // A direct jump: m_value is the percent to seek to, while m_data is the value stored for
        // the slider. The value is stored even when neither dialog has a window.
        if (!param) return E_INVALIDARG;
        if (m_pEffectsDlg.Live()) m_pEffectsDlg->SeekToPercent(static_cast<int>(param->m_value));
        if (m_pClipDlg.Live()) m_pClipDlg->SeekToPercent(static_cast<int>(param->m_value));
        SetValue(name, static_cast<int>(param->m_data), TRUE);
        return S_OK;
    case 5: {
        // A position report from playback: m_data is the position, m_nX and m_nY the clip range,
        // m_nExtra the elapsed seconds.
        if (!param) return E_INVALIDARG;
        const int position = static_cast<int>(param->m_data);
        // The effects dialog shows no clip range: its markers span the whole slider.
        const int value = m_pEffectsDlg.Live() ? PackProgressValue(0, 100, position)
                                               : PackProgressValue(param->m_nX, param->m_nY, position);
        SetValue(name, value, TRUE);
        // The total is the text OnDuration kept last, so a report before any Duration command
        // shows whatever m_strTotalTime held.
        SetText(L"Duration", FormatSeconds(param->m_nExtra) + L"/" + m_strTotalTime, TRUE);
        // During a drag the new values are still stored; only the redraw is held back, so the
        // slider does not jump away from the user's hand.
        if (!m_bDragging) UpdateViews(L"PlayProgress,Duration");
        return S_OK;
    }
    default:
        return S_OK;
    }
}

HRESULT CAppModuleZelvio::OnMakeRingPlayProgress(LPCWSTR name, int code, SCommandParam* param) {
    switch (code) {
    case 2:
    case 3:
    case 4:
        return OnSliderDrag(code, param, m_pMakeRingDlg.Live() ? m_pMakeRingDlg.Get() : nullptr);
    case 0:
        if (!param) return E_INVALIDARG;
        // Without a window the jump is ignored altogether and the stored value stays, unlike in
        // OnPlayProgress.
        if (!m_pMakeRingDlg.Live()) return S_OK;
        m_pMakeRingDlg->SeekToPercent(static_cast<int>(param->m_value), 0);
        SetValue(name, static_cast<int>(param->m_data), TRUE);
        return S_OK;
    case 5:
        if (!param) return E_INVALIDARG;
        SetValue(name, static_cast<int>(param->m_data), TRUE);
        // Refreshes this one dialog directly instead of going through UpdateViews, and asks only
        // that the dialog exists.
        if (!m_bDragging && m_pMakeRingDlg) m_pMakeRingDlg->RefreshFromTable(L"MakeRingPlayProgress");
        return S_OK;
    default:
        return S_OK;
    }
}

HRESULT CAppModuleZelvio::OnDuration(LPCWSTR, int, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    // Kept in a member because later position reports bring only the elapsed time and join it to
    // this total.
    m_strTotalTime = FormatSeconds(static_cast<int>(param->m_data));
    SetText(L"Duration", L"00:00:00/" + m_strTotalTime, TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnTitle(LPCWSTR, int, SCommandParam* param) {
    if (!param || !param->m_data) return E_INVALIDARG;
    SetText(L"Title", TextOf(param->m_data), TRUE);
    UpdateViews(L"");
    return S_OK;
}

HRESULT CAppModuleZelvio::OnEnableClip(LPCWSTR, int, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    // The two flags use different marks for off: EndClip is disabled by -1, BeginClip by 0. With
    // m_data 0 and m_nExtra 0, EndClip is enabled and BeginClip is not.
    SetEnabled(L"EndClip", param->m_data != -1, TRUE);
    SetEnabled(L"BeginClip", param->m_nExtra != 0, TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnEnableCtrl(LPCWSTR name, int, SCommandParam* param) {
    if (!name || !param || !param->m_data) return E_INVALIDARG;
    // The control to change is named by the text in m_data; m_value is the switch, and any nonzero
    // value enables.
    SetEnabled(TextOf(param->m_data), param->m_value != 0, TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

// ---- effects panels ----

HRESULT CAppModuleZelvio::OnEffectsPanel(LPCWSTR name, int, SCommandParam*) {
    if (!name) return E_INVALIDARG;
    // The panels act as one choice: all three are set to 0 before the commanded one gets 1, so
    // "Watermark" ends as 0, 1, 0. The order matters, as the reverse would clear the new choice. A
    // new panel has to be added to this list too.
    for (const wchar_t* panel : {L"Crop", L"Watermark", L"BtnSubtitle"}) SetValue(panel, 0, TRUE);
    SetValue(name, 1, TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnVideoSize(LPCWSTR, int, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    const int width = static_cast<int>(param->m_data);
    CString size;
    size.Format(L"%dx%d", width, param->m_nExtra);
    SetText(L"VideoSize", size, TRUE);
    // A new picture size resets the crop fields to the full frame: 720 by 480 gives left 0, top 0,
    // width 720, height 480.
    SetText(L"CropLeft", L"0", TRUE);
    SetText(L"CropTop", L"0", TRUE);
    SetText(L"CropWidth", Decimal(width), TRUE);
    SetText(L"CropHeight", Decimal(param->m_nExtra), TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnCropSize(LPCWSTR, int, SCommandParam* param) {
    return SetNumberTexts(L"CropWidth", L"CropHeight", param);
}

HRESULT CAppModuleZelvio::OnCropPos(LPCWSTR, int, SCommandParam* param) {
    return SetNumberTexts(L"CropLeft", L"CropTop", param);
}

// Shared by crop size and position: m_data holds the first number of the pair, m_nExtra the
// second.
HRESULT CAppModuleZelvio::SetNumberTexts(LPCWSTR first, LPCWSTR second, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    SetText(first, Decimal(static_cast<int>(param->m_data)), TRUE);
    SetText(second, Decimal(param->m_nExtra), TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnWatermarkPos(LPCWSTR, int, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    const int horz = static_cast<int>(param->m_data);
    // Each position is stored both as a number and as text under the same name, so both must be
    // written to stay in step.
    SetValue(L"HorzPos", horz, TRUE);
    SetValue(L"VertPos", param->m_nExtra, TRUE);
    SetText(L"HorzPos", Decimal(horz), TRUE);
    SetText(L"VertPos", Decimal(param->m_nExtra), TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnKeepAspect(LPCWSTR name, int, SCommandParam*) {
    if (!m_pEffectsDlg.Live()) return S_OK;
    // The dialog owns the switch; the table only stores what the toggle returned.
    SetValue(name, m_pEffectsDlg->ToggleKeepAspect(), TRUE);
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnRestore(LPCWSTR, int, SCommandParam*) {
    if (!m_pEffectsDlg.Live()) return S_OK;
    const int index = m_pEffectsDlg->ResetCrop();
    SetValue(L"KeepAspect", 1, TRUE);
    // A negative index means there is no list entry to select, so the size list keeps its
    // selection.
    if (index > -1) {
        SetValue(L"CmbGeneralsSize", index, TRUE);
        m_pEffectsDlg->RefreshControls(L"CmbGeneralsSize", TRUE);
    }
    UpdateViews(nullptr);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnGeneralsSize(LPCWSTR name, int, SCommandParam* param) {
    if (!m_pEffectsDlg) return E_POINTER;
    if (!param) return E_INVALIDARG;
    // Stored before the item text is checked, so the selection is kept even when the text is then
    // refused.
    SetValue(name, static_cast<int>(param->m_value), TRUE);
    LPCWSTR item = TextOf(param->m_data);
    if (!item) return E_INVALIDARG;
    if (EqualNoCase(item, L"Default")) {
        m_pEffectsDlg->SetCropSize(0, 0);
        return S_OK;
    }
    int width = 0, height = 0;
    // Both numbers must be read: "640x480" gives 640 and 480, while "640" alone is refused. Zero
    // is refused as well, because 0, 0 is what "Default" passes.
    if (swscanf(item, L"%dx%d", &width, &height) != 2 || width == 0 || height == 0) return E_INVALIDARG;
    const int index = m_pEffectsDlg->SetCropSize(width, height);
    if (index > -1) SetValue(name, index, TRUE);
    m_pEffectsDlg->RefreshControls(name, TRUE);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnEditText(LPCWSTR name, int, SCommandParam* param) {
    if (!name || !param) return E_INVALIDARG;
    const CString text = TextOf(param->m_value) ? CString(TextOf(param->m_value)) : CString();
    if (m_pEffectsDlg && EqualNoCase(name, L"SubTitle")) {
        // The edit also reports the text the dialog put into it, which the
        // table holds already: the length rule is for what a person types.
        const INT_PTR shown = GetValue(name, CMD_VALUE_TEXT);
        if (shown != -1 && text == reinterpret_cast<LPCWSTR>(shown)) return S_OK;
        const CString kept = LeftCharacters(text, kWatermarkChars);
        m_pEffectsDlg->SetWatermarkText(kept);
        if (kept.GetLength() < text.GetLength()) {
            SetText(name, kept, TRUE);
            UpdateViews(name);
            CString message = L"The WaterMark is Limited below 20 characters!";
            m_pEffectsDlg->TranslateText(message);
            ShowModuleMessageBox(m_pEffectsDlg->Window(), message, L"Lumiqo(Infomation)", MB_OK | MB_ICONINFORMATION);
            return S_OK;
        }
    }
    SetText(name, text, TRUE);
    return S_OK;
}

HRESULT CAppModuleZelvio::OnEnableSubtitle(LPCWSTR, int, SCommandParam*) {
    // The button's name is written out because the label "LabEnableSubtitle" runs this handler
    // too; the tick must change on the button whichever was clicked.
    const bool wasTicked = GetValue(L"BtnEnableSubtitle", 0) == CMD_STATE_CHECKED;
    SetValue(L"BtnEnableSubtitle", wasTicked ? 0 : CMD_STATE_CHECKED, TRUE);
    SetEnabled(L"BtnSubtitleBrowse", !wasTicked, TRUE);
    SetEnabled(L"VertPosProgress", !wasTicked, TRUE);
    SetEnabled(L"SubtitleVertPos", FALSE, TRUE);
    UpdateViews(L"");
    return S_OK;
}

HRESULT CAppModuleZelvio::OnSubtitleBrowse(LPCWSTR, int, SCommandParam*) {
    CString path;
    if (BrowseForExistingFile(L"srt Subtitle Files(*.srt)|*.srt||", path)) {
        if (m_pEffectsDlg) m_pEffectsDlg->SetSubtitlePath(path);
        SetText(L"EdtSubtitle", path, TRUE);
        UpdateViews(L"EdtSubtitle");
    }
    return S_OK;
}

HRESULT CAppModuleZelvio::OnVertPosProgress(LPCWSTR name, int, SCommandParam* param) {
    if (!param) return E_INVALIDARG;
    const int percent = static_cast<int>(param->m_value);
    SetValue(name, percent, TRUE);
    CString text;
    text.Format(L"%d%%", percent);
    SetText(L"SubtitleVertPos", text, TRUE);
    UpdateViews(L"");
    // The table has the percent by now even without a dialog; an existing dialog is told as well,
    // with or without a window.
    if (m_pEffectsDlg) m_pEffectsDlg->SetSubtitlePosition(percent);
    return S_OK;
}
