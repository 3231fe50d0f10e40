/*
 * Turns a list of photos into numbered JPEG frames, one transition for each pair of neighbours.
 * MakeSlideshow loads the pictures and calls MakeTransition, which saves the first picture, runs
 * the effect on a canvas and saves the second. Between them the effect calls NextFrame after its
 * steps, which captures the working surface and passes it on until SaveFrameFile writes it and
 * notes its path in m_frames. A cancelled transition deletes the files it noted. The list of held
 * names is shared by the renderers of the process, so that two live ones do not write to the same
 * file.
 */
#include "media/TransitionRenderer.h"

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "framework/Lock.h"
#include "media/ImageLoader.h"
#include "media/TransitionCanvas.h"
#include "media/TransitionEffects.h"

namespace {

// Base names held by the live renderers of the process, compared without regard
// to case as the file system does.
CCriticalSection& NamesLock() {
    static CCriticalSection lock;
    return lock;
}
std::vector<CString>& HeldNames() {
    static std::vector<CString> names;
    return names;
}

// The caller holds NamesLock, as this walks the shared list.
bool IsHeld(const CString& name) {
    for (const CString& held : HeldNames())
        if (held.CompareNoCase(name) == 0) return true;
    return false;
}

// The text after the last backslash, up to its last dot.
CString BaseName(const CString& path) {
    // Without a backslash ReverseFind gives -1, so the text is taken from position 0. A file
    // called a.b.jpg yields "a.b".
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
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

// Gives the reserved names back, after which another renderer may take them and write over files
// of the same name. Until then they stay held, even when a transition failed.
CImageSpecific::~CImageSpecific() {
    CLockGuard guard(NamesLock());
    std::vector<CString>& held = HeldNames();
    for (const CString& mine : m_reservedNames) {
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i] == mine) {
                held.erase(held.begin() + static_cast<ptrdiff_t>(i));
                break;
            }
        }
    }
}

int CImageSpecific::Random() {
    // The C run-time's generator, kept per renderer.
    m_random = m_random * 214013u + 2531011u;
    return static_cast<int>((m_random >> 16) & 0x7FFF);
}

void CImageSpecific::SetOutputFolder(LPCWSTR folder) { m_strFolder = folder; }

CString CImageSpecific::ReserveName(const CString& baseName) {
    // The lock covers both the search and the entry, so two threads cannot pick the same name. For
    // a held "a" the next candidates are "a_2" and "a_3".
    CLockGuard guard(NamesLock());
    CString candidate = baseName;
    for (int n = 2; IsHeld(candidate); ++n) candidate.Format(L"%s_%d", baseName.GetString(), n);
    HeldNames().push_back(candidate);
    m_reservedNames.push_back(candidate);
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
    // The empty test comes first, as there is no last character to look at in an empty folder.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\') path += L'\\';
    CString file;
    file.Format(L"%s_%d.jpg", name.GetString(), number);
    path += file;
    SaveJpegFile(bitmap, path);
    m_frames.push_back(path);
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
