#include "model/diskmodel.h"

#include "model/folderpath.h"
#include "model/sizetext.h"

namespace {

// The kept folder that should hold path but does not: the nearest folder
// above it that a kept scan holds whole. Empty when a kept scan holds path,
// or none holds a folder above it, or that folder was not entered whole (a
// link, an unreadable folder, names beginning with a period left out): then
// the scan never claimed to know what lies below.
std::wstring KeptParentLacking(const CKeptScans& kept, const std::wstring& path)
{
    constexpr uint32_t kNotWhole = CScanStore::kLink | CScanStore::kUnreadable | CScanStore::kSubFoldersLeftOut;
    uint32_t nFolder = CScanStore::kNone;
    if (kept.Peek(path, nFolder))
        return std::wstring();
    for (std::wstring parent = ParentFolder(path); !parent.empty(); parent = ParentFolder(parent)) {
        const std::wstring folder = FolderDisplayText(parent); // a drive keeps its root: "C:\"
        if (const CKeptScan* pKept = kept.Peek(folder, nFolder))
            return (pKept->pStore->GetFolder(nFolder).nFlags & kNotWhole) ? std::wstring() : folder;
    }
    return std::wstring();
}

} // namespace

void CDiskModel::KeepWalk(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, size_t nBudgetBytes)
{
    m_kept.SetBudget(nBudgetBytes);
    // A folder made inside a kept scan since it was taken: the folder of that
    // scan that holds it is not what the disk has now.
    const std::wstring holder = KeptParentLacking(m_kept, pStore->RootPath());
    if (!holder.empty())
        m_kept.MarkChanged(holder);
    m_kept.Keep(std::move(pStore), ftTaken);
    Tell(EModelHint::kKeptScansChanged);
}

std::wstring CDiskModel::KeepOpened(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, CScanOrigin origin)
{
    std::wstring root = m_kept.KeepOpened(std::move(pStore), ftTaken, std::move(origin));
    Tell(EModelHint::kKeptScansChanged);
    return root;
}

void CDiskModel::MarkChanged(const std::wstring& path)
{
    m_kept.MarkChanged(path);
    const std::wstring& shown = m_location.strPath;
    if (!shown.empty() && (IsSameOrBelow(path, shown) || IsSameOrBelow(shown, path)))
        m_location.bChangedSince = true;
    Tell(EModelHint::kFiguresChanged);
}

void CDiskModel::SetLocation(const std::wstring& path)
{
    m_location.strPath = path;
    m_location.bChangedSince = false;
    Tell(EModelHint::kLocationChanged);
}

void CDiskModel::DropWalkedScans()
{
    m_kept.Clear();
    Tell(EModelHint::kKeptScansChanged);
}

void CDiskModel::SetOptions(const CFigureOptions& options)
{
    if (options == m_options)
        return;
    m_options = options;
    Tell(EModelHint::kOptionsChanged);
}

BOOL CDiskModel::KeptFolderBytes(const std::wstring& path, bool bOnDisk, uint64_t& nBytes) const
{
    uint32_t nFolder = CScanStore::kNone;
    const CKeptScan* pKept = m_kept.Peek(path, nFolder);
    if (!pKept)
        return FALSE;
    const CScanStore::Folder& folder = pKept->pStore->GetFolder(nFolder);
    nBytes = bOnDisk ? folder.nAllocBelow : folder.nBytesBelow;
    return TRUE;
}

std::wstring CDiskModel::TreeSizeText(const std::wstring& path) const
{
    uint64_t nBytes = 0;
    if (!m_options.bTreeSizes || !KeptFolderBytes(path, m_options.bSizeOnDisk, nBytes))
        return std::wstring();
    return SizeNumberText(nBytes, m_options.nUnitShift) + L" " + UnitName(m_options.nUnitShift);
}

BOOL CDiskModel::KeptSubFolders(const std::wstring& path, std::vector<CStoreSubFolder>& subFolders)
{
    uint32_t nFolder = CScanStore::kNone;
    const CKeptScan* pKept = m_finder.Peek(m_kept, path, nFolder);
    if (!pKept || CKeptScans::IsChanged(*pKept, nFolder))
        return FALSE;
    return StoreSubFolders(*pKept->pStore, nFolder, subFolders) ? TRUE : FALSE;
}
