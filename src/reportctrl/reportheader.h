// CReportHeaderCtrl: the report list's column header, a flat header that also
// tells the report list of a right press (the header right-click notification).
#pragma once
#include "flatheader/flatheaderctrl.h"

class CReportHeaderCtrl : public CFlatHeaderCtrl {
public:
    BEGIN_MSG_MAP(CReportHeaderCtrl)
        ON_WM_RBUTTONDOWN(OnRButtonDown)
    END_MSG_MAP_CHAIN(CFlatHeaderCtrl)

protected:
    void OnRButtonDown(UINT nKeys, POINT pt);
};
