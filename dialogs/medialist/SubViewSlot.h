// CSubViewSlot<View>: the sub-views of one kind that a media-list dialog has
// built, its own (asked for while its window was made) and those built in other
// windows that asked for them later. The dialog works with the last one built
// whose window still stands. A host that asked for a view in a window of its
// own destroys the view with that window; the slot then forgets it, so that the
// dialog never reaches a deleted view and goes back to the one built before.
//
// Reads like the view pointer it replaces: `if (slot) slot->Refresh();`.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "framework/Wnd.h"

template <class View>
class CSubViewSlot {
public:
    // Keeps a view whose window exists; views whose windows are gone go.
    void Add(View* view) {
        Prune();
        if (view && view->m_hWnd) m_views.push_back({view, static_cast<CWnd*>(view), view->m_hWnd});
    }
    // The last view added that still stands, or nullptr.
    View* Get() const {
        for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
            if (Stands(*it)) return it->view;
        return nullptr;
    }
    // Every view kept that still stands, the first built first.
    std::vector<View*> All() const {
        std::vector<View*> views;
        for (const SEntry& entry : m_views)
            if (Stands(entry)) views.push_back(entry.view);
        return views;
    }
    operator View*() const { return Get(); }
    View* operator->() const { return Get(); }
    CSubViewSlot& operator=(std::nullptr_t) {
        m_views.clear();
        return *this;
    }

private:
    struct SEntry {
        View* view;
        CWnd* object;  // the view as the window map knows it, taken while it stood
        HWND window;
    };
    // The window is still bound to the very object: neither destroyed nor
    // reused by another.
    static bool Stands(const SEntry& entry) { return CWnd::FromHandlePermanent(entry.window) == entry.object; }
    void Prune() {
        std::vector<SEntry> standing;
        for (const SEntry& entry : m_views)
            if (Stands(entry)) standing.push_back(entry);
        m_views.swap(standing);
    }

    std::vector<SEntry> m_views;
};
