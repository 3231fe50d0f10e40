// The clip dialog's clip segments: new clips, begins and ends from the playback
// position, the scrap list's items (each names its segment by id), thumbnails,
// and what OK, Cancel and Close leave in the record.
#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "dialogs/CloseButtons.h"
#include "dialogs/clip/ClipSegments.h"
#include "dialogs/clip/DlgClip.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"

namespace {
// Case is ignored and the comparison is ordinal, so the user's locale can't change which command
// matches; a NULL name matches nothing.
bool NameIs(LPCWSTR name, LPCWSTR expected) {
    return name && CompareStringOrdinal(name, -1, expected, -1, TRUE) == CSTR_EQUAL;
}

// Gives nullptr for a null item and for an item of another kind, so each caller tests the result
// before using it.
CScrapItem* AsScrapItem(IOwnerDrawListItem* item) { return dynamic_cast<CScrapItem*>(item); }
}  // namespace

// The entry stays null when the record holds none for this file and title; AddClip passes that
// null pointer on and relies on it being set afterwards.
void CDlgClip::FindCurrentEntry() {
    m_pCurEntry = m_pClipInfo ? FindClipEntry(*m_pClipInfo, m_nTitle, m_strFile) : nullptr;
    m_nSegCountAtInit = m_pCurEntry ? static_cast<int>(m_pCurEntry->m_segments.size()) : 0;
}

// The index is checked against the entry at each call, so a stale selection gives nullptr. The
// pointer leads into the segment container: fetch it again after a clip is added or erased, as
// SetClipBegin does after AddClip.
SClipSegment* CDlgClip::SelectedSegment() const {
    if (!m_pCurEntry || m_nSelClip < 0 || m_nSelClip >= static_cast<int>(m_pCurEntry->m_segments.size()))
        return nullptr;
    return &m_pCurEntry->m_segments[static_cast<size_t>(m_nSelClip)];
}

// List positions and segment indexes are separate numberings; the id is what links an item to its
// segment. Gives -1 without a list or a match.
int CDlgClip::ListPositionOf(int segmentId) const {
    if (!m_pScrapList) return -1;
    for (int i = 0; i < m_pScrapList->GetCount(); ++i) {
        CScrapItem* item = AsScrapItem(m_pScrapList->GetItem(i));
        if (item && item->m_nId == segmentId) return i;
    }
    return -1;
}

// The end is summed in double, so a large begin plus length can't wrap. With media of 200 seconds,
// a begin of 30 and a length of 60 give 15 and 45 percent; a length of 0 gives the begin's
// percentage twice.
int CDlgClip::PackedValue(const SClipSegment& segment, int positionPercent) const {
    return PackProgressValue(PercentOfTime(segment.m_nBegin),
                             PercentOfTime(static_cast<double>(segment.m_nBegin) + segment.m_nLength), positionPercent);
}

void CDlgClip::AddClip() {
    // Without a length no clip can be completed, nor shown on the slider.
    if (!m_pClipInfo || !(KnownLength() > 0.0)) return;
    // Clips are kept in whole seconds: a position of 12.9 begins the clip at 12.
    const UINT32 begin = static_cast<UINT32>(m_player.GetPosition());
    m_nSelClip = AddClipSegment(*m_pClipInfo, m_pCurEntry, m_nTitle, m_strFile, begin);
    SClipSegment& segment = m_pCurEntry->m_segments[static_cast<size_t>(m_nSelClip)];
    int position = -1;
    if (m_pScrapList) {
        // The item carries just the segment's id, not a pointer, so it stays valid when the
        // segments move in memory.
        position = m_pScrapList->AddItem(new CScrapItem(segment.m_nId), TRUE);
        UpdateClipItem(position, &segment, FALSE);
        m_pScrapList->SelectAll(FALSE);
        m_pScrapList->SetSelected(position, TRUE);
    }
    EnableClipCommands();
    m_rcBegin = m_markers.BeginAtTime(segment.m_nBegin, KnownLength());
    // The end marker waits at its home, where PlaceMarkers also puts it for a clip whose length is
    // 0.
    m_rcEnd = m_markers.endHome;
    Invalidate(TRUE);
}

// "BeginClip" needs no selection because SetClipBegin makes a clip when there is none; "EndClip"
// needs a selected one to end.
void CDlgClip::EnableClipCommands() {
    const bool playing = m_player.IsPlaying() && KnownLength() > 0.0;
    RefreshEnabled(L"BeginClip", playing);
    RefreshEnabled(L"EndClip", playing && SelectedSegment() != nullptr);
}

