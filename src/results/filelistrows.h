// What the largest-files and the file-types panes share: their columns
// defined from a table, a row of texts appended, the kept folder they show,
// and the caption of a size column.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reportctrl/reportctrl.h"
#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"

struct FileListColumn {
    const wchar_t* pszCaption;
    UINT nFormat;
    int nWidth;
};

// The columns of a file list, in the table's order, each shown where it stands.
void DefineFileListColumns(CReportCtrl& list, const FileListColumn* pColumns, size_t nColumns);

// A row of texts; lParam tells the row's record apart after a sort. A row
// with a colour column is owner-drawn: its pane draws that cell itself.
void AppendFileListRow(CReportCtrl& list, const std::vector<std::wstring>& texts, LPARAM lParam,
                       int nColourColumn = -1, int nColour = -1);

// The lParam of an item; -1 when there is no such item.
LPARAM FileListRowParam(const CReportCtrl& list, int nItem);

// A size column's caption: "Size (MB)", or "On disk (MB)".
std::wstring SizeColumnCaption(bool bOnDisk, const std::wstring& unitName);

// The kept folder the map and the file panes show; pStore is null when no
// kept scan holds the folder shown (a scan runs, or it was aborted).
struct ShownKeptFolder {
    std::shared_ptr<CScanStore> pStore;
    std::shared_ptr<const CFolderFiles> pFiles; // the store's files by folder
    uint32_t nFolder = CScanStore::kNone;
    bool bOnDisk = false; // sizes on disk rather than logical sizes
};
