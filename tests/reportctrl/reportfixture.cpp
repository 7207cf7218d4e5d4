/*
 * Gives each report-control test a fresh list inside a hidden parent window whose procedure
 * records every report notification into static vectors and answers from optional static
 * callbacks. SetUp clears that shared state before building the list with the result columns, so a
 * test sees only its own notifications. Helpers drive the list with sent keys and clicks, paint it
 * into a memory canvas for pixel checks, and pump the queue either plainly or with
 * PreTranslateMessage up the parent chain. SetUpTestSuite first exercises one list through most of
 * its drawing paths.
 */
#include "reportctrl/reportfixture.h"

#include "support/dibcanvas.h"

#include <string>

// Static because ParentProc is a free window procedure with no fixture instance. The statics live
// for the whole process and are reset in SetUp.
std::vector<ReceivedNotify> ReportWindowTest::s_notifies;
std::function<LRESULT(const ReceivedNotify&)> ReportWindowTest::s_answer;
std::vector<ReceivedEdit> ReportWindowTest::s_edits;
std::function<LRESULT(NMREPORTEDIT&)> ReportWindowTest::s_editAnswer;

namespace {

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY) {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // Only codes from RCN_HEADERRCLICK through RCN_FIRST are recorded. Any other WM_NOTIFY is
        // answered with 0 unrecorded.
        if (pHdr->code >= RCN_HEADERRCLICK && pHdr->code <= RCN_FIRST) {
            // -9 marks an index the notification did not carry, so a test can tell it from a real
            // 0 or -1.
            ReceivedNotify n{pHdr->code, -9, -9, 0, 0, 0, -9, RECT{}};
            // Edit notifications are recorded twice: in full into s_edits and as item and sub-item
            // into s_notifies. pszText is copied at once, and a null pointer is kept as a false
            // flag, apart from an empty text.
            if (pHdr->code == RCN_BEGINEDIT || pHdr->code == RCN_ENDEDIT || pHdr->code == RCN_EDITBUTTON) {
                auto* pNm = reinterpret_cast<NMREPORTEDIT*>(lParam);
                ReportWindowTest::s_edits.push_back(ReceivedEdit{
                    pHdr->code, pNm->iItem, pNm->iSubItem, pNm->bButton, pNm->hwndEditor, pNm->rcCell,
                    pNm->nKey, pNm->pszText != nullptr, pNm->pszText ? pNm->pszText : L"", pNm->lParam});
                n.iItem = pNm->iItem;
                n.iSubItem = pNm->iSubItem;
                ReportWindowTest::s_notifies.push_back(n);
                // s_editAnswer gets the structure by non-const reference, so it may write into it
                // before the result goes back.
                return ReportWindowTest::s_editAnswer ? ReportWindowTest::s_editAnswer(*pNm) : 0;
            }
            // These codes carry only a column; item and sub-item stay -9.
            if (pHdr->code == RCN_DIVIDERDBLCLICK || pHdr->code == RCN_HEADERRCLICK ||
                pHdr->code == RCN_COLUMNCLICK) {
                n.iColumn = reinterpret_cast<const NMREPORTCOLUMN*>(lParam)->iColumn;
            } else if (pHdr->code == RCN_DRAWSUBITEM) {
                const auto* pNm = reinterpret_cast<const NMREPORTDRAWSUBITEM*>(lParam);
                n.iItem = pNm->pItem->iItem;
                n.iSubItem = pNm->pItem->iSubItem;
                n.rc = pNm->rcCell;
            } else if (pHdr->code == RCN_DRAWEXTRA) {
                const auto* pNm = reinterpret_cast<const NMREPORTDRAWEXTRA*>(lParam);
                n.iItem = pNm->iItem;
                n.lParam = pNm->lParam;
                n.nState = pNm->nState;
                n.rc = pNm->rcExtra;
            } else {
                const auto* pNm = reinterpret_cast<const NMREPORT*>(lParam);
                n.iItem = pNm->iItem;
                n.iSubItem = pNm->iSubItem;
                n.lParam = pNm->lParam;
                n.nState = pNm->nState;
                n.nKeys = pNm->nKeys;
            }
            ReportWindowTest::s_notifies.push_back(n);
            // s_answer, when set, decides the result; otherwise the notification gets 0.
            if (ReportWindowTest::s_answer)
                return ReportWindowTest::s_answer(n);
        }
        return 0; // as the results view: every notification answered with 0
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// The list's parent: a hidden top-level window that records what it is told.
HWND CreateParent()
{
    // A second RegisterClassW for the same name fails because the class exists; the result is
    // ignored, so later parents reuse the first registration.
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TvReportTestParent";
    ::RegisterClassW(&wc);
    // Without WS_VISIBLE the window stays hidden unless shown.
    return ::CreateWindowExW(0, L"TvReportTestParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 1400, 900, nullptr,
                             nullptr, wc.hInstance, nullptr);
}

} // namespace

