#include "scanjson/storejson.h"

#include <windows.h>

#include <vector>

#include "export/safewrite.h"
#include "scanjson/scanjsonwriter.h"
#include "scanstore/folderfiles.h"

namespace {

std::wstring ErrorText(const wchar_t* pszWhat, const std::wstring& path, DWORD dwError)
{
    return std::wstring(pszWhat) + L" " + path + L" (error " + std::to_wstring(dwError) + L")";
}

} // namespace

bool WriteStoreJson(const CScanStore& store, uint32_t nFolder, FILE* pFile, std::wstring& error,
                    const std::wstring& rootName, int64_t nTimestamp)
{
    if (nFolder >= store.FolderCount()) {
        error = L"No such folder in the scan";
        return false;
    }
    const CFolderFiles files(store);
    CScanJsonWriter writer(pFile, rootName.empty() ? store.FolderPath(nFolder) : rootName, nTimestamp);
    // Depth first with a heap stack: each entry is a store folder and, once
    // its entries are written, the order to end it.
    struct CStep {
        uint32_t nStored;
        uint32_t nWritten; // its index in the writer; kNone until it is begun
        uint32_t nParentWritten;
    };
    std::vector<CStep> pending{{nFolder, CWalkSink::kNone, CWalkSink::kNone}};
    std::vector<uint32_t> children;
    while (!pending.empty()) {
        CStep& step = pending.back();
        const CScanStore::Folder& folder = store.GetFolder(step.nStored);
        if (step.nWritten != CWalkSink::kNone) {
            writer.EndFolder(step.nWritten, folder.nFlags);
            pending.pop_back();
            continue;
        }
        const std::wstring name = step.nStored == nFolder ? std::wstring() : store.FolderName(step.nStored);
        // An unreadable folder may still hold entries: a peer's file lists
        // what it could read of one. They are written, inside a folder still
        // marked unreadable, as that file had them.
        step.nWritten = writer.AddFolderFlagged(step.nParentWritten, name.data(), name.size(),
                                                folder.nFlags & CScanStore::kUnreadable);
        const uint32_t nWritten = step.nWritten;
        const uint32_t nStored = step.nStored;
        if (folder.nFlags & CScanStore::kLink)
            continue; // counted, never entered: nothing inside
        for (const uint32_t* p = files.Begin(nStored); p != files.End(nStored); ++p) {
            const std::wstring fileName = store.FileName(*p);
            writer.AddFile(nWritten, fileName.data(), fileName.size(), store.FileBytes(*p), store.FileAlloc(*p));
        }
        children.clear();
        for (uint32_t c = folder.nFirstChild; c != CScanStore::kNone; c = store.GetFolder(c).nNextSibling)
            children.push_back(c);
        // Pushed last first, so that they are written in walk order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({*it, CWalkSink::kNone, nWritten});
        if (writer.Failed())
            break;
    }
    if (!writer.IsComplete()) {
        error = L"The scan file could not be written (the disk may be full)";
        return false;
    }
    return true;
}

bool WriteStoreJson(const CScanStore& store, uint32_t nFolder, const std::wstring& path, std::wstring& error,
                    const std::wstring& rootName, int64_t nTimestamp)
{
    tvexport::CReplacingFile file(path);
    if (!file.File()) {
        error = ErrorText(L"Cannot create a file beside", path, file.Error());
        return false;
    }
    if (!WriteStoreJson(store, nFolder, file.File(), error, rootName, nTimestamp))
        return false; // the file's destructor removes what was written
    const DWORD dwError = file.Commit();
    if (dwError != ERROR_SUCCESS) {
        error = ErrorText(L"Cannot replace", path, dwError);
        return false;
    }
    return true;
}
