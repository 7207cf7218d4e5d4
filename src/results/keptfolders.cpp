// CTallvaneView: folders shown from kept scans. A scan that runs to its end
// leaves its whole tree behind; every folder inside it is then shown from
// memory, with the figures of that scan, until F5 walks it again.
#include "results/tallvaneview.h"

#include "scanstore/storerows.h"
#include "settings/regsettings.h"

namespace {


ERowKind KindOf(CStoreRow::EKind nKind)
{
    switch (nKind) {
    case CStoreRow::kSeparator: return RK_SEPARATOR;
    case CStoreRow::kSelected: return RK_SELECTED;
    case CStoreRow::kTotal: return RK_TOTAL;
    default: return RK_SUBFOLDER;
    }
}

// "14:02", with the date in front when the scan is not of today.
std::wstring TakenText(const FILETIME& ftTaken)
{
    FILETIME ftLocal{};
    SYSTEMTIME st{}, now{};
    ::FileTimeToLocalFileTime(&ftTaken, &ftLocal);
    ::FileTimeToSystemTime(&ftLocal, &st);
    ::GetLocalTime(&now);
    wchar_t szTime[64] = L"", szDate[64] = L"";
    ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, szTime, 64);
    if (st.wYear == now.wYear && st.wMonth == now.wMonth && st.wDay == now.wDay)
        return szTime;
    ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, szDate, 64, nullptr);
    return std::wstring(szDate) + L" " + szTime;
}

} // namespace

void CTallvaneView::KeepFinishedScan()
{
    // Only a scan that ran to its end: an aborted one holds partial branches.
    std::shared_ptr<CScanStore> pStore = std::move(m_pScanStore);
    CDiskModel* pModel = Model();
    if (!pModel || !pStore || !pStore->IsFinished() || !HasCompleteRows())
        return;
    FILETIME ftNow{};
    ::GetSystemTimeAsFileTime(&ftNow);
    pModel->KeepWalk(std::move(pStore), ftNow, static_cast<size_t>(CRegSettings().GetKeptScansMegabytes()) << 20);
}

BOOL CTallvaneView::ShowKeptFolder(const std::wstring& path)
{
    uint32_t nFolder = CScanStore::kNone;
    CDiskModel* pModel = Model();
    const CKeptScan* pKept = pModel ? pModel->ShowFrom(path, nFolder) : nullptr;
    if (!pKept)
        return FALSE;
    const CScanStore& store = *pKept->pStore;

    // No scan starts or ends: the rows are there at once.
    LeaveShownFolder(path);
    const int nUnit = CRegSettings().GetUnit();

    std::vector<ScanRow> rows;
    std::vector<CStoreRow> storeRows = StoreRows(store, nFolder);
    // The total a walk ends with; every bar shares it.
    const uint64_t nTotal = storeRows.empty() ? 0 : storeRows.back().nBytes;
    const uint64_t nTotalAlloc = storeRows.empty() ? 0 : storeRows.back().nAlloc;
    rows.reserve(storeRows.size());
    for (CStoreRow& from : storeRows) {
        ScanRow row;
        row.nKind = KindOf(from.nKind);
        row.strName = row.nKind == RK_SEPARATOR  ? kSeparatorRowName
                      : row.nKind == RK_SELECTED ? kSelectedRowName
                      : row.nKind == RK_TOTAL    ? kTotalRowName
                                                 : std::move(from.strName);
        if (row.strName.size() > kMaxRowName)
            row.strName.resize(kMaxRowName);
        row.nSubDirs = from.nSubDirs;
        row.nFiles = from.nFiles;
        row.nSize = from.nBytes;
        row.nAlloc = from.nAlloc;
        row.nBarTotalAlloc = nTotalAlloc;
        row.nUnitShift = nUnit;
        row.nBarTotal = static_cast<UINT>(nTotal / 1024);
        row.nBarTotalBytes = nTotal;
        rows.push_back(std::move(row));
    }
    AppendRows(rows);
    FinishRows(); // the treemap and the file views follow

    if (pKept->pOrigin)
        m_strKeptStatus = L"From the scan file " + pKept->pOrigin->strFile;
    else if (CKeptScans::IsChanged(*pKept, nFolder))
        m_strKeptStatus = kFolderChangedText;
    else
        m_strKeptStatus = L"From the scan of " + store.RootPath() + L" at " + TakenText(pKept->ftTaken) +
                          L" \u2013 press F5 to scan again";
    return TRUE;
}
