// The text link on its own, under a parent that leaves its static controls'
// colours to them: attachment and sizing, hover capture, colours, cursor,
// clicks that succeed and fail.
#include <gtest/gtest.h>

#include <string>

#include "framework/wnd.h"
#include "shell/linklabel.h"
#include "shellwindows_fixture.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"

namespace {

// Top-level parent for the link statics. It registers its own class with an arrow cursor and the
// window-colour background, and it is shown without being activated. Create must succeed before
// AddStatic, because each child needs m_hWnd as its parent.
class CLinkParent : public CWnd {
public:
    BOOL Create()
    {
        if (!RegisterWndClass(L"TvLinkTestParent", 0, ::LoadCursorW(nullptr, IDC_ARROW),
                              reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return FALSE;
        if (!CreateEx(0, L"TvLinkTestParent", L"links", WS_OVERLAPPEDWINDOW,
                      RECT{0, 0, 500, 300}, nullptr, 0))
            return FALSE;
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        return TRUE;
    }
    // Creates a plain Static child with WS_EX_TRANSPARENT. The control ID goes through the HMENU
    // argument, as child windows take it, and the caller's style is added to WS_CHILD |
    // WS_VISIBLE.
    HWND AddStatic(const wchar_t* text, DWORD style, const RECT& rc, int nID)
    {
        return ::CreateWindowExW(WS_EX_TRANSPARENT, L"Static", text, WS_CHILD | WS_VISIBLE | style,
                                 rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)),
                                 ::GetModuleHandleW(nullptr), nullptr);
    }
};

// A link whose cursor comes from a module of the test's choosing.
class CTestLink : public CLinkLabel {
public:
    // Read by the override below. Tests set it before Attach, because the cursor test already
    // expects GetLinkCursor to be settled once Attach returns.
    LinkCursorSource m_source;
protected:
    LinkCursorSource GetLinkCursorSource() const override { return m_source; }
};

// Builds a full path in the system directory. If GetSystemDirectoryW fails, dir stays empty and
// the result is only a backslash and the name.
std::wstring SystemModule(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    ::GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + name;
}

class LinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops message boxes left over from earlier tests, so each test's box counts start from
        // zero.
        testsupport::TakeCapturedBoxes();
        ASSERT_TRUE(m_parent.Create());
        // A negative height asks for a character height of 13 pixels. The attach test compares the
        // link's own font with this height.
        m_font = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                               L"Tahoma");
    }
    void TearDown() override
    {
        // The parent goes first, which destroys its children with it. The font is then deleted
        // only once no window can still hold it.
        m_parent.DestroyWindow();
        ::DeleteObject(m_font);
    }

    HWND AddLinkStatic(const wchar_t* text, DWORD style = SS_LEFT, RECT rc = RECT{20, 40, 320, 90})
    {
        // Every link static gets control ID 1056. The attach test destroys each one before adding
        // the next, so IDs never clash.
        HWND h = m_parent.AddStatic(text, style, rc, 1056);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        return h;
    }

    // The parent's WM_CTLCOLORSTATIC, as the static asks it before drawing.
    COLORREF AskColour(HWND hLink, LRESULT* pBrush = nullptr)
    {
        // The text colour is preset to RGB(1, 2, 3), so a handler that sets no colour shows up as
        // that value rather than as a link colour.
        DibCanvas surface(4, 4);
        ::SetTextColor(surface.Dc(), RGB(1, 2, 3));
        const LRESULT br = ::SendMessageW(m_parent, WM_CTLCOLORSTATIC,
                                          reinterpret_cast<WPARAM>(surface.Dc()),
                                          reinterpret_cast<LPARAM>(hLink));
        if (pBrush)
            *pBrush = br;
        // The parent's answer must leave the background mode transparent, whichever colour it
        // picks.
        EXPECT_EQ(::GetBkMode(surface.Dc()), TRANSPARENT);
        return ::GetTextColor(surface.Dc());
    }

    CLinkParent m_parent;
    HFONT m_font = nullptr;
};

