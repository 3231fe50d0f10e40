#include "media/TransitionRenderer.h"

#include <cwchar>
#include <cwctype>

#include "framework/DC.h"
#include "framework/FindFile.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "framework/KernelHandle.h"
#include "media/ImageLoader.h"
#include "media/TransitionCanvas.h"
#include "media/TransitionEffects.h"

namespace {

// The file name of path alone (after the last "\\", "/" or drive colon), without
// its extension, with every character a file name cannot hold replaced: frame
// names never leave the output folder, whatever the photo's path looks like.
CString BaseName(const CString& path) {
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == L'\\' || path[i] == L'/' || path[i] == L':') start = i + 1;
    CString name = path.Mid(start);
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0) name = name.Left(dot);
    // Room for "_<run>_<frame>.jpg" within a file name and most folders' paths.
    constexpr int kLongest = 64;
    if (name.GetLength() > kLongest) name = name.Left(kLongest);
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < 32 || wcschr(L"<>\"|?*", c)) name.SetAt(i, L'_');
    }
    return name.IsEmpty() ? CString(L"frame") : name;
}

// The frames a name stands for, "<name>_<digits>.jpg": a file of that form in
// folder is someone's (a live run's, a photo's, or left by a run that never
// ended) and is never written over.
bool FramesOnDisk(const CString& folder, const CString& name) {
    bool frame = false;
    for (CFindFile find(folder + name + L"_*.jpg"); find.Found() && !frame; find.Next()) {
        const CString file(find.Data().cFileName);
        const int digits = file.GetLength() - name.GetLength() - 5;
        if (digits < 1 || file.Left(name.GetLength()).CompareNoCase(name) != 0 ||
            file.Right(4).CompareNoCase(L".jpg") != 0)
            continue;
        frame = true;
        for (int i = 0; i < digits && frame; ++i) frame = iswdigit(file[name.GetLength() + 1 + i]) != 0;
    }
    return frame;
}

// The name of the kernel object that holds a frame name in folder for one
// renderer, in any process of the session: the folder by a hash of its
// upper-cased path, the name upper-cased (file names ignore letter case).
CString HoldName(const CString& folder, const CString& name) {
    CString upperFolder(folder), upperName(name);
    upperFolder.MakeUpper();
    upperName.MakeUpper();
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (int i = 0; i < upperFolder.GetLength(); ++i) {
        hash ^= static_cast<unsigned short>(upperFolder[i]);
        hash *= 1099511628211ull;
    }
    CString hold;
    hold.Format(L"Local\\Zelvio.SlideFrames.%08lX%08lX.%s", static_cast<unsigned long>(hash >> 32),
                static_cast<unsigned long>(hash & 0xFFFFFFFFu), upperName.GetString());
    return hold;
}

// A black picture of the size, for a photo that did not load.
HBITMAP BlackPicture(int width, int height) {
    CBitmap bitmap;
    // Detach hands the bitmap to the caller, who has to delete it; otherwise it would go with the
    // local object.
    return bitmap.CreateDIB32(width, height) ? static_cast<HBITMAP>(bitmap.Detach()) : nullptr;
}

}  // namespace

CImageSpecific::CImageSpecific() = default;

CImageSpecific::~CImageSpecific() = default;

int CImageSpecific::Random() {
    // The C run-time's generator, kept per renderer.
    m_random = m_random * 214013u + 2531011u;
    return static_cast<int>((m_random >> 16) & 0x7FFF);
}

void CImageSpecific::SetOutputFolder(LPCWSTR folder) { m_strFolder = folder; }

CString CImageSpecific::ReserveName(const CString& baseName) {
    CString folder(m_strFolder);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
    CString candidate = baseName;
    // The name is this renderer's while it holds the name's kernel object: a
    // renderer of this process or of another one that asks for it finds the
    // object there and takes the next name, and the system lets it go with the
    // renderer, or with its process however that ends.
    for (int n = 2; n < 100000; ++n) {
        if (!FramesOnDisk(folder, candidate)) {
            SetLastError(ERROR_SUCCESS);
            CKernelHandle hold(CreateEventW(nullptr, TRUE, FALSE, HoldName(folder, candidate)));
            if (hold && GetLastError() != ERROR_ALREADY_EXISTS) {
                m_nameHolds.push_back(std::move(hold));
                return candidate;
            }
        }
        candidate.Format(L"%s_%d", baseName.GetString(), n);
    }
    return candidate;
}

