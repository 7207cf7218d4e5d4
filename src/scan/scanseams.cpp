#include "scan/scanseams.h"

#include <mutex>

namespace scanseams {

namespace {

std::mutex g_lock;
WarningBoxHook g_boxHook;
std::wstring g_strNativeModule;

} // namespace

WarningBoxHook SetWarningBoxHook(WarningBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_lock);
    WarningBoxHook old = std::move(g_boxHook);
    g_boxHook = std::move(hook);
    return old;
}

int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type)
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
    return ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), type);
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

} // namespace scanseams
