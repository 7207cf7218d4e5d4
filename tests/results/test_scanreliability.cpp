// Many scans started, restarted and aborted in quick succession, with the view
// resized and painted in between: no crash, no hang, no leak, and the list
// ends with exactly the last scan's rows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "resultsfixture.h"
#include "settings/regsettings.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

void PaintList()
{
    DibCanvas canvas(800, 600);
    ReportList().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

} // namespace

TEST(ScanReliabilityTest, TwoHundredStartsRestartsAndAborts)
{
    const CResultsPane pane;
    testsupport::DeleteAppRegistry();
    CRegSettings().SetUnit(10);
    // 2,000 folders three levels deep, so that aborts are noticed inside the walk.
    TempDir big;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 10; ++j)
            for (int k = 0; k < 10; ++k)
                big.MakeDir(L"d" + std::to_wstring(i) + L"\\e" + std::to_wstring(j) + L"\\f" + std::to_wstring(k));
    TempDir small;
    small.MakeDir(L"one");
    small.MakeDir(L"two");
    small.MakeFile(L"two\\x.bin", 4096);

    ScanAndWait(small.Path()); // every lazily made object exists from here on
    PaintList();
    View().StopScan();
    testsupport::PumpMessages();
    const auto before = testsupport::CurrentResources();

    std::mt19937 rng(20261216);
    for (int i = 0; i < 200; ++i) {
        switch (rng() % 5) {
        case 0:
        case 1:
            View().StartScan(big.Path());
            break;
        case 2:
            View().StartScan(small.Path());
            break;
        case 3:
            View().StopScan(); // the abort command
            break;
        case 4:
            ::SetWindowPos(View().m_hWnd, nullptr, 0, 0, 300 + static_cast<int>(rng() % 500),
                           200 + static_cast<int>(rng() % 400), SWP_NOZORDER | SWP_NOMOVE);
            PaintList();
            break;
        }
        const DWORD until = ::GetTickCount() + rng() % 4;
        while (::GetTickCount() < until)
            testsupport::PumpMessages();
    }
    ScanAndWait(small.Path());
    const auto rows = ListRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, L"one");
    EXPECT_EQ(rows[1].name, L"two");
    EXPECT_EQ(rows[4].name, L"Total");
    EXPECT_EQ(rows[4].files, L"1");

    View().StopScan();
    testsupport::PumpMessages();
    const auto after = testsupport::CurrentResources();
    EXPECT_EQ(after.handles, before.handles) << "threads or events leaked";
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    ::SetWindowPos(View().m_hWnd, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOMOVE);
    testsupport::DeleteAppRegistry();
}
