/*
 * Wraps the common toolbar control as a control bar whose buttons come from a toolbar resource.
 * LoadToolBar reads the resource's image size and ids. ApplyImageScale picks the bitmap for the
 * bar's DPI and sizes images and buttons, LoadBitmap builds the normal and disabled image lists,
 * and SetButtons adds one button per id. SetDpi runs that path again when the DPI changes, keeping
 * each button's state and style. OnUpdateCmdUI brings enabled and checked states in line with the
 * frame's handlers, and the tooltip and fly-by handlers take a command's tip and prompt from its
 * string resource.
 */
#include "framework/toolbar.h"

#include <vector>

#include "framework/frame.h"
#include "framework/resstring.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::~CToolBar()
{
    // The image lists go before the window, which must not draw with them.
    if (IsWindow()) {
        // m_images is destroyed after this body, so the control is made to let go of the lists
        // first.
        SendMessage(TB_SETIMAGELIST, 0, 0);
        SendMessage(TB_SETDISABLEDIMAGELIST, 0, 0);
    }
}

BOOL CToolBar::CreateEx(HWND hParent, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // The CBRS_ bits live in m_dwBarStyle and are stripped from the window style.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    // The tooltips are always made; the bar style decides whether they get a
    // text. The frame (or a rebar) places the bar, never the control itself.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | TBSTYLE_TOOLTIPS |
                             CCS_NOPARENTALIGN | CCS_NODIVIDER | CCS_NORESIZE | WS_CHILD;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, dwWndStyle, RECT{0, 0, 100, 30}, hParent,
                        nID))
        return FALSE;
    // The control is told the TBBUTTON size before any button is added to it.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // The DPI at creation, which image scale, button size and separator width all follow.
    m_dpi = CDpi::OfWindow(m_hWnd);
    AttachToFrame();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (!m_hWnd)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadBitmap(UINT nIDBitmap)
{
    if (!m_hWnd)
        return FALSE;
    CBitmap strip(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                    MAKEINTRESOURCEW(nIDBitmap), IMAGE_BITMAP, 0, 0,
                                                    LR_CREATEDIBSECTION)));
    CToolBarImages images;
    // On failure the lists already in the control stay as they were.
    if (!MakeToolBarImages(strip.Get(), m_sizeImage, TOOLBAR_IMAGE_BACKGROUND, images))
        return FALSE;
    // The control only borrows the lists; the previous ones go after it has let go.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.normal.Get()));
    SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images.disabled.Get()));
    // The lists that were in use are destroyed only here, after the control holds the new ones.
    m_images = std::move(images);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* pIDs, int nCount)
{
    if (!m_hWnd || nCount < 0 || (nCount > 0 && !pIDs))
        return FALSE;
    // Every old button goes first, so a second call replaces the buttons rather than adding to
    // them.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nCount));
    int iImage = 0;
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        if (pIDs[i] == 0) {
            b.fsStyle = BTNS_SEP;
            // A separator's iBitmap is its width in pixels: 6 at 96 DPI.
            b.iBitmap = m_dpi.Scale(6); // separator width
        } else {
            b.idCommand = static_cast<int>(pIDs[i]);
            // Only buttons count toward image indexes: ids {A, 0, B} give A image 0 and B image 1.
            b.iBitmap = iImage++;
            b.fsStyle = BTNS_BUTTON;
            b.fsState = TBSTATE_ENABLED;
        }
        // -1: no text on the button.
        b.iString = -1;
    }
    if (nCount > 0 &&
        !SendMessage(TB_ADDBUTTONSW, static_cast<WPARAM>(nCount),
                     reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource),
                                 MAKEINTRESOURCEW(RT_TOOLBAR_DESCRIPTION));
    if (!hRes)
        return FALSE;
    const DWORD cbRes = ::SizeofResource(hInst, hRes);
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const auto* pWords = static_cast<const WORD*>(hData ? ::LockResource(hData) : nullptr);
    // The resource begins with four WORDs: version, image width, image height, id count.
    if (!pWords || cbRes < 4 * sizeof(WORD))
        return FALSE;
    const WORD wVersion = pWords[0], cx = pWords[1], cy = pWords[2], nCount = pWords[3];
    // The ids must fit in the resource: 3 ids need (4 + 3) * 2 = 14 bytes.
    if (wVersion != 1 || cx == 0 || cy == 0 || cbRes < (4u + nCount) * sizeof(WORD))
        return FALSE;
    std::vector<UINT> ids(pWords + 4, pWords + 4 + nCount);
    m_nIDResource = nIDResource;
    // The resource's image size is taken as the size at 100 percent.
    m_sizeImage96 = SIZE{cx, cy};
    if (!ApplyImageScale())
        return FALSE;
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

void CToolBar::AddImageScale(int nPercent, UINT nIDBitmap)
{
    // Pairs of a percentage and a bitmap id; with a duplicate percentage, the last pair added is
    // the one used.
    m_scales.emplace_back(nPercent, nIDBitmap);
}

BOOL CToolBar::ApplyImageScale()
{
    std::vector<int> percents;
    for (const auto& scale : m_scales)
        percents.push_back(scale.first);
    const int nPercent = NearestImageScale(m_dpi, percents);
    // When the chosen percentage has no pair, the toolbar resource's own bitmap is loaded.
    UINT nIDBitmap = m_nIDResource;
    for (const auto& scale : m_scales)
        if (scale.first == nPercent)
            nIDBitmap = scale.second;
    const SIZE sizeImage{::MulDiv(m_sizeImage96.cx, nPercent, 100), ::MulDiv(m_sizeImage96.cy, nPercent, 100)};
    // The buttons are 7 pixels wider and 6 higher than their images (at 96 DPI).
    SetSizes(SIZE{sizeImage.cx + m_dpi.Scale(7), sizeImage.cy + m_dpi.Scale(6)}, sizeImage);
    return LoadBitmap(nIDBitmap);
}

