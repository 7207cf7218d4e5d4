#include "shellmenu/shellcontextmenu.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <utility>

#include "framework/handles.h"
#include "shellmenu/comref.h"

namespace {

UINT TrackWithSystemMenu(HMENU hMenu, HWND hOwner, POINT ptScreen, const std::wstring&)
{
    return static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x,
                                              ptScreen.y, 0, hOwner, nullptr));
}

USHORT ItemSize(LPCITEMIDLIST pItem)
{
    USHORT cb = 0;
    std::memcpy(&cb, pItem, sizeof(cb)); // items are not aligned
    return cb;
}

// A list of its own holding one item: the item's bytes and a 16-bit zero.
LPITEMIDLIST CopySingleItem(IMalloc* pMalloc, LPCITEMIDLIST pItem)
{
    const USHORT cb = ItemSize(pItem);
    auto* pCopy = static_cast<BYTE*>(pMalloc->Alloc(cb + sizeof(USHORT)));
    if (!pCopy)
        return nullptr;
    std::memcpy(pCopy, pItem, cb);
    std::memset(pCopy + cb, 0, sizeof(USHORT));
    return reinterpret_cast<LPITEMIDLIST>(pCopy);
}

// The canonical verb of a command of the menu; empty when the shell names none.
std::wstring CommandVerb(IContextMenu* pMenu, UINT nOffset)
{
    wchar_t szVerb[64] = {};
    if (FAILED(pMenu->GetCommandString(nOffset, GCS_VERBW, nullptr, reinterpret_cast<LPSTR>(szVerb),
                                       static_cast<UINT>(sizeof(szVerb) / sizeof(szVerb[0])))))
        return std::wstring();
    szVerb[sizeof(szVerb) / sizeof(szVerb[0]) - 1] = L'\0';
    return szVerb;
}

// Lets the shell fill a pop-up menu for the item, tracks it and carries out
// the choice. TRUE when a chosen command succeeded.
BOOL TrackAndInvoke(IContextMenu* pMenu, HWND hOwner, int x, int y, const std::wstring& strPath,
                    std::wstring* pVerb)
{
    CMenuHandle menu(::CreatePopupMenu());
    if (!menu)
        return FALSE;
    if (FAILED(pMenu->QueryContextMenu(menu.Get(), 0, 1, 0x7FFF, CMF_EXPLORE)))
        return FALSE;
    POINT pt{x, y};
    ::ClientToScreen(hOwner, &pt);
    const UINT nCmd = ContextMenuTrackerHook()(menu.Get(), hOwner, pt, strPath);
    if (nCmd == 0)
        return FALSE;
    if (pVerb)
        *pVerb = CommandVerb(pMenu, nCmd - 1);
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = hOwner;
    info.lpVerb = MAKEINTRESOURCEA(nCmd - 1);
    info.nShow = SW_SHOWNORMAL;
    return SUCCEEDED(pMenu->InvokeCommand(&info));
}

} // namespace

CHook<ContextMenuTrackerFn>& ContextMenuTrackerHook()
{
    static CHook<ContextMenuTrackerFn> s_hook(&TrackWithSystemMenu);
    return s_hook;
}

UINT CountIdListItems(LPCITEMIDLIST pidl)
{
    UINT nCount = 0;
    if (!pidl)
        return 0;
    for (auto* p = reinterpret_cast<const BYTE*>(pidl);;) {
        const USHORT cb = ItemSize(reinterpret_cast<LPCITEMIDLIST>(p));
        if (cb == 0)
            return nCount;
        ++nCount;
        p += cb;
    }
}

LPCITEMIDLIST GetIdListItem(LPCITEMIDLIST pidl, UINT nIndex)
{
    auto* p = reinterpret_cast<const BYTE*>(pidl);
    for (UINT i = 0; i < nIndex; ++i)
        p += ItemSize(reinterpret_cast<LPCITEMIDLIST>(p));
    return reinterpret_cast<LPCITEMIDLIST>(p);
}

BOOL VerbMayChangeDisk(const std::wstring& verb)
{
    static const wchar_t* const kChanging[] = {L"delete", L"rename", L"cut", L"paste", L"link"};
    for (const wchar_t* pszVerb : kChanging) {
        if (::CompareStringOrdinal(verb.c_str(), static_cast<int>(verb.size()), pszVerb, -1, TRUE) ==
            CSTR_EQUAL)
            return TRUE;
    }
    return FALSE;
}

BOOL ShowShellContextMenu(HWND hOwner, const std::wstring& strPath, int x, int y, std::wstring* pVerb)
{
    if (pVerb)
        pVerb->clear();
    wchar_t szFull[MAX_PATH] = {};
    const DWORD nFull = ::GetFullPathNameW(strPath.c_str(), MAX_PATH, szFull, nullptr);
    if (nFull == 0 || nFull >= MAX_PATH)
        return FALSE;

    CComRef<IMalloc> malloc;
    if (FAILED(::SHGetMalloc(malloc.Put())) || !malloc)
        return FALSE;
    CComRef<IShellFolder> folder;
    if (FAILED(::SHGetDesktopFolder(folder.Put())) || !folder)
        return FALSE;

    CShellIdList pidl(malloc.Get());
    if (FAILED(folder->ParseDisplayName(hOwner, nullptr, szFull, nullptr, pidl.Put(), nullptr)) ||
        !pidl.Get())
        return FALSE;
    const UINT nItems = CountIdListItems(pidl.Get());
    if (nItems == 0)
        return FALSE;

    // From the desktop down to the folder that holds the last item.
    for (UINT i = 0; i + 1 < nItems; ++i) {
        CShellIdList single(malloc.Get());
        single.Reset(CopySingleItem(malloc.Get(), GetIdListItem(pidl.Get(), i)));
        if (!single.Get())
            return FALSE;
        CComRef<IShellFolder> child;
        if (FAILED(folder->BindToObject(single.Get(), nullptr, IID_IShellFolder, child.PutVoid())) ||
            !child)
            return FALSE;
        folder = std::move(child);
    }

    LPCITEMIDLIST pLast = GetIdListItem(pidl.Get(), nItems - 1);
    CComRef<IContextMenu> menu;
    if (FAILED(folder->GetUIObjectOf(hOwner, 1, &pLast, IID_IContextMenu, nullptr, menu.PutVoid())) ||
        !menu)
        return FALSE;
    return TrackAndInvoke(menu.Get(), hOwner, x, y, szFull, pVerb);
}
