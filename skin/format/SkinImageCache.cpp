// The decoded skin pictures of the process behind LoadImageFile: one entry a
// file, found by its full path (letter case ignored) and valid while the file
// holds the same bytes: every call reads the file and compares its digest
// (skin/format/SkinFileContents.h), and a changed file is decoded from the very
// bytes compared. Callers get copies, so an entry never belongs to a dialog and
// may go at any time. An entry keeps its picture's pixels packed
// (skin/format/PackedPicture.h), which for skin pictures takes a small part of
// the picture, and each copy is unpacked from them. The kept pictures stay
// within the cap, counted in packed bytes, the least recently used going first;
// a picture larger than the cap is handed out and not kept. Any thread; the
// lock is held only for the look-up and the bookkeeping, never while a file is
// read, decoded, packed or unpacked.
#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "framework/Lock.h"
#include "framework/String.h"
#include "skin/format/PackedPicture.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFileContents.h"

namespace {

constexpr size_t kDefaultCapBytes = 64u << 20;
// Larger files are not read.
constexpr size_t kMaxFileBytes = 256u << 20;

struct SEntry {
    CString path;  // full, upper case
    SContentDigest contents;
    std::shared_ptr<const CPackedPicture> picture;  // shared with a copy in progress
    size_t bytes = 0;
};

CCriticalSection g_lock;
std::list<SEntry> g_entries;  // most recently used first, under g_lock
size_t g_bytes = 0;           // under g_lock
size_t g_cap = kDefaultCapBytes;  // under g_lock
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

// Under g_lock: the least recently used go until the rest fits the cap.
void Trim() {
    while (g_bytes > g_cap && !g_entries.empty()) {
        g_bytes -= g_entries.back().bytes;
        g_entries.pop_back();
    }
}

}  // namespace

BOOL LoadImageFile(LPCWSTR path, CBitmap* bitmap, SIZE* size) {
    if (!bitmap || !path || !*path) return FALSE;
    std::string file;
    if (!ReadSkinFileBytes(path, kMaxFileBytes, file)) return FALSE;
    const SContentDigest contents = DigestOf(file);
    const CString key = CacheKey(path);
    std::shared_ptr<const CPackedPicture> picture;
    {
        CLockGuard guard(g_lock);
        auto found = Find(key);
        if (found != g_entries.end()) {
            if (found->contents == contents) {
                g_entries.splice(g_entries.begin(), g_entries, found);
                picture = found->picture;
            } else {
                g_bytes -= found->bytes;
                g_entries.erase(found);
            }
        }
    }
    if (!picture) {
        CImage image;
        if (!image.LoadFromMemory(file.data(), file.size())) return FALSE;
        InterlockedIncrement(&g_decodes);
        CBitmap decoded;
        decoded.Attach(image.Detach());
        auto packed = std::make_shared<CPackedPicture>();
        if (!packed->Pack(decoded)) return FALSE;
        picture = packed;
        SEntry entry;
        entry.path = key;
        entry.contents = contents;
        entry.picture = picture;
        entry.bytes = packed->Bytes();
        CLockGuard guard(g_lock);
        auto other = Find(key);  // another thread's decode of the same file
        if (other != g_entries.end()) {
            g_bytes -= other->bytes;
            g_entries.erase(other);
        }
        if (entry.bytes <= g_cap) {
            g_bytes += entry.bytes;
            g_entries.push_front(std::move(entry));
            Trim();
        }
    }
    CBitmap copy = picture->Unpack();
    if (copy.IsNull()) return FALSE;
    if (size) *size = picture->Size();
    bitmap->Attach(copy.Detach());
    return TRUE;
}

void FreeSkinImageCache() {
    std::list<SEntry> gone;
    CLockGuard guard(g_lock);
    gone.swap(g_entries);
    g_bytes = 0;
}

size_t SetSkinImageCacheCap(size_t bytes) {
    CLockGuard guard(g_lock);
    const size_t previous = g_cap;
    g_cap = bytes;
    Trim();
    return previous;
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
