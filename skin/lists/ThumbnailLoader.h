// The pictures of a list's items, decoded off the user-interface thread.
//
// CItemThumbnail is an item's picture: the item asks it for the bitmap to draw
// each time it paints, and draws its placeholder while there is none. Given the
// list's CThumbnailLoader, the picture is queued and decoded at item size by
// one of the loader's worker threads; the requests of the latest paint go
// first, so the items on screen get their pictures before those scrolled away,
// and the pictures of the next page, asked for ahead, come last.
// A worker hands its pixels back through the loader's shared block and posts
// WM_ODL_THUMBNAILS_READY to the list's window, whose handler calls Deliver:
// there, on the user-interface thread, the bitmap is made and, when pictures
// came, the list repainted. Bitmaps are made, selected and deleted on that
// thread only.
//
// An item may go at any time: the workers hold only a weak reference to its
// picture, skip a job whose picture is gone and drop a result nobody wants.
// Stop (also on destruction) ends the workers as every worker of the module
// ends: stop flag, at most 100 ms of waiting while serving sent messages, and a
// thread still decoding then ends on its own, touching only the shared block it
// owns a share of. The workers are module threads (framework/ModuleThread.h):
// the module stays loaded until the last of them has ended, whenever the host
// frees it. Besides that block they use only the image loader, which keeps no
// state, and GDI+, which stays up for the process.
//
// Without a loader (an item drawn outside a list), or when its workers cannot
// run, the picture is loaded on the spot. A picture that failed to load keeps
// the placeholder. A failure may pass (memory, a file still being written), so
// the picture is tried again when the person looks at it again kRetryMs after
// the failure, then after twice as long, then four times, kMaxRetries times in
// all; the repaint that the loader's own delivery brings is no look of the
// person's. Whenever a failed picture is drawn its file is looked at (off this
// thread: a file on a share that dropped may take a long time to answer), and
// a file that changed since (a snapshot written late) is decoded at once.
// Nothing on the user-interface thread waits on a file, except the load on the
// spot without workers. A notice the window's queue refused is sent again with
// the next picture, or after kNoticeRetryMs when no other picture is coming.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GdiObject.h"
#include "framework/KernelHandle.h"
#include "framework/String.h"

// Posted to the loader's window when decoded pictures wait; no parameters.
constexpr UINT WM_ODL_THUMBNAILS_READY = WM_APP + 2300;

class CThumbnailLoader;

// What an item's picture is doing; user-interface thread only.
struct SThumbnailSlot {
    enum class EState { Empty, Loading, Ready, Failed };
    // Who drew a failed picture while its file was being looked at.
    enum class ELook { None, OwnRepaint, Person };
    EState state = EState::Empty;
    CString path;
    int width = 0, height = 0;
    unsigned serial = 0;  // of the latest request; older results are dropped
    ULONGLONG stamp = 0;  // the file's size and time as a worker read it for the last load
    int failures = 0;  // failed loads in a row of the file as stamped
    ULONGLONG retryAt = 0;  // the loader's clock from which a look again loads it again
    bool checking = false;  // Failed: a worker is looking at its file
    ELook lookedAgain = ELook::None;  // drawn meanwhile: looked at again once that look is back
    CBitmap bitmap;
};

class CItemThumbnail {
public:
    using EState = SThumbnailSlot::EState;
    // A failed picture is tried again when the person looks at it this long
    // after its first failure, twice as long after the second, and so on, at
    // most kMaxRetries times while its file stays as it was.
    static constexpr ULONGLONG kRetryMs = 1000;
    static constexpr int kMaxRetries = 3;
    static ULONGLONG RetryWait(int failures);

    CItemThumbnail();
    CItemThumbnail(const CItemThumbnail&) = delete;
    CItemThumbnail& operator=(const CItemThumbnail&) = delete;

    // The bitmap to draw for path at width x height, or NULL while it loads, when
    // it failed or when path is empty (the caller draws its placeholder). A new
    // path or size drops the old picture.
    HBITMAP Get(CThumbnailLoader* loader, const CString& path, int width, int height);
    // Queues the picture behind those on screen, without a loader nothing.
    void Prefetch(CThumbnailLoader* loader, const CString& path, int width, int height);
    // Drops the picture; the next Get loads it again.
    void Reset();

