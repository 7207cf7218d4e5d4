// Owners of window-system objects: GDI objects, DCs and selections, icons,
// menus, image lists and hooks, on the owner template of base/uniquehandle.h.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "base/uniquehandle.h"

template <class T>
using CGdiObject = CUniqueHandle<NullHandleTraits<T, &::DeleteObject>>;

using CFont = CGdiObject<HFONT>;
using CPen = CGdiObject<HPEN>;
using CBrush = CGdiObject<HBRUSH>;
using CBitmap = CGdiObject<HBITMAP>;
using CRgn = CGdiObject<HRGN>;
using CPalette = CGdiObject<HPALETTE>;
using CMemDC = CUniqueHandle<NullHandleTraits<HDC, &::DeleteDC>>;
using CIconHandle = CUniqueHandle<NullHandleTraits<HICON, &::DestroyIcon>>;
using CMenuHandle = CUniqueHandle<NullHandleTraits<HMENU, &::DestroyMenu>>;
using CImageList = CUniqueHandle<NullHandleTraits<HIMAGELIST, &::ImageList_Destroy>>;
using CWindowsHook = CUniqueHandle<NullHandleTraits<HHOOK, &::UnhookWindowsHookEx>>;

// DC of a window's client area (GetDC) or whole window (GetWindowDC).
// Keeps the window handle that ReleaseDC needs.
class CClientDC {
public:
    explicit CClientDC(HWND hWnd) noexcept : m_hWnd(hWnd), m_hDC(::GetDC(hWnd)) {}
    ~CClientDC()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    HDC Get() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }

protected:
    CClientDC(HWND hWnd, HDC hDC) noexcept : m_hWnd(hWnd), m_hDC(hDC) {}

private:
    HWND m_hWnd;
    HDC m_hDC;
};

class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(HWND hWnd) noexcept : CClientDC(hWnd, ::GetWindowDC(hWnd)) {}
};

// BeginPaint/EndPaint pair for a WM_PAINT handler.
class CPaintDC {
public:
    explicit CPaintDC(HWND hWnd) noexcept : m_hWnd(hWnd) { m_hDC = ::BeginPaint(hWnd, &m_ps); }
    ~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC Get() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }
    const PAINTSTRUCT& PaintStruct() const noexcept { return m_ps; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    PAINTSTRUCT m_ps{};
};

// Selects an object into a DC and selects the previous one back on scope exit.
// Never owns either object: the caller keeps the new one alive for the guard's
// lifetime, and the old one belongs to whoever selected it first.
class CSelectObject {
public:
    CSelectObject(HDC hDC, HGDIOBJ hObj) noexcept
        : m_hDC(hDC), m_hOld(hObj ? ::SelectObject(hDC, hObj) : nullptr)
    {
    }
    ~CSelectObject()
    {
        if (m_hOld && m_hOld != HGDI_ERROR)
            ::SelectObject(m_hDC, m_hOld);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    HGDIOBJ Old() const noexcept { return m_hOld; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Palettes are selected with SelectPalette, not SelectObject.
class CSelectPalette {
public:
    CSelectPalette(HDC hDC, HPALETTE hPal, BOOL bBackground) noexcept
        : m_hDC(hDC), m_hOld(::SelectPalette(hDC, hPal, bBackground))
    {
    }
    ~CSelectPalette()
    {
        if (m_hOld)
            ::SelectPalette(m_hDC, m_hOld, TRUE);
    }
    CSelectPalette(const CSelectPalette&) = delete;
    CSelectPalette& operator=(const CSelectPalette&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hOld;
};


// The wait cursor while the interface thread does a long piece of work; the
// cursor before comes back on every path out.
class CWaitCursor {
public:
    CWaitCursor() noexcept : m_hOld(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_hOld); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_hOld;
};
