// tvwaitstatus.exe TEXT [SECONDS [DESKTOP]]: waits until the running
// KR-Tallvane window's status bar shows TEXT (the run script uses it to take a
// screenshot once a scan has finished). DESKTOP names the desktop the program
// runs on, when that is not this one (a virtual desktop under Wine). Exit code
// 0 when seen, 1 on time-out.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

std::wstring StatusText()
{
    HWND hMain = ::FindWindowW(nullptr, L"Quenmoor KR-Tallvane");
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
        if (last == wanted)
            return 0;
        ::Sleep(200);
    }
    std::fwprintf(stderr, L"tvwaitstatus: the status still reads \"%ls\"\n", last.c_str());
    return 1;
}
