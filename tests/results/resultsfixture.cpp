#include "resultsfixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "framework/messagebox.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

BOOL CFakeFrame::Create()
{
    RegisterWndClass(L"TvFakeFrame", 0, nullptr, nullptr);
    return CreateEx(0, L"TvFakeFrame", L"", WS_POPUP, RECT{0, 0, 900, 700}, nullptr, 0);
}

LRESULT CFakeFrame::OnScanState(NMSCANSTATE& nm)
{
    m_bScanning = nm.bScanning;
    if (nm.pszPath)
        m_startedPaths.push_back(nm.pszPath);
    return 0;
}

LRESULT CFakeFrame::OnScanFinished(WPARAM, LPARAM)
{
    // As the real frame does: the rows go in before the scan counts as finished.
    if (m_pView)
        m_pView->FinishRows();
    m_bScanning = FALSE;
    ++m_nFinished;
    return 0;
}

std::ostream& operator<<(std::ostream& os, const RowText& r)
{
    return os << testsupport::WideToUtf8(r.name) << " | " << testsupport::WideToUtf8(r.subDirs) << " | "
              << testsupport::WideToUtf8(r.files) << " | " << testsupport::WideToUtf8(r.size) << " | "
              << r.kind << " | " << r.value;
}

namespace {
CFakeFrame* g_pFrame = nullptr;
CTallvaneView* g_pView = nullptr;
} // namespace

CResultsPane::CResultsPane()
    : m_warnings(scanseams::WarningBoxHook().Install(
          [](const std::wstring& text, const std::wstring&, UINT type) { return AfxMessageBox(text, type); })),
      m_failures(scanseams::FailureBoxHook().Install(
          [](const std::wstring& text, UINT type) { return AfxMessageBox(text, type); }))
{
    m_frame.Create();
    m_document.AddView(&m_view);
    // Made empty and then sized, as the frame's splitter does: the list takes
    // the view's size from its WM_SIZE.
    EXPECT_TRUE(m_view.Create(WS_VISIBLE, RECT{0, 0, 0, 0}, m_frame.m_hWnd, 0xE900 + 1));
    ::SetWindowPos(m_view.m_hWnd, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    m_frame.m_pView = &m_view;
    g_pFrame = &m_frame;
    g_pView = &m_view;
}

CResultsPane::~CResultsPane()
{
    m_document.RemoveView(&m_view);
    g_pFrame = nullptr;
    g_pView = nullptr;
}

CFakeFrame& Frame()
{
    return *g_pFrame;
}

CTallvaneView& View()
{
    return *g_pView;
}

void ScanAndWait(const std::wstring& path)
{
    // Counted after the start: stopping the previous scan delivers its own end.
    View().StartScan(path);
    const int before = Frame().m_nFinished;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Frame().m_nFinished > before; }, 60000))
        << "scan did not finish";
    testsupport::PumpMessages();
}


std::vector<RowText> ListRows()
{
    std::vector<RowText> rows;
    for (int i = 0; i < ReportList().GetItemCount(); ++i) {
        RowText r;
        r.name = testsupport::CellText(ReportList(), i, 0);
        r.subDirs = testsupport::CellText(ReportList(), i, 1);
        r.files = testsupport::CellText(ReportList(), i, 2);
        r.size = testsupport::CellText(ReportList(), i, 3);
        REPORTITEM ri{};
        ri.nMask = RCIF_PARAM | RCIF_VALUE;
        ri.iItem = i;
        ri.iSubItem = 4;
        ReportList().GetItem(ri);
        r.kind = ri.lParam;
        r.value = ri.nValue;
        rows.push_back(r);
    }
    return rows;
}

std::wstring SizeCaption()
{
    return testsupport::ColumnCaption(ReportList(), 3);
}
