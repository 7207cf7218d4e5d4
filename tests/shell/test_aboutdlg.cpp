// The about box: its links' targets from the program's own texts, their hover
// and clicks, the logo, and the white look that also decides the links' colours.
#include <gtest/gtest.h>

#include <string>

#include "framework/resstring.h"
#include "res/maker.h"
#include "res/resource.h"
#include "framework/controlbar.h"
#include "shell/aboutdlg.h"
#include "shell/freespacebar.h"
#include "shell/pathbar.h"
#include "shellwindows_fixture.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"

namespace {

// Each test gets its own modeless CAboutDlg, created from the IDD_ABOUTBOX template with no owner.
// Hover, capture and visited state therefore start fresh in every test.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The returned boxes are thrown away, so that later TakeCapturedBoxes calls in the test
        // see only the boxes this test raised.
        testsupport::TakeCapturedBoxes();
        // A fatal failure in SetUp skips the test body, so no test runs against a dialog whose
        // window was never made.
        ASSERT_TRUE(m_dlg.Create(IDD_ABOUTBOX, nullptr));
    }

    // Sends a down/up pair at client point (1,1) synchronously. The control's own button handlers
    // run before this returns, with no real pointer involved. Point (1,1) lies inside any control
    // at least two pixels wide and high.
    void Click(HWND hCtl)
    {
        ::SendMessageW(hCtl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        ::SendMessageW(hCtl, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    }

    CAboutDlg m_dlg;
};

TEST_F(AboutDlgTest, LinksTargetTheSupportAddressAndTheWebAddress)
{
    // The web address is read from the string table. Comparing it with TV_MAKER_WEB_ADDRESS keeps
    // the resource script and the maker header from drifting apart.
    const std::wstring web = AfxLoadString(IDS_WEB_ADDRESS);
    ASSERT_FALSE(web.empty());
    EXPECT_EQ(web, L"" TV_MAKER_WEB_ADDRESS);
    // The mail target is built as "mailto:" plus the support address plus a fixed subject query,
    // with the space written as %20.
    EXPECT_EQ(m_dlg.GetMailLink().GetURL(),
              L"mailto:" L"" TV_MAKER_SUPPORT_EMAIL L"?subject=Support%20Request");
    EXPECT_EQ(m_dlg.GetWebLink().GetURL(), web);

    HWND hMail = m_dlg.GetDlgItem(IDC_MAILLINK);
    HWND hWeb = m_dlg.GetDlgItem(IDC_WEBLINK);
    // The link objects are attached to the template's own controls, not to windows of their own,
    // so clicks on the template items reach them.
    EXPECT_EQ(m_dlg.GetMailLink().m_hWnd, hMail);
    EXPECT_EQ(m_dlg.GetWebLink().m_hWnd, hWeb);
    EXPECT_EQ(m_dlg.GetLogo().m_hWnd, m_dlg.GetDlgItem(IDC_LOGO));
    // The texts shown stay the template's; the tooltips show the targets.
    wchar_t text[128] = {};
    ::GetWindowTextW(hMail, text, 128);
    // Only the bare address is shown; the "mailto:" prefix and subject query appear only in the
    // tooltip checked below.
    EXPECT_STREQ(text, L"" TV_MAKER_SUPPORT_EMAIL);
    EXPECT_EQ(m_dlg.GetMailLink().GetToolTip().GetToolText(hMail, 1), m_dlg.GetMailLink().GetURL());
    EXPECT_EQ(m_dlg.GetWebLink().GetToolTip().GetToolText(hWeb, 1), web);
    // The logo has a fixed tooltip text of its own instead of showing its target.
    EXPECT_EQ(m_dlg.GetLogo().GetToolTip().GetToolText(m_dlg.GetDlgItem(IDC_LOGO)),
              L"Visit Quenmoor on the web");
}

// Both links and the logo go through the same opener; the logo is expected to open the same web
// address as the web link.
TEST_F(AboutDlgTest, ClickingEachLinkOpensItsOwnTarget)
{
    const struct {
        int nID;
        std::wstring url;
    } cases[] = {
        {IDC_MAILLINK, m_dlg.GetMailLink().GetURL()},
        {IDC_WEBLINK, AfxLoadString(IDS_WEB_ADDRESS)},
        {IDC_LOGO, AfxLoadString(IDS_WEB_ADDRESS)},
    };
    for (const auto& c : cases) {
        // A fresh recorder per case means the size check below counts only the click of that case.
        // 42 is above 32, a success result in ShellExecute's convention.
        shelltest::CUrlOpenRecorder opener(42);
        Click(m_dlg.GetDlgItem(c.nID));
        ASSERT_EQ(opener.m_calls.size(), 1u) << c.nID;
        EXPECT_EQ(opener.m_calls[0].url, c.url);
        // Every target is opened with SW_SHOW.
        EXPECT_EQ(opener.m_calls[0].nShowCmd, SW_SHOW);
    }
    // After a successful open the link is marked visited; the logo has no visited state to check.
    EXPECT_TRUE(m_dlg.GetMailLink().IsVisited());
    EXPECT_TRUE(m_dlg.GetWebLink().IsVisited());
    // A successful open raises no box.
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(AboutDlgTest, FailedOpeningShowsTheLinkErrorButTheLogoStaysSilent)
{
    shelltest::CUrlOpenRecorder opener(31); // no application for the target
    Click(m_dlg.GetDlgItem(IDC_WEBLINK));
    auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box joins a fixed prefix, a blank line, and the reason for result 31.
    EXPECT_EQ(boxes[0].text, L"Unable to open hyperlink:\n\nThere is no application associated\n"
                             L"with the given filename extension.");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    // A failed open leaves the link unvisited, so it keeps its unvisited colour.
    EXPECT_FALSE(m_dlg.GetWebLink().IsVisited());

    // The logo goes through the same failing recorder, but reports nothing.
    Click(m_dlg.GetDlgItem(IDC_LOGO));
    // Two calls: the web link's and the logo's. The logo did try to open its target; it only shows
    // no box.
    EXPECT_EQ(opener.m_calls.size(), 2u);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(AboutDlgTest, HoverCapturesAndReleasesTheMouse)
{
    HWND hMail = m_dlg.GetDlgItem(IDC_MAILLINK);
    ::SendMessageW(hMail, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    // The link takes the mouse capture when the pointer enters, so that it still receives the move
    // that takes the pointer out.
    EXPECT_EQ(::GetCapture(), hMail);
    EXPECT_TRUE(m_dlg.GetMailLink().IsOverControl());
    RECT rc{};
    ::GetClientRect(hMail, &rc);
    ::SendMessageW(hMail, WM_MOUSEMOVE, 0, MAKELPARAM(rc.right + 3, 1));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(m_dlg.GetMailLink().IsOverControl());
}

TEST_F(AboutDlgTest, PaintsWhiteAndChoosesTheLinksColoursItself)
{
    // Checks the dialog's white background with the web link as the sample control.
    shelltest::ExpectWhiteBackground(m_dlg, m_dlg.GetDlgItem(IDC_WEBLINK));

    // Even while lit, the link is drawn in the box's text colour on the white brush.
    HWND hWeb = m_dlg.GetDlgItem(IDC_WEBLINK);
    ::SendMessageW(hWeb, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    // The hover leaves the capture on the link; it is released at the end so it does not reach
    // later tests.
    ASSERT_TRUE(m_dlg.GetWebLink().IsOverControl());
    // A 2x2 DIB supplies a real DC to pass as WPARAM. Black is set on it first, so any other text
    // colour chosen by the handler would show up below.
    DibCanvas surface(2, 2);
    ::SetTextColor(surface.Dc(), RGB(0, 0, 0));
    const LRESULT br = ::SendMessageW(m_dlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.Dc()),
                                      reinterpret_cast<LPARAM>(hWeb));
    // The handler returns a real brush rather than the hollow stock one. Returning NULL_BRUSH
    // would leave the link's background unerased.
    EXPECT_NE(br, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(::GetTextColor(surface.Dc()), RGB(0, 0, 0));
    ::ReleaseCapture();
}

// The notice line is a real one: the copyright sign reaches the control
// whole (the resource script and the program read the same text), and no
// text of the box is a placeholder.
TEST_F(AboutDlgTest, NoticeLineIsTheProgramsOwn)
{
    bool bNotice = false;
    // Walks the direct children through GW_CHILD and then GW_HWNDNEXT, so every text in the box is
    // checked.
    for (HWND h = ::GetWindow(m_dlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        ::GetWindowTextW(h, text, 256);
        const std::wstring shown = text;
        // Searching for "laceholder" without its first letter matches both "Placeholder" and
        // "placeholder".
        EXPECT_EQ(std::wstring::npos, shown.find(L"laceholder")) << testsupport::WideToUtf8(shown);
        if (shown == L"" TV_MAKER_NOTICE_LINE) {
            bNotice = true;
            EXPECT_EQ(L'\u00A9', shown[0]);
            EXPECT_NE(std::wstring::npos, shown.find(L"2026"));
        }
    }
    // At least one child must carry the notice line exactly.
    EXPECT_TRUE(bNotice);
}

TEST(AboutDlgModalTest, ShowsModallyAndEndsWithOK)
{
    testsupport::TakeCapturedBoxes();
    // The dialog is not created here; DoModal creates it and runs its own modal loop.
    CAboutDlg dlg;
    // The box's first message after it appears ends it.
    struct CEnder {
        // The timer has no window, so the system picks its id and the modal loop dispatches its
        // callback. Killing it on the first tick makes it fire only once.
        static void CALLBACK Timer(HWND, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(nullptr, id);
            HWND hDlg = ::FindWindowW(nullptr, L"About KR-Tallvane");
            if (hDlg)
                ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    };
    ::SetTimer(nullptr, 0, 10, &CEnder::Timer);
    // The posted IDOK click ends the modal loop, and DoModal returns that id.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Once DoModal returns, the dialog window and the link's window are gone and their handles are
    // reset.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetMailLink().m_hWnd, nullptr);
}

} // namespace

namespace {

// Brushes, fonts, cursor copies, tooltips and windows all go with their owners.
TEST(ShellWindowsLeakTest, BarsAndAboutBoxLeaveNothingBehind)
{
    // Starts from empty settings, so that no stored state changes what the bars create.
    testsupport::DeleteAppRegistry();
    auto makeAndDrop = [] {
        shelltest::CBarTestFrame frame;
        ASSERT_TRUE(frame.Create());
        {
            CPathBar pathBar;
            ASSERT_TRUE(pathBar.Create(frame, IDD_PATHBAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
            CFreeSpaceBar freeBar;
            ASSERT_TRUE(freeBar.Create(frame, IDD_FREESPACEBAR, CBRS_TOP, AFX_IDW_DIALOGBAR + 1));
            freeBar.SetFreeSpaceText(L"1 MB (1%)");
            CAboutDlg about;
            ASSERT_TRUE(about.Create(IDD_ABOUTBOX, frame));
            ::SendMessageW(about.GetDlgItem(IDC_WEBLINK), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        }
        frame.DestroyWindow();
        // Pumping lets messages posted during destruction run before resources are counted.
        testsupport::PumpMessages();
    };
    makeAndDrop(); // first use loads classes, fonts and resources once
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    // Three more rounds: a leak of one object per round shows up as a difference of 3.
    for (int i = 0; i < 3; ++i)
        makeAndDrop();
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_EQ(after.handles, before.handles);
    // No hover capture may outlive the destroyed link.
    EXPECT_EQ(::GetCapture(), nullptr);
    testsupport::DeleteAppRegistry();
}

} // namespace
