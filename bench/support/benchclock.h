// The benchmarks' clocks (wall and thread CPU) and the plain top-level window
// their controls live in.
#pragma once
#include <windows.h>

// Seconds from the performance counter.
inline double Now()
{
    static const LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Seconds of CPU (user + kernel) a thread has used; the calling thread's by default.
inline double ThreadCpuSeconds(HANDLE hThread = ::GetCurrentThread())
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(hThread, &created, &exited, &kernel, &user))
        return 0;
    const auto toSeconds = [](const FILETIME& ft) {
        return static_cast<double>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / 1e7;
    };
    return toSeconds(kernel) + toSeconds(user);
}

// A 1400x900 overlapped window of its own class that answers every message,
// notifications too, with the default (0): as the results view does.
inline HWND MakeBenchParent(const wchar_t* pszClassName)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = pszClassName;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, pszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 1400, 900, nullptr, nullptr,
                             wc.hInstance, nullptr);
}
