// Sizes written for 96 DPI at other DPIs, the window DPI seam, the toolbar
// drawing picked for a DPI, and the GUI font at a DPI.
#include <gtest/gtest.h>

#include "framework/dpi.h"
#include "framework/toolbarimages.h"

TEST(Dpi, ScalesFrom96AndBackWithoutDrift)
{
    const struct {
        int nDpi, n96, nScaled;
    } cases[] = {
        {96, 6, 6},    {96, 0, 0},     {96, -11, -11}, {120, 6, 8},   {120, 50, 63}, {144, 6, 9},
        {144, 5, 8},   {144, 25, 38},  {192, 7, 14},   {192, 19, 38}, {144, -11, -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nDpi << " DPI, " << c.n96);
        const CDpi dpi(c.nDpi);
        EXPECT_EQ(dpi.Scale(c.n96), c.nScaled);
        EXPECT_EQ(dpi.Unscale(dpi.Scale(c.n96)), c.n96);
    }
    // No DPI at all is the design DPI, never a division by zero.
    EXPECT_EQ(CDpi(0).Get(), 96);
    EXPECT_EQ(CDpi(-5).Scale(10), 10);
}

TEST(Dpi, AWindowHasTheDpiTheSeamReportsElseTheSystems)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    {
        const auto guard = WindowDpiHook().Install([](HWND) { return 168u; });
        EXPECT_EQ(CDpi::OfWindow(hWnd).Get(), 168);
        EXPECT_EQ(ScaleFor(hWnd, 10), 18);
    }
    {
        // A system that cannot say (Windows before 10): the screen's DPI.
        const auto guard = WindowDpiHook().Install([](HWND) { return 0u; });
        EXPECT_EQ(CDpi::OfWindow(hWnd), CDpi::OfSystem());
    }
    EXPECT_EQ(CDpi::OfWindow(hWnd), CDpi::OfSystem()); // Wine: one DPI for every window
    ::DestroyWindow(hWnd);
}

TEST(Dpi, ToolbarDrawingNearestTheDpi)
{
    const std::vector<int> drawn{150, 200, 300};
    const struct {
        int nDpi, nPercent;
    } cases[] = {
        {72, 100}, {96, 100}, {110, 100}, {120, 150}, {144, 150}, {168, 200}, {192, 200}, {240, 300}, {264, 300}, {288, 300}, {480, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestImageScale(CDpi(c.nDpi), drawn), c.nPercent) << c.nDpi << " DPI";
    // Only the 96-DPI drawing: it serves every DPI.
    EXPECT_EQ(NearestImageScale(CDpi(192), {}), 100);
}

TEST(Dpi, GuiFontAtTheSystemDpiMeasuresAsTheStockFont)
{
    LOGFONTW stock{}, made{};
    ASSERT_TRUE(::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock));
    const CFont font = CreateGuiFont(CDpi::OfSystem());
    ASSERT_TRUE(font);
    ASSERT_TRUE(::GetObjectW(font.Get(), sizeof(made), &made));
    EXPECT_EQ(made.lfHeight, stock.lfHeight);
    EXPECT_STREQ(made.lfFaceName, stock.lfFaceName);
    // Twice the DPI, twice the height.
    const CFont big = CreateGuiFont(CDpi(CDpi::OfSystem().Get() * 2));
    ASSERT_TRUE(::GetObjectW(big.Get(), sizeof(made), &made));
    EXPECT_EQ(made.lfHeight, 2 * stock.lfHeight);
}
