#include "core/EditingRecords.h"

#include <new>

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

SEditingInfo* SEditingInfo::Clone() const { return new (std::nothrow) SEditingInfo(*this); }

SEditingInfo* SEditingInfo::Duplicate() const { return Clone(); }

SEditingInfo* SEditingInfo::ExtractMergeItem(int id) const {
    SMergeItem* item = const_cast<SEditingInfo*>(this)->FindItem(id);
    if (!item) return nullptr;
    SEditingInfo* extracted = new (std::nothrow) SEditingInfo();
    if (extracted) extracted->m_items.push_back(*item);
    return extracted;
}
