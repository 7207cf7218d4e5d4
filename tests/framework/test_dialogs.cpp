// Dialogs from templates (modal and as dialog bars), the bitmap button and the
// tooltip control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bitmapbutton.h"
#include "framework/dialog.h"
#include "framework/dialogbar.h"
#include "framework/frame.h"
#include "framework/tooltipctrl.h"
#include "framework/winapp.h"
#include "framework/test_resource.h"
#include "support/dibcanvas.h"

namespace {

// Ends itself from WM_INITDIALOG by posting the command chosen by the test,
// so that the modal loop really runs.
class CModalTestDlg : public CDialog {
public:
    // Each test object loads the IDD_TEST_MODAL template, and its single field chooses which
    // command the dialog posts to itself.
    explicit CModalTestDlg(UINT nCommand) : CDialog(IDD_TEST_MODAL), m_nCommand(nCommand) {}
    UINT m_nCommand;
    int m_nInits = 0;
    BOOL m_bEditBound = FALSE;
    std::wstring m_strCaption;
    CWnd m_wndEdit;

    BEGIN_MSG_MAP(CModalTestDlg)
        ON_WM_INITDIALOG(OnInitDialogMsg)
        ON_COMMAND(IDC_TEST_END7, OnSeven)
    END_MSG_MAP_CHAIN(CDialog)

    BOOL OnInitDialogMsg(HWND, LPARAM)
    {
        ++m_nInits;
        // Binds m_wndEdit to the template's edit control. The test later checks that this binding
        // is released when the dialog ends.
        m_bEditBound = m_wndEdit.SubclassDlgItem(IDC_TEST_EDIT, m_hWnd);
        m_strCaption = GetWindowText();
        // Posting instead of sending makes the command arrive only once DoModal's loop pumps
        // messages, after WM_INITDIALOG has returned. IDOK and IDCANCEL end the dialog with their
        // own ids, and IDC_TEST_END7 goes to OnSeven for a result of 7.
        PostMessage(WM_COMMAND, MAKEWPARAM(m_nCommand, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(static_cast<int>(m_nCommand))));
        return CDialog::OnInitDialog();
    }
    void OnSeven() { EndDialog(7); }
};

class CBarOwnerFrame : public CFrameWnd {
public:
    // These two fields are read only by the update handlers for the dialog bar's button and check
    // box, so a test changes them and then runs an idle update.
    BOOL m_bButtonEnabled = FALSE;
    // A value of 1 gives BST_CHECKED and 0 gives BST_UNCHECKED on the bar's check box.
    int m_nCheck = 1;
    int m_nButtonClicks = 0;
    BOOL Create()
    {
        return LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW);
    }
    BEGIN_MSG_MAP(CBarOwnerFrame)
        ON_COMMAND(IDC_TEST_BARBUTTON, OnButton)
        ON_UPDATE_COMMAND_UI(IDC_TEST_BARBUTTON, OnUpdateButton)
        ON_UPDATE_COMMAND_UI(IDC_TEST_BARCHECK, OnUpdateCheck)
    END_MSG_MAP_CHAIN(CFrameWnd)
    void OnButton() { ++m_nButtonClicks; }
    void OnUpdateButton(CCmdUI& ui) { ui.Enable(m_bButtonEnabled); }
    void OnUpdateCheck(CCmdUI& ui) { ui.SetCheck(m_nCheck); }
};

class CTestDialogBar : public CDialogBar {
public:
    int m_nInits = 0;
    BEGIN_MSG_MAP(CTestDialogBar)
        ON_WM_INITDIALOG(OnInit)
    END_MSG_MAP_CHAIN(CDialogBar)
    BOOL OnInit(HWND, LPARAM)
    {
        ++m_nInits;
        // The counter shows that WM_INITDIALOG ran exactly once during Create.
        return FALSE;
    }
};

} // namespace

TEST(DialogTest, ModalDialogRunsItsMapAndEndsWithTheChosenResult)
{
    const struct {
        UINT nCommand;
        INT_PTR nResult;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}, {IDC_TEST_END7, 7}};
    for (const auto& c : cases) {
        CModalTestDlg dlg(c.nCommand);
        EXPECT_EQ(dlg.DoModal(), c.nResult) << c.nCommand;
        EXPECT_EQ(dlg.m_nInits, 1);
        EXPECT_TRUE(dlg.m_bEditBound);
        EXPECT_EQ(dlg.m_strCaption, L"Modal test");
        // The windows are gone and the wrappers free again.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        EXPECT_EQ(dlg.m_wndEdit.m_hWnd, nullptr);
    }
}

