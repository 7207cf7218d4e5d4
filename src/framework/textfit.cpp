#include "framework/textfit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/handles.h"

namespace {

std::wstring WindowText(HWND hWnd)
{
    const int n = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hWnd, text.data(), n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

UINT StaticType(HWND hWnd)
{
    return static_cast<UINT>(::GetWindowLongPtrW(hWnd, GWL_STYLE) & SS_TYPEMASK);
}

// The static's font in a DC of its own: what it draws its text with.
class CStaticFontDC {
public:
    explicit CStaticFontDC(HWND hStatic)
        : m_dc(hStatic),
          m_font(m_dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(hStatic, WM_GETFONT, 0, 0)))
    {
    }
    HDC Get() const { return m_dc.Get(); }

private:
    CClientDC m_dc;
    CSelectObject m_font;
};

UINT DrawFlags(HWND hStatic)
{
    UINT flags = DT_CALCRECT | DT_EXPANDTABS;
    if (::GetWindowLongPtrW(hStatic, GWL_STYLE) & SS_NOPREFIX)
        flags |= DT_NOPREFIX;
    return flags;
}

// One child of the dialog: its place in the template (as the dialog was
// created) and the place it is given.
struct Placed {
    HWND hWnd = nullptr;
    RECT rcTemplate{};
    RECT rc{};
    BOOL bText = FALSE;
    SIZE sizeText{};     // the text's extent (single-line texts only)
    int cxSpace = 0;     // a space in the control's font
    RECT rcBorder{};     // window edge to client edge, on each side
};

BOOL OverlapVertically(const RECT& a, const RECT& b)
{
    return a.top < b.bottom && b.top < a.bottom;
}

// Where the text of a single-line static ends, given the control's place.
LONG TextEnd(const Placed& p)
{
    const LONG left = p.rc.left + p.rcBorder.left;
    const LONG right = p.rc.right - p.rcBorder.right;
    switch (StaticType(p.hWnd)) {
    case SS_RIGHT:
        return right;
    case SS_CENTER:
        return left + ((right - left) + p.sizeText.cx + 1) / 2;
    default:
        return left + p.sizeText.cx;
    }
}

RECT RectInParent(HWND hWnd, HWND hParent)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Measures a static text and tells whether its template gives it one line.
void MeasureInto(Placed& p)
{
    RECT rcClient{};
    ::GetClientRect(p.hWnd, &rcClient);
    const LONG cxWindow = p.rc.right - p.rc.left, cyWindow = p.rc.bottom - p.rc.top;
    POINT origin{0, 0};
    ::ClientToScreen(p.hWnd, &origin);
    RECT rcScreen{};
    ::GetWindowRect(p.hWnd, &rcScreen);
    p.rcBorder.left = origin.x - rcScreen.left;
    p.rcBorder.top = origin.y - rcScreen.top;
    p.rcBorder.right = cxWindow - rcClient.right - p.rcBorder.left;
    p.rcBorder.bottom = cyWindow - rcClient.bottom - p.rcBorder.top;

    const std::wstring text = WindowText(p.hWnd);
    CStaticFontDC dc(p.hWnd);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.Get(), &tm);
    SIZE space{};
    ::GetTextExtentPoint32W(dc.Get(), L" ", 1, &space);
    p.cxSpace = space.cx;

    const UINT type = StaticType(p.hWnd);
    const BOOL bWraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    if (bWraps && rcClient.bottom >= 2 * tm.tmHeight) {
        // Laid out for several lines: the width stays, the lines may grow.
        RECT rc{0, 0, rcClient.right, 0};
        ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rc,
                    DrawFlags(p.hWnd) | DT_WORDBREAK);
        p.rc.bottom = std::max(p.rc.bottom, p.rc.top + rc.bottom + p.rcBorder.top + p.rcBorder.bottom);
        p.bText = FALSE; // its text end is not one line's end
        return;
    }
    p.sizeText = MeasureStaticText(p.hWnd);
    p.rc.right = std::max(p.rc.right, p.rc.left + p.sizeText.cx + p.rcBorder.left + p.rcBorder.right);
    p.rc.bottom = std::max(p.rc.bottom, p.rc.top + p.sizeText.cy + p.rcBorder.top + p.rcBorder.bottom);
}

} // namespace

