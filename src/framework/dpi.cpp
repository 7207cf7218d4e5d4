/*
 * Provides the DPI helpers: the DPI of a window, through a replaceable hook whose default calls
 * GetDpiForWindow when user32 exports it, with the system DPI as the fallback. Also sends DPI
 * notices down a window tree and rescales fonts between DPIs.
 */
#include "framework/dpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Looked up once: Windows before 10 (1607) has no GetDpiForWindow.
GetDpiForWindowFn DpiForWindowFunction()
{
    // A function-local static, initialized once on first use; later calls reuse the looked-up
    // pointer or null.
    static const GetDpiForWindowFn pfn = [] {
        HMODULE hUser = ::GetModuleHandleW(L"user32.dll");
        return hUser ? reinterpret_cast<GetDpiForWindowFn>(
                           reinterpret_cast<void*>(::GetProcAddress(hUser, "GetDpiForWindow")))
                     : nullptr;
    }();
    return pfn;
}

BOOL CALLBACK TellDpi(HWND hWnd, LPARAM lDpi)
{
    ::SendMessageW(hWnd, WM_DPICHANGED_AFTERPARENT, static_cast<WPARAM>(lDpi), 0);
    // TRUE keeps the enumeration going over every descendant.
    return TRUE;
}

} // namespace

CHook<WindowDpiFn>& WindowDpiHook()
{
    // The default hook answers 0 when the function is missing or hWnd is null, which OfWindow
    // treats as unknown.
    static CHook<WindowDpiFn> s_hook([](HWND hWnd) -> UINT {
        const GetDpiForWindowFn pfn = DpiForWindowFunction();
        return pfn && hWnd ? pfn(hWnd) : 0;
    });
    return s_hook;
}

CDpi CDpi::OfWindow(HWND hWnd)
{
    // A zero answer falls back to the system DPI.
    if (const UINT nDpi = WindowDpiHook()(hWnd))
        return CDpi(static_cast<int>(nDpi));
    return OfSystem();
}

void TellChildrenDpi(HWND hParent, CDpi dpi)
{
    // EnumChildWindows walks the whole tree below, a parent before its children.
    ::EnumChildWindows(hParent, &TellDpi, static_cast<LPARAM>(dpi.Get()));
}

CDpi CDpi::OfSystem()
{
    CClientDC dc(nullptr);
    // Without a screen DC the design DPI 96 is used.
    return CDpi(dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : kDesign);
}

CFont CreateFontAtDpi(HFONT hFont, CDpi from, CDpi to)
{
    LOGFONTW lf{};
    if (!hFont || !::GetObjectW(hFont, sizeof(lf), &lf))
        return CFont();
    // MulDiv keeps the sign and rounds. Example: a height of -12 at 96 DPI becomes -18 at 144 DPI.
    lf.lfHeight = ::MulDiv(lf.lfHeight, to.Get(), from.Get());
    return CFont(::CreateFontIndirectW(&lf));
}

CFont CreateGuiFont(CDpi dpi)
{
    return CreateFontAtDpi(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), CDpi::OfSystem(), dpi);
}
