#include "model/keptfolderfinder.h"

#include <windows.h>

#include "model/folderpath.h"

namespace {

// Past this many sub-folders a search by name costs more than the store's
// own lookup, which indexes big folders.
constexpr size_t kMaxSearched = 64;

} // namespace

uint32_t CKeptFolderFinder::SmallFolderChild(const CScanStore& store, uint32_t nParent, const std::wstring& name)
{
    size_t nSearched = 0;
    for (uint32_t n = store.GetFolder(nParent).nFirstChild; n != CScanStore::kNone;
         n = store.GetFolder(n).nNextSibling) {
        if (++nSearched > kMaxSearched)
            return CScanStore::kNone;
        if (SameName(store.FolderName(n), name))
            return n;
    }
    return CScanStore::kNone;
}

const CKeptScan* CKeptFolderFinder::Peek(const CKeptScans& kept, const std::wstring& path, uint32_t& nFolder)
{
    // The path without its final backslash is nEnd long; no copy of a long path.
    const size_t nEnd = !path.empty() && path.back() == L'\\' ? path.size() - 1 : path.size();
    const std::shared_ptr<CScanStore> pLast = m_pStore.lock();
    const size_t nLast = m_strPath.size();
    // One name more than the last path: "<last>name".
    if (pLast && pLast->Splices() == m_nSplices && nEnd > nLast && path.compare(0, nLast, m_strPath) == 0 &&
        path.find(L'\\', nLast) >= nEnd) {
        const std::wstring name = path.substr(nLast, nEnd - nLast);
        const uint32_t nChild = SmallFolderChild(*pLast, m_nFolder, name);
        uint32_t nRoot = CScanStore::kNone;
        // The store must still be the kept scan that holds its root.
        const CKeptScan* pKept = nChild != CScanStore::kNone ? kept.Peek(pLast->RootPath(), nRoot) : nullptr;
        if (pKept && pKept->pStore == pLast && nRoot == CScanStore::kRoot) {
            m_strPath += name;
            m_strPath += L'\\';
            m_nFolder = nFolder = nChild;
            return pKept;
        }
    }
    const CKeptScan* pKept = kept.Peek(path, nFolder);
    if (pKept) {
        m_pStore = pKept->pStore;
        m_nSplices = pKept->pStore->Splices();
        m_strPath = WithFinalBackslash(path);
        m_nFolder = nFolder;
    }
    return pKept;
}
