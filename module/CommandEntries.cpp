// The entries of the command table, in table order (the order decides which of
// two equal names a lookup finds: "PlayProgress" and "MediaTime" stand twice and
// their second entries are never reached by name). The last two hold the
// slideshow's "IncludeTitle" and "IncludeCredits" boxes, so that the merge
// dialog's boxes, under the skin's own names, and the slideshow's keep their
// states apart.
#include "module/AppModuleZelvio.h"
#include "module/CommandTable.h"

namespace {
// SetEnabled compares this flag with the new one and returns early when they match, so enabling an
// entry that starts On queues no pending name.
constexpr BOOL On = TRUE;    // starts enabled
// Off sets only the stored flag. Execute does not look at it, so "Title", which starts Off, still
// reaches its handler when executed.
constexpr BOOL Off = FALSE;  // starts disabled
using M = CAppModuleZelvio;
}  // namespace

// Fills SCommandEntry by position, so a change in the order of its fields has to be made here too.
// The text literal is copied into the entry's own array and must fit in kCommandTextChars units
// with its terminator, or the build fails. The value starts at 0 for every entry: the first
// SetValue(L"Crop", 1, TRUE) is therefore a change and queues "Crop,", while setting 0 on a fresh
// entry queues nothing.
#define ZELVIO_COMMAND(name, enabled, text, handler) {name, {0, 0, 0}, enabled, 0, text, handler}