void ReportWindowTest::SetUpTestSuite()
{
    // The system keeps some of what it makes on a first use (cached DCs, the
    // scroll bars' and pop-ups' drawing objects): a list that shows, scrolls,
    // paints, shows a tip, edits and drags a column once makes them here.
    static bool s_bWarm = false;
    // gtest calls SetUpTestSuite once for each suite using the fixture; this flag limits the
    // warm-up to the first call in the process.
    if (s_bWarm)
        return;
    s_bWarm = true;
    HWND hParent = CreateParent();
    ::ShowWindow(hParent, SW_SHOW);
    {
        CTestReportCtrl list;
        list.Create(WS_VISIBLE | RCS_CELLTIPS | RCS_CELLFOCUS, RECT{0, 0, 640, 400}, hParent, 131);
        for (int i = 0; i < kResultColumnCount; ++i) {
            list.InsertColumn(i, ResultColumn(i));
            list.ShowColumn(i, i);
        }
        // One hundred overlong rows give the list a vertical scroll range and cut cells for tips.
        for (int i = 0; i < 100; ++i)
            list.InsertItem(i, L"a text far too long for its column to show it whole");
        ::UpdateWindow(hParent);
        DibCanvas canvas(640, 400);
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
        list.SendMessage(WM_VSCROLL, SB_BOTTOM);
        list.SendMessage(WM_VSCROLL, SB_TOP);
        // Wide enough for the horizontal scroll bar.
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = 400;
        list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&hdi));
        ::UpdateWindow(hParent);
        list.SendMessage(WM_HSCROLL, SB_RIGHT);
        list.SendMessage(WM_HSCROLL, SB_LEFT);
        ::UpdateWindow(hParent);
        // Column 0 returns to 100 pixels after the horizontal scroll round trip.
        hdi.cxy = 100;
        list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&hdi));
        ::SetFocus(list.m_hWnd);
        // Dispatches without translation for nMs, sleeping 5 ms between passes so that timers come
        // due and are handled.
        const auto pump = [](DWORD nMs) {
            const DWORD dwEnd = ::GetTickCount() + nMs;
            MSG msg;
            while (::GetTickCount() < dwEnd) {
                while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageW(&msg);
                ::Sleep(5);
            }
        };
        // The first three rows' label cells are hovered in turn. A DC of the list and of the tip
        // stays open through the 300 ms pump, then the tip is hidden and the queue pumped again.
        for (int nItem = 0; nItem < 3; ++nItem) {
            RECT rc{};
            if (list.GetItemRect(nItem, 0, rc, RCIR_LABEL))
                list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2));
            {
                CClientDC dc(list.m_hWnd);
                CClientDC dcTip(list.m_wndTip.m_hWnd);
                pump(300);
            }
            list.m_wndTip.Hide();
            pump(150);
        }
        // A short-lived edit takes the focus and then gives it back, so the list goes through
        // losing and regaining focus.
        HWND hOther = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 700, 500, 40, 20, hParent,
                                        nullptr, nullptr, nullptr);
        ::SetFocus(hOther);
        pump(50);
        ::DestroyWindow(hOther);
        ::SetFocus(list.m_hWnd);
        // The editor is opened on row 1, column 0 as if by mouse, and ended with FALSE and no text
        // only if it opened.
        if (list.EditItem(1, 0, RC_EDITKEY_MOUSE)) {
            pump(50);
            list.EndEdit(FALSE, nullptr);
        }
        pump(50);
        // Press at x 175 (past column 0, now 100 wide), move 10 pixels, then to x 20 and 150
        // pixels below the header's middle, and release there.
        if (CFlatHeaderCtrl* pHeader = list.GetHeaderCtrl()) {
            const int y = list.GetHeaderRect().bottom / 2;
            pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(175, y));
            pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(185, y));
            pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, y));
            pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, y + 150));
            pHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, y + 150));
        }
        // Leftover messages are drained before the list and parent go.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    ::DestroyWindow(hParent);
}

