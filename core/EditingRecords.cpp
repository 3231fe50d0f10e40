#include "core/EditingRecords.h"

#include <memory>

int g_nextItemId = 1;

SMergeItem* SMergeInfo::FindItem(int id) {
    for (SMergeItem& item : m_items) {
        if (item.m_nId == id) return &item;
    }
    return nullptr;
}

bool SMergeInfo::SetItem(int id, const std::vector<CString>& files, const SMovieInfo& movie) {
    SMergeItem* item = FindItem(id);
    if (!item) return false;
    // Copies first: files or movie may live inside the item itself.
    std::vector<CString> newFiles = files;
    SMovieInfo newMovie = movie;
    item->m_files.swap(newFiles);
    item->m_movie = newMovie;
    return true;
}

void SMergeInfo::AddSlide(const CString& name, const std::vector<int>& values) {
    SSlideItem slide(1);
    slide.m_values = values;
    slide.m_strName = name;
    m_slides.push_back(slide);
}

// The copies below allocate for every list and text: any of them may fail, and
// the host, which cannot take an exception, gets NULL with nothing left behind.
SEditingInfo* SEditingInfo::Clone() const {
    try {
        return new SEditingInfo(*this);  // a failing copy frees what it had made
    } catch (...) {
        return nullptr;
    }
}

SEditingInfo* SEditingInfo::Duplicate() const { return Clone(); }

SEditingInfo* SEditingInfo::ExtractMergeItem(int id) const {
    const SMergeItem* item = const_cast<SEditingInfo*>(this)->FindItem(id);
    if (!item) return nullptr;
    try {
        std::unique_ptr<SEditingInfo> extracted(new SEditingInfo());
        extracted->m_items.push_back(*item);
        return extracted.release();
    } catch (...) {
        return nullptr;
    }
}
