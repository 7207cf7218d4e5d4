// Resource ids shared by the resource script and the code.
#pragma once

// Main frame: menu, accelerators, toolbar, icon and document template string.
#define IDR_MAINFRAME           128

// Dialogs.
#define IDD_ABOUTBOX            100
#define IDD_FREESPACEBAR        128
#define IDD_PATHBAR             133

// Bitmaps (the toolbar strip is IDR_MAINFRAME).
#define IDB_LOGO                131
#define IDB_SETPATH             134
#define IDB_SETPATH_DISABLED    137
// The toolbar strip and the logo drawn at 150, 200 and 300 % for screens
// above 96 DPI (images/make_images.py).
#define IDB_TOOLBAR_150         201
#define IDB_TOOLBAR_200         202
#define IDB_TOOLBAR_300         203
#define IDB_LOGO_150            204
#define IDB_LOGO_200            205
#define IDB_LOGO_300            206

// Strings.
#define IDS_SETPATH_TIP         129
#define IDS_LOGO_TIP            130
#define IDS_WEB_ADDRESS         131

// Commands.
#define ID_UNIT_KB              137
#define ID_UNIT_MB              138
#define ID_UNIT_GB              139
#define ID_SCAN_ABORT           140
#define ID_SCAN_REFRESH         141

// Going up to the parent folder.
#define ID_GO_UP                150

// Copy, export and names beginning with a period.
#define ID_FILE_EXPORT          160
#define ID_VIEW_DOTNAMES        161

// Folders that cannot be read.
#define ID_VIEW_WARNUNREADABLE  162

// Folder sizes in the tree.
#define ID_VIEW_TREESIZES       163

// Sizes on disk.
#define ID_VIEW_SIZEONDISK      164

// The treemap, and the three views of the right pane.
#define ID_VIEW_TREEMAP         165
#define ID_VIEW_FOLDERS         166
#define ID_VIEW_LARGESTFILES    167
#define ID_VIEW_FILETYPES       168
#define ID_FILE_SAVESCAN        169
#define ID_FILE_OPENSCAN        170
#define IDC_TREEMAP             132
#define IDC_LARGESTFILES        133
#define IDC_FILETYPES           134

// Controls.
#define IDC_PATHCOMBO           1000
#define IDC_SETPATH             1001
#define IDC_FREESPACE           1003
#define IDC_LOGO                1004
#define IDC_WEBLINK             1056
#define IDC_MAILLINK            1057
#define IDC_DIRTREE             130
#define IDC_REPORT              131

// Framework command and string ids the program uses.
#define ID_FILE_NEW             57600
#define ID_FILE_OPEN            57601
#define ID_FILE_SAVE            57603
#define ID_EDIT_COPY            57634
#define ID_EDIT_CUT             57635
#define ID_EDIT_PASTE           57637
#define ID_EDIT_UNDO            57643
#define ID_APP_ABOUT            57664
#define ID_APP_EXIT             57665
#define ID_NEXT_PANE            57680
#define ID_PREV_PANE            57681
#define ID_VIEW_TOOLBAR         59392
#define ID_VIEW_STATUS_BAR      59393
#define IDS_APP_TITLE           57344
#define IDS_IDLEMESSAGE         57345

// Resource type of a toolbar description: version, button width and height,
// button count, then one command id per button (0 = separator), all 16-bit.
#define RT_TOOLBAR_DESC         241

#define TV_VERSION_MAJOR        1
#define TV_VERSION_MINOR        11
#define TV_VERSION_TEXT         "1.11"
