#include "scanstore/storerows.h"

std::vector<CStoreRow> StoreRows(const CScanStore& store, uint32_t nFolder)
{
    std::vector<CStoreRow> rows;
    const CScanStore::Folder& folder = store.GetFolder(nFolder);
    size_t nRows = 3; // the separator, "Selected folder" and the total
    for (uint32_t n = folder.nFirstChild; n != CScanStore::kNone; n = store.GetFolder(n).nNextSibling)
        ++nRows;
    rows.reserve(nRows);
    for (uint32_t n = folder.nFirstChild; n != CScanStore::kNone; n = store.GetFolder(n).nNextSibling) {
        const CScanStore::Folder& child = store.GetFolder(n);
        CStoreRow row;
        row.strName = store.FolderName(n);
        row.nSubDirs = child.nFoldersBelow;
        row.nFiles = child.nFilesBelow;
        row.nBytes = child.nBytesBelow;
        row.nAlloc = child.nAllocBelow;
        rows.push_back(std::move(row));
    }
    CStoreRow separator;
    separator.nKind = CStoreRow::kSeparator;
    rows.push_back(separator);
    CStoreRow selected;
    selected.nKind = CStoreRow::kSelected;
    store.OwnFiles(nFolder, selected.nFiles, selected.nBytes, selected.nAlloc);
    rows.push_back(selected);
    CStoreRow total;
    total.nKind = CStoreRow::kTotal;
    // As the walk counts it: the column's sum, the folders below each
    // sub-folder; the sub-folders themselves are not in it.
    for (const CStoreRow& row : rows)
        total.nSubDirs += row.nSubDirs;
    total.nFiles = folder.nFilesBelow;
    total.nBytes = folder.nBytesBelow;
    total.nAlloc = folder.nAllocBelow;
    rows.push_back(total);
    return rows;
}

bool StoreSubFolders(const CScanStore& store, uint32_t nFolder, std::vector<CStoreSubFolder>& subFolders)
{
    constexpr uint32_t kNotWhole = CScanStore::kLink | CScanStore::kUnreadable | CScanStore::kSubFoldersLeftOut;
    subFolders.clear();
    const CScanStore::Folder& folder = store.GetFolder(nFolder);
    if (folder.nFlags & kNotWhole)
        return false;
    for (uint32_t n = folder.nFirstChild; n != CScanStore::kNone; n = store.GetFolder(n).nNextSibling) {
        const CScanStore::Folder& child = store.GetFolder(n);
        CStoreSubFolder sub;
        sub.strName = store.FolderName(n);
        if (child.nFirstChild != CScanStore::kNone)
            sub.nHasSubFolders = CStoreSubFolder::kYes;
        else if (!(child.nFlags & kNotWhole))
            sub.nHasSubFolders = CStoreSubFolder::kNo;
        subFolders.push_back(std::move(sub));
    }
    return true;
}