    EState State() const { return m_slot->state; }
    const CBitmap& Bitmap() const { return m_slot->bitmap; }

private:
    HBITMAP Fetch(CThumbnailLoader* loader, const CString& path, int width, int height, bool onScreen);

    std::shared_ptr<SThumbnailSlot> m_slot;
};

class CThumbnailLoader {
public:
    explicit CThumbnailLoader(int threads = 2);
    ~CThumbnailLoader();
    CThumbnailLoader(const CThumbnailLoader&) = delete;
    CThumbnailLoader& operator=(const CThumbnailLoader&) = delete;

    // The window told of finished pictures; the workers start with the first
    // request made while there is one.
    void SetWindow(HWND window);
    // A paint begins: the requests made from now on go before older ones.
    void BeginPass();
    // The paint under way is the one that pictures put in by Deliver brought.
    bool OwnRepaint() const { return m_bOwnPass; }
    // Queues the slot's picture (path, size and serial as the slot holds them)
    // in the current pass; a job of the slot still queued takes the new picture.
    // ahead: behind every pass, for a picture not yet on screen. False, queueing
    // nothing, when there is no window or no worker could start.
    bool Request(const std::shared_ptr<SThumbnailSlot>& slot, bool ahead = false);
    // Queues a look at a failed picture's file in the current pass: decoded when
    // its stamp is no longer the slot's, else answered as unchanged.
    bool Check(const std::shared_ptr<SThumbnailSlot>& slot);
    // A failed picture is drawn; person: in a paint that is not the loader's
    // own repaint. Asks for it again when the person looks after the wait, else
    // for a look at its file; once a look under way is back when one is. False
    // when no worker could take what it asked for.
    bool LookAtFailure(const std::shared_ptr<SThumbnailSlot>& slot, bool person);
    // Moves the slot's queued job, if any, to the current pass.
    void Touch(const std::shared_ptr<SThumbnailSlot>& slot);
    // Puts the decoded pictures into the slots still there and notes the
    // failures; how many slots got a picture (a failure changes nothing the
    // list shows: the placeholder stays).
    int Deliver();
    // Requests and checks not yet delivered (queued, under way or waiting).
    int Pending() const;
    // Tests put a decoder of their own in place of the image loader (NULL puts
    // it back): called on a worker thread, it fills width x height pixels.
    using DecodeFn = bool (*)(const CString& path, int width, int height, std::vector<uint32_t>& pixels);
    static void SetDecodeHook(DecodeFn decode);
    // ... a clock in milliseconds in place of GetTickCount64 (the retry's), and
    // a way of posting the notice that may refuse it (on a worker thread).
    using ClockFn = ULONGLONG (*)();
    static void SetClockHook(ClockFn clock);
    using NoticeFn = BOOL (*)(HWND window, UINT message);
    static void SetNoticeHook(NoticeFn notice);
    // ... and a file's stamp in place of its size and time (on a worker thread;
    // 0 for no file).
    using StampFn = ULONGLONG (*)(const CString& path);
    static void SetStampHook(StampFn stamp);
    static ULONGLONG Now();

    // How long a worker with nothing to decode waits before it sends a refused
    // notice again.
    static constexpr DWORD kNoticeRetryMs = 50;

    // Drops the queue and ends the workers (see above). Requests made later
    // start new workers; pictures still loading then are not asked for again,
    // so a list stops its loader only when its items are gone.
    void Stop();

    struct SShared;

private:
    bool StartWorkers();
    bool Queue(const std::shared_ptr<SThumbnailSlot>& slot, bool ahead, bool check);

    int m_nThreads;
    unsigned m_nPass = 1;  // 0 is the pass of the pictures asked for ahead
    bool m_bDelivered = false;  // Deliver put pictures in since the last pass began
    bool m_bOwnPass = false;
    HWND m_hWnd = nullptr;
    std::shared_ptr<SShared> m_shared;
    std::vector<CKernelHandle> m_threads;
};
