// The application object: PreTranslateMessage along the parent chain,
// accelerators, idle-time command updates and the framework's message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/winapp.h"

namespace {

// ID_NEW is the accelerator's command, ID_BUTTON and ID_CHECKBOX are control ids with update
// handlers in CTestFrame, and ID_BAR is the bar's child id.
constexpr UINT ID_NEW = 57600, ID_BUTTON = 1001, ID_CHECKBOX = 1002, ID_BAR = 0xE805;

// Serves as the main window: its PreTranslateMessage swallows one chosen key, and its map handles
// ID_NEW and the update requests for the two bar controls.
class CTestFrame : public CWnd {
public:
    BOOL m_bButtonEnabled = FALSE;
    int m_nNewCommands = 0;
    // The virtual-key code that PreTranslateMessage consumes; the first test sets it to 'Q'.
    UINT m_nEatKey = 0;

    BOOL Create()
    {
        RegisterWndClass(L"TvTestFrame", 0, nullptr, nullptr);
        return CreateEx(0, L"TvTestFrame", L"", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Returning TRUE marks the message as handled, so it is neither translated by the
        // accelerators nor dispatched to the child.
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == m_nEatKey;
    }
    BEGIN_MSG_MAP(CTestFrame)
        ON_COMMAND(ID_NEW, OnNew)
        ON_UPDATE_COMMAND_UI(ID_BUTTON, OnUpdateButton)
        ON_UPDATE_COMMAND_UI(ID_CHECKBOX, OnUpdateCheck)
    END_MSG_MAP_CHAIN(CWnd)

    void OnNew() { ++m_nNewCommands; }
    // The enabled state follows m_bButtonEnabled, which starts FALSE, so the first idle pass
    // disables the button.
    void OnUpdateButton(CCmdUI& ui) { ui.Enable(m_bButtonEnabled); }
    void OnUpdateCheck(CCmdUI& ui) { ui.SetCheck(1); }
};

// A bar of controls that asks its owner, while idle, which of them are enabled.
class CTestBar : public CWnd {
public:
    CCmdTarget* m_pOwner = nullptr;
    BOOL Create(HWND hParent)
    {
        RegisterWndClass(L"TvTestBar", 0, nullptr, nullptr);
        return CreateEx(0, L"TvTestBar", L"", WS_CHILD, RECT{0, 0, 200, 30}, hParent, ID_BAR);
    }
    BEGIN_MSG_MAP(CTestBar)
        ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    END_MSG_MAP_CHAIN(CWnd)
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        // Asks m_pOwner (the frame) for the state of each child control by its id; a control whose
        // id has no update handler is left as it is.
        UpdateDialogControls(m_pOwner);
        return 0;
    }
};

// Records the WM_KEYDOWN codes it is sent, showing which keys got past the parents'
// PreTranslateMessage and the accelerator table.
class CKeyChild : public CWnd {
public:
    std::vector<UINT> m_keys;
    BOOL Create(HWND hParent)
    {
        RegisterWndClass(L"TvTestKeyChild", 0, nullptr, nullptr);
        return CreateEx(0, L"TvTestKeyChild", L"", WS_CHILD, RECT{0, 0, 10, 10}, hParent, 5);
    }
    BEGIN_MSG_MAP(CKeyChild)
        ON_WM_KEYDOWN(OnKeyDown)
    END_MSG_MAP_CHAIN(CWnd)
    void OnKeyDown(UINT nChar, UINT, UINT) { m_keys.push_back(nChar); }
};

// Posts one message and lets the application's loop body handle it.
void PostAndPump(CWinApp& app, HWND hWnd, UINT msg, WPARAM w, LPARAM l)
{
    ::PostMessageW(hWnd, msg, w, l);
    ASSERT_TRUE(app.PumpMessage());
}

} // namespace

