#include "results/treemappane.h"

#include <utility>

#include "model/folderpath.h"
#include "model/sizetext.h"
#include "results/typecolours.h"
#include "settings/regsettings.h"

namespace {

constexpr wchar_t kWaitingText[] = L"The treemap shows the folder once its scan has finished";
constexpr wchar_t kNothingToDrawText[] = L"No file below this folder takes any space";
constexpr wchar_t kNotKeptText[] =
    L"The treemap shows only folders of a scan that ran to its end: press F5 to scan again";

} // namespace

std::shared_ptr<const CFolderFiles> CTreemapPane::FilesOf(const std::shared_ptr<CScanStore>& pStore)
{
    // A splice may add folders and no file, or move old files away: the
    // count of files cannot tell.
    if (pStore != m_pFilesStore || pStore->Splices() != m_nFilesSplices || !m_pFolderFiles) {
        m_pFolderFiles = std::make_shared<CFolderFiles>(*pStore);
        m_pFilesStore = pStore;
        m_nFilesSplices = pStore->Splices();
    }
    return m_pFolderFiles;
}

void CTreemapPane::ShowNoFolder(bool bPending, bool bOnDisk)
{
    m_shown = ShownKeptFolder{nullptr, nullptr, CScanStore::kNone, bOnDisk};
    ShowText(bPending ? kWaitingText : kNotKeptText);
}

void CTreemapPane::ShowFolder(const std::shared_ptr<CScanStore>& pStore, uint32_t nFolder, bool bOnDisk)
{
    const std::shared_ptr<const CFolderFiles> pFiles = FilesOf(pStore);
    m_shown = ShownKeptFolder{pStore, pFiles, nFolder, bOnDisk};
    // Colours by the types of the whole kept scan, so that a type keeps its
    // colour from folder to folder.
    m_typeRanks.Update(pStore, *pFiles, bOnDisk, kRankedTypeCount);
    const CScanStore::Folder& folder = pStore->GetFolder(nFolder);
    if ((bOnDisk ? folder.nAllocBelow : folder.nBytesBelow) == 0) {
        // A map of nothing would be one empty colour: say so instead.
        ShowText(kNothingToDrawText);
        return;
    }
    CContent content;
    content.pStore = pStore;
    content.pFiles = pFiles;
    content.nFolder = nFolder;
    content.bOnDisk = bOnDisk;
    content.pRanks = m_typeRanks.RankOfFile();
    content.palette = TypePalette();
    ShowContent(std::move(content));
}

std::wstring CTreemapPane::FilePath(uint32_t nFile) const
{
    const CScanStore* pStore = m_shown.pStore.get();
    if (!pStore || nFile >= pStore->FileCount())
        return std::wstring();
    return ChildFolder(pStore->FolderPath(pStore->FileFolder(nFile)), pStore->FileName(nFile));
}

std::wstring CTreemapPane::HoverText(uint32_t nFile) const
{
    const CScanStore* pStore = m_shown.pStore.get();
    if (!pStore || nFile == kNone || nFile >= pStore->FileCount())
        return std::wstring();
    const uint64_t nBytes = m_shown.bOnDisk ? pStore->FileAlloc(nFile) : pStore->FileBytes(nFile);
    const int nUnit = CRegSettings().GetUnit();
    const std::wstring path = FilePath(nFile);
    return (userPath ? userPath(path) : path) + L" \u2013 " + SizeNumberText(nBytes, nUnit) + L" " +
           CRegSettings::GetUnitName(nUnit);
}