void CToolBar::SetDpi(CDpi dpi)
{
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    // Without a loaded resource there is nothing to reload, but the new DPI is still kept for
    // later.
    if (!m_hWnd || !m_nIDResource)
        return;
    // The control sizes its buttons when they are added: the buttons go and
    // come back, with their states and styles, around the new images.
    std::vector<TBBUTTON> buttons(static_cast<size_t>(GetCount()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Each button is read with its id, image index, state and style; separators get their
        // width again at the new DPI.
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&buttons[i]));
        if (buttons[i].fsStyle & BTNS_SEP)
            buttons[i].iBitmap = dpi.Scale(6);
    }
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    // The images and sizes change while the bar is empty, so the buttons added back are sized for
    // the new images.
    ApplyImageScale();
    if (!buttons.empty())
        SendMessage(TB_ADDBUTTONSW, static_cast<WPARAM>(buttons.size()), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
}

LRESULT CToolBar::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    // A wParam of 0 means the window's own DPI is asked for.
    SetDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
}

int CToolBar::GetCount() const
{
    return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b{};
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    // Separators report 0, the id a resource uses for them.
    return (b.fsStyle & BTNS_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

int CToolBar::CommandToIndex(UINT nID) const
{
    return m_hWnd ? static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nID)) : -1;
}

BYTE CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b{};
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    return b.fsStyle;
}

void CToolBar::SetButtonStyle(int nIndex, BYTE fsStyle)
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
    info.fsStyle = fsStyle;
    SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

BOOL CToolBar::IsButtonChecked(UINT nID) const
{
    return SendMessage(TB_ISBUTTONCHECKED, nID) != 0;
}

BOOL CToolBar::IsButtonEnabled(UINT nID) const
{
    return SendMessage(TB_ISBUTTONENABLED, nID) != 0;
}

void CToolBar::CheckButton(UINT nID, BOOL bCheck)
{
    SendMessage(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck ? TRUE : FALSE, 0));
}

void CToolBar::EnableButton(UINT nID, BOOL bEnable)
{
    SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable ? TRUE : FALSE, 0));
}

std::wstring CToolBar::GetPromptText(UINT nID)
{
    // The prompt is the first substring of the command's string resource.
    return AfxExtractSubString(AfxLoadString(nID), 0);
}

std::wstring CToolBar::GetTipText(UINT nID)
{
    // The tip is its second substring.
    return AfxExtractSubString(AfxLoadString(nID), 1);
}

SIZE CToolBar::CalcFixedSize() const
{
    SIZE size{0, 0};
    if (m_hWnd)
        SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    // The height is at least a button's; a set m_cyHeight, scaled to the DPI, overrides both.
    if (size.cy < m_sizeButton.cy)
        size.cy = m_sizeButton.cy;
    if (m_cyHeight > 0)
        size.cy = m_dpi.Scale(m_cyHeight);
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = GetItemID(i);
        if (nID == 0)
            continue;
        CCmdUI cmdUI(nID);
        const BOOL bHandled = pTarget->UpdateCommandUI(cmdUI);
        // When no update handler set the enabled state, the button is enabled exactly when the
        // frame has a handler for it.
        if (!cmdUI.m_bEnableChanged && bDisableIfNoHandler)
            cmdUI.Enable(bHandled || pTarget->HasCommandHandler(nID));
        // The states are compared as booleans, and the control is touched only when its state
        // differs.
        if (cmdUI.m_bEnableChanged && !IsButtonEnabled(nID) != !cmdUI.m_bEnabled)
            EnableButton(nID, cmdUI.m_bEnabled);
        if (cmdUI.m_bCheckChanged && !IsButtonChecked(nID) != !cmdUI.m_nCheck)
            CheckButton(nID, cmdUI.m_nCheck != 0);
    }
}

LRESULT CToolBar::OnGetTipText(NMTTDISPINFOW& info)
{
    UINT nID = static_cast<UINT>(info.hdr.idFrom);
    // With TTF_IDISHWND, idFrom holds a window handle, whose control id is the command.
    if (info.uFlags & TTF_IDISHWND)
        nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(info.hdr.idFrom)));
    // The text is kept in a member because lpszText must stay valid after the handler returns.
    m_strTip = (m_dwBarStyle & CBRS_TOOLTIPS) && nID ? GetTipText(nID) : std::wstring();
    info.lpszText = const_cast<LPWSTR>(m_strTip.c_str());
    info.hinst = nullptr;
    return 0;
}

void CToolBar::OnMouseMove(UINT, POINT pt)
{
    // Without CBRS_FLYBY the hovered button shows no prompt.
    SetMsgHandled(FALSE); // the control tracks its hot button itself
    if (!(m_dwBarStyle & CBRS_FLYBY))
        return;
    const int nIndex = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    const UINT nID = nIndex >= 0 ? GetItemID(nIndex) : 0;
    // Leave tracking is asked for only on moving from no button onto one; the WM_MOUSELEAVE that
    // follows clears the prompt.
    if (nID != 0 && m_nFlyByID == 0) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    SetFlyBy(nID);
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    SetMsgHandled(FALSE);
    SetFlyBy(0);
    return 0;
}

void CToolBar::SetFlyBy(UINT nID)
{
    // The frame hears only of a change; 0 brings back its idle message.
    if (nID == m_nFlyByID)
        return;
    m_nFlyByID = nID;
    if (CFrameWnd* pFrame = GetCommandTarget())
        pFrame->SendMessage(WM_SETMESSAGESTRING, nID ? nID : AFX_IDS_IDLEMESSAGE, 0);
}
