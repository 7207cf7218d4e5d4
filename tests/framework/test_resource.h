// Resource ids of the framework tests: all in the 30000s, clear of the program's.
#pragma once

// Ids come in blocks of ten, each block starting at a multiple of ten, so a block can gain members
// without running into the next one.
#define IDD_TEST_MODAL      30100
#define IDC_TEST_EDIT       30101
#define IDC_TEST_END7       30102
#define IDD_TEST_BAR        30110
#define IDC_TEST_BARBUTTON  30111
#define IDC_TEST_BARCHECK   30112
#define IDC_TEST_BARSTATIC  30113

#define IDB_TEST_NORMAL     30120
#define IDB_TEST_PRESSED    30121
#define IDB_TEST_FOCUS      30122
#define IDB_TEST_DISABLED   30123

#define IDR_TEST_TOOLBAR    30130

// These five command ids are consecutive, 30140 through 30144.
#define ID_TEST_ONE         30140
#define ID_TEST_TWO         30141
#define ID_TEST_THREE       30142
#define ID_TEST_NOHANDLER   30143
#define ID_TEST_NOSTRING    30144

#define IDR_TEST_FRAME      30150

#define IDD_TEST_FIT        30160
#define IDC_TEST_FIT_LABEL  30161
#define IDC_TEST_FIT_NEXT   30162
#define IDC_TEST_FIT_BUTTON 30163
#define IDC_TEST_FIT_BELOW  30164
#define IDC_TEST_FIT_WRAP   30165
#define IDC_TEST_FIT_CUT    30166
