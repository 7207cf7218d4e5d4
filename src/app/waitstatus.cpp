// tvwaitstatus.exe TEXT [SECONDS [DESKTOP]]: waits until the running
// KR-Tallvane window's status bar shows TEXT (the run script uses it to take a
// screenshot once a scan has finished). A TEXT ending in "*" matches every
// status that begins with the rest. DESKTOP names the desktop the program
// runs on, when that is not this one (a virtual desktop under Wine). Exit code
// 0 when seen, 1 on time-out.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

// The caption names the folder shown before the program's title
// ("tmp \u2013 Quenmoor KR-Tallvane"), so the window is found by its title's end.
constexpr wchar_t kAppTitle[] = L"Quenmoor KR-Tallvane";

BOOL CALLBACK FindMainWindow(HWND hWnd, LPARAM lParam)
{
    wchar_t title[1024] = {};
    const int n = ::GetWindowTextW(hWnd, title, 1024);
    const int nApp = static_cast<int>(std::wcslen(kAppTitle));
    if (n >= nApp && std::wcscmp(title + n - nApp, kAppTitle) == 0 &&
        ::FindWindowExW(hWnd, nullptr, STATUSCLASSNAMEW, nullptr)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring StatusText()
{
    HWND hMain = nullptr;
    ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&hMain));
    if (!hMain)
        return L"<no window>";
    HWND hStatus = ::FindWindowExW(hMain, nullptr, STATUSCLASSNAMEW, nullptr);
    if (!hStatus)
        return L"<no status bar>";
    // WM_GETTEXT of a status bar answers its first part, and the system carries
    // the text across processes.
    wchar_t text[512] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(hStatus, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          2000, &result);
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: tvwaitstatus TEXT [SECONDS [DESKTOP]]\n");
        return 2;
    }
    const std::wstring wanted = argv[1];
    const ULONGLONG limit = (argc > 2 ? std::wcstoull(argv[2], nullptr, 10) : 120) * 1000;
    // Windows of another desktop are invisible to FindWindow: join that desktop
    // once the program has made it.
    bool onDesktop = argc <= 3;
    const ULONGLONG start = ::GetTickCount64();
    std::wstring last = L"<no desktop>";
    while (::GetTickCount64() - start < limit) {
        if (!onDesktop) {
            HDESK hDesk = ::OpenDesktopW(argv[3], 0, FALSE, GENERIC_ALL);
            onDesktop = hDesk && ::SetThreadDesktop(hDesk);
            if (!onDesktop) {
                ::Sleep(200);
                continue;
            }
        }
        last = StatusText();
        const bool bPrefix = !wanted.empty() && wanted.back() == L'*';
        if (bPrefix ? last.compare(0, wanted.size() - 1, wanted, 0, wanted.size() - 1) == 0 : last == wanted)
            return 0;
        ::Sleep(200);
    }
    std::fwprintf(stderr, L"tvwaitstatus: the status still reads \"%ls\"\n", last.c_str());
    return 1;
}
