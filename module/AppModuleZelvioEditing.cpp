// The IZelvio part of the module object: the editing operations on records and
// the dialogs that edit them.
#include <new>

#include "module/AppModuleZelvio.h"
#include "core/EditingRecords.h"
#include "framework/NoThrow.h"

namespace {

// The operations that run a dialog wait for the dialogs.
HRESULT DialogNotBuiltYet() { return E_NOTIMPL; }

template <class Entry>
void EraseFirstForFile(std::vector<Entry>& entries, const CString& file) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->m_strFile == file) {
            entries.erase(it);
            return;
        }
    }
}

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

template <class Record>
HRESULT CreateRecord(Record** record) {
    if (!record) return E_INVALIDARG;
    *record = new (std::nothrow) Record();
    return *record ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEffectsInfo(SEffectsInfo** effects) { return CreateRecord(effects); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEditingInfo(SEditingInfo** editing) { return CreateRecord(editing); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleClips(LPCWSTR, int, int, SClipInfo*) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileClips(CString, SClipInfo*) { return DialogNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleEffects(LPCWSTR, int, int, SEffectsInfo*, int) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileEffects(CString, SEffectsInfo*, int) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowMergeDialog(LPCWSTR*, int, SEditingInfo*) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddMergeItem(LPCWSTR* files, int count, SMergeInfo* merge,
                                                         const SMovieInfo* movie) {
    if (!files || count < 1 || !files[0] || !merge) return E_INVALIDARG;
    return CallNoThrow([&] {
        SMergeItem item(g_nextItemId++);
        for (int i = 0; i < count; ++i) item.m_files.emplace_back(files[i]);  // a NULL path stays empty
        if (movie) item.m_movie = *movie;
        merge->m_items.push_back(item);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddSlideItem(const int* values, int count, SMergeInfo* merge, INT_PTR) {
    if (!values || count < 1 || !merge) return E_INVALIDARG;
    return CallNoThrow([&] {
        SSlideItem item(g_nextItemId++);
        for (int i = 0; i < count; ++i) {
            if (values[i] >= 1 && values[i] <= 99) item.m_values.push_back(values[i]);
        }
        merge->m_slides.push_back(item);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditMergeItem(SEditingInfo*, int) { return DialogNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowSlideshowDialog(LPCWSTR*, int, SEditingInfo*) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditSlideshowItem(SEditingInfo*, int) { return DialogNotBuiltYet(); }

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
    if (EraseItemWithId(editing->m_items, id) || EraseItemWithId(editing->m_slides, id)) return S_OK;
    std::vector<SClipEntry>& clips = editing->Clips();
    for (auto clip = clips.begin(); clip != clips.end(); ++clip) {
        if (clip->m_nId == id) {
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
                SClipSegment kept = segment;
                clip.m_segments.assign(1, kept);
                return S_OK;
            });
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
        if (title > 0) {
            entry.m_nTitle = title;
            entry.m_strFile = titleFile;
        }
        editing->Watermarks().push_back(entry);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::MakeRingtone(ICommandExecutive*, IMediaConverter*, SEditingInfo*) {
    return DialogNotBuiltYet();
}
