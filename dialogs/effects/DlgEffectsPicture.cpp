// The effects dialog's crop, watermark and subtitle operations: the video fitted
// into the player area, the crop between the overlay, the panel and the stored
// entry, the watermark box and the subtitle line in percent.
#include "dialogs/effects/DlgEffects.h"

#include "skin/controls/BitmapComboBox.h"

namespace {

CString Decimal(int value, LPCWSTR format = L"%d") {
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

CSize CDlgEffects::LayerSize() const { return CSize(m_layer.m_rcPicture.Width(), m_layer.m_rcPicture.Height()); }

void CDlgEffects::ReportCrop(const SCropReport& report) {
    RunWith(L"CropPos", report.pos.x, report.pos.y);
    RunWith(L"CropSize", report.size.cx, report.size.cy);
}

void CDlgEffects::OnVideoSizeUi(int width, int height, int sourceWidth, int sourceHeight) {
    RunWith(L"VideoSize", width, height);
    if (width == 0 || height == 0) {
        m_player.SetVideoRect(&m_rcPicture);
        return;
    }
    m_sizes.videoWidth = width;
    m_sizes.videoHeight = height;
    m_sizes.sourceWidth = sourceWidth;
    m_sizes.sourceHeight = sourceHeight;
    ApplyCropToLayer();  // on the picture as it was

    // Every play reports the size again (Play after Stop or after the end): the
    // crop, the watermark and the subtitle line are shown as they stand now, with
    // whatever the person changed, never as they were stored.
    m_rcPicture = FitVideoRect(m_rcPlayer, width, height);
    const CRect picture(0, 0, m_rcPicture.right - m_rcPicture.left, m_rcPicture.bottom - m_rcPicture.top);
    m_layer.SetPictureRect(&picture);
    if (m_pCrop) {
        CRect onLayer;
        SCropReport report;
        if (CropForDisplay(*m_pCrop, m_sizes, LayerSize(), &onLayer, &report)) {
            m_layer.SetCropRect(&onLayer);
            ReportCrop(report);
        }
    }
    PlaceWatermark();
    m_player.SetVideoRect(&m_rcPicture);
    if (m_layer.GetSafeHwnd()) m_layer.Invalidate(TRUE);
    PlaceLayer(TRUE);

    if (m_pSubtitle && !m_pSubtitle->m_strSubtitle.IsEmpty()) {
        const int percent = m_layer.m_nSubtitlePos;
        SetSubtitlePosition(percent);
        StoreText(L"SubtitleVertPos", Decimal(percent, L"%d%%"));
        SetValue(L"VertPosProgress", percent, FALSE, FALSE);
        RefreshControls(L"", TRUE);
    }
}

void CDlgEffects::UpdateCropFromLayer(const RECT* rect) {
    if (!m_sizes.Known()) {
        // Until the player tells the video's size there is nothing to measure the
        // crop against (and a file without video never tells it): the entry stays
        // as it is, and the overlay shows it again.
        ShowCropUnmeasured();
        return;
    }
    m_bCropChanged = 1;
    if (!rect) return;
    SCropReport report;
    if (CropFromLayer(*rect, LayerSize(), m_sizes, m_pCrop, &report)) ReportCrop(report);
}

void CDlgEffects::ShowCropUnmeasured() {
    const CSize layer = LayerSize();
    const CRect whole(0, 0, layer.cx, layer.cy);
    m_layer.SetCropRect(&whole);
    if (m_layer.GetSafeHwnd()) m_layer.Invalidate(FALSE);
}

void CDlgEffects::ApplyCropToLayer() {
    if (!m_pCrop || m_pCrop->m_nRight == 0 || m_pCrop->m_nBottom == 0) return;
    // The tracker shows the stored crop; the entry itself is not computed again
    // from the overlay's coarser pixels, so the panel shows exactly what is
    // stored, and OK keeps it unless the person changes it. Whether the person
    // has changed it stays as it is: a second play reports the size again.
    CRect onLayer;
    if (CropToLayer(*m_pCrop, m_sizes, LayerSize(), &onLayer)) m_layer.SetCropRect(&onLayer);
}

int CDlgEffects::ResetCrop() {
    if (!m_hWnd) return -1;
    if (m_pCrop) {
        m_pCrop->m_nLeft = m_pCrop->m_nTop = m_pCrop->m_nRight = m_pCrop->m_nBottom = 0;
        m_pCrop->m_nWidth = m_pCrop->m_nHeight = 0;
    }
    const CSize layer = LayerSize();
    const CRect whole(0, 0, layer.cx, layer.cy);
    m_layer.SetCropRect(&whole);
    m_layer.m_cropTracker.m_bKeepAspect = TRUE;
    if (m_layer.GetSafeHwnd()) m_layer.Invalidate(TRUE);
    UpdateCropFromLayer(&whole);
    // The person asked for the whole picture: OK keeps it so (and needs no entry
    // for it), also before the video's size is known.
    m_bCropChanged = 1;
    m_nSizeIndex = SizeIndex(L"Default");
    if (nsSkin::CSkinComboBox* sizes = SizeCombo()) sizes->SetCurSel(m_nSizeIndex);
    return m_nSizeIndex;
}

int CDlgEffects::SetCropSize(int width, int height) {
    if (!m_hWnd) return -1;
    // A size means nothing before the video's own is known: the stored crop
    // stays, and so does what the size box showed.
    if (!m_sizes.Known() && width > 0 && height > 0) return m_nSizeIndex;
    SCropEntry centred;
    if (!CentredCrop(width, height, m_sizes, &centred)) return ResetCrop();
    // The crop is the size picked, in the stored pixels; the overlay only shows it.
    SCropEntry& crop = m_pCrop ? *m_pCrop : centred;
    CentredCrop(width, height, m_sizes, &crop);
    m_bCropChanged = 1;
    CRect onLayer;
    SCropReport report;
    if (CropForDisplay(crop, m_sizes, LayerSize(), &onLayer, &report)) {
        m_layer.SetCropRect(&onLayer);
        ReportCrop(report);
    }
    if (m_layer.GetSafeHwnd()) m_layer.Invalidate(TRUE);
    CString item;
    item.Format(L"%dx%d", width, height);
    m_nSizeIndex = SizeIndex(item);
    return m_nSizeIndex;
}

int CDlgEffects::SizeIndex(LPCWSTR item) const {
    nsSkin::CSkinComboBox* sizes = SizeCombo();
    return sizes ? sizes->FindStringExact(0, item) : -1;
}

BOOL CDlgEffects::ToggleKeepAspect() {
    if (!m_hWnd) return m_layer.m_cropTracker.m_bKeepAspect;
    m_layer.m_cropTracker.m_bKeepAspect = !m_layer.m_cropTracker.m_bKeepAspect;
    return m_layer.m_cropTracker.m_bKeepAspect;
}

void CDlgEffects::UpdateWatermarkFromLayer(const RECT* rect) {
    if (!m_pWatermark || !rect) return;
    int horz = 0, vert = 0;
    if (!WatermarkPercent(CPoint(rect->left, rect->top), LayerSize(), &horz, &vert)) return;
    RunWith(L"WatermarkPos", horz, vert);
}

void CDlgEffects::ShowWatermarkValues() {
    if (!m_pWatermark) return;
    StoreText(L"SubTitle", m_pWatermark->m_strText);
    SetValue(L"HorzPos", m_pWatermark->m_nHorzPos, FALSE, FALSE);
    StoreText(L"HorzPos", Decimal(m_pWatermark->m_nHorzPos));
    SetValue(L"VertPos", m_pWatermark->m_nVertPos, FALSE, FALSE);
    StoreText(L"VertPos", Decimal(m_pWatermark->m_nVertPos));
    // The overlay shows the stored text at once, not only when the edit echoes it.
    m_layer.m_strWatermark = m_pWatermark->m_strText;
    PlaceWatermark();
}

void CDlgEffects::PlaceWatermark() {
    // The box stands where the panel's percents say on the picture as it is now:
    // the whole player area until the video's size is known, the fitted video
    // after. Its percents are what a drag is measured against, so a box placed
    // against another area would move by the difference at the first drag.
    int horz = static_cast<int>(GetValue(L"HorzPos", 0));
    int vert = static_cast<int>(GetValue(L"VertPos", 0));
    if (horz < 0 || vert < 0) {
        if (!m_pWatermark) return;
        horz = m_pWatermark->m_nHorzPos;
        vert = m_pWatermark->m_nVertPos;
    }
    const CPoint origin = WatermarkOrigin(horz, vert, LayerSize());
    m_layer.SetWatermarkPosition(origin.x, origin.y);
    m_layer.UpdateWatermarkRect();
}

void CDlgEffects::SetWatermarkText(const CString& text) {
    if (!m_hWnd) return;
    if (m_layer.GetSafeHwnd()) {
        m_layer.m_strWatermark = text;
        m_layer.UpdateWatermarkRect();
    }
    if (m_pWatermark) m_pWatermark->m_strText = text;
}

void CDlgEffects::ShowSubtitleValues() {
    if (!m_pSubtitle) return;
    const bool present = !m_pSubtitle->m_strSubtitle.IsEmpty();
    SetValue(L"BtnEnableSubtitle", present ? 4 : 0, FALSE, FALSE);
    if (IDialogModule* module = GetModule()) {
        module->SetEnabled(L"BtnSubtitleBrowse", present, FALSE);
        module->SetEnabled(L"VertPosProgress", present, FALSE);
        module->SetEnabled(L"SubtitleVertPos", FALSE, FALSE);
    }
    StoreText(L"EdtSubtitle", present ? m_pSubtitle->m_strSubtitle.GetString() : L"");
    OnSubtitleLineMoved(static_cast<WPARAM>(m_pSubtitle->m_nVertPos), 0);
    SetSubtitlePosition(present ? m_pSubtitle->m_nVertPos : 0);
    RefreshControls(L"", TRUE);
}

LRESULT CDlgEffects::OnSubtitleLineMoved(WPARAM percent, LPARAM) {
    const int value = static_cast<int>(percent);
    SetValue(L"VertPosProgress", value, FALSE, FALSE);
    StoreText(L"SubtitleVertPos", Decimal(value, L"%d%%"));
    RefreshControls(L"", TRUE);
    return 1;
}

void CDlgEffects::SetSubtitlePosition(int percent) {
    m_layer.m_nSubtitlePos = percent;
    if (m_layer.GetSafeHwnd()) m_layer.Invalidate(FALSE);
}