TEST(DialogTest, MissingTemplateFailsWithoutAWindow)
{
    // An id with no template makes DoModal return -1, and makes modeless Create fail without a
    // handle.
    CDialog dlg(29999);
    EXPECT_EQ(dlg.DoModal(), -1);
    CDialog modeless;
    EXPECT_FALSE(modeless.Create(29999, nullptr));
    EXPECT_EQ(modeless.m_hWnd, nullptr);
}

TEST(DialogBarTest, IdleUpdatesEnableAndCheckControlsThroughTheFrame)
{
    CBarOwnerFrame frame;
    ASSERT_TRUE(frame.Create());
    CTestDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
    EXPECT_EQ(bar.m_nInits, 1);
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_DIALOGBAR));
    // The frame finds the bar by the id given at creation.
    EXPECT_EQ(frame.GetControlBar(AFX_IDW_DIALOGBAR), &bar);
    EXPECT_TRUE(::IsWindowVisible(bar) || !::IsWindowVisible(frame));
    EXPECT_GT(bar.CalcFixedSize().cy, 0);

    HWND hButton = bar.GetDlgItem(IDC_TEST_BARBUTTON);
    HWND hCheck = bar.GetDlgItem(IDC_TEST_BARCHECK);
    ::ShowWindow(frame, SW_SHOWNA);
    // The bar's controls are updated through the frame's handlers, not the bar's own map.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(hButton));
    EXPECT_EQ(::SendMessageW(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Controls without an update handler are left alone.
    EXPECT_TRUE(::IsWindowEnabled(bar.GetDlgItem(IDC_TEST_BARSTATIC)));

    frame.m_bButtonEnabled = TRUE;
    frame.m_nCheck = 0;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(hButton));
    EXPECT_EQ(::SendMessageW(hCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // A click reaches the frame's command handler; Enter and Escape do not end the bar.
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
    // BM_CLICK produced a WM_COMMAND in the bar, which passed it on to the frame's OnButton.
    EXPECT_EQ(frame.m_nButtonClicks, 1);
    // IDOK and IDCANCEL arrive as in a dialog, but the bar is still a window afterwards.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(bar));

    // Laid out by the frame along its top edge, full width.
    frame.RecalcLayout();
    const RECT rcBar = bar.GetWindowRect();
    POINT pt{rcBar.left, rcBar.top};
    ::ScreenToClient(frame, &pt);
    EXPECT_EQ(pt.y, 0);
    EXPECT_EQ(rcBar.right - rcBar.left, frame.GetClientRect().right);
    // The frame's pane area starts right under the bar, at the bar's height.
    EXPECT_EQ(frame.GetClientPaneRect().top, rcBar.bottom - rcBar.top);
}

TEST(DialogBarTest, TabMovesBetweenControlsAndOtherKeysPassOn)
{
    CBarOwnerFrame frame;
    ASSERT_TRUE(frame.Create());
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
    // The fields are window, message, wParam, lParam, time and point. A plain letter is not
    // consumed and passes on for normal handling, while Tab is used for moving between controls.
    MSG msg{bar.GetDlgItem(IDC_TEST_BARBUTTON), WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(bar.PreTranslateMessage(&msg));
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    // A bar destroyed with its object leaves the frame's list.
    {
        CDialogBar temporary;
        ASSERT_TRUE(temporary.Create(frame, IDD_TEST_BAR, CBRS_BOTTOM, 0xE806));
        // The bar is found by its id only while its object lives. Leaving the scope destroys it
        // and removes it from the frame's list.
        EXPECT_EQ(frame.GetControlBar(0xE806), &temporary);
    }
    EXPECT_EQ(frame.GetControlBar(0xE806), nullptr);
}

TEST(BitmapButtonTest, DrawsTheBitmapOfItsState)
{
    CBarOwnerFrame frame;
    ASSERT_TRUE(frame.Create());
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
    // This is a raw owner-drawn button with id 77, which the draw records below must carry.
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 20,
                                     20, bar, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77)),
                                     nullptr, nullptr);
    CBitmapButton button;
    ASSERT_TRUE(button.SubclassWindow(hButton));
    // An id with no bitmap makes LoadBitmaps fail. The next call passes 0 for the pressed and
    // focus bitmaps.
    EXPECT_FALSE(button.LoadBitmaps(29998));
    ASSERT_TRUE(button.LoadBitmaps(IDB_TEST_NORMAL, 0, 0, IDB_TEST_DISABLED));
    button.SizeToContent();
    // SizeToContent sizes the button to its bitmap, which gives a client width of 8.
    EXPECT_EQ(button.GetClientRect().right, 8);

    const struct {
        UINT nState;
        DWORD rgb;
    } twoBitmaps[] = {
        {0, 0xFF0000},
        {ODS_SELECTED, 0xFF0000}, // no pressed bitmap: the normal one stands in
        {ODS_FOCUS, 0xFF0000},
        {ODS_DISABLED, 0xFFFF00},
    };
    // With only two bitmaps, the selected and focus states fall back to the normal bitmap, and
    // only the disabled state uses its own.
    for (const auto& c : twoBitmaps) {
        DibCanvas surface(8, 8);
        DRAWITEMSTRUCT dis{ODT_BUTTON, 77, 0, ODA_DRAWENTIRE, c.nState, hButton, surface.Dc(),
                           RECT{0, 0, 8, 8}, 0};
        // Through the parent, as the system sends it: reflected to the button.
        ::SendMessageW(bar, WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(surface.Pixel(4, 4), c.rgb) << c.nState;
    }

    ASSERT_TRUE(button.LoadBitmaps(IDB_TEST_NORMAL, IDB_TEST_PRESSED, IDB_TEST_FOCUS, IDB_TEST_DISABLED));
    const struct {
        UINT nState;
        DWORD rgb;
    } fourBitmaps[] = {
        {0, 0xFF0000},
        {ODS_SELECTED | ODS_FOCUS, 0x00FF00},
        {ODS_FOCUS, 0x0000FF},
        {ODS_DISABLED | ODS_FOCUS, 0xFFFF00},
    };
    // With all four bitmaps, disabled wins over focus and selected wins over focus.
    for (const auto& c : fourBitmaps) {
        DibCanvas surface(8, 8);
        DRAWITEMSTRUCT dis{ODT_BUTTON, 77, 0, ODA_DRAWENTIRE, c.nState, hButton, surface.Dc(),
                           RECT{0, 0, 8, 8}, 0};
        ::SendMessageW(bar, WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(surface.Pixel(2, 6), c.rgb) << c.nState;
    }
}

TEST(ToolTipTest, ToolsForWindowsAndRectangles)
{
    CBarOwnerFrame frame;
    ASSERT_TRUE(frame.Create());
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
    CToolTipCtrl tip;
    // AddTool fails before the control exists.
    EXPECT_FALSE(tip.AddTool(bar, L"early"));
    ASSERT_TRUE(tip.Create(bar));
    HWND hButton = bar.GetDlgItem(IDC_TEST_BARBUTTON);
    EXPECT_TRUE(tip.AddTool(hButton, L"Set path"));
    const RECT rc{0, 0, 10, 10};
    // A rectangle tool is keyed by its window and id 5. Asking for the same window with id 9 finds
    // no tool and gives an empty text.
    EXPECT_TRUE(tip.AddTool(bar, L"Area", &rc, 5));
    EXPECT_EQ(tip.GetToolCount(), 2);
    EXPECT_EQ(tip.GetToolText(hButton), L"Set path");
    EXPECT_EQ(tip.GetToolText(bar, 5), L"Area");
    tip.UpdateTipText(L"Go there", hButton);
    EXPECT_EQ(tip.GetToolText(hButton), L"Go there");
    EXPECT_EQ(tip.GetToolText(bar, 9), L"");
    tip.Activate(TRUE);
    MSG msg{hButton, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), ::GetTickCount(), {2, 2}};
    // Relaying a mouse move must not disturb the registered tools. Afterwards, deleting the
    // rectangle tool leaves only the button's tool.
    tip.RelayEvent(&msg);
    tip.DelTool(bar, 5);
    EXPECT_EQ(tip.GetToolCount(), 1);
}