void CDlgClip::SetClipBegin() { SetClipBegin(static_cast<UINT32>(m_player.GetPosition())); }

bool CDlgClip::SetClipBegin(UINT32 pos) {
    // Tested before AddClip, so a position of 0 can't leave a new clip behind.
    if (pos == 0) return false;
    // AddClip begins the clip at the player's position, which may differ from pos after a marker
    // drag; MoveClipBegin then applies pos. If AddClip makes nothing, SelectedSegment is null and
    // the call fails.
    if (m_nSelClip == -1) AddClip();
    SClipSegment* segment = SelectedSegment();
    // A begin at or past the end is refused.
    if (!segment || !MoveClipBegin(*segment, pos)) return false;
    m_rcBegin = m_markers.BeginAtTime(segment->m_nBegin, KnownLength());
    // A clip with length 0 has no end to show, so the slider's packed value is left alone.
    if (segment->m_nLength) SetValue(L"PlayProgress", PackedValue(*segment, PercentOfTime(segment->m_nBegin)), TRUE, FALSE);
    const int position = ListPositionOf(segment->m_nId);
    if (position >= 0) UpdateClipItem(position, segment, FALSE);
    Invalidate(TRUE);
    return true;
}

void CDlgClip::SetClipEnd() {
    SClipSegment* segment = SelectedSegment();
    if (!segment) return;
    const double now = m_player.GetPosition();
    if (!SetClipEndAt(*segment, static_cast<UINT32>(now))) return;
    const int position = ListPositionOf(segment->m_nId);
    // The thumbnail shows the begin, so a new end changes the caption alone and asks for no
    // snapshot.
    if (position >= 0) UpdateClipItem(position, segment, TRUE);
    m_rcEnd = m_markers.EndAtTime(static_cast<double>(segment->m_nBegin) + segment->m_nLength, KnownLength());
    Invalidate(TRUE);
    SetValue(L"PlayProgress", PackedValue(*segment, PercentOfTime(now)), TRUE, FALSE);
}

// The slider gets the end itself as its play position, since SetBoundFromMarker may just have sent
// the player there and its own position may lag behind.
bool CDlgClip::SetClipEndTo(UINT32 end) {
    SClipSegment* segment = SelectedSegment();
    if (!segment || !MoveClipEnd(*segment, end)) return false;
    const int position = ListPositionOf(segment->m_nId);
    if (position >= 0) UpdateClipItem(position, segment, TRUE);
    m_rcEnd = m_markers.EndAtTime(end, KnownLength());
    Invalidate(TRUE);
    SetValue(L"PlayProgress", PackedValue(*segment, PercentOfTime(end)), TRUE, FALSE);
    return true;
}

void CDlgClip::PlaceMarkers() {
    SClipSegment* segment = SelectedSegment();
    if (!segment) return;
    const double length = KnownLength();
    m_rcBegin = m_markers.BeginAtTime(segment->m_nBegin, length);
    m_rcEnd = segment->m_nLength ? m_markers.EndAtTime(static_cast<double>(segment->m_nBegin) + segment->m_nLength, length)
                                 : m_markers.endHome;
    Invalidate(TRUE);
    SetValue(L"PlayProgress", PackedValue(*segment, PercentOfTime(m_player.GetPosition())), TRUE, FALSE);
}

void CDlgClip::UpdateClipItem(int listPosition, SClipSegment* segment, BOOL captionOnly) {
    if (!m_pScrapList || !segment) return;
    CScrapItem* item = AsScrapItem(m_pScrapList->GetItem(listPosition));
    if (!item) return;
    item->m_strCaption = FormatSeconds(static_cast<int>(segment->m_nLength));
    ::InvalidateRect(m_pScrapList->m_hWnd, nullptr, FALSE);
    if (captionOnly) return;
    // The picture the clip had shows another begin; one asked for before is not its picture either.
    segment->m_strThumbnail.Empty();
    // Erased before a new path is sought: if none is found, a late picture has no request to match
    // and is dropped.
    m_thumbnailsAsked.erase(segment->m_nId);
    const CString path = NextClipThumbnailPath();
    item->SetImagePath(path);
    if (path.IsEmpty()) return;  // no name for a picture: the clip goes without one
    m_thumbnailsAsked[segment->m_nId] = path;
    m_snapshotWorker.AddJob(segment->m_nId, m_strFile, path, static_cast<float>(segment->m_nBegin));
}

