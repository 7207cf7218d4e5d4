// CTallvaneView: sizes in the unit chosen, for the list and the other views.
#include "results/tallvaneview.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include "model/numberformat.h"
#include "model/sizetext.h"
#include "settings/regsettings.h"

void CTallvaneView::SetSizeOnDisk(BOOL bOnDisk)
{
    const int nUnit = CRegSettings().GetUnit();
    m_wndReport.ShowSizeOnDisk(bOnDisk != FALSE, nUnit, CRegSettings::GetUnitName(nUnit));
    // The other views count again with the other sizes, and are written once.
    UpdateFolderViews();
}

std::wstring CTallvaneView::SizeText(uint64_t nBytes) const
{
    const int nUnit = CRegSettings().GetUnit();
    return SizeNumberText(nBytes, nUnit) + L" " + CRegSettings::GetUnitName(nUnit);
}

std::wstring CTallvaneView::SizeNumberText(uint64_t nBytes, int nUnitShift)
{
    return ::SizeNumberText(nBytes, nUnitShift);
}

std::wstring CTallvaneView::SizeCaption(bool bOnDisk, const std::wstring& unitName)
{
    return SizeColumnCaption(bOnDisk, unitName);
}

void CTallvaneView::AppendRow(const ScanRow& row)
{
    m_bRowsFinished = FALSE; // rows to finish again
    m_wndReport.AppendRow(row);
}

void CTallvaneView::ReformatSizes(int nUnitShift, const std::wstring& unitName)
{
    m_wndReport.ReformatSizes(nUnitShift, unitName);
    // The other views write their sizes in the unit too.
    MarkFileViewsDue();
}