TEST_F(LinkLabelTest, AttachTakesTheTextAsTargetAndSizesTheWindowToIt)
{
    // One case for each way a static anchors its text: left, right and horizontally centred edges,
    // and SS_CENTERIMAGE for vertical centring.
    const struct {
        DWORD style;
        const char* anchor;
    } cases[] = {{SS_LEFT, "left"}, {SS_RIGHT, "right"}, {SS_CENTER, "center"},
                 {SS_LEFT | SS_CENTERIMAGE, "vcenter"}};
    const RECT rcTemplate{20, 40, 320, 90};
    for (const auto& c : cases) {
        HWND h = AddLinkStatic(L"support@example.test", c.style, rcTemplate);
        CLinkLabel link;
        ASSERT_TRUE(link.Attach(h));
        EXPECT_EQ(link.GetURL(), L"support@example.test");
        EXPECT_TRUE(::GetWindowLongPtrW(h, GWL_STYLE) & SS_NOTIFY);
        EXPECT_EQ(link.GetToolTip().GetToolText(h, 1), L"support@example.test");

        // The link's own font: the dialog's one, not underlined.
        HFONT hLinkFont = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
        // Attach swaps in a font of its own. It must differ from the dialog's handle yet keep its
        // height and, at rest, no underline.
        EXPECT_NE(hLinkFont, m_font);
        LOGFONTW lfLink{}, lfOrig{};
        ASSERT_TRUE(::GetObjectW(hLinkFont, sizeof(lfLink), &lfLink));
        ::GetObjectW(m_font, sizeof(lfOrig), &lfOrig);
        EXPECT_EQ(lfLink.lfHeight, lfOrig.lfHeight);
        EXPECT_FALSE(lfLink.lfUnderline);

        const SIZE text = testsupport::TextExtentInFont(h, L"support@example.test");
        const RECT rc = testsupport::RectInParent(h);
        // The window shrinks to exactly the text's extent in the link's font, whichever anchor
        // applies.
        EXPECT_EQ(rc.right - rc.left, text.cx) << c.anchor;
        EXPECT_EQ(rc.bottom - rc.top, text.cy) << c.anchor;
        const std::string anchor = c.anchor;
        // The anchor decides which edge stays put. With the template 300 wide and 50 high, text
        // 150 by 16 centred gives left 20 + (300 - 150) / 2 = 95, and vcenter gives top 40 + (50 -
        // 16) / 2 = 57.
        if (anchor == "right")
            EXPECT_EQ(rc.right, rcTemplate.right);
        else if (anchor == "center")
            EXPECT_EQ(rc.left, rcTemplate.left + (300 - text.cx) / 2);
        else
            EXPECT_EQ(rc.left, rcTemplate.left) << c.anchor;
        if (anchor == "vcenter")
            EXPECT_EQ(rc.top, rcTemplate.top + (50 - text.cy) / 2);
        else
            EXPECT_EQ(rc.top, rcTemplate.top) << c.anchor;
        ::DestroyWindow(h);
    }
}

TEST_F(LinkLabelTest, TargetSetFirstBecomesTheTextOfAnEmptyStatic)
{
    // An empty static with a target set before Attach takes the target as its text. A target set
    // after Attach only reaches the tooltip.
    HWND h = AddLinkStatic(L"");
    CLinkLabel link;
    link.SetURL(L"https://quenmoor.example/x");
    ASSERT_TRUE(link.Attach(h));
    wchar_t text[100] = {};
    ::GetWindowTextW(h, text, 100);
    EXPECT_STREQ(text, L"https://quenmoor.example/x");
    EXPECT_EQ(link.GetURL(), L"https://quenmoor.example/x");

    // A later target changes the tooltip, not the text.
    link.SetURL(L"mailto:a@b.example");
    EXPECT_EQ(link.GetToolTip().GetToolText(h, 1), L"mailto:a@b.example");
    ::GetWindowTextW(h, text, 100);
    EXPECT_STREQ(text, L"https://quenmoor.example/x");
}

TEST_F(LinkLabelTest, HoverCapturesTheMouseAndLeavingReleasesIt)
{
    HWND h = AddLinkStatic(L"link text");
    CLinkLabel link;
    ASSERT_TRUE(link.Attach(h));
    EXPECT_EQ(AskColour(h), link.m_crLink);

    ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(link.IsOverControl());
    EXPECT_EQ(::GetCapture(), h);
    EXPECT_EQ(AskColour(h), link.m_crHover);

    // Moving within keeps it; leaving lets go.
    ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(::GetCapture(), h);
    ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(-5, 2));
    EXPECT_FALSE(link.IsOverControl());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(AskColour(h), link.m_crLink);

    // Capture taken by another window: the link stops being lit.
    ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(::GetCapture(), h);
    ::SetCapture(m_parent);
    EXPECT_FALSE(link.IsOverControl());
    ::ReleaseCapture();
}

