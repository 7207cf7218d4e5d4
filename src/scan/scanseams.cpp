#include "scan/scanseams.h"

#include <atomic>
#include <cwchar>
#include <mutex>
#include <utility>

#include "framework/handles.h"

namespace scanseams {

namespace {

std::mutex g_lock;
WarningBoxHook g_boxHook;
std::wstring g_strNativeModule;
std::atomic<FolderOpenObserver> g_pfnFolderOpenObserver{nullptr};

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

WarningBoxHook SetWarningBoxHook(WarningBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_lock);
    WarningBoxHook old = std::move(g_boxHook);
    g_boxHook = std::move(hook);
    return old;
}

int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type,
                   HANDLE hAbortEvent)
{
    WarningBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        hook = g_boxHook;
    }
    if (hook)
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

std::wstring SetNativeModuleName(std::wstring name)
{
    std::lock_guard<std::mutex> lock(g_lock);
    std::wstring old = std::move(g_strNativeModule);
    g_strNativeModule = std::move(name);
    return old.empty() ? L"ntdll.dll" : old;
}

std::wstring NativeModuleName()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_strNativeModule.empty() ? L"ntdll.dll" : g_strNativeModule;
}

FolderOpenObserver SetFolderOpenObserver(FolderOpenObserver pfnObserver)
{
    return g_pfnFolderOpenObserver.exchange(pfnObserver);
}

void NotifyFolderOpen(const wchar_t* pszName)
{
    if (FolderOpenObserver pfn = g_pfnFolderOpenObserver.load(std::memory_order_relaxed))
        pfn(pszName);
}

} // namespace scanseams