// The target window's and its parents' PreTranslateMessage run before the accelerator table, so
// 'Q' is eaten by the frame before it reaches the child.
TEST(WinAppTest, PreTranslateRunsOnTargetAndParentsThenAccelerators)
{
    CWinApp app(L"Test");
    CTestFrame frame;
    ASSERT_TRUE(frame.Create());
    CKeyChild child;
    ASSERT_TRUE(child.Create(frame));
    app.m_pMainWnd = &frame;
    // With FVIRTKEY, the unshifted N key becomes WM_COMMAND ID_NEW, which reaches the frame as
    // m_pMainWnd.
    ACCEL accel{FVIRTKEY, 'N', ID_NEW};
    app.m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);

    frame.m_nEatKey = 'Q';
    PostAndPump(app, child, WM_KEYDOWN, 'Q', 0); // the parent's PreTranslateMessage eats it
    PostAndPump(app, child, WM_KEYDOWN, 'A', 0); // dispatched normally
    PostAndPump(app, child, WM_KEYDOWN, 'N', 0); // turned into the command by the table
    ::PostQuitMessage(0);
    int pumped = 0;
    // Drains the queue until the posted WM_QUIT makes PumpMessage return FALSE; the bound of ten
    // stops the loop should the quit never come.
    while (app.PumpMessage()) // the WM_CHAR that TranslateMessage made of 'A' comes first
        ASSERT_LT(++pumped, 10);

    // Only 'A' reaches the child: 'Q' was eaten, and 'N' became ID_NEW, which is counted once.
    EXPECT_EQ(child.m_keys, std::vector<UINT>{'A'});
    EXPECT_EQ(frame.m_nNewCommands, 1);
    ::DestroyAcceleratorTable(app.m_hAccelTable);
    app.m_pMainWnd = nullptr;
}

TEST(WinAppTest, IdleUpdateEnablesAndChecksBarControls)
{
    CWinApp app(L"Test");
    CTestFrame frame;
    ASSERT_TRUE(frame.Create());
    CTestBar bar;
    ASSERT_TRUE(bar.Create(frame));
    bar.m_pOwner = &frame;
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"Set", WS_CHILD, 0, 0, 20, 20, bar, 
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_BUTTON)), nullptr, nullptr);
    HWND hCheck = ::CreateWindowExW(0, L"BUTTON", L"Chk", WS_CHILD | BS_CHECKBOX, 0, 0, 20, 20, bar,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CHECKBOX)), nullptr, nullptr);
    HWND hOther = ::CreateWindowExW(0, L"BUTTON", L"Other", WS_CHILD, 0, 0, 20, 20, bar,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1500)), nullptr, nullptr);
    app.m_pMainWnd = &frame;

    // The update pass reaches the bar through WM_IDLEUPDATECMDUI, and OnIdle(0) returns TRUE to
    // ask for more idle time.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(::IsWindowEnabled(hButton));
    EXPECT_EQ(::SendMessageW(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(::IsWindowEnabled(hOther)) << "a control without an update handler is left alone";

    frame.m_bButtonEnabled = TRUE;
    app.OnIdle(0);
    EXPECT_TRUE(::IsWindowEnabled(hButton));
    // A count of 1 comes after the update pass, so FALSE ends idle processing.
    EXPECT_FALSE(app.OnIdle(1)) << "idle work ends after the update pass";
    app.m_pMainWnd = nullptr;
}

TEST(WinAppTest, MessageBoxUsesAppNameAndTheInstalledHook)
{
    // The application's name becomes the caption of AfxMessageBox.
    CWinApp app(L"Quenmoor KR-Tallvane");
    std::wstring seenText, seenCaption;
    UINT seenType = 0;
    {
        // The returned guard keeps the hook installed only until the end of this block, so no real
        // box appears.
        const auto box = MessageBoxHook().Install(
            [&](HWND, const std::wstring& text, const std::wstring& caption, UINT type) {
                seenText = text;
                seenCaption = caption;
                seenType = type;
                // Whatever the hook returns is what AfxMessageBox returns.
                return IDCANCEL;
            });
        EXPECT_EQ(AfxMessageBox(L"Operation failed", MB_ICONERROR), IDCANCEL);
    }
    EXPECT_EQ(seenText, L"Operation failed");
    EXPECT_EQ(seenCaption, L"Quenmoor KR-Tallvane");
    EXPECT_EQ(seenType, static_cast<UINT>(MB_ICONERROR));
}
