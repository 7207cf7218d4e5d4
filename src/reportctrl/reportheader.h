// CReportHeaderCtrl: the report list's column header, a flat header whose only
// addition will be its right-button handling (the header right-click
// notification). Until then it is the flat header unchanged.
#pragma once
#include "flatheader/flatheaderctrl.h"

class CReportHeaderCtrl : public CFlatHeaderCtrl {
public:
    BEGIN_MSG_MAP(CReportHeaderCtrl)
        // WM_RBUTTONDOWN: the header right-click notification goes here.
    END_MSG_MAP_CHAIN(CFlatHeaderCtrl)
};