BOOL IsStaticTextControl(HWND hWnd)
{
    wchar_t cls[16] = {};
    if (!::GetClassNameW(hWnd, cls, 16) || ::lstrcmpiW(cls, L"Static") != 0)
        return FALSE;
    if (::GetWindowLongPtrW(hWnd, GWL_STYLE) & SS_ELLIPSISMASK)
        return FALSE;
    switch (StaticType(hWnd)) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return TRUE;
    default:
        return FALSE;
    }
}

SIZE MeasureStaticText(HWND hStatic)
{
    const std::wstring text = WindowText(hStatic);
    CStaticFontDC dc(hStatic);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.Get(), &tm);
    if (text.empty())
        return SIZE{0, tm.tmHeight};
    RECT rc{0, 0, 0, 0};
    ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rc,
                DrawFlags(hStatic) | DT_SINGLELINE);
    return SIZE{rc.right - rc.left, std::max<LONG>(rc.bottom - rc.top, tm.tmHeight)};
}

SIZE LayOutStaticTexts(HWND hDlg, SIZE sizeDesigned)
{
    std::vector<Placed> placed;
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        Placed p;
        p.hWnd = h;
        p.rcTemplate = p.rc = RectInParent(h, hDlg);
        p.bText = IsStaticTextControl(h);
        placed.push_back(p);
    }
    // Left to right, so that every control is placed after all that may push it.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rcTemplate.left < b.rcTemplate.left;
    });

    for (size_t i = 0; i < placed.size(); ++i) {
        Placed& c = placed[i];
        LONG shift = 0;
        for (size_t j = 0; j < i; ++j) {
            const Placed& p = placed[j];
            if (p.rcTemplate.left >= c.rcTemplate.left || !OverlapVertically(p.rcTemplate, c.rcTemplate))
                continue;
            // The template's distance to p's right edge (negative where they
            // overlap), and after a text at least one space.
            LONG left = p.rc.right + (c.rcTemplate.left - p.rcTemplate.right);
            if (p.bText)
                left = std::max(left, TextEnd(p) + p.cxSpace);
            shift = std::max(shift, left - c.rcTemplate.left);
        }
        ::OffsetRect(&c.rc, shift, 0);
        if (c.bText)
            MeasureInto(c);
    }

    LONG rightMargin = sizeDesigned.cx, bottomMargin = sizeDesigned.cy;
    LONG right = 0, bottom = 0;
    for (const Placed& p : placed) {
        rightMargin = std::min(rightMargin, sizeDesigned.cx - p.rcTemplate.right);
        bottomMargin = std::min(bottomMargin, sizeDesigned.cy - p.rcTemplate.bottom);
        right = std::max(right, p.rc.right);
        bottom = std::max(bottom, p.rc.bottom);
        if (!::EqualRect(&p.rc, &p.rcTemplate))
            ::SetWindowPos(p.hWnd, nullptr, p.rc.left, p.rc.top, p.rc.right - p.rc.left,
                           p.rc.bottom - p.rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return SIZE{std::max<LONG>(sizeDesigned.cx, right + std::max<LONG>(rightMargin, 0)),
                std::max<LONG>(sizeDesigned.cy, bottom + std::max<LONG>(bottomMargin, 0))};
}

SIZE FitStaticTexts(HWND hDlg)
{
    RECT rcClient{};
    ::GetClientRect(hDlg, &rcClient);
    const SIZE needed = LayOutStaticTexts(hDlg, SIZE{rcClient.right, rcClient.bottom});
    const SIZE grow{needed.cx - rcClient.right, needed.cy - rcClient.bottom};
    if (grow.cx > 0 || grow.cy > 0) {
        RECT rcDlg{};
        ::GetWindowRect(hDlg, &rcDlg);
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcDlg.right - rcDlg.left + grow.cx,
                       rcDlg.bottom - rcDlg.top + grow.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return grow;
}
