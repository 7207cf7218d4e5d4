// CFileTypesPane: the file types of the folder shown, by the space they take,
// from its kept scan, each with its colour in the treemap, as a report list
// in the folder list's place. It answers its own list's notifications: it
// draws the colour swatches, tells its host the colour of the type selected
// (the map greys every other tile), and Backspace opens the parent.
// User-interface thread only.
#pragma once
#include <windows.h>

#include <functional>

#include "framework/msgmap.h"
#include "reportctrl/reportctrl.h"
#include "results/filelistrows.h"
#include "results/typeranks.h"
#include "scanstore/filetypes.h"

class CFileTypesPane : public CReportCtrl {
public:
    // Made hidden, with its columns and the map's colours.
    BOOL Create(HWND hParent, UINT nID);
    using CReportCtrl::Create;

    // The types of the folder shown are counted now (ranks: the colours of
    // the whole kept scan, borrowed; they outlive the pane's use of them) and
    // written into the list when it is next shown (MarkDue, FillIfDue).
    void SetFolder(const ShownKeptFolder& shown, const CScanTypeRanks& ranks);
    // The list is to be written again (another unit, say).
    void MarkDue() { m_bDue = true; }
    // Writes the list when it is due.
    void FillIfDue();

    // Set by the host: the colour rank of the type selected (-1 for none);
    // the parent of the folder shown to be opened.
    std::function<void(int)> onTypeSelected;
    std::function<void()> onOpenParent;

    BEGIN_MSG_MAP(CFileTypesPane)
        ON_NOTIFY_REFLECT_T(RCN_ITEMCHANGED, NMREPORT, OnItemChanged)
        ON_NOTIFY_REFLECT_T(RCN_DRAWSUBITEM, NMREPORTDRAWSUBITEM, OnDrawCell)
        ON_NOTIFY_REFLECT_T(RCN_KEYDOWN, NMREPORT, OnKeyDown)
    END_MSG_MAP_CHAIN(CReportCtrl)

private:
    LRESULT OnItemChanged(NMREPORT& nm);
    // The colour column: a swatch of the type's colour.
    LRESULT OnDrawCell(NMREPORTDRAWSUBITEM& nm);
    LRESULT OnKeyDown(NMREPORT& nm);
    size_t RankOf(const std::wstring& extension) const;

    const CScanTypeRanks* m_pRanks = nullptr; // borrowed; null before the first folder
    CFileTypes m_types;                       // of the folder shown
    bool m_bOnDisk = false;
    bool m_bDue = false;                      // m_types not yet written into the list
};
