// The IZelvio part of the module object: the editing operations on records and
// the dialogs that edit them.
#include <new>

#include "module/AppModuleZelvio.h"
#include "core/EditingRecords.h"
#include "framework/App.h"
#include "framework/NoThrow.h"

namespace {

// The effects panels the editing operations open with, by number.
struct SEffectsPanelEntry {
    int id;
    WCHAR name[64];
};
// The ids are the panel numbers callers pass to EditTitleEffects and EditFileEffects. The names
// are command names, so they must match both the command table and the list in OnEffectsPanel.
const SEffectsPanelEntry g_effectsPanels[] = {{1, L"Crop"}, {2, L"Watermark"}, {3, L"BtnSubtitle"}};
constexpr int g_effectsPanelCount = sizeof(g_effectsPanels) / sizeof(g_effectsPanels[0]);

// The watermark's text position from its horizontal percent, for text of about
// 9 pixels a character on a picture sourceWidth wide; a text wider than the
// picture keeps its position.
void FixWatermarkX(SWatermarkEntry& entry, int sourceWidth) {
    const int n = entry.m_strText.GetLength();
    // A width of 0, which the callers pass once the effects dialog is gone, also returns here for
    // any non-empty text, so the stored position survives.
    if (n == 0 || 9 * n > sourceWidth) return;
    // The result counts half characters from the centred position. For 10 characters on a width of
    // 720 at 50 percent: 360 - (720 - 90) / 2 = 45, 45 / 9 = 5, doubled to 10; at 0 percent it is
    // -315 / 9 = -35, doubled to -70. The inner division drops fractions before doubling, so the
    // result is always even.
    entry.m_nX = 2 * ((entry.m_nHorzPos * sourceWidth / 100 - (sourceWidth - 9 * n) / 2) / 9);
}

// A null title matches an entry of any title, which is how plain files are looked up. The pointer
// leads to the entry itself, so the caller changes the stored watermark; it must not be kept
// across a change of the list.
SWatermarkEntry* FindWatermark(SEffectsInfo& effects, const CString& file, const int* title) {
    for (SWatermarkEntry& entry : effects.Watermarks()) {
        if ((!title || entry.m_nTitle == *title) && entry.m_strFile == file) return &entry;
    }
    return nullptr;
}

// Removes one entry at most; later entries for the same file stay. Returning straight after erase
// matters, because erase invalidates the iterator the loop would advance.
template <class Entry>
void EraseFirstForFile(std::vector<Entry>& entries, const CString& file) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->m_strFile == file) {
            entries.erase(it);
            return;
        }
    }
}

// Tells the caller whether anything was removed, which lets RemoveItem try one list after another.
template <class Item>
bool EraseItemWithId(std::vector<Item>& items, int id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->m_nId == id) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