void CDlgClip::DeleteClip(int index) {
    if (!m_pScrapList) return;
    CScrapItem* item = AsScrapItem(m_pScrapList->GetItem(index));
    if (!item) return;
    // Looked up by id while the item is still in the list, because RemoveItem may end the item's
    // life.
    const int segment = SegmentIndexOf(m_pCurEntry, item->m_nId);
    m_pScrapList->RemoveItem(item);
    // Erasing shifts the indexes of later segments, so the old selection could name another clip.
    m_nSelClip = -1;
    if (segment >= 0) m_pCurEntry->m_segments.erase(m_pCurEntry->m_segments.begin() + segment);
    m_pScrapList->SelectAll(FALSE);
}

// Returns 1 for a command handled here and 0 for others.
int CDlgClip::Execute(int command, IOwnerDrawListItem* item, int) {
    switch (command) {
    case ODL_CMD_SCRAP_SELECT: {
        CScrapItem* scrap = AsScrapItem(item);
        m_nSelClip = scrap ? SegmentIndexOf(m_pCurEntry, scrap->m_nId) : -1;
        EnableClipCommands();
        PlaceMarkers();
        return 1;
    }
    // The markers stay where they are, as no clip is left to place them on.
    case ODL_CMD_DESELECT:
        m_nSelClip = -1;
        EnableClipCommands();
        return 1;
    case ODL_CMD_SCRAP_DELETE:
        if (item) DeleteClip(item->m_nIndex);
        m_nSelClip = -1;
        EnableClipCommands();
        return 1;
    default:
        return 0;
    }
}

// If a begin moves from 10 to 20 seconds, the clip's request changes from the first path to the
// second; the first picture then fails the comparison. A deleted clip's picture finds no segment.
LRESULT CDlgClip::OnSnapshotReady(WPARAM id, LPARAM path) {
    const CString file = path ? CString(reinterpret_cast<LPCWSTR>(path)) : CString();
    // Only the picture last asked for shows the clip's begin as it is now.
    const auto asked = m_thumbnailsAsked.find(static_cast<int>(id));
    const int index = SegmentIndexOf(m_pCurEntry, static_cast<int>(id));
    if (index >= 0 && asked != m_thumbnailsAsked.end() && !file.IsEmpty() && asked->second == file)
        m_pCurEntry->m_segments[static_cast<size_t>(index)].m_strThumbnail = file;
    if (m_pScrapList) ::InvalidateRect(m_pScrapList->m_hWnd, nullptr, FALSE);
    return 1;
}

void CDlgClip::CloseWithOk() {
    // The length of the media as last reported, else as the player learned it.
    const double duration = m_dDuration > 0.0 ? m_dDuration : m_player.GetDuration();
    // Done before StopPlayer, while the length is still at hand: clips left without an end need
    // it.
    if (m_pCurEntry && !m_pCurEntry->m_segments.empty()) CompleteOpenSegments(*m_pCurEntry, duration);
    StopPlayer();
    EndDialog(IDOK);
}

void CDlgClip::CloseWithCancel() {
    // The run's clips go once the run has ended (RunModal), as after any end but OK.
    StopPlayer();
    EndDialog(IDCANCEL);
}

// The boundary is an id rather than a count, because deleting clips during the run shifts indexes
// but leaves ids alone.
void CDlgClip::DropThisRunsClips() {
    if (m_pCurEntry && !m_pCurEntry->m_segments.empty()) DropRunSegments(*m_pCurEntry, m_nMaxIdAtOpen);
}

// "BeginClip" and "EndClip" go on to the base class after their work here, while "NewClip" and the
// close buttons end here with TRUE.
BOOL CDlgClip::OnSkinCommand(LPCWSTR name) {
    if (NameIs(name, L"BeginClip")) {
        SetClipBegin();
        return CSkinDialogInfo<CSkinDialogEx>::OnSkinCommand(name);
    }
    if (NameIs(name, L"EndClip")) {
        SetClipEnd();
        return CSkinDialogInfo<CSkinDialogEx>::OnSkinCommand(name);
    }
    if (NameIs(name, L"NewClip")) {
        AddClip();
        return TRUE;
    }
    if (RunCloseButton(name, [this] { CloseWithOk(); }, [this] { CloseWithCancel(); })) return TRUE;
    return CSkinDialogInfo<CSkinDialogEx>::OnSkinCommand(name);
}