BOOL CImageSpecific::MakeSlideshow(std::vector<CString>& frames, const std::vector<CString>& photos, int effect,
                                   int width, int height, int seconds, BOOL keepAspect) {
    m_nWidth = width;
    m_nHeight = height;
    if (photos.size() < 2 || width < 1 || height < 1) return FALSE;
    // The seconds are shared out among the transitions: at a rate of 24, two seconds and three
    // photos give 24 frames for each of the two.
    const int count = m_nFrameRate * seconds / static_cast<int>(photos.size() - 1);

    auto load = [&](const CString& path) {
        HBITMAP picture = LoadImageBitmap(path, width, height, keepAspect != FALSE, RGB(0, 0, 0), false);
        return picture ? picture : BlackPicture(width, height);
    };
    CBitmap first(load(photos[0]));
    for (size_t i = 0; i + 1 < photos.size(); ++i) {
        if (IsCancelled()) return FALSE;
        CBitmap second(load(photos[i + 1]));
        // The failed pair leaves nothing in m_frames, but the transitions finished before it stay
        // in frames for the caller to use or delete.
        if (!MakeTransition(first, second, effect, count, photos[i])) return FALSE;
        // Every transition's frames are reported, so none is left unknown on disk.
        frames.insert(frames.end(), m_frames.begin(), m_frames.end());
        // The second picture becomes the next pair's first, so no photo is loaded twice.
        first = std::move(second);
    }
    return TRUE;
}

BOOL CImageSpecific::MakeTransition(HBITMAP from, HBITMAP to, int effect, int frames, CString sourcePath) {
    // Numbers restart at 0 for each transition; the newly reserved name keeps its files apart from
    // the previous ones.
    m_nFrameNo = 0;
    m_frames.clear();
    m_strName = ReserveName(BaseName(sourcePath));
    // Fewer than two frames leave no room for an effect: the two photos only.
    m_nFrames = frames < 2 ? 2 : frames;
    if (m_nWidth < 1 || m_nHeight < 1) {
        BITMAP info = {};
        if (!from || GetObjectW(from, sizeof(info), &info) != sizeof(info)) return FALSE;
        m_nWidth = info.bmWidth;
        // The height of a bitmap may be negative, where the sign only tells the row order.
        m_nHeight = abs(info.bmHeight);
    }
    SCanvas canvas(m_nWidth, m_nHeight, m_nFrames, from, to);
    if (!canvas.Ready()) return FALSE;

    SaveFrame(canvas.from, m_nFrameNo++);
    bool done = effect >= 0 && effect < g_transitionEffectCount && !IsCancelled();
    if (done && frames >= 2) {
        Sleep(1);
        done = RunEffect(effect, canvas);
    }
    if (done) SaveFrame(canvas.to, m_nFrameNo++);
    // Asked once more because SaveFrame skips its work silently after a cancel, which could leave
    // the closing picture out of a transition reported as done.
    if (!done || IsCancelled()) {
        DiscardFrames();
        return FALSE;
    }
    return TRUE;
}

void CImageSpecific::DiscardFrames() {
    for (const CString& path : m_frames) DeleteFileW(path);
    m_frames.clear();
}

bool CImageSpecific::RunEffect(int effect, SCanvas& c) {
    switch (effect) {
    case EFFECT_IN_CIRCLE: return CircleIn(c);
    case EFFECT_OUT_CIRCLE: return CircleOut(c);
    case EFFECT_MASCO: return Mosaic(c);
    case EFFECT_MOVE_LEFT: return MoveLeft(c);
    case EFFECT_MOVE_RIGHT: return MoveRight(c);
    case EFFECT_MOVE_UP: return MoveUp(c);
    case EFFECT_MOVE_DOWN: return MoveDown(c);
    case EFFECT_SHUTTER_VERT: return ShutterVert(c);
    case EFFECT_SHUTTER_HORI: return ShutterHori(c);
    case EFFECT_FADE_IN_OUT: return FadeInOut(c);
    case EFFECT_DEASIL: return Deasil(c);
    case EFFECT_ANTI_CLOCK_WISE: return AntiClockWise(c);
    default: return false;
    }
}

// Captures the current step and tells the effect whether to go on. The second test catches a
// cancel that came during the save or the pause, before the effect draws another step.
bool CImageSpecific::NextFrame(SCanvas& c) {
    if (IsCancelled()) return false;
    CaptureFrame(c.work.dc, 0, 0, c.w, c.h, m_nFrameNo++);
    Sleep(1);
    return !IsCancelled();
}

void CImageSpecific::SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) {
    CString path(folder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\') path += L'\\';
    CString file;
    file.Format(L"%s_%d.jpg", name.GetString(), number);
    path += file;
    // A frame that could not be written is not listed: nobody waits for it.
    if (SaveJpegFile(bitmap, path)) m_frames.push_back(path);
}

void CImageSpecific::SaveFrame(HBITMAP bitmap, int number) {
    if (IsCancelled()) return;
    SaveFrameFile(bitmap, m_strFolder, m_strName, number);
}

void CImageSpecific::CaptureFrame(HDC dc, int x, int y, int width, int height, int number) {
    // One bitmap of the size serves every capture: a fresh one a frame costs
    // more than the copy itself.
    if (m_capture.GetSize() != CSize(width, height) && !m_capture.CreateDIB32(width, height)) return;
    {
        CMemDC copy(dc);
        CSelectObject select(copy, m_capture);
        ::BitBlt(copy, 0, 0, width, height, dc, x, y, SRCCOPY);
    }
    // The block above has ended, so m_capture is no longer selected into a DC when it is handed to
    // the save step; GDI lets a bitmap be selected into one memory DC at a time.
    SaveFrame(m_capture, number);
}
