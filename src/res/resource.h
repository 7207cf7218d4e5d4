// Resource ids shared by the resource script and the code.
#pragma once

#define IDR_MAINFRAME       128
#define IDS_APP_TITLE       57344 // AFX_IDS_APP_TITLE

#define TV_VERSION_MAJOR    1
#define TV_VERSION_MINOR    11
#define TV_VERSION_TEXT     "1.11"
