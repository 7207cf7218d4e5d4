// The free-space bar: its text as the frame sets it, its white look and the
// logo that opens the maker's web site silently.
#include <gtest/gtest.h>

#include "framework/controlbar.h"
#include "framework/resstring.h"
#include "res/resource.h"
#include "shell/freespacebar.h"
#include "shellwindows_fixture.h"
#include "support/testsupport.h"

namespace {

// Each test gets a new frame and bar; clearing the captured message boxes first lets the logo test
// see only boxes its own clicks raised.
class FreeSpaceBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TakeCapturedBoxes();
        ASSERT_TRUE(m_frame.Create());
        ASSERT_TRUE(m_bar.Create(m_frame, IDD_FREESPACEBAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
    }

    shelltest::CBarTestFrame m_frame;
    CFreeSpaceBar m_bar;
};

TEST_F(FreeSpaceBarTest, TextIsEmptyAtStartAndReadsBackAsSet)
{
    EXPECT_EQ(m_bar.GetFreeSpaceText(), L"");
    // The empty string last checks that a set text can also be cleared.
    for (const wchar_t* text : {L"12,345 MB (24%)", L"? GB", L"100 GB (25%)", L""}) {
        m_bar.SetFreeSpaceText(text);
        EXPECT_EQ(m_bar.GetFreeSpaceText(), text);
        wchar_t shown[64] = {};
        ::GetDlgItemTextW(m_bar, IDC_FREESPACE, shown, 64);
        EXPECT_STREQ(shown, text);
    }
    // The bar registers itself with the frame under the ID it was created with.
    EXPECT_EQ(m_frame.GetControlBar(AFX_IDW_DIALOGBAR), &m_bar);
}

TEST_F(FreeSpaceBarTest, PaintsWhite)
{
    shelltest::ExpectWhiteBackground(m_bar, m_bar.GetDlgItem(IDC_FREESPACE));
}

TEST_F(FreeSpaceBarTest, LogoOpensTheWebAddressAndFailsSilently)
{
    HWND hLogo = m_bar.GetDlgItem(IDC_LOGO);
    ASSERT_EQ(m_bar.GetLogo().m_hWnd, hLogo);
    // Without SS_NOTIFY the static would send no click notification, and the logo would open
    // nothing.
    EXPECT_TRUE(::GetWindowLongPtrW(hLogo, GWL_STYLE) & SS_NOTIFY);
    EXPECT_EQ(m_bar.GetLogo().GetToolTip().GetToolText(hLogo), L"Visit Quenmoor on the web");
    // Still the logo picture, now one the link owns.
    HBITMAP hShown = reinterpret_cast<HBITMAP>(::SendMessageW(hLogo, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP bm{};
    ASSERT_TRUE(::GetObjectW(hShown, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 165);
    EXPECT_EQ(bm.bmHeight, 19);

    // By ShellExecute's convention 42, being above 32, is a success, while 2 and 0 are failures;
    // in every case no message box may appear.
    for (INT_PTR result : {INT_PTR{42}, INT_PTR{2}, INT_PTR{0}}) {
        shelltest::CUrlOpenRecorder opener(result);
        // A real click: the static itself reports it once SS_NOTIFY is set.
        ::SendMessageW(hLogo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessageW(hLogo, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // One press and release must give exactly one open, whatever the result.
        ASSERT_EQ(opener.m_calls.size(), 1u) << result;
        EXPECT_EQ(opener.m_calls[0].url, AfxLoadString(IDS_WEB_ADDRESS));
        // The site opens with SW_SHOW, not any other show command.
        EXPECT_EQ(opener.m_calls[0].nShowCmd, SW_SHOW);
        EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty()) << result;
    }
}

TEST_F(FreeSpaceBarTest, LogoShowsTheHandCursor)
{
    HWND hLogo = m_bar.GetDlgItem(IDC_LOGO);
    ::SetCursor(nullptr);
    // TRUE tells the system that the control set the cursor itself.
    EXPECT_EQ(::SendMessageW(hLogo, WM_SETCURSOR, reinterpret_cast<WPARAM>(hLogo),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

} // namespace
