// Wrappers of the system's edit and button classes that see their own
// creation: the creation record, WM_NCCREATE and WM_CREATE, a refusal in
// WM_CREATE, and a control created from inside another one's WM_CREATE.
#include <gtest/gtest.h>

#include <string>

#include "framework/ctrlwnd.h"

namespace {

// The counters show whether WM_NCCREATE and WM_CREATE reached the map. The three flags each force
// one path: a cancel in PreCreateWindow, a refusal in OnCreate, or a button made during OnCreate.
class CWatchedEdit : public CEdit {
public:
    int m_nNcCreates = 0;
    int m_nCreates = 0;
    // This is subtracted from the width before the window is made: a 120-wide rectangle with a cut
    // of 30 gives 90.
    int m_nWidthCut = 0;
    BOOL m_bCancel = FALSE;
    BOOL m_bRefuse = FALSE;
    BOOL m_bMakeButton = FALSE;
    CButton m_wndButton;

    BEGIN_MSG_MAP(CWatchedEdit)
        ON_MESSAGE(WM_NCCREATE, OnNcCreate)
        ON_WM_CREATE(OnCreate)
    END_MSG_MAP_CHAIN(CEdit)

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override
    {
        cs.cx -= m_nWidthCut;
        // Returning FALSE stops creation before any window message, which is why the cancelled
        // edit counts no WM_NCCREATE and leaves no child.
        return !m_bCancel;
    }
    LRESULT OnNcCreate(WPARAM, LPARAM)
    {
        ++m_nNcCreates;
        SetMsgHandled(FALSE); // the edit class's own creation still runs
        return 0;
    }
    int OnCreate(CREATESTRUCTW& cs)
    {
        ++m_nCreates;
        // DefWindowProc runs the edit class's own WM_CREATE first. A -1 from either source makes
        // creation fail, and the test then sees no window and a null m_hWnd.
        if (m_bRefuse || DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
            return -1;
        // The button is made while the edit is still being created. It goes to the right of the
        // edit, 20 x 20, as a sibling under the same parent with id 7.
        if (m_bMakeButton &&
            !m_wndButton.Create(L"...", WS_CHILD | WS_VISIBLE, RECT{cs.x + cs.cx, cs.y, cs.x + cs.cx + 20, cs.y + 20},
                                cs.hwndParent, 7))
            return -1;
        return 0;
    }
};

class CtrlWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                                      nullptr);
        ASSERT_TRUE(m_hParent);
    }
    void TearDown() override { ::DestroyWindow(m_hParent); }
    // Counts only direct children of the parent, walking the sibling chain from the first child.
    int Children() const
    {
        int n = 0;
        for (HWND h = ::GetWindow(m_hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    }
    HWND m_hParent = nullptr;
};

} // namespace

TEST_F(CtrlWndTest, AnEditSeesItsCreationAndWorksAsAnEdit)
{
    CWatchedEdit edit;
    edit.m_nWidthCut = 30;
    ASSERT_TRUE(edit.Create(L"abc", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 10, 130, 30}, m_hParent, 5));
    EXPECT_EQ(1, edit.m_nNcCreates);
    EXPECT_EQ(1, edit.m_nCreates);
    RECT rc = edit.GetWindowRect();
    EXPECT_EQ(90, rc.right - rc.left) << "PreCreateWindow changed the width";
    // FromHandleAs returns the wrapper only when it is of the requested type, so the same handle
    // gives nullptr when asked for a CButton.
    EXPECT_EQ(&edit, CWnd::FromHandleAs<CEdit>(edit.m_hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandleAs<CButton>(edit.m_hWnd));
    wchar_t szClass[16] = {};
    ::GetClassNameW(edit.m_hWnd, szClass, 16);
    EXPECT_STREQ(L"Edit", szClass) << "the system class itself, not a copy of it";
    EXPECT_EQ(5, edit.GetDlgCtrlID());
    EXPECT_EQ(L"abc", edit.GetWindowText());
    edit.SetSel(0, -1);
    // With everything selected, the typed character replaces "abc".
    edit.SendMessage(WM_CHAR, L'x', 1);
    EXPECT_EQ(L"x", edit.GetWindowText()) << "the edit's own procedure runs under the map";

    HWND hWnd = edit.m_hWnd;
    // DestroyWindow destroys the window and also clears the wrapper's handle.
    edit.DestroyWindow();
    EXPECT_EQ(nullptr, edit.m_hWnd);
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(CtrlWndTest, ARefusalInCreateOrPreCreateWindowLeavesNoWindow)
{
    CWatchedEdit refusing;
    refusing.m_bRefuse = TRUE;
    EXPECT_FALSE(refusing.Create(nullptr, WS_CHILD, RECT{0, 0, 50, 20}, m_hParent, 1));
    // OnCreate ran once and refused, and no handle was kept.
    EXPECT_EQ(1, refusing.m_nCreates);
    EXPECT_EQ(nullptr, refusing.m_hWnd);

    CWatchedEdit cancelled;
    cancelled.m_bCancel = TRUE;
    EXPECT_FALSE(cancelled.Create(nullptr, WS_CHILD, RECT{0, 0, 50, 20}, m_hParent, 1));
    EXPECT_EQ(0, cancelled.m_nNcCreates);
    EXPECT_EQ(0, Children());

    // A later creation of the same object works.
    refusing.m_bRefuse = FALSE;
    // The same object, refused before, creates normally once the flag is cleared, leaving exactly
    // one child.
    EXPECT_TRUE(refusing.Create(nullptr, WS_CHILD, RECT{0, 0, 50, 20}, m_hParent, 1));
    EXPECT_EQ(1, Children());
}

TEST_F(CtrlWndTest, AButtonMadeInsideAnEditsCreationIsBoundToo)
{
    HWND hButton = nullptr;
    {
        CWatchedEdit edit;
        edit.m_bMakeButton = TRUE;
        ASSERT_TRUE(edit.Create(nullptr, WS_CHILD, RECT{0, 0, 100, 20}, m_hParent, 1));
        EXPECT_EQ(1, edit.m_nCreates);
        hButton = edit.m_wndButton.m_hWnd;
        ASSERT_TRUE(::IsWindow(hButton));
        EXPECT_EQ(&edit.m_wndButton, CWnd::FromHandleAs<CButton>(hButton));
        EXPECT_EQ(&edit, CWnd::FromHandleAs<CEdit>(edit.m_hWnd));
        wchar_t szClass[16] = {};
        ::GetClassNameW(hButton, szClass, 16);
        EXPECT_STREQ(L"Button", szClass);
        EXPECT_EQ(2, Children());
    }
    // Leaving the scope destroyed the edit and the button it made, so the parent has no children
    // left.
    EXPECT_FALSE(::IsWindow(hButton)) << "both windows go with their objects";
    EXPECT_EQ(0, Children());
}
