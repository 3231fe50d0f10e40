// The decoded skin pictures of the process behind LoadImageFile: one entry a
// file, found by its full path (letter case ignored) and valid while the file
// keeps its size and last write time. Callers get copies, so an entry never
// belongs to a dialog and may go at any time. The kept pictures stay under
// kCacheBytes, the least recently used going first. Any thread; the lock is
// held only for the look-up and the bookkeeping, never while a file decodes.
#include <algorithm>
#include <list>
#include <memory>

#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "framework/Lock.h"
#include "framework/String.h"
#include "skin/format/SkinDraw.h"

namespace {

constexpr size_t kCacheBytes = 64u << 20;

struct SEntry {
    CString path;  // full, upper case
    ULONGLONG length = 0;
    FILETIME written = {};
    SIZE size = {};
    std::shared_ptr<CBitmap> picture;  // shared with a copy in progress
    size_t bytes = 0;
};

CCriticalSection g_lock;
std::list<SEntry> g_entries;  // most recently used first, under g_lock
size_t g_bytes = 0;           // under g_lock
LONG g_decodes = 0;

CString CacheKey(LPCWSTR path) {
    wchar_t full[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameW(path, MAX_PATH * 2, full, nullptr);
    CString key = n > 0 && n < MAX_PATH * 2 ? CString(full) : CString(path);
    return key.MakeUpper();
}

// Under g_lock.
std::list<SEntry>::iterator Find(const CString& key) {
    return std::find_if(g_entries.begin(), g_entries.end(), [&](const SEntry& e) { return e.path == key; });
}

}  // namespace

BOOL LoadImageFile(LPCWSTR path, CBitmap* bitmap, SIZE* size) {
    if (!bitmap || !path || !*path) return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return FALSE;
    const CString key = CacheKey(path);
    const ULONGLONG length = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    std::shared_ptr<CBitmap> picture;
    SIZE pictureSize = {};
    {
        CLockGuard guard(g_lock);
        auto found = Find(key);
        if (found != g_entries.end()) {
            if (found->length == length && CompareFileTime(&found->written, &data.ftLastWriteTime) == 0) {
                g_entries.splice(g_entries.begin(), g_entries, found);
                picture = found->picture;
                pictureSize = found->size;
            } else {
                g_bytes -= found->bytes;
                g_entries.erase(found);
            }
        }
    }
    if (!picture) {
        CImage image;
        if (!image.Load(path)) return FALSE;
        InterlockedIncrement(&g_decodes);
        pictureSize = {image.GetWidth(), image.GetHeight()};
        picture = std::make_shared<CBitmap>();
        picture->Attach(image.Detach());
        SEntry entry;
        entry.path = key;
        entry.length = length;
        entry.written = data.ftLastWriteTime;
        entry.size = pictureSize;
        entry.picture = picture;
        entry.bytes = static_cast<size_t>(pictureSize.cx) * static_cast<size_t>(pictureSize.cy) * 4;
        CLockGuard guard(g_lock);
        auto other = Find(key);  // another thread's decode of the same file
        if (other != g_entries.end()) {
            g_bytes -= other->bytes;
            g_entries.erase(other);
        }
        g_bytes += entry.bytes;
        g_entries.push_front(std::move(entry));
        while (g_bytes > kCacheBytes && g_entries.size() > 1) {
            g_bytes -= g_entries.back().bytes;
            g_entries.pop_back();
        }
    }
    CBitmap copy = CopyDibRect(*picture, nullptr);
    if (copy.IsNull()) return FALSE;
    if (size) *size = pictureSize;
    bitmap->Attach(copy.Detach());
    return TRUE;
}

void FreeSkinImageCache() {
    std::list<SEntry> gone;
    CLockGuard guard(g_lock);
    gone.swap(g_entries);
    g_bytes = 0;
}

int SkinImageCacheCount() {
    CLockGuard guard(g_lock);
    return static_cast<int>(g_entries.size());
}

size_t SkinImageCacheBytes() {
    CLockGuard guard(g_lock);
    return g_bytes;
}

int SkinImageDecodeCount() { return static_cast<int>(InterlockedCompareExchange(&g_decodes, 0, 0)); }