void ReportWindowTest::SetUp()
{
    s_notifies.clear();
    s_answer = nullptr;
    s_edits.clear();
    s_editAnswer = nullptr;
    // Unlike the warm-up parent, this one is never shown.
    m_hParent = CreateParent();
    ASSERT_TRUE(m_hParent);
    const RECT rcEmpty{};
    // An empty rectangle first; Resize gives the list its 640 by 400 size.
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | ListStyle(), rcEmpty, m_hParent, 131));
    for (int i = 0; i < kResultColumnCount; ++i)
        ASSERT_EQ(i, m_list.InsertColumn(i, ResultColumn(i)));
    // Only the first five result columns are shown, in order; ShowColumn must return each one's
    // position.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(i, m_list.ShowColumn(i, i));
    Resize(640, 400);
}

void ReportWindowTest::TearDown()
{
    s_answer = nullptr;
    s_editAnswer = nullptr;
    // All keys are released in the thread's keyboard state, whatever a test left set, before the
    // list is destroyed ahead of its parent.
    BYTE keys[256] = {};
    ::SetKeyboardState(keys);
    m_list.DestroyWindow();
    ::DestroyWindow(m_hParent);
}

// SWP_NOMOVE keeps the position, so only the size changes.
void ReportWindowTest::Resize(int cx, int cy)
{
    ::SetWindowPos(m_list.m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
}

// Sub-items 1 and 2 get fixed text, sub-item 3 the given size text, and sub-item 4 only a value
// and lParam through the mask. A failed insert is reported but not stopped at.
int ReportWindowTest::AddRow(LPCWSTR name, UINT nValueKB, LPARAM lParam, LPCWSTR size)
{
    const int nItem = m_list.InsertItem(m_list.GetItemCount(), name);
    EXPECT_GE(nItem, 0);
    m_list.SetItemText(nItem, 1, L"1");
    m_list.SetItemText(nItem, 2, L"2");
    m_list.SetItemText(nItem, 3, size);
    REPORTITEM it;
    it.nMask = RCIF_PARAM | RCIF_VALUE;
    it.iItem = nItem;
    it.iSubItem = 4;
    it.lParam = lParam;
    it.nValue = nValueKB;
    m_list.SetItem(it);
    return nItem;
}

void ReportWindowTest::Paint()
{
    const RECT rc = m_list.GetClientRect();
    // The size is kept with the pixels, so Pixel bounds and row stride match this paint.
    m_cx = rc.right;
    m_cy = rc.bottom;
    DibCanvas canvas(m_cx, m_cy);
    ASSERT_TRUE(canvas.Ok());
    m_list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    const uint32_t* p = canvas.Bits();
    // m_cx × m_cy values are copied; Pixel indexes them as y × m_cx + x.
    m_pixels.assign(p, p + static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
}

COLORREF ReportWindowTest::Pixel(int x, int y) const
{
    // Outside the last paint the answer is CLR_INVALID.
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_INVALID;
    const DWORD v = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
    // The stored value holds red in bits 16–23, green in 8–15 and blue in 0–7. For example,
    // 0x00336699 becomes RGB(0x33, 0x66, 0x99).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int ReportWindowTest::AveCharWidth() const
{
    CClientDC dc(m_list.m_hWnd);
    // The metrics are those of the list's own font, selected into its client DC.
    CSelectObject sel(dc, reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    return tm.tmAveCharWidth;
}

void ReportWindowTest::AddRows(int n)
{
    for (int i = 0; i < n; ++i)
        AddRow((L"r" + std::to_wstring(m_list.GetItemCount())).c_str(), 1);
}

void ReportWindowTest::Key(UINT vk, bool bCtrl, bool bShift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // Ctrl and Shift are set in the thread's keyboard state around the sent WM_KEYDOWN, so
    // key-state queries in the control see them. lParam 1 is a repeat count of one.
    keys[VK_CONTROL] = bCtrl ? 0x80 : 0;
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    m_list.SendMessage(WM_KEYDOWN, vk, 1);
    // Both are released afterwards; the other keys keep what GetKeyboardState returned.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

void ReportWindowTest::Click(int nRow, UINT nKeys, UINT uMsg)
{
    RECT rc{};
    // The press lands 4 pixels in from the row's left edge at its vertical middle, and the test
    // fails if the row is not visible.
    ASSERT_TRUE(m_list.GetRowRect(nRow, 0, rc, RCIR_BOUNDS)) << "row " << nRow << " is not visible";
    // The button flag follows the message: right for WM_RBUTTONDOWN, left for any other.
    const UINT nButton = uMsg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    m_list.SendMessage(uMsg, nKeys | nButton, MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2));
}

std::vector<int> ReportWindowTest::SelectedRows() const
{
    std::vector<int> rows;
    // Rows are checked by the model's row count, so the result is in ascending order.
    for (int r = 0; r < m_list.Model().GetRowCount(); ++r)
        if (m_list.GetRowState(r) & RCIS_SELECTED)
            rows.push_back(r);
    return rows;
}

std::vector<ReceivedNotify> ReportWindowTest::Received(UINT code) const
{
    std::vector<ReceivedNotify> out;
    // Filtered in arrival order.
    for (const ReceivedNotify& n : s_notifies)
        if (n.code == code)
            out.push_back(n);
    return out;
}

std::vector<ReceivedEdit> ReportWindowTest::ReceivedEdits(UINT code) const
{
    std::vector<ReceivedEdit> out;
    for (const ReceivedEdit& e : s_edits)
        if (e.code == code)
            out.push_back(e);
    return out;
}

namespace {

void DispatchLikeTheApp(MSG& msg)
{
    // The message is offered to the CWnd of the target and then of each parent in turn. The first
    // PreTranslateMessage returning true consumes it, and handles without a CWnd are skipped.
    for (HWND h = msg.hwnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandle(h);
        if (pWnd && pWnd->PreTranslateMessage(&msg))
            return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

} // namespace

int ReportWindowTest::PumpLikeTheApp()
{
    int n = 0;
    MSG msg;
    // Drains only what is queued now, without waiting, and returns how many messages it handled.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++n;
        DispatchLikeTheApp(msg);
    }
    return n;
}

int ReportWindowTest::PumpLikeTheAppFor(DWORD nMs, HWND hTimerWnd)
{
    int nTimers = 0;
    const ULONGLONG end = ::GetTickCount64() + nMs;
    while (::GetTickCount64() < end) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_TIMER is counted only for a non-null hTimerWnd.
            if (msg.message == WM_TIMER && msg.hwnd == hTimerWnd && hTimerWnd)
                ++nTimers;
            DispatchLikeTheApp(msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return nTimers;
}

std::wstring ReportWindowTest::CellText(int nItem, int nSubItem) const
{
    wchar_t sz[RC_MAXTEXT + 1] = {};
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = nItem;
    it.iSubItem = nSubItem;
    it.pszText = sz;
    it.cchTextMax = RC_MAXTEXT + 1;
    m_list.GetItem(it);
    // The text counts only if RCIF_TEXT is still set in nMask after GetItem; otherwise the cell
    // reads as empty.
    return (it.nMask & RCIF_TEXT) ? sz : L"";
}
