// The static texts of the bars and the about box read in full in whatever font
// the system draws them with: each control holds its measured text, the
// control after it on its line starts at least a space after the text, and
// everything stays inside its window. The about box opens centred on its owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/controlbar.h"
#include "framework/rebar.h"
#include "res/maker.h"
#include "res/resource.h"
#include "shell/aboutdlg.h"
#include "shell/freespacebar.h"
#include "shell/pathbar.h"
#include "shellwindows_fixture.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"

namespace {

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

HWND FindChildWithText(HWND hParent, const std::wstring& text)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (TextOf(h) == text)
            return h;
    }
    return nullptr;
}

// The text of hStatic shows in full, nothing on its line starts before a
// space after its last letter, and it lies inside its parent's client area.
void ExpectTextFits(HWND hStatic, const std::string& what)
{
    SCOPED_TRACE(what);
    const std::wstring text = TextOf(hStatic);
    ASSERT_FALSE(text.empty());
    const SIZE extent = testsupport::TextExtentInFont(hStatic, text);
    RECT rcClient{};
    ::GetClientRect(hStatic, &rcClient);
    EXPECT_GE(rcClient.right, extent.cx);
    EXPECT_GE(rcClient.bottom, extent.cy);

    const RECT rc = testsupport::RectInParent(hStatic);
    RECT rcParent{};
    ::GetClientRect(::GetParent(hStatic), &rcParent);
    EXPECT_GE(rc.left, 0);
    EXPECT_LE(rc.right, rcParent.right);
    EXPECT_LE(rc.bottom, rcParent.bottom);

    const std::wstring trimmed = text.substr(0, text.find_last_not_of(L' ') + 1);
    const LONG textEnd = rc.left + testsupport::TextExtentInFont(hStatic, trimmed).cx;
    const LONG space = testsupport::TextExtentInFont(hStatic, L" ").cx;
    for (HWND h = ::GetWindow(::GetParent(hStatic), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        const RECT rcOther = testsupport::RectInParent(h);
        if (h == hStatic || rcOther.left <= rc.left || rcOther.top >= rc.bottom || rc.top >= rcOther.bottom)
            continue;
        EXPECT_GE(rcOther.left, textEnd + space) << testsupport::WideToUtf8(TextOf(h));
    }
}

class FittedTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::DeleteAppRegistry();
        testsupport::TakeCapturedBoxes();
        ASSERT_TRUE(m_frame.Create());
        ASSERT_TRUE(m_pathBar.Create(m_frame, IDD_PATHBAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
        ASSERT_TRUE(m_freeBar.Create(m_frame, IDD_FREESPACEBAR, CBRS_TOP, AFX_IDW_DIALOGBAR + 1));
        ASSERT_TRUE(m_about.Create(IDD_ABOUTBOX, m_frame));
    }
    void TearDown() override
    {
        m_about.DestroyWindow();
        m_freeBar.DestroyWindow();
        m_pathBar.DestroyWindow();
        m_frame.DestroyWindow();
        testsupport::DeleteAppRegistry();
    }

    shelltest::CBarTestFrame m_frame;
    CPathBar m_pathBar;
    CFreeSpaceBar m_freeBar;
    CAboutDlg m_about;
};

TEST_F(FittedTextsTest, EveryStaticTextReadsInFull)
{
    const struct {
        const char* where;
        HWND hParent;
        const wchar_t* text;
    } cases[] = {
        {"path bar", m_pathBar, L"Path:"},
        {"free-space bar", m_freeBar, L"Free disk space: "},
        {"about box", m_about, L"KR-Tallvane 1.11"},
        {"about box", m_about, L"" TV_MAKER_CREDIT_LINE},
        {"about box", m_about, L"Contact the author of this program by sending an email to"},
        {"about box", m_about, L"" TV_MAKER_SUPPORT_EMAIL},
        {"about box", m_about, L"Visit"},
        {"about box", m_about, L"" TV_MAKER_WEB_ADDRESS},
        {"about box", m_about, L"for updates and other programs of Quenmoor"},
        {"about box", m_about, L"" TV_MAKER_NOTICE_LINE},
    };
    for (const auto& c : cases) {
        HWND h = FindChildWithText(c.hParent, c.text);
        ASSERT_NE(h, nullptr) << c.where << ": " << testsupport::WideToUtf8(c.text);
        ExpectTextFits(h, std::string(c.where) + ": " + testsupport::WideToUtf8(c.text));
    }
    // The controls that are not texts stay inside their windows too.
    const struct {
        HWND hParent;
        int nID;
    } others[] = {{m_pathBar, IDC_PATHCOMBO}, {m_pathBar, IDC_SETPATH}, {m_freeBar, IDC_LOGO},
                  {m_about, IDOK}, {m_about, IDC_LOGO}};
    for (const auto& o : others) {
        const RECT rc = testsupport::RectInParent(::GetDlgItem(o.hParent, o.nID));
        RECT rcParent{};
        ::GetClientRect(o.hParent, &rcParent);
        EXPECT_LE(rc.right, rcParent.right) << o.nID;
        EXPECT_LE(rc.bottom, rcParent.bottom) << o.nID;
    }
}

TEST_F(FittedTextsTest, FreeSpaceTextOfAHugeVolumeGrowsTheBarAndItsBand)
{
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(m_frame));
    ASSERT_TRUE(rebar.AddBar(&m_freeBar));
    const SIZE sizeBefore = m_freeBar.CalcFixedSize();

    // 16 TiB free, all of it, in kilobytes.
    const std::wstring huge = L"17,179,869,184 KB (100%)";
    m_freeBar.SetFreeSpaceText(huge);
    HWND hText = m_freeBar.GetDlgItem(IDC_FREESPACE);
    ExpectTextFits(hText, "free-space text");
    ExpectTextFits(FindChildWithText(m_freeBar, L"Free disk space: "), "label");
    const SIZE sizeAfter = m_freeBar.CalcFixedSize();
    EXPECT_GT(sizeAfter.cx, sizeBefore.cx);
    const RECT rcLogo = testsupport::RectInParent(m_freeBar.GetDlgItem(IDC_LOGO));
    EXPECT_GE(rcLogo.left, testsupport::RectInParent(hText).left + testsupport::TextExtentInFont(hText, huge).cx);
    EXPECT_LE(rcLogo.right, sizeAfter.cx);

    REBARBANDINFOW band{};
    band.cbSize = REBARBANDINFOW_V3_SIZE;
    band.fMask = RBBIM_CHILDSIZE;
    ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band)));
    EXPECT_EQ(static_cast<LONG>(band.cxMinChild), sizeAfter.cx);

    // A shorter text later leaves everything where it is.
    m_freeBar.SetFreeSpaceText(L"1 GB (1%)");
    const RECT rcLogoLast = testsupport::RectInParent(m_freeBar.GetDlgItem(IDC_LOGO));
    EXPECT_TRUE(::EqualRect(&rcLogo, &rcLogoLast));
    EXPECT_EQ(m_freeBar.CalcFixedSize().cx, sizeAfter.cx);
}

