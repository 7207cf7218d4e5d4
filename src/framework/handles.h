// Owners for Win32 handles: one move-only template, one traits type per release rule.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <utility>

template <class Traits>
class CUniqueHandle {
public:
    using Type = typename Traits::Type;

    CUniqueHandle() noexcept : m_h(Traits::Invalid()) {}
    explicit CUniqueHandle(Type h) noexcept : m_h(h) {}
    ~CUniqueHandle() { Reset(); }

    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_h(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Type Get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != Traits::Invalid(); }

    // Gives up ownership without closing.
    Type Release() noexcept
    {
        Type h = m_h;
        m_h = Traits::Invalid();
        return h;
    }

    void Reset(Type h = Traits::Invalid()) noexcept
    {
        if (m_h != Traits::Invalid())
            Traits::Close(m_h);
        m_h = h;
    }

    // For out-parameters: closes what is held and hands out the slot.
    Type* Put() noexcept
    {
        Reset();
        return &m_h;
    }

private:
    Type m_h;
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::CloseHandle(h); }
};

// CreateFileW and friends report failure as INVALID_HANDLE_VALUE, not null.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::CloseHandle(h); }
};

struct FindHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::FindClose(h); }
};

struct RegKeyTraits {
    using Type = HKEY;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::RegCloseKey(h); }
};

template <class T>
struct GdiObjectTraits {
    using Type = T;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DeleteObject(h); }
};

struct MemDcTraits {
    using Type = HDC;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DeleteDC(h); }
};

struct IconTraits {
    using Type = HICON;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DestroyIcon(h); }
};

struct MenuTraits {
    using Type = HMENU;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DestroyMenu(h); }
};

struct ModuleTraits {
    using Type = HMODULE;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::FreeLibrary(h); }
};

struct ImageListTraits {
    using Type = HIMAGELIST;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::ImageList_Destroy(h); }
};

using CKernelHandle = CUniqueHandle<KernelHandleTraits>;
using CFileHandle = CUniqueHandle<FileHandleTraits>;
using CFindHandle = CUniqueHandle<FindHandleTraits>;
using CRegKey = CUniqueHandle<RegKeyTraits>;
using CFont = CUniqueHandle<GdiObjectTraits<HFONT>>;
using CPen = CUniqueHandle<GdiObjectTraits<HPEN>>;
using CBrush = CUniqueHandle<GdiObjectTraits<HBRUSH>>;
using CBitmap = CUniqueHandle<GdiObjectTraits<HBITMAP>>;
using CRgn = CUniqueHandle<GdiObjectTraits<HRGN>>;
using CPalette = CUniqueHandle<GdiObjectTraits<HPALETTE>>;
using CMemDC = CUniqueHandle<MemDcTraits>;
using CIconHandle = CUniqueHandle<IconTraits>;
using CMenuHandle = CUniqueHandle<MenuTraits>;
using CModule = CUniqueHandle<ModuleTraits>;
using CImageList = CUniqueHandle<ImageListTraits>;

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

