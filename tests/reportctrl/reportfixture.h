// A headless parent window with a report list holding the results view's five
// columns, and a 32-bit DIB to paint the list into through WM_PRINTCLIENT.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reportctrl/reportctrl.h"
#include "results/resultscolumns.h"
#include "support/testsupport.h"

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

// The results view's five columns, from the view's own table.
inline REPORTCOLUMN ResultColumn(int i)
{
    return ResultsColumn(i);
}
constexpr int kResultColumnCount = kResultsColumnCount;

// Opens the protected state to the tests.
class CTestReportCtrl : public CReportCtrl {
public:
    using CReportCtrl::m_iAnchorRow;
    using CReportCtrl::m_model;
    using CReportCtrl::m_wndTip;
};

// An editing notification (RCN_BEGINEDIT, RCN_ENDEDIT, RCN_EDITBUTTON) as the parent saw it.
struct ReceivedEdit {
    UINT code;
    int iItem;
    int iSubItem;
    BOOL bButton;
    HWND hwndEditor;
    RECT rcCell;
    UINT nKey;
    bool bHasText;
    std::wstring text;
    LPARAM lParam;
};

struct ReceivedNotify {
    UINT code;
    int iItem;
    int iSubItem;
    LPARAM lParam;
    UINT nState;
    UINT nKeys;
    int iColumn; // NMREPORTCOLUMN codes only
    RECT rc;     // the draw codes: the cell or the extra area
};

class ReportWindowTest : public testing::Test {
public:
    // What the parent received.
    static std::vector<ReceivedNotify> s_notifies;
    // The parent's answer to each notification; unset, it answers 0 like the
    // results view.
    static std::function<LRESULT(const ReceivedNotify&)> s_answer;
    // The editing notifications received, and the parent's answer to them; the
    // answer may change the record as a parent may (its editor, the button,
    // the button's text buffer). Unset, it answers 0.
    static std::vector<ReceivedEdit> s_edits;
    static std::function<LRESULT(NMREPORTEDIT&)> s_editAnswer;

protected:
    // Makes and destroys a list once, so that what the system makes on first
    // use and keeps does not count as a test's leak.
    static void SetUpTestSuite();
    // The control's own style bits for the list SetUp creates.
    virtual DWORD ListStyle() const { return 0; }
    void SetUp() override;
    void TearDown() override;

    // Resizes the control's window (client = window: it has no border).
    void Resize(int cx, int cy);
    // Appends a folder row as the results view does: name, three texts, value.
    int AddRow(LPCWSTR name, UINT nValueKB, LPARAM lParam = 240, LPCWSTR size = L"1.000");
    // Paints the client area into m_pixels (m_cx by m_cy, 0x00RRGGBB).
    void Paint();
    COLORREF Pixel(int x, int y) const;
    int AveCharWidth() const;

    // Appends n folder rows named "r0", "r1", ...
    void AddRows(int n);
    // A key press with Ctrl and Shift held as given (through the thread's key state).
    void Key(UINT vk, bool bCtrl = false, bool bShift = false);
    // A left (or right) press in the first cell of a row, with MK_ flags.
    void Click(int nRow, UINT nKeys = 0, UINT uMsg = WM_LBUTTONDOWN);
    // Rows whose item has the selected state, in row order.
    std::vector<int> SelectedRows() const;
    // Notifications of one code, in order.
    std::vector<ReceivedNotify> Received(UINT code) const;
    std::vector<ReceivedEdit> ReceivedEdits(UINT code) const;
    // Dispatches every queued message as the application's loop does: each
    // window from the target up its parents may take it first (PreTranslateMessage).
    // Returns how many messages were seen.
    int PumpLikeTheApp();
    // PumpLikeTheApp for nMs milliseconds; returns how many timer messages
    // reached hTimerWnd meanwhile.
    int PumpLikeTheAppFor(DWORD nMs, HWND hTimerWnd = nullptr);
    // The text of a cell (empty when it has none).
    std::wstring CellText(int nItem, int nSubItem) const;

    // First: it checks, after every other member has gone, that the list, its
    // header, editor and tip and all they drew with are gone too.
    testsupport::CLeakCheck m_leakCheck;
    HWND m_hParent = nullptr;
    CTestReportCtrl m_list;
    std::vector<DWORD> m_pixels;
    int m_cx = 0, m_cy = 0;
};