// On failed allocation the caller's pointer is set to null along with E_OUTOFMEMORY. On success
// the caller holds the record and must release it, as CAppModuleZelvioUI does with its editing
// record.
template <class Record>
HRESULT CreateRecord(Record** record) {
    if (!record) return E_INVALIDARG;
    *record = new (std::nothrow) Record();
    return *record ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEffectsInfo(SEffectsInfo** effects) { return CreateRecord(effects); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEditingInfo(SEditingInfo** editing) { return CreateRecord(editing); }

void CAppModuleZelvio::ResetPlaybackControls() {
    SetText(L"Duration", L"00:00:00/00:00:00", TRUE);
    SetValue(L"PlayProgress", 0, TRUE);
}

// Goes through the command rather than setting values here, so OnEffectsPanel switches the other
// panels off: 2 executes "Watermark". A number that is not listed leaves the current choice as it
// was.
void CAppModuleZelvio::SelectEffectsPanel(int panel) {
    for (const SEffectsPanelEntry& entry : g_effectsPanels) {
        if (entry.id == panel) {
            Execute(entry.name, 0, nullptr);
            return;
        }
    }
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleClips(LPCWSTR discPath, int title, int chapter,
                                                           SClipInfo* clips) {
    // Without a record the dialog still runs; it then changes nothing.
    if (!m_pClipDlg) return E_POINTER;
    if (!discPath) return E_INVALIDARG;
    return CallNoThrow([&] {
        m_pClipDlg->SetFileWithTitle(discPath, title, chapter, clips);
        m_pClipDlg->RunModal();
        ResetPlaybackControls();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileClips(CString file, SClipInfo* clips) {
    if (!m_pClipDlg) return E_POINTER;
    return CallNoThrow([&] {
        m_pClipDlg->SetFile(file, clips);
        return m_pClipDlg->RunModal() == IDOK ? S_OK : E_ABORT;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleEffects(LPCWSTR discPath, int title, int chapter,
                                                             SEffectsInfo* effects, int panel) {
    if (!m_pEffectsDlg || !effects) return E_POINTER;
    if (!discPath) return E_INVALIDARG;
    return CallNoThrow([&] {
        // The panel is chosen before the dialog runs, since RunModal does not come back until the
        // user has finished.
        SelectEffectsPanel(panel);
        m_pEffectsDlg->SetFileWithTitle(discPath, title, chapter, effects);
        m_pEffectsDlg->RunModal();
        ResetPlaybackControls();
        // The dialog may be gone with its view by now; the width was learned before.
        const int width = m_pEffectsDlg ? m_pEffectsDlg->SourceWidth() : 0;
        // Titles of one disc share its path, so the title number is needed to pick the right
        // watermark. The correction waits until after the dialog, when the text and percent are
        // final.
        if (SWatermarkEntry* entry = FindWatermark(*effects, discPath, &title)) FixWatermarkX(*entry, width);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileEffects(CString file, SEffectsInfo* effects, int panel) {
    if (!m_pEffectsDlg || !effects) return E_POINTER;
    return CallNoThrow([&] {
        SelectEffectsPanel(panel);
        m_pEffectsDlg->SetFile(file, effects);
        // Anything but IDOK leaves before the watermark correction, so a cancelled edit does not
        // move the text.
        if (m_pEffectsDlg->RunModal() != IDOK) return E_ABORT;
        // The pointer is tested again because the modal run may have outlived the dialog; a width
        // of 0 then makes FixWatermarkX do nothing.
        const int width = m_pEffectsDlg ? m_pEffectsDlg->SourceWidth() : 0;
        if (SWatermarkEntry* entry = FindWatermark(*effects, file, nullptr)) FixWatermarkX(*entry, width);
        return S_OK;
    });
}

// Shows the dialog without a modal run, so S_OK means it was filled and shown, not that the user
// accepted anything. The editing record must therefore outlive this call.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowMergeDialog(LPCWSTR* files, int count, SEditingInfo* editing) {
    HRESULT hr = CreateMergeDialog();
    if (FAILED(hr)) return hr;
    return CallNoThrow([&] {
        m_pMergeDlg->Reset();
        m_pMergeDlg->SetFiles(files, count, editing);
        m_pMergeDlg->Show(SW_SHOW);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddMergeItem(LPCWSTR* files, int count, SMergeInfo* merge,
                                                         const SMovieInfo* movie) {
    if (!files || count < 1 || !files[0] || !merge) return E_INVALIDARG;
    return CallNoThrow([&] {
        // Merge items and slides draw their ids from the same counter, so RemoveItem can tell them
        // apart by id alone.
        SMergeItem item(g_nextItemId++);
        for (int i = 0; i < count; ++i) item.m_files.emplace_back(files[i]);  // a NULL path stays empty
        if (movie) item.m_movie = *movie;
        // The item is complete before it is added, so a failure while copying paths leaves the
        // merge record unchanged.
        merge->m_items.push_back(item);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddSlideItem(const int* values, int count, SMergeInfo* merge, INT_PTR) {
    if (!values || count < 1 || !merge) return E_INVALIDARG;
    return CallNoThrow([&] {
        SSlideItem item(g_nextItemId++);
        for (int i = 0; i < count; ++i) {
            // Values outside 1 to 99 are skipped without an error: 0, 5, 120 stores only 5. The
            // item is added even when no value passes.
            if (values[i] >= 1 && values[i] <= 99) item.m_values.push_back(values[i]);
        }
        merge->m_slides.push_back(item);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditMergeItem(SEditingInfo* editing, int itemId) {
    HRESULT hr = CreateMergeDialog();
    if (FAILED(hr)) return hr;
    return CallNoThrow([&] {
        // Reset comes before LoadItem so that the item is loaded into a cleared dialog, the same
        // order as in ShowMergeDialog.
        m_pMergeDlg->Reset();
        m_pMergeDlg->LoadItem(editing, itemId);
        m_pMergeDlg->Show(SW_SHOW);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowSlideshowDialog(LPCWSTR* photos, int count, SEditingInfo* editing) {
    HRESULT hr = CreateSlideshowDialog();
    if (FAILED(hr)) return hr;
    return CallNoThrow([&] {
        m_pSlideshowDlg->Reset();
        m_pSlideshowDlg->SetFiles(photos, count, editing);
        m_pSlideshowDlg->Show(SW_SHOW);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditSlideshowItem(SEditingInfo* editing, int itemId) {
    HRESULT hr = CreateSlideshowDialog();
    if (FAILED(hr)) return hr;
    return CallNoThrow([&] {
        m_pSlideshowDlg->Reset();
        m_pSlideshowDlg->LoadItem(editing, itemId);
        m_pSlideshowDlg->Show(SW_SHOW);
        return S_OK;
    });
}

// Takes at most one crop, one watermark and one subtitle, matched by path alone whatever their
// title. Finding none is still S_OK.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::RemoveFileEffects(CString file, SEditingInfo* editing) {
    if (!editing) return E_POINTER;
    EraseFirstForFile(editing->Crops(), file);
    EraseFirstForFile(editing->Watermarks(), file);
    EraseFirstForFile(editing->Subtitles(), file);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::RemoveItem(int id, SEditingInfo* editing) {
    if (id < 1) return E_INVALIDARG;
    if (!editing) return E_POINTER;
    // The search stops at the first hit: merge items, then slides, then each clip and its
    // segments. Ids below 1 were refused above, and an id found nowhere ends in E_INVALIDARG.
    if (EraseItemWithId(editing->m_items, id) || EraseItemWithId(editing->m_slides, id)) return S_OK;
    std::vector<SClipEntry>& clips = editing->Clips();
    for (auto clip = clips.begin(); clip != clips.end(); ++clip) {
        if (clip->m_nId == id) {
            // Erasing a clip takes its segments with it, whereas removing a segment leaves its
            // clip in place, even with no segments left.
            clips.erase(clip);
            return S_OK;
        }
        if (EraseItemWithId(clip->m_segments, id)) return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ClearItems(SEditingInfo* editing) {
    if (!editing) return E_INVALIDARG;
    editing->Clips().clear();
    editing->Crops().clear();
    editing->Watermarks().clear();
    editing->m_items.clear();
    editing->m_slides.clear();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::KeepOnlySegment(int segmentId, SEditingInfo* editing) {
    if (!editing) return E_POINTER;
    for (SClipEntry& clip : editing->Clips()) {
        for (const SClipSegment& segment : clip.m_segments) {
            if (segment.m_nId != segmentId) continue;
            HRESULT hr = CallNoThrow([&] {
                // The segment is copied first because the reference points into the very vector
                // that assign replaces.
                SClipSegment kept = segment;
                clip.m_segments.assign(1, kept);
                return S_OK;
            });
            // The effects are cleared only after the segment list was replaced, so a failed copy
            // leaves them alone. Returning inside the loops is required, as assign has invalidated
            // the inner loop's iterators.
            if (FAILED(hr)) return hr;
            editing->Crops().clear();
            editing->Watermarks().clear();
            editing->Subtitles().clear();
            return S_OK;
        }
    }
    editing->Clips().clear();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddWatermark(SEditingInfo* editing, CString file, CString text, int title,
                                                         CString titleFile) {
    if (!editing) return E_POINTER;
    return CallNoThrow([&] {
        SWatermarkEntry entry(0);
        entry.m_strText = text;
        entry.m_nVertPos = 1;
        entry.m_nX = -300;
        entry.m_strFile = file;
        // A positive title files the watermark under titleFile with its number, the pair
        // EditTitleEffects searches by. Otherwise it is filed under the plain file path.
        if (title > 0) {
            entry.m_nTitle = title;
            entry.m_strFile = titleFile;
        }
        // No check is made for an existing watermark of the same file. Lookup and removal both
        // take the first match, so a second one comes into play only once the first is gone.
        editing->Watermarks().push_back(entry);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::MakeRingtone(ICommandExecutive* hostExecutive, IMediaConverter* converter,
                                                         SEditingInfo* editing) {
    if (!m_pMakeRingDlg) {
        // The maker is made once, while the application has its main window.
        if (!AfxGetMainWnd()) return E_INVALIDARG;
        IModuleUiHooks* hooks = GetModuleUiHooks();
        IRingToneDialog* dialog = nullptr;
        HRESULT hr = hooks ? hooks->CreateRingToneDialog(*this, &dialog) : E_NOTIMPL;
        if (FAILED(hr)) return hr;
        if (!dialog) return E_POINTER;
        m_pMakeRingDlg.Set(dialog);
    }
    // A request while the maker is open is refused before anything of that run
    // changes: its preview, worker and hand-over keep the objects of the call
    // that opened it, which stays until the run ends.
    if (m_pMakeRingDlg->IsRunning()) return E_ABORT;
    return CallNoThrow([&] {
        m_pMakeRingDlg->SetHostObjects(hostExecutive, converter, editing);
        return m_pMakeRingDlg->RunModal() == IDOK ? S_OK : E_ABORT;
    });
}