// A null handler makes FindCommand with withHandler skip the entry, so Execute(L"Close") answers
// E_NOTIMPL while the state setters still find it. The first lookup by name builds an index from
// these names once, so they must stay fixed afterwards. Lookup for "playprogress" takes the names
// of 12 units in table order and returns index 8, not the later entry at 66; moving the later one
// ahead would leave Execute on the entry with the handler but send the setters to the other. A
// name must hold no comma, because the pending list is split at commas and such a name would never
// be found there whole.
SCommandEntry g_commandTable[] = {
    ZELVIO_COMMAND(L"Close", On, L"", nullptr),
    ZELVIO_COMMAND(L"Cancel", On, L"", nullptr),
    ZELVIO_COMMAND(L"Play", On, L"", &M::OnPlay),
    ZELVIO_COMMAND(L"Stop", On, L"", &M::OnStop),
    ZELVIO_COMMAND(L"Mute", On, L"", &M::OnMute),
    ZELVIO_COMMAND(L"Crop", On, L"", &M::OnEffectsPanel),
    ZELVIO_COMMAND(L"Watermark", On, L"", &M::OnEffectsPanel),
    ZELVIO_COMMAND(L"BtnSubtitle", On, L"", &M::OnEffectsPanel),
    ZELVIO_COMMAND(L"PlayProgress", On, L"", &M::OnPlayProgress),
    ZELVIO_COMMAND(L"BtnOK", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnCancel", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnEnableSubtitle", On, L"", &M::OnEnableSubtitle),
    ZELVIO_COMMAND(L"LabEnableSubtitle", On, L"", &M::OnEnableSubtitle),
    ZELVIO_COMMAND(L"EdtSubtitle", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnSubtitleBrowse", On, L"", &M::OnSubtitleBrowse),
    ZELVIO_COMMAND(L"VertPosProgress", On, L"", &M::OnVertPosProgress),
    ZELVIO_COMMAND(L"SubtitleVertPos", On, L"", nullptr),
    ZELVIO_COMMAND(L"LabVPos", Off, L"", nullptr),
    ZELVIO_COMMAND(L"AddTextLab", Off, L"", nullptr),
    ZELVIO_COMMAND(L"HorzPosLab", Off, L"", nullptr),
    ZELVIO_COMMAND(L"VertPosLab", Off, L"", nullptr),
    ZELVIO_COMMAND(L"OperateTip", Off, L"", nullptr),
    ZELVIO_COMMAND(L"HorzPos", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"VertPos", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"SubTitle", On, L"", &M::OnEditText),
    ZELVIO_COMMAND(L"Title", Off, L"", &M::OnTitle),
    ZELVIO_COMMAND(L"Duration", Off, L"", &M::OnDuration),
    ZELVIO_COMMAND(L"VSLable", Off, L"", nullptr),
    ZELVIO_COMMAND(L"VideoSize", Off, L"", &M::OnVideoSize),
    ZELVIO_COMMAND(L"CropAreaSize", Off, L"", nullptr),
    ZELVIO_COMMAND(L"PosOfCropArea", Off, L"", nullptr),
    ZELVIO_COMMAND(L"LeftMargin", Off, L"", nullptr),
    ZELVIO_COMMAND(L"TopMargin", Off, L"", nullptr),
    ZELVIO_COMMAND(L"Frequently", Off, L"", nullptr),
    ZELVIO_COMMAND(L"CropWidth", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"CropHeight", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"CropLeft", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"CropTop", Off, L"0", &M::OnEditText),
    ZELVIO_COMMAND(L"CmbGeneralsSize", On, L"", &M::OnGeneralsSize),
    ZELVIO_COMMAND(L"CropSize", Off, L"", &M::OnCropSize),
    ZELVIO_COMMAND(L"CropPos", Off, L"", &M::OnCropPos),
    ZELVIO_COMMAND(L"WatermarkPos", Off, L"", &M::OnWatermarkPos),
    ZELVIO_COMMAND(L"EnableCtrl", Off, L"", &M::OnEnableCtrl),
    ZELVIO_COMMAND(L"Restore", On, L"", &M::OnRestore),
    ZELVIO_COMMAND(L"KeepAspect", On, L"", &M::OnKeepAspect),
    ZELVIO_COMMAND(L"BeginClip", On, L"", nullptr),
    ZELVIO_COMMAND(L"EndClip", On, L"", nullptr),
    ZELVIO_COMMAND(L"NewClip", On, L"", nullptr),
    ZELVIO_COMMAND(L"EnableClip", On, L"", &M::OnEnableClip),
    ZELVIO_COMMAND(L"CloseMD", On, L"", nullptr),
    ZELVIO_COMMAND(L"CancelMD", On, L"", nullptr),
    ZELVIO_COMMAND(L"CreateMovie", On, L"", nullptr),
    ZELVIO_COMMAND(L"MergeListView", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnAddMedias", On, L"", nullptr),
    ZELVIO_COMMAND(L"IncludeTitle", On, L"", nullptr),
    ZELVIO_COMMAND(L"IncludeCredits", On, L"", nullptr),
    ZELVIO_COMMAND(L"VantorCredit", On, L"", nullptr),
    ZELVIO_COMMAND(L"MovieTitle", On, L"", nullptr),
    ZELVIO_COMMAND(L"MovieCredits", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnMoveUp", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnMoveDown", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnClear", On, L"", nullptr),
    ZELVIO_COMMAND(L"PlayProgressMM", Off, L"", nullptr),
    ZELVIO_COMMAND(L"PlayPause", On, L"", nullptr),
    ZELVIO_COMMAND(L"StopPlay", On, L"", nullptr),
    ZELVIO_COMMAND(L"MediaTime", Off, L"", nullptr),
    ZELVIO_COMMAND(L"PlayProgress", On, L"", nullptr),
    ZELVIO_COMMAND(L"ChkRandom", On, L"", nullptr),
    ZELVIO_COMMAND(L"ChkAddMusic", On, L"", nullptr),
    ZELVIO_COMMAND(L"BtnAddMusic", On, L"", nullptr),
    ZELVIO_COMMAND(L"EdtBkMusic", On, L"", nullptr),
    ZELVIO_COMMAND(L"LabRandom", On, L"", nullptr),
    ZELVIO_COMMAND(L"PlayPhotos", On, L"", nullptr),
    ZELVIO_COMMAND(L"StopPhotos", On, L"", nullptr),
    ZELVIO_COMMAND(L"MediaTime", Off, L"", nullptr),
    ZELVIO_COMMAND(L"PlayProgressSS", On, L"", nullptr),
    ZELVIO_COMMAND(L"MakeRingPlay", On, L"", nullptr),
    ZELVIO_COMMAND(L"ClipPlay", On, L"", nullptr),
    ZELVIO_COMMAND(L"MakeRingStop", On, L"", nullptr),
    ZELVIO_COMMAND(L"PlayTitle", On, L"", nullptr),
    ZELVIO_COMMAND(L"MakeRingDiaDuration", On, L"", nullptr),
    ZELVIO_COMMAND(L"Fadein", On, L"", nullptr),
    ZELVIO_COMMAND(L"Fadeout", On, L"", nullptr),
    ZELVIO_COMMAND(L"ComboFadein", On, L"", nullptr),
    ZELVIO_COMMAND(L"ComboFadeout", On, L"", nullptr),
    ZELVIO_COMMAND(L"MakeRingPlayProgress", On, L"", &M::OnMakeRingPlayProgress),
    ZELVIO_COMMAND(L"StartPoint", On, L"", nullptr),
    ZELVIO_COMMAND(L"EndPoint", Off, L"", nullptr),
    ZELVIO_COMMAND(L"IncludeTitleSS", On, L"", nullptr),
    ZELVIO_COMMAND(L"IncludeCreditsSS", On, L"", nullptr),
};

#undef ZELVIO_COMMAND

// Stands after the table because sizeof needs the finished array. Files that see only the header's
// declaration, which has no bound, cannot work out the size and loop up to this count instead. It
// is an int to match FindCommand's indices, where -1 means none.
const int g_commandCount = static_cast<int>(sizeof(g_commandTable) / sizeof(g_commandTable[0]));
// Adding or dropping an entry stops the build until this number is changed as well. With 90
// entries the valid indices run from 0 to 89, "IncludeCreditsSS" being the last. A changed order
// passes unnoticed.
static_assert(sizeof(g_commandTable) / sizeof(g_commandTable[0]) == 90, "the command table holds 90 entries");
