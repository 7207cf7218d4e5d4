// One row of a folder's results as other programs receive it.
#pragma once
#include <windows.h>

#include <string>

// Which row a record is. A sub-folder may be called "Total" or "Selected
// folder", so a writer tells the summary rows apart by kind, never by name.
enum EExportRowKind {
    ERK_SUBFOLDER, // an immediate sub-folder of the folder shown
    ERK_SEPARATOR, // the separator row; its counters mean nothing
    ERK_SELECTED,  // "Selected folder": the files lying directly in the folder
    ERK_TOTAL,     // "Total": the column sums
};

struct ExportRow {
    std::wstring strName;
    EExportRowKind nKind = ERK_SUBFOLDER;
    DWORD nSubDirs = 0;
    DWORD nFiles = 0;
    ULONGLONG nBytes = 0; // exact, never rounded to the unit shown
    ULONGLONG nAllocBytes = 0; // on disk (allocation sizes), exact
};
