// CReportHeaderCtrl: the report list's column header, a flat header that also
// tells the report list of its presses: any press ends an open in-place edit,
// a right press is the header right-click notification.
#pragma once
#include "flatheader/flatheaderctrl.h"

class CReportHeaderCtrl : public CFlatHeaderCtrl {
public:
    BEGIN_MSG_MAP(CReportHeaderCtrl)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_RBUTTONDOWN(OnRButtonDown)
    END_MSG_MAP_CHAIN(CFlatHeaderCtrl)

protected:
    void OnLButtonDown(UINT nKeys, POINT pt);
    void OnRButtonDown(UINT nKeys, POINT pt);
};
