// The ids of the module's resources, shared by the resource scripts and the
// code that names them. Plain macros, so the resource compiler reads them too.
#pragma once

// Dialog templates (res/Dialogs.rc).
#define IDD_EFFECTS_DIALOG 1000
#define IDD_LAYER_DIALOG 1001
#define IDD_CLIP_DIALOG 1002
#define IDD_CHILD_PANEL 1003
#define IDD_MERGE_DIALOG 1007
#define IDD_TITLE_CREDIT 1008
#define IDD_OWNER_DRAW_LIST 1009
#define IDD_PLAY_WINDOW 1010
#define IDD_LOADED_FAILED 1012

// The ring-tone maker and its list's pop-up menus (over a row, elsewhere).
#define IDD_MAKE_RING_DIALOG 133
#define IDR_RING_POPUP_MENU 131
#define ID_RING_RENAME 32773
#define ID_RING_ADD 32775
#define ID_RING_DELETE 32776
#define ID_RING_CLEAR_ALL 32778