// Free-space texts of every length a volume gives, in each unit: each reads
// in full with at least a space before the logo, whatever came before it.
TEST_F(FittedTextsTest, FreeSpaceTextNeverRunsIntoTheLogo)
{
    const wchar_t* texts[] = {
        L"? KB", L"12 GB (1%)", L"12,345 MB (24%)", L"1,234,567 KB (5%)", L"9,730,940 KB (30%)",
        L"99,999,999 KB (99%)", L"79,730,940 KB (30%)", L"17,179,869,184 KB (100%)", L"1 GB (1%)",
    };
    for (const wchar_t* text : texts) {
        m_freeBar.SetFreeSpaceText(text);
        ExpectTextFits(m_freeBar.GetDlgItem(IDC_FREESPACE), "free-space text " + testsupport::WideToUtf8(text));
    }
    // A bar that saw nothing before, for each text alone.
    for (const wchar_t* text : texts) {
        CFreeSpaceBar bar;
        ASSERT_TRUE(bar.Create(m_frame, IDD_FREESPACEBAR, CBRS_TOP, AFX_IDW_DIALOGBAR + 2));
        bar.SetFreeSpaceText(text);
        ExpectTextFits(bar.GetDlgItem(IDC_FREESPACE), "new bar, " + testsupport::WideToUtf8(text));
        bar.DestroyWindow();
    }
}

// The hover repaints the link's whole rectangle at once, background first;
// any other text with ink in that rectangle would be wiped by it.
TEST_F(FittedTextsTest, LinkRepaintOnHoverTouchesNoOtherText)
{
    RECT rcClient = m_about.GetClientRect();
    DibCanvas canvas(rcClient.right, rcClient.bottom);
    ASSERT_TRUE(canvas.Ok());
    canvas.Fill(RGB(255, 255, 255));
    for (int nLink : {IDC_WEBLINK, IDC_MAILLINK}) {
        HWND hLink = m_about.GetDlgItem(nLink);
        for (HWND h = ::GetWindow(m_about, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (h == hLink || TextOf(h).empty())
                continue;
            // Each text on its own white, then laid over the others as ink.
            const RECT rc = testsupport::RectInParent(h);
            DibCanvas own(rc.right - rc.left, rc.bottom - rc.top);
            own.Fill(RGB(255, 255, 255));
            ::SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own.Dc()), PRF_CLIENT);
            ::BitBlt(canvas.Dc(), rc.left, rc.top, own.Width(), own.Height(), own.Dc(), 0, 0, SRCAND);
        }
        ::SendMessageW(hLink, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        ASSERT_EQ(::GetCapture(), hLink);
        const RECT rcLink = testsupport::RectInParent(hLink);
        int ink = 0;
        for (int y = std::max<LONG>(rcLink.top, 0); y < std::min<LONG>(rcLink.bottom, rcClient.bottom); ++y)
            for (int x = std::max<LONG>(rcLink.left, 0); x < std::min<LONG>(rcLink.right, rcClient.right); ++x)
                ink += canvas.At(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(ink, 0) << nLink;
        ::ReleaseCapture();
        canvas.Fill(RGB(255, 255, 255));
    }
}

TEST(AboutBoxPlaceTest, OpensCentredOnItsOwner)
{
    testsupport::TakeCapturedBoxes();
    shelltest::CBarTestFrame owner;
    ASSERT_TRUE(owner.Create());
    ::SetWindowPos(owner, nullptr, 60, 40, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    static RECT s_rcShown;
    s_rcShown = RECT{};
    struct CEnder {
        static void CALLBACK Timer(HWND, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(nullptr, id);
            HWND hDlg = ::FindWindowW(nullptr, L"About KR-Tallvane");
            if (!hDlg)
                return;
            ::GetWindowRect(hDlg, &s_rcShown);
            ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    };
    CAboutDlg dlg(owner);
    ::SetTimer(nullptr, 0, 10, &CEnder::Timer);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const RECT rcOwner = owner.GetWindowRect();
    ASSERT_GT(s_rcShown.right, s_rcShown.left);
    EXPECT_LE(std::abs((s_rcShown.left + s_rcShown.right) - (rcOwner.left + rcOwner.right)), 1);
    EXPECT_LE(std::abs((s_rcShown.top + s_rcShown.bottom) - (rcOwner.top + rcOwner.bottom)), 1);
    owner.DestroyWindow();
}

} // namespace
