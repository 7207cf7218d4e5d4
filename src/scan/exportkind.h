// The walker's row kinds as the export library names them, for tvscan.exe and
// the program, which link both. The walker itself knows nothing of export.
#pragma once
#include "export/exportrow.h"
#include "scan/threaddata.h"

inline EExportRowKind ExportKindOf(ERowKind nKind)
{
    switch (nKind) {
    case RK_SEPARATOR: return ERK_SEPARATOR;
    case RK_SELECTED: return ERK_SELECTED;
    case RK_TOTAL: return ERK_TOTAL;
    case RK_SUBFOLDER: break;
    }
    return ERK_SUBFOLDER;
}