TEST_F(LinkLabelTest, ClickThatFailsBeepsAndShowsTheErrorBox)
{
    HWND h = AddLinkStatic(L"link text");
    CLinkLabel link;
    ASSERT_TRUE(link.Attach(h));
    link.SetURL(L"https://quenmoor.example/");

    const struct {
        INT_PTR code;
        const wchar_t* text;
    } cases[] = {
        {26, L"Unable to open hyperlink:\n\nA sharing violation occurred. "},
        {17, L"Unable to open hyperlink:\n\nUnknown Error (17) occurred."},
        {2, L"Unable to open hyperlink:\n\nThe specified file was not found."},
        {32, L"Unable to open hyperlink:\n\nThe specified dynamic-link library was not found."},
    };
    for (const auto& c : cases) {
        // The recorder stands in for the opening call, logs each URL and show command, and returns
        // the given code. Each expected text ties a code to its message; 17 has no message of its
        // own, so the box names the number.
        shelltest::CUrlOpenRecorder opener(c.code);
        ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        // A real click: the static reports it because SS_NOTIFY was added.
        ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // A down and up pair opens exactly once. The success test shows that the button-down alone
        // is enough.
        ASSERT_EQ(opener.m_calls.size(), 1u);
        EXPECT_EQ(opener.m_calls[0].url, L"https://quenmoor.example/");
        EXPECT_EQ(opener.m_calls[0].nShowCmd, SW_SHOW);
        EXPECT_FALSE(link.IsVisited());
        EXPECT_FALSE(link.IsOverControl());
        EXPECT_NE(::GetCapture(), h);
        const auto boxes = testsupport::TakeCapturedBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.code;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
    // Codes above 32 never come from a failed opening, but the box still names them.
    link.ReportError(99);
    const auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

TEST_F(LinkLabelTest, ClickThatSucceedsMarksTheLinkVisited)
{
    HWND h = AddLinkStatic(L"link text");
    CLinkLabel link;
    ASSERT_TRUE(link.Attach(h));
    {
        // 33 is the lowest value above 32, the range the opening call uses for success. The
        // recorder's scope ends before the boxes are checked, and success shows none.
        shelltest::CUrlOpenRecorder opener(33);
        ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        EXPECT_TRUE(link.IsVisited());
        EXPECT_EQ(opener.m_calls.size(), 1u);
    }
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    LRESULT br = 0;
    EXPECT_EQ(AskColour(h, &br), link.m_crVisited);
    // The parent hands back the stock null brush, so the static paints no background of its own
    // behind its transparent text.
    EXPECT_EQ(br, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));

    // A later failure clears the visited state again.
    shelltest::CUrlOpenRecorder opener(0);
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u);
}

TEST_F(LinkLabelTest, CursorComesFromTheModuleOrStaysTheOrdinaryOne)
{
    // A module that does not exist yields no cursor rather than a failure.
    EXPECT_EQ(LoadCursorCopyFromModule(L"C:\\no\\such\\winhlp32.exe", 106), nullptr);

    // Without the module: the ordinary cursor of the control.
    {
        HWND h = AddLinkStatic(L"plain");
        CTestLink link;
        link.m_source = LinkCursorSource{L"C:\\no\\such\\winhlp32.exe", 106};
        ASSERT_TRUE(link.Attach(h));
        // With no cursor loaded, WM_SETCURSOR is left to the default handling. SetCursor(nullptr)
        // first makes sure the arrow seen afterwards was set by that handling.
        EXPECT_EQ(link.GetLinkCursor(), nullptr);
        ::SetCursor(nullptr);
        ::SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    }
    // With a module that has the cursor: the link's own copy.
    {
        HWND h = AddLinkStatic(L"with cursor");
        CTestLink link;
        // A resource ID that this module holds, as the ASSERT_NE below proves. The link keeps its
        // own copy of the cursor.
        link.m_source = LinkCursorSource{SystemModule(L"user32.dll"), 32512};
        ASSERT_TRUE(link.Attach(h));
        ASSERT_NE(link.GetLinkCursor(), nullptr);
        ::SetCursor(nullptr);
        // TRUE means the link handled WM_SETCURSOR itself. The arrow is restored afterwards for
        // later tests.
        EXPECT_EQ(::SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  TRUE);
        EXPECT_EQ(::GetCursor(), link.GetLinkCursor());
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
}

TEST_F(LinkLabelTest, GoingAwayGivesTheWindowItsFontBack)
{
    HWND h = AddLinkStatic(L"font");
    {
        // The link's scope ends here. Its going away must give the static back the dialog's font
        // and leave the window itself alive.
        CLinkLabel link;
        ASSERT_TRUE(link.Attach(h));
        EXPECT_NE(reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0)), m_font);
    }
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0)), m_font);
    EXPECT_TRUE(::IsWindow(h));
}

} // namespace
