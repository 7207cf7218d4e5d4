// CResultsList: the report list of the results view. It keeps each row's
// exact byte count beside the list's own cells, whose values hold whole
// kilobytes in 32 bits, so that sizes, bars and the order by size stay right
// up to 2^63 bytes. User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reportctrl/reportctrl.h"
#include "scan/threaddata.h"
#include "scanstore/scanstore.h"

class CResultsList : public CReportCtrl {
public:
    static constexpr int kSizeColumn = 3;
    static constexpr int kProportionColumn = 4;

    // Empties the list and forgets the byte counts and the bar total.
    void ResetRows();
    // Room for nRows rows in all, their facts included.
    void ReserveRows(int nRows);
    // False when the item has no byte count (the separator row). The bytes
    // shown: the logical size, or the size on disk when that is chosen.
    bool GetRowBytes(int nItem, ULONGLONG& nBytes) const;
    // Both sizes of a row, whichever is shown; false as GetRowBytes.
    bool GetRowSizes(int nItem, ULONGLONG& nBytes, ULONGLONG& nAlloc) const;
    void SetRowAlloc(int nItem, ULONGLONG nAlloc);
    // Sizes, bars, percentages, the total and the order by size follow the
    // size on disk (allocation sizes) instead of the logical size.
    void SetSizeOnDisk(bool bOnDisk) { m_bOnDisk = bOnDisk; }
    bool IsSizeOnDisk() const { return m_bOnDisk; }
    void SetBarTotalBytes(ULONGLONG nBytes) { m_nBarTotalBytes = nBytes; }
    ULONGLONG GetBarTotalBytes() const { return m_nBarTotalBytes; }
    // Makes every bar a share of the same figure, the sum of the bar rows
    // shown, and repaints: the running total of a scan changes with every row.
    void SettleBarTotal();

    // The sub-folder an item stands for, by its whole name (a cell keeps only
    // RC_MAXTEXT characters); null when the item is no sub-folder row.
    const std::wstring* GetSubFolderName(int nItem) const;
    // Makes the item the only selected one and the focus (and the anchor of a
    // Shift range), and scrolls it into view.
    void FocusItem(int nItem);
    // The focused item; -1 when no row has the focus.
    int GetFocusItem() const;

    // The walker's own record of an item: its kind (the list tells only bar,
    // separator and total rows apart, and a sub-folder may be named like a
    // summary row) and its counts, for copies and exports of the rows.
    struct RowCounts {
        ERowKind nKind = RK_SEPARATOR;
        DWORD nSubDirs = 0;
        DWORD nFiles = 0;
    };
    // Keeps beside the item's cells the walker's record of it, its exact byte
    // count and, for a sub-folder row, its whole name. The kind decides which
    // of them the item has.
    void SetRowFacts(int nItem, const RowCounts& counts, ULONGLONG nBytes, const std::wstring& name);
    // A separator record for an item that has none.
    RowCounts GetRowCounts(int nItem) const;

    // The folder of the kept scan shown that a sub-folder row stands for (its
    // index in the store), so that the treemap's tiles and the rows find each
    // other whatever the names; kNoFolder for the other rows and while no
    // kept scan is shown.
    static constexpr uint32_t kNoFolder = CScanStore::kNone;
    void SetRowFolder(int nItem, uint32_t nFolder);
    uint32_t GetRowFolder(int nItem) const;
    // The item of a folder; -1 when no row stands for it.
    int FindItemOfFolder(uint32_t nFolder) const;

    int CompareItems(int nItem1, int nSubItem1, int nItem2, int nSubItem2) override;
    ULONGLONG GetBarValue(const REPORTITEM& item) const override;
    ULONGLONG GetBarTotal64() const override { return m_nBarTotalBytes; }

private:
    struct RowFacts {
        RowCounts counts;
        ULONGLONG nBytes = 0;     // meaningless for the separator
        ULONGLONG nAlloc = 0;
        std::wstring strSubFolder; // sub-folder rows only
        uint32_t nFolder = kNoFolder; // in the kept scan shown
    };
    // Null for an item without a record.
    const RowFacts* FactsOf(int nItem) const;

    std::vector<RowFacts> m_arrFacts; // by item
    ULONGLONG m_nBarTotalBytes = 0;
    bool m_bOnDisk = false;
};
