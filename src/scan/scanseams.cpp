#include "scan/scanseams.h"

#include <cwchar>
#include <utility>

#include "base/uniquehandle.h"

namespace scanseams {

namespace {

// A thread timer: the box's own modal loop dispatches it on the worker thread.
struct ThreadTimerTraits {
    using Type = UINT_PTR;
    static Type Invalid() noexcept { return 0; }
    static void Close(Type id) noexcept { ::KillTimer(nullptr, id); }
};

// The box being shown on this thread and the abort event it watches.
struct CBoxWatch {
    HANDLE hAbortEvent = nullptr;
    bool bAbandoned = false;
};
thread_local CBoxWatch* t_pBoxWatch = nullptr;

BOOL CALLBACK EndDialogBox(HWND hWnd, LPARAM)
{
    wchar_t szClass[16] = {};
    if (::GetClassNameW(hWnd, szClass, 16) && std::wcscmp(szClass, L"#32770") == 0)
        ::EndDialog(hWnd, IDABORT);
    return TRUE;
}

void CALLBACK WatchAbortEvent(HWND, UINT, UINT_PTR, DWORD)
{
    CBoxWatch* pWatch = t_pBoxWatch;
    if (!pWatch || pWatch->bAbandoned ||
        ::WaitForSingleObject(pWatch->hAbortEvent, 0) != WAIT_OBJECT_0)
        return;
    // Nobody wants the scan any more: a box about it would only keep the
    // worker, and with it the program's end, waiting for a click. The worker
    // thread owns no dialog but this box.
    pWatch->bAbandoned = true;
    ::EnumThreadWindows(::GetCurrentThreadId(), &EndDialogBox, 0);
}

} // namespace

CHook<WarningBoxFn>& WarningBoxHook()
{
    static CHook<WarningBoxFn> s_hook;
    return s_hook;
}

int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type,
                   HANDLE hAbortEvent)
{
    if (const auto hook = WarningBoxHook().Installed())
        return hook(text, caption, type);
    // No owner: the box comes from the worker thread, and an owner on the
    // user-interface thread would tie the two threads' input together.
    if (!hAbortEvent)
        return ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), type);

    CBoxWatch watch;
    watch.hAbortEvent = hAbortEvent;
    CBoxWatch* pOuter = std::exchange(t_pBoxWatch, &watch);
    int nResult = 0;
    {
        CUniqueHandle<ThreadTimerTraits> timer(
            ::SetTimer(nullptr, 0, kBoxAbortPollMs, &WatchAbortEvent));
        nResult = ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), type);
    }
    t_pBoxWatch = pOuter;
    return watch.bAbandoned ? IDABORT : nResult;
}

CHook<FailureBoxFn>& FailureBoxHook()
{
    static CHook<FailureBoxFn> s_hook([](const std::wstring& text, UINT type) {
        return ::MessageBoxW(nullptr, text.c_str(), nullptr, type);
    });
    return s_hook;
}

CHook<std::wstring()>& NativeModuleHook()
{
    static CHook<std::wstring()> s_hook;
    return s_hook;
}

std::wstring NativeModuleName()
{
    std::wstring name = NativeModuleHook()();
    return name.empty() ? L"ntdll.dll" : name;
}

CHook<FolderOpenFn>& FolderOpenHook()
{
    static CHook<FolderOpenFn> s_hook;
    return s_hook;
}

void NotifyFolderOpen(const wchar_t* pszName)
{
    FolderOpenHook()(pszName);
}

} // namespace scanseams
