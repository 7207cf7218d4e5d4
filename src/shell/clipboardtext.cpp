#include "shell/clipboardtext.h"

#include <cstring>

#include "base/uniquehandle.h"

namespace {

using CGlobalMem = CUniqueHandle<NullHandleTraits<HGLOBAL, &::GlobalFree>>;

// The clipboard, open while the object lives.
class CClipboardOpen {
public:
    explicit CClipboardOpen(HWND hOwner) : m_bOpen(::OpenClipboard(hOwner) != FALSE) {}
    ~CClipboardOpen()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    CClipboardOpen(const CClipboardOpen&) = delete;
    CClipboardOpen& operator=(const CClipboardOpen&) = delete;
    explicit operator bool() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

} // namespace

BOOL PutTextOnClipboard(HWND hOwner, const std::wstring& text)
{
    // The memory is filled first: a failure there must not have emptied the
    // clipboard already.
    const size_t cb = (text.size() + 1) * sizeof(wchar_t);
    CGlobalMem hMem(::GlobalAlloc(GMEM_MOVEABLE, cb));
    if (!hMem)
        return FALSE;
    void* pData = ::GlobalLock(hMem.Get());
    if (!pData)
        return FALSE;
    std::memcpy(pData, text.c_str(), cb);
    ::GlobalUnlock(hMem.Get());

    CClipboardOpen clipboard(hOwner);
    if (!clipboard || !::EmptyClipboard())
        return FALSE;
    if (!::SetClipboardData(CF_UNICODETEXT, hMem.Get()))
        return FALSE;
    hMem.Release(); // the system's now
    return TRUE;
}
