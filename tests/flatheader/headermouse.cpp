/*
 * Implements the mouse-test fixture: a parent window whose procedure turns each header
 * notification into a HeaderNote in the static s_notes and replies with the static s_answer, and
 * helpers that send mouse messages, read the display order and widths, and find the drag pop-ups
 * among the thread's top-level windows. The statics exist because ParentProc is a plain callback
 * with no object to reach. SetUp clears both statics before creating anything and clears s_notes
 * again after inserting the four items, so only the test body's notifications remain. TearDown
 * drops the answer, capture and cursor clip, so one test's gesture cannot reach the next.
 */
#include "headermouse.h"

#include <cwchar>
#include <utility>

#include "framework/wnd.h"

std::vector<HeaderNote> HeaderMouseTest::s_notes;
std::function<LRESULT(const HeaderNote&)> HeaderMouseTest::s_answer;

namespace {

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    // The hdr part is common to every WM_NOTIFY; the header-specific fields are read only after
    // the code check below.
    const auto& nm = *reinterpret_cast<const NMHEADERW*>(lParam);
    // Only the header's own codes; custom draw and capture notices are noise here.
    if (static_cast<int>(nm.hdr.code) > static_cast<int>(HDN_FIRST) ||
        static_cast<int>(nm.hdr.code) < static_cast<int>(HDN_LAST))
        return 0;
    // As int, HDN_FIRST is -300 and HDN_LAST -399, so only codes from -399 to -300 get here;
    // NM_CUSTOMDRAW, -12, fails the first test. -99 marks a sender that is not a CFlatHeaderCtrl,
    // and -1 a field the item record did not carry.
    HeaderNote note{nm.hdr.code, nm.iItem, -99, L"", -1, -1};
    if (auto* pHeader = CWnd::FromHandleAs<CFlatHeaderCtrl>(nm.hdr.hwndFrom))
        note.nDropState = pHeader->GetDropState();
    // Only fields whose mask bit is set are copied.
    if (nm.pitem) {
        if ((nm.pitem->mask & HDI_TEXT) && nm.pitem->pszText)
            note.text = nm.pitem->pszText;
        if (nm.pitem->mask & HDI_WIDTH)
            note.cxy = nm.pitem->cxy;
        if (nm.pitem->mask & HDI_ORDER)
            note.iOrder = nm.pitem->iOrder;
    }
    HeaderMouseTest::s_notes.push_back(note);
    // This value is what the header receives as the parent's answer; the drag tests return nonzero
    // to veto a drag start or to keep the order at its end.
    return HeaderMouseTest::s_answer ? HeaderMouseTest::s_answer(note) : 0;
}

// Callback of EnumThreadWindows: returning FALSE stops at the first window of that class, and a
// name is read into 64 characters at most.
BOOL CALLBACK FindClass(HWND hWnd, LPARAM lParam)
{
    auto* pFind = reinterpret_cast<std::pair<LPCWSTR, HWND>*>(lParam);
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    if (wcscmp(szClass, pFind->first) == 0) {
        pFind->second = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void HeaderMouseTest::SetUp()
{
    s_notes.clear();
    s_answer = nullptr;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TvHeaderMouseParent";
    ::RegisterClassW(&wc);
    m_hParent = ::CreateWindowExW(0, L"TvHeaderMouseParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 200,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(m_hParent);
    ASSERT_TRUE(m_header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG | HDS_HORZ,
                                RECT{0, 0, kWidth, kHeight}, m_hParent, 7));
    const wchar_t* names[] = {L"W", L"X", L"Y", L"Z"};
    for (int i = 0; i < 4; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = 100;
        item.fmt = HDF_LEFT | HDF_STRING;
        item.pszText = const_cast<wchar_t*>(names[i]);
        ASSERT_EQ(i, m_header.SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    }
    s_notes.clear();
}

void HeaderMouseTest::TearDown()
{
    s_answer = nullptr;
    if (::GetCapture())
        ::ReleaseCapture();
    ::ClipCursor(nullptr); // a failed test must not trap the cursor for the next one
    m_header.DestroyWindow();
    ::DestroyWindow(m_hParent);
}

LRESULT HeaderMouseTest::Send(UINT uMsg, WPARAM wParam, int x, int y)
{
    // Going through short and WORD packs negative client points, such as y of -40 (0xFFD8), the
    // way real mouse messages do, so the header's signed unpacking gets them back.
    return m_header.SendMessage(uMsg, wParam, MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                                                         static_cast<WORD>(static_cast<short>(y))));
}

LRESULT HeaderMouseTest::HitTest(int x, int y)
{
    // WM_NCHITTEST carries screen coordinates, unlike the client ones of the button and move
    // messages.
    const POINT pt = ToScreen(x, y);
    return Send(WM_NCHITTEST, 0, pt.x, pt.y);
}

std::wstring HeaderMouseTest::Order() const
{
    const int n = static_cast<int>(m_header.SendMessage(HDM_GETITEMCOUNT));
    std::vector<int> order(static_cast<size_t>(n));
    m_header.SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data()));
    std::wstring names;
    // Items were inserted as W, X, Y, Z, so index i is the letter L'W' + i: the order {0, 2, 1, 3}
    // reads "WYXZ".
    for (int i : order)
        names += static_cast<wchar_t>(L'W' + i);
    return names;
}

void HeaderMouseTest::ResetOrder()
{
    // Restores display order to index order, undoing any drop of an earlier case.
    int order[4] = {0, 1, 2, 3};
    m_header.SendMessage(HDM_SETORDERARRAY, 4, reinterpret_cast<LPARAM>(order));
}

int HeaderMouseTest::ItemWidth(int nItem) const
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    m_header.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    return item.cxy;
}

POINT HeaderMouseTest::ToScreen(int x, int y) const
{
    POINT pt{x, y};
    ::ClientToScreen(m_header, &pt);
    return pt;
}

HWND HeaderMouseTest::ThreadWindow(LPCWSTR pszClass)
{
    std::pair<LPCWSTR, HWND> find{pszClass, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindClass, reinterpret_cast<LPARAM>(&find));
    // Stays null when no window of that class exists, which is how the tests check that a pop-up
    // is gone.
    return find.second;
}

std::vector<HeaderNote> HeaderMouseTest::Notes(UINT code) const
{
    std::vector<HeaderNote> out;
    for (const HeaderNote& n : s_notes)
        if (n.code == code)
            out.push_back(n);
    return out;
}

RECT HeaderMouseTest::WholeScreen()
{
    // The virtual screen spans every monitor, and its origin can be negative when a monitor lies
    // left of or above the primary one.
    const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}
